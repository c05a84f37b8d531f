#pragma once

#include <QStringList>
#include <optional>

namespace qb::tool
{

class CheckReport;

/// Checks one unit timing file as the readers of the edition label `rcLabel`
/// see it: lines they use as stored, a header they cannot read and every
/// line whose time stops them.
void checkUnitTimingFile(CheckReport &report, const QString &path, const QString &rcLabel);

/// Checks one page region or contents file: lines used as stored, region
/// heads passed over, types that do nothing, sentences that cannot play and
/// spreads with more regions than the viewer shows. Returns the decoded
/// lines, or nothing when the file cannot be read.
std::optional<QStringList> checkRegionFile(CheckReport &report, const QString &path);

} // namespace qb::tool
