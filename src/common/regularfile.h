#pragma once

#include <QString>

class QFile;

namespace qb
{

/// Opens `path` for reading when it is a regular file, and only then. A FIFO
/// would block the open or the read until some other program writes to it, a
/// device may never end, and a folder has no content: all of them count as a
/// file that cannot be opened. Returns a close-on-exec descriptor, or -1 with
/// errno set (EINVAL for anything that is not a regular file).
int openRegularFile(const QString &path);

/// The same, as a QFile opened read-only that owns the descriptor (a file
/// name is kept for messages). False when the file cannot be opened.
bool openRegularFile(QFile &file, const QString &path);

/// Why openRegularFile failed with `error` (its errno), for messages.
QString openErrorText(int error);

} // namespace qb
