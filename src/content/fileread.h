#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qb
{

/// Size caps: anything larger is refused as unreadable, so no content file
/// can exhaust memory (pugixml needs up to ~16x an XML file's size).
inline constexpr qint64 MaxXmlFileBytes = 8 * 1024 * 1024;
inline constexpr qint64 MaxTimingFileBytes = 4 * 1024 * 1024;
inline constexpr qint64 MaxTimingLineBytes = 4 * 1024;
inline constexpr qint64 MaxIniFileBytes = 1024 * 1024;

/// The whole file, or nothing when it cannot be opened, is not a regular file
/// (see openRegularFile) or is larger than `cap`.
std::optional<QByteArray> readFileCapped(const QString &path, qint64 cap);

} // namespace qb
