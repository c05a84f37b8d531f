#pragma once

#include "session/clicklabel.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

namespace qb
{

/// Fills `widget` with `background` behind white text, as the practice panels are.
void fillPanel(QWidget *widget, const QColor &background);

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

/// `font`, made smaller only as far as needed for `label`'s text to be seen
/// whole in the label: no wider than it, and in no more (word-wrapped) lines
/// than its height holds; a single line taller than the label, which the
/// label centres, does while its letters stay inside. The size (points or
/// pixels, whichever `font` has) never goes below `smallest`.
QFont fittedFont(const QLabel *label, QFont font, int smallest);

} // namespace qb
