#pragma once

#include <QFrame>
#include <QPlainTextEdit>
#include <QPoint>

class QLabel;

namespace qb
{

/// The explanation memo: read-only, and it neither copies nor pastes nor
/// offers a context menu, so the child cannot take the text away.
class ExplanationMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit ExplanationMemo(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
};

/// The explanation panel `pnl_info`: a title bar that drags it, a close label
/// and the memo `txtinfo`.
class ExplanationPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ExplanationPanel(QWidget *parent = nullptr);

    /// Shows `explanation` ("#13 " breaks lines) at `bounds`; a vertical
    /// scroll bar appears from ExplanationScrollLines lines on.
    void showExplanation(const QString &explanation, const QRect &bounds);

    QLabel *Panel8;
    QLabel *Label2;
    ExplanationMemo *txtinfo;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint m_dragOffset;
    bool m_dragging = false;
};

} // namespace qb
