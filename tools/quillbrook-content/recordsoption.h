#pragma once

#include <QStringList>
#include <optional>

namespace qb::tool
{

/// The records folder a command's word book store uses, as the program's:
/// the user's ($XDG_DATA_HOME/quillbrook) unless "--records DIR" names
/// another (a child's, for a parent to inspect) or "--no-records" turns the
/// user's copies off. Takes the option out of `args`; nullopt after printing
/// a usage error.
std::optional<QString> takeRecordsOption(QStringList &args);

inline constexpr char RecordsUsage[] = "[--records DIR | --no-records]";

} // namespace qb::tool
