#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <functional>

namespace qb
{

/// Where the six buttons of the point-reading bottom bar go.
struct BottomBarLayout {
    QSize size; ///< the bar
    QList<QRect> buttons; ///< in bar coordinates, in button order
    int pointSize = 12;
};

/// The gap kept between the bar and each edge of the view.
inline constexpr int BottomBarGap = 5;

/// The width a button needs for its caption, `button` 0 to 5, at `pointSize`.
using CaptionWidth = std::function<int(int button, int pointSize)>;

/// The first layout whose bar fits `viewWidth` with a gap on both sides and
/// whose buttons hold their captions: the full bar (883 pixels, not on a
/// screen narrower than 1025), the compact bar (730 pixels), one row of
/// buttons just wide enough for their captions, then two, three and six rows
/// of them. When nothing fits, the narrowest layout.
BottomBarLayout bottomBarLayout(int viewWidth, bool narrowScreen, const CaptionWidth &captionWidth);

} // namespace qb
