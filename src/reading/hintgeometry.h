#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace qb
{

/// The hint box size for a screen width: 12, 14, 15 or 17 points.
int defaultHintSize(int screenWidth);

/// The note box of a framed region: 150 pixels wide for a note under 7
/// characters, 300 otherwise, 40 high, just above the region. Empty for a
/// note of one character or none.
QRect noteBoxRect(const QRect &region, const QString &note);

/// The "点击查看解读" prompt above an explanation region, or right of it
/// when there is no room above.
QRect explanationPromptRect(const QRect &region);

/// The translation box for text of `textSize` (as the measuring label lays
/// it out) over `region`: centred above the region within the picture, and
/// beside or below it when it would leave the top of the view.
QRect translationBoxRect(const QRect &region, QSize textSize, const QRect &picture);

/// The explanation panel (448 × 260): left of the region, below it when there
/// is no room on the left, above it near the bottom of the picture.
QRect explanationPanelRect(const QRect &region, int pictureHeight);
inline constexpr QSize ExplanationPanelSize(448, 260);
/// From this many lines on, the explanation gets a vertical scroll bar.
inline constexpr int ExplanationScrollLines = 11;

} // namespace qb
