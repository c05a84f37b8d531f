#pragma once

#include <QByteArrayView>
#include <QString>
#include <sys/types.h>

namespace qb
{

/// Writes `bytes` to `path` so that a crash, a full disk or a failing device
/// leaves either the old file or the new one, never a cut-off one: the bytes
/// go to a temporary file beside it, which is synced, closed and renamed over
/// the file, and the folder is synced. A symbolic link is followed, so the
/// file it points at is replaced. On failure `error` says why, no temporary
/// file stays behind and the old file is untouched (only a failed folder sync
/// comes after the new file is in place). For files the user chooses, such
/// as voice recordings; word books have their own save in the content store.
bool saveFileReplacing(const QString &path, QByteArrayView bytes, QString &error);

/// System calls the save goes through, replaceable by tests to simulate a
/// full disk or a device that fails late.
struct FileSaveIo {
    ssize_t (*write)(int fd, const void *data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
};
FileSaveIo &fileSaveIo();

} // namespace qb
