// The program's typeface, chosen once for the whole process.
#pragma once

#include <QFont>

namespace qb
{

/// Before the QApplication exists: bold Chinese text is drawn by emboldening
/// the regular CJK face rather than from the separate bold font file. Each
/// CJK file maps several megabytes of glyph pages however few glyphs are
/// used, so one file instead of two keeps the program's memory small; the
/// emboldened strokes look the same at the program's sizes. Safe to call
/// more than once; without fontconfig's configuration it changes nothing.
void useOneCjkFontFile();

/// The font every window starts from.
QFont programFont();

} // namespace qb
