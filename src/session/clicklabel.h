#pragma once

#include <QColor>
#include <QLabel>

namespace qb
{

/// A label that answers a click, tells when the mouse comes and goes, and may
/// change its text colour while the mouse is over it.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(const QString &text = {}, QWidget *parent = nullptr);

    void setTextColor(const QColor &color);
    /// The colour while the mouse is over the label; invalid for none.
    void setHoverColor(const QColor &color) { m_hover = color; }

Q_SIGNALS:
    void clicked();
    void entered();
    void left();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paintText(const QColor &color);
    QColor m_color;
    QColor m_hover;
};

} // namespace qb
