/*
 * Works out sizes and placements for the reading page's boxes: a font size from the screen width,
 * note, prompt, translation and explanation boxes placed around a region of the picture, and a
 * search for a spot that covers neither the region nor the lines just above and below it. Each
 * function turns rectangles and sizes into new ones without using widgets; only grownBoxSize
 * measures text, with QFontMetrics. Most placements try above the region first and move beside or
 * below it when that would go off the top.
 */
#include "hintgeometry.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

namespace qb
{

// For example, a width of 1024 gives 12, 1280 gives 14, 1920 gives 15 and 2560 gives 17.
int defaultHintSize(int screenWidth)
{
    if (screenWidth < 1025)
        return 12;
    if (screenWidth < 1800)
        return 14;
    if (screenWidth < 2000)
        return 15;
    return 17;
}

QSize noteBoxMinimum(const QString &note)
{
    // A note of 0 or 1 characters gets the default, invalid QSize. Notes of 2 to 6 characters get
    // 150×40, and longer ones get 300×40.
    if (note.size() <= 1)
        return {};
    return QSize(note.size() < 7 ? 150 : 300, 40);
}

QRect noteBoxAt(const QRect &region, QSize box)
{
    // The box sits 2 pixels above the region with the same left edge; it is not moved when it goes
    // off the top.
    return QRect(QPoint(region.left(), region.top() - 2 - box.height()), box);
}

QRect explanationPromptRect(const QRect &region, QSize size)
{
    QRect box(QPoint(region.left(), region.top() - 2 - size.height()), size);
    // When the box would go above 0, it moves 4 pixels to the right of the region with the same
    // top.
    if (box.top() < 0)
        box.moveTo(region.left() + region.width() + 4, region.top());
    return box;
}

QSize translationBoxSize(QSize textSize, int pictureWidth)
{
    const int tw = textSize.width();
    const int th = textSize.height();
    const int iw = pictureWidth;
    // Picks one, two or three lines from the text width. For example, with a picture 600 wide:
    // under 280 gives one line; under 400 gives two lines at half width plus 15; under 600 gives
    // half plus 20; anything wider gives thirds. So tw=450, th=20 gives 245×60.
    if (tw < iw / 2 - 20)
        return QSize(tw + 10, th + 20);
    if (tw < (iw * 2) / 3)
        return QSize(tw / 2 + 15, th * 2 + 20);
    if (tw < iw)
        return QSize(tw / 2 + 20, th * 2 + 20);
    return QSize(tw / 3 + 20, th * 3 + 20);
}

QRect translationBoxRect(const QRect &region, QSize textSize, const QRect &picture)
{
    return translationBoxAt(region, translationBoxSize(textSize, picture.width()), picture);
}

QRect translationBoxAt(const QRect &region, QSize box, const QRect &picture)
{
    // Centred over the region, then kept inside the picture's width. The right-edge check comes
    // second, so a box wider than the picture lines up with its right edge.
    int left = region.left() + region.width() / 2 - box.width() / 2;
    if (left < picture.left())
        left = picture.left();
    if (left + box.width() > picture.left() + picture.width())
        left = picture.left() + picture.width() - box.width();
    int top = region.top() - box.height() - 6;
    // Off the top: a box wholly left of the picture's middle goes 20 pixels right of the region; a
    // box wholly right of it goes 20 pixels left; one that spans the middle goes 10 pixels below
    // the region.
    if (top < 0) {
        const int middle = picture.left() + picture.width() / 2;
        if (middle >= left + box.width()) {
            left = region.left() + region.width() + 20;
            top = region.top() - 5;
        } else if (middle < left) {
            left = region.left() - box.width() - 20;
            top = region.top() - 5;
        } else {
            top = region.top() + region.height() + 10;
        }
    }
    return QRect(QPoint(left, top), box);
}

QSize grownBoxSize(QSize least, const QString &text, const QFont &font, int padding, int widest)
{
    const QFontMetrics metrics(font);
    constexpr int Flags = Qt::AlignCenter | Qt::TextWordWrap;
    // A huge bound, so the single-line measure is never limited by the rectangle.
    constexpr int Tall = 1 << 20;
    // As wide as the longest line needs, within the least and widest widths.
    const QRect oneLine = metrics.boundingRect(QRect(0, 0, Tall, Tall), Qt::AlignCenter, text);
    // For example, with least width 150, padding 10 and widest 300, a 400-pixel line gives width
    // 300 and wraps at 280.
    const int width = std::max(least.width(), std::min(oneLine.width() + 2 * padding, widest));
    // A word longer than the line widens the box rather than being cut.
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, width - 2 * padding, Tall), Flags, text);
    return QSize(std::max(width, wrapped.width() + 2 * padding),
        std::max(least.height(), wrapped.height() + 2 * padding));
}

// Returns at most two rectangles: the nearest that ends at or above the region's top, and the
// nearest that starts at or below its bottom. Each must overlap the region horizontally and be
// non-empty.
QList<QRect> neighbourLines(const QRect &region, const QList<QRect> &others)
{
    const QRect *above = nullptr;
    const QRect *below = nullptr;
    for (const QRect &other : others) {
        const bool sharesWidth
            = other.left() < region.left() + region.width() && region.left() < other.left() + other.width();
        if (!sharesWidth || other.isEmpty())
            continue;
        if (other.top() + other.height() <= region.top()) {
            if (!above || other.top() + other.height() > above->top() + above->height())
                above = &other;
        } else if (other.top() >= region.top() + region.height()) {
            if (!below || other.top() < below->top())
                below = &other;
        }
    }
    QList<QRect> out;
    if (above)
        out.append(*above);
    if (below)
        out.append(*below);
    return out;
}

QRect clearOfNeighbours(
    const QRect &preferred, const QRect &region, const QList<QRect> &others, const QRect &area, bool centred)
{
    QList<QRect> blocked = neighbourLines(region, others);
    blocked.append(region);
    // A box is clear when it lies wholly inside area and touches neither the region nor its two
    // neighbouring lines.
    auto clear = [&](const QRect &box) {
        if (!area.contains(box))
            return false;
        return std::none_of(
            blocked.cbegin(), blocked.cend(), [&](const QRect &b) { return b.intersects(box); });
    };
    if (clear(preferred))
        return preferred;

    constexpr int Gap = 6;
    const QSize size = preferred.size();
    int left = centred ? region.left() + region.width() / 2 - size.width() / 2 : region.left();
    // The left edge is kept inside area, so only the vertical choice and the two side spots change
    // between candidates.
    left = std::max(area.left(), std::min(left, area.left() + area.width() - size.width()));
    auto atTop = [&](int top) { return QRect(QPoint(left, top), size); };
    // Candidates are tried in order: above the region, below it, beyond each neighbouring line,
    // then 20 pixels to its right and to its left, centred on it vertically.
    QList<QRect> candidates { atTop(region.top() - Gap - size.height()),
        atTop(region.top() + region.height() + Gap) };
    for (const QRect &line : neighbourLines(region, others)) {
        if (line.top() + line.height() <= region.top())
            candidates.append(atTop(line.top() - Gap - size.height()));
        else
            candidates.append(atTop(line.top() + line.height() + Gap));
    }
    const int besideTop = region.top() + region.height() / 2 - size.height() / 2;
    candidates.append(QRect(QPoint(region.left() + region.width() + 20, besideTop), size));
    candidates.append(QRect(QPoint(region.left() - size.width() - 20, besideTop), size));
    for (const QRect &box : std::as_const(candidates))
        if (clear(box))
            return box;
    // When no candidate is clear, the preferred box is returned even though it overlaps something.
    return preferred;
}

QRect explanationPanelRect(const QRect &region, int pictureHeight)
{
    const QSize size = ExplanationPanelSize;
    // First choice is 15 pixels left of the region, with the same top. When that goes below x = 0,
    // the panel goes under the region instead.
    int left = region.left() - size.width() - 15;
    int top = region.top();
    if (left < 0) {
        left = region.left();
        top = region.top() + region.height();
    }
    // When the panel's top is too low for it to fit within pictureHeight, it goes above the region
    // with the same left edge, whatever the first step chose.
    if (pictureHeight - size.height() < top) {
        left = region.left();
        top = region.top() - size.height();
    }
    return QRect(QPoint(left, top), size);
}

} // namespace qb
