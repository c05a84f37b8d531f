#pragma once

#include "lrcfile.h"
#include "regions.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace qb
{

/// A spread never shows more regions than this; later lines are passed over.
inline constexpr int MaxSpreadRegions = 320;

enum class RegionSource { PreviousUnit, CurrentUnit };

/// One region of a spread as the viewer places it.
struct Region {
    int number = 0; // 1 to MaxSpreadRegions, in build order
    RegionSource source = RegionSource::CurrentUnit;
    qsizetype line = 0; // 0-based line in its file
    QRect bounds; // view pixels
    QString type;
    RegionKind kind = RegionKind::Other;
    QString value;
    QString note;
    PointingStyle style = PointingStyle::None;
    ClickAction action = ClickAction::None;
};

/// The regions of one spread in build order: later ones lie on top where
/// they overlap, so hit-testing goes from the back of the list.
struct SpreadRegions {
    QList<Region> regions;
    /// False when the previous unit's file gave no region: its unit is then
    /// cleared and every sentence plays from the current unit's recording.
    bool previousUsed = false;
    /// Lines that matched the spread but whose head could not be read.
    QList<qsizetype> passedOverPrevious;
    QList<qsizetype> passedOverCurrent;
    /// Matching lines left out beyond the MaxSpreadRegions-th region.
    int overCap = 0;
    /// A file that could not be read leaves the spread without regions.
    LrcError error = LrcError::None;
    QString errorFile;
};

/// Builds a spread's regions from decoded lines. Lines of the previous unit's
/// file count when they contain `pageLabel` anywhere; lines of the current
/// unit's file when they contain "｛" directly followed by it. Bounds are the
/// head's numbers at `scale` percent (truncating) moved by `pictureOrigin`.
SpreadRegions buildSpreadRegions(const QString &pageLabel, const QStringList &previousLines,
    const QStringList &currentLines, int scale, QPoint pictureOrigin);

/// The same from files; `previousFile` empty when the spread has no previous unit.
SpreadRegions loadSpreadRegions(const QString &pageLabel, const QString &previousFile,
    const QString &currentFile, int scale, QPoint pictureOrigin);

/// A head's rectangle at `scale` percent, moved by `origin`.
QRect scaledBounds(const RegionHead &head, int scale, QPoint origin);

/// The largest scale at which the whole base-size spread fits `view`.
int fitScale(QSize view, QSize base);

/// The picture's size at `scale` percent of `base`.
QSize scaledPictureSize(QSize base, int scale);

} // namespace qb
