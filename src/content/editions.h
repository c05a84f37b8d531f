#pragma once

#include <QString>
#include <span>

namespace qb
{

/// One entry of the edition choice list: the code names the settings file
/// Set<code>.ini, the label is what the list shows.
struct Edition {
    QString code;
    QString label;
};

/// The ten editions in list order (position 0 is the preselected PQ).
std::span<const Edition> editions();

/// The list position of a code, or -1.
int editionPosition(QStringView code);

} // namespace qb
