#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QFont;

namespace qb
{

/// The hint box size for a screen width: 12, 14, 15 or 17 points.
int defaultHintSize(int screenWidth);

/// The least size of the note box of a framed region: 150 pixels wide for a
/// note under 7 characters, 300 otherwise, 40 high. Empty for a note of one
/// character or none.
QSize noteBoxMinimum(const QString &note);
/// The note box just above the region, at the region's left.
QRect noteBoxAt(const QRect &region, QSize box);

/// The "点击查看解读" prompt (180 × 40, or `size` when a larger hint font
/// needs more) above an explanation region, or right of it when there is no
/// room above.
inline constexpr QSize ExplanationPromptSize(180, 40);
QRect explanationPromptRect(const QRect &region, QSize size = ExplanationPromptSize);

/// The translation box's size for text of `textSize` (as the measuring label
/// lays it out): one line when the text is short, two or three halves of it
/// when it is long.
QSize translationBoxSize(QSize textSize, int pictureWidth);
/// A translation box of size `box`: centred above the region within the
/// picture, and beside or below it when it would leave the top of the view.
QRect translationBoxAt(const QRect &region, QSize box, const QRect &picture);
/// translationBoxAt() with the size of translationBoxSize().
QRect translationBoxRect(const QRect &region, QSize textSize, const QRect &picture);

/// `least` grown to hold `text` in `font`, wrapped, with `padding` on every
/// side: the width grows up to `widest` (never below `least`), then the text
/// wraps and the height grows.
QSize grownBoxSize(QSize least, const QString &text, const QFont &font, int padding, int widest);

/// The regions next above and next below `region` among `others`: the
/// nearest of those that share part of its width and lie wholly above or
/// below it.
QList<QRect> neighbourLines(const QRect &region, const QList<QRect> &others);

/// A hint box that covers neither its region nor the region's neighbour
/// lines and stays inside `area`: `preferred` when it does; otherwise the
/// first that does of above the region, below it, above the upper neighbour,
/// below the lower neighbour, right and left of the region (centred on the
/// region or at its left, as `centred` says); `preferred` when none does.
QRect clearOfNeighbours(
    const QRect &preferred, const QRect &region, const QList<QRect> &others, const QRect &area, bool centred);

/// The explanation panel (448 × 260): left of the region, below it when there
/// is no room on the left, above it near the bottom of the picture.
QRect explanationPanelRect(const QRect &region, int pictureHeight);
inline constexpr QSize ExplanationPanelSize(448, 260);
/// From this many lines on, the explanation gets a vertical scroll bar.
inline constexpr int ExplanationScrollLines = 11;

} // namespace qb
