#pragma once

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

namespace qb
{

/// A caption label that acts for the control beside it: a click selects its
/// radio button or ticks its box, and pointing at it can recolour it.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(const QString &text = {}, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();
    void entered();
    void left();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

/// A radio button that is cleared and set only by its window: the option
/// buttons of a question are cleared together before each question and act
/// once when one of them becomes selected.
QRadioButton *makeOptionButton(QWidget *parent, const QString &name);

/// The main window's right or wrong picture (its labels "imgright" and
/// "imgwrong"), or a drawn tick or cross when there is no main window.
QPixmap judgePicture(QWidget *mainWindow, bool right);

/// A loudspeaker with sound waves, drawn large enough for the big replay buttons.
QIcon speakerIcon();

/// Sets the text colour of a label.
void setTextColour(QWidget *widget, const QColor &colour);

} // namespace qb
