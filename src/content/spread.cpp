/*
 * Places the regions of one spread. Lines of the previous and the current unit's file are filtered
 * by page label, parsed by readRegionLine and turned into Regions whose bounds are scaled into
 * view pixels. loadSpreadRegions reads both files and stops at the first that fails.
 * buildSpreadRegions adds the previous unit's regions first, so they are numbered first and lie
 * underneath. fitScale and scaledPictureSize give the scale and the picture size that the bounds
 * are computed for.
 */
#include "spread.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Keeps left + width and top + height inside int for any head and scale;
// no real page comes near it.
constexpr qint64 CoordinateLimit = qint64(1) << 29;

// Each coordinate and size stays within plus or minus 2^29, so a position plus a size stays within
// 2^30 and cannot overflow int.
int clampCoordinate(qint64 v) { return int(std::clamp(v, -CoordinateLimit, CoordinateLimit)); }

// The 64-bit product cannot overflow; at scale 50, 333 gives 166 and -333 gives -166.
qint64 scaled(int v, int scale)
{
    // Truncates towards zero, as integer division of the page's numbers does.
    return qint64(v) * scale / 100;
}

/// Appends the regions that one file gives the spread.
void addRegions(SpreadRegions &spread, const QStringList &lines, RegionSource source, const QString &match,
    int scale, QPoint origin)
{
    const bool fromPrevious = source == RegionSource::PreviousUnit;
    auto &passedOver = fromPrevious ? spread.passedOverPrevious : spread.passedOverCurrent;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (!line.contains(match))
            continue;
        std::optional<RegionLine> parsed = readRegionLine(line);
        // The head is checked before the cap, so unreadable lines are listed even past the
        // MaxSpreadRegions-th region, while overCap counts only readable ones.
        if (!parsed) {
            passedOver.append(i);
            continue;
        }
        if (spread.regions.size() >= MaxSpreadRegions) {
            ++spread.overCap;
            continue;
        }
        Region region;
        // Numbering continues across both files because both calls append to the same list.
        region.number = int(spread.regions.size()) + 1;
        region.source = source;
        region.line = i;
        region.bounds = scaledBounds(parsed->head, scale, origin);
        region.style = pointingStyle(*parsed, fromPrevious);
        region.action = clickAction(parsed->kind);
        // Fields are moved out only after pointingStyle and clickAction have read parsed.
        region.type = std::move(parsed->head.type);
        region.kind = parsed->kind;
        region.value = std::move(parsed->value);
        region.note = std::move(parsed->note);
        spread.regions.append(std::move(region));
    }
}

} // namespace

QRect scaledBounds(const RegionHead &head, int scale, QPoint origin)
{
    return QRect(clampCoordinate(scaled(head.x, scale) + origin.x()),
        clampCoordinate(scaled(head.y, scale) + origin.y()), clampCoordinate(scaled(head.w, scale)),
        clampCoordinate(scaled(head.h, scale)));
}

SpreadRegions buildSpreadRegions(const QString &pageLabel, const QStringList &previousLines,
    const QStringList &currentLines, int scale, QPoint pictureOrigin)
{
    SpreadRegions spread;
    // The previous unit's lines are matched loosely (the label anywhere in the
    // line), the current unit's by the head's label.
    addRegions(spread, previousLines, RegionSource::PreviousUnit, pageLabel, scale, pictureOrigin);
    // Set between the two calls, so it reflects only the previous unit's regions.
    spread.previousUsed = !spread.regions.isEmpty();
    addRegions(spread, currentLines, RegionSource::CurrentUnit, u"｛"_s + pageLabel, scale, pictureOrigin);
    return spread;
}

SpreadRegions loadSpreadRegions(const QString &pageLabel, const QString &previousFile,
    const QString &currentFile, int scale, QPoint pictureOrigin)
{
    LrcLines previous;
    if (!previousFile.isEmpty()) {
        previous = readLrcFile(previousFile);
        // The previous file is read first, and its failure returns before the current file is
        // read; errorFile names the file at fault.
        if (!previous.ok()) {
            SpreadRegions failed;
            failed.error = previous.error;
            failed.errorFile = previousFile;
            return failed;
        }
    }
    const LrcLines current = readLrcFile(currentFile);
    if (!current.ok()) {
        SpreadRegions failed;
        failed.error = current.error;
        failed.errorFile = currentFile;
        return failed;
    }
    return buildSpreadRegions(pageLabel, previous.lines, current.lines, scale, pictureOrigin);
}

int fitScale(QSize view, QSize base)
{
    // A base without area cannot be fitted, so the scale stays at 100 percent.
    if (base.width() <= 0 || base.height() <= 0)
        return 100;
    const qint64 vw = view.width();
    const qint64 vh = view.height();
    // Cross-multiplying compares the aspect ratios without floats: view 800x600 against base
    // 1600x1134 gives 907200 < 960000, so the width limits and the scale is 800*100/1600 = 50.
    const qint64 s
        = vw * base.height() < qint64(base.width()) * vh ? vw * 100 / base.width() : vh * 100 / base.height();
    // A negative view size gives a negative scale, which is raised to 0.
    return int(std::clamp<qint64>(s, 0, std::numeric_limits<int>::max()));
}

QSize scaledPictureSize(QSize base, int scale)
{
    // Same truncation and limits as scaledBounds, so picture and regions scale alike.
    return QSize(clampCoordinate(scaled(base.width(), scale)), clampCoordinate(scaled(base.height(), scale)));
}

} // namespace qb
