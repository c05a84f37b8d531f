/*
 * Chooses where the six bottom-bar buttons go. It builds candidate layouts from widest to
 * narrowest and takes the first that both fits the view and holds every caption. Two fixed-width
 * rows come first, and the full one is skipped on narrow screens. Then come caption-sized layouts
 * with 6, 3, 2 and 1 buttons per row. Callers measure captions through CaptionWidth, so this code
 * never touches fonts.
 */
#include "bottombar.h"

#include <algorithm>

namespace qb
{

namespace
{

constexpr int ButtonCount = 6;
constexpr int Margin = 11;
constexpr int ButtonHeight = 41;

/// Equal buttons in one row, as the bar was designed.
BottomBarLayout evenRow(int buttonWidth, int step, int barWidth, int pointSize)
{
    BottomBarLayout layout;
    layout.size = QSize(barWidth, ButtonHeight + 2 * Margin);
    layout.pointSize = pointSize;
    for (int i = 0; i < ButtonCount; ++i)
        layout.buttons.append(QRect(Margin + i * step, Margin, buttonWidth, ButtonHeight));
    return layout;
}

/// Buttons as wide as their captions need, `columns` to a row, each row centred.
BottomBarLayout captionRows(int columns, const CaptionWidth &captionWidth)
{
    constexpr int Padding = 8;
    constexpr int MinimumWidth = 56;
    constexpr int Gap = 8;
    QList<int> widths;
    for (int i = 0; i < ButtonCount; ++i)
        widths.append(std::max(captionWidth(i, 11) + Padding, MinimumWidth));
    // The row count is 6 divided by columns, rounded up: 6 per row gives 1 row, 3 gives 2, 2 gives
    // 3 and 1 gives 6.
    const int rows = (ButtonCount + columns - 1) / columns;
    QList<int> rowWidths;
    for (int row = 0; row < rows; ++row) {
        int width = 0;
        for (int i = row * columns; i < std::min(ButtonCount, (row + 1) * columns); ++i)
            width += widths[i] + (width > 0 ? Gap : 0);
        rowWidths.append(width);
    }
    const int inner = *std::max_element(rowWidths.cbegin(), rowWidths.cend());
    BottomBarLayout layout;
    // The bar is as wide as its widest row. For 2 rows the height is 22 + 2·41 + 8 = 112.
    layout.size = QSize(inner + 2 * Margin, 2 * Margin + rows * ButtonHeight + (rows - 1) * Gap);
    layout.pointSize = 11;
    for (int row = 0; row < rows; ++row) {
        // Shorter rows start half their shortfall in from the margin, so every row is centred
        // under the widest.
        int x = Margin + (inner - rowWidths[row]) / 2;
        const int y = Margin + row * (ButtonHeight + Gap);
        for (int i = row * columns; i < std::min(ButtonCount, (row + 1) * columns); ++i) {
            layout.buttons.append(QRect(x, y, widths[i], ButtonHeight));
            x += widths[i] + Gap;
        }
    }
    return layout;
}

// Captions are measured at the layout's own point size. The fixed rows fail here when a caption is
// wider than their button.
bool captionsFit(const BottomBarLayout &layout, const CaptionWidth &captionWidth)
{
    for (int i = 0; i < ButtonCount; ++i)
        if (captionWidth(i, layout.pointSize) > layout.buttons[i].width())
            return false;
    return true;
}

} // namespace

BottomBarLayout bottomBarLayout(int viewWidth, bool narrowScreen, const CaptionWidth &captionWidth)
{
    // Keeps 5 pixels free on each side. For example, a view 800 wide leaves 790: the full bar
    // (883) is rejected and the compact bar (730) is taken if its captions fit.
    const int room = viewWidth - 2 * BottomBarGap;
    QList<BottomBarLayout> candidates;
    if (!narrowScreen)
        candidates.append(evenRow(135, 145, 883, 12));
    candidates.append(evenRow(110, 120, 730, 11));
    for (int columns : { 6, 3, 2, 1 })
        candidates.append(captionRows(columns, captionWidth));
    for (const BottomBarLayout &layout : std::as_const(candidates))
        if (layout.size.width() <= room && captionsFit(layout, captionWidth))
            return layout;
    // When nothing fits, the six-row layout is returned, the narrowest of the caption-sized ones,
    // even though it is wider than the room.
    return candidates.last();
}

} // namespace qb
