#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>

class QTableWidget;

namespace qb
{

/// A colour given as a stored colour value: red in the low byte, blue in the high.
QColor storedColor(int value);

/// Colours the word tools name.
namespace WordToolsColors
{
inline QColor darkGrey() { return storedColor(4276545); }
inline QColor sentence() { return storedColor(15658734); }
inline QColor translation() { return storedColor(16765039); }
inline QColor separator() { return storedColor(4094720); }
} // namespace WordToolsColors

/// Paints `widget`'s background dark grey, as the embedded word windows are.
void fillDarkGrey(QWidget *widget);
/// Sets the text colour of a label or other widget.
void setTextColor(QWidget *widget, const QColor &color);

/// A label that answers a click, and may change its text colour while the
/// mouse is over it.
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

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paintText(const QColor &color);
    QColor m_color;
    QColor m_hover;
};

/// The red cross shown after a wrong answer.
QPixmap wrongMark(int size);

/// A report-view word list: read-only, whole-row selection, one row at a
/// time, grid lines, no sorting.
void setUpWordList(QTableWidget *list, const QStringList &headers);

/// Sizes and places `window` as the main window is: maximised when it is,
/// otherwise at its place and size.
void takeMainWindowPlacement(QWidget *window, const QWidget *mainWindow);

} // namespace qb
