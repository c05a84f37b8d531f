#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>

#include "session/clicklabel.h"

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

/// The red cross shown after a wrong answer.
QPixmap wrongMark(int size);

/// A report-view word list: read-only, whole-row selection, one row at a
/// time, grid lines, no sorting.
void setUpWordList(QTableWidget *list, const QStringList &headers);

/// Sizes and places `window` as the main window is: maximised when it is,
/// otherwise at its place and size.
void takeMainWindowPlacement(QWidget *window, const QWidget *mainWindow);

} // namespace qb
