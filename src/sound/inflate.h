#pragma once

#include <QByteArray>
#include <QString>

namespace qb
{

/// Unit recordings are stored as one zlib stream; inflating one that claims
/// more than this is refused rather than exhausting memory.
inline constexpr qint64 MaxInflatedBytes = 256LL * 1024 * 1024;
/// The compressed file is read in pieces of this size.
inline constexpr int InflateChunkBytes = 16534;

/// Inflates the zlib-compressed file at `path` into `out` (cleared first).
/// False, with `out` empty, when the file cannot be read, is not zlib data,
/// or inflates past `cap`. A stream cut short keeps what was inflated.
bool InflateFile(const QString &path, QByteArray &out, qint64 cap = MaxInflatedBytes);

} // namespace qb
