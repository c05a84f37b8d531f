#pragma once

#include <QByteArrayView>
#include <QString>
#include <sys/types.h>

namespace qb
{

/// Replaces the file at `path` with `bytes` so that a crash, a full disk or a
/// read-only folder at any moment leaves either the old file or the new one:
/// the bytes go to a temporary file beside it, which is synced and renamed
/// over the file, and the folder is synced. On failure a ContentError is
/// thrown, no temporary file stays behind and the old file is untouched (only
/// when the last step, the folder sync, fails is the new file already in
/// place). Temporary files left by a save that was killed are removed first;
/// those of a writer that is still saving are not (see removeStrayTemps).
///
/// Refused with a ContentError, before anything is written: a path that
/// ends in a symbolic link or names no plain file (bookPlace), and a book or
/// folder the user may not write (requireWritable).
void saveFileSafely(const QString &path, QByteArrayView bytes);

/// The temporary file names a save of `path` may leave behind when killed:
/// "." + file name + ".qbsave-" + process id, beside the file. A save
/// removes them when that process has ended or nobody holds the book's lock
/// (BookLock).
QString safeSaveTempPrefix(const QString &path);

/// System calls the save goes through, replaceable by tests to simulate a
/// full disk or a failing device.
struct SafeSaveIo {
    ssize_t (*write)(int fd, const void *data, size_t size);
    int (*fsync)(int fd);
};
SafeSaveIo &safeSaveIo();

} // namespace qb
