#include "safesave.h"

#include "booklock.h"
#include "bookplace.h"
#include "contenterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qb
{

SafeSaveIo &safeSaveIo()
{
    static SafeSaveIo io { ::write, ::fsync };
    return io;
}

namespace
{

[[noreturn]] void fail(const QString &path, const QString &what, int error)
{
    throw ContentError(u"%1: %2: %3"_s.arg(path, what, QString::fromLocal8Bit(std::strerror(error))));
}

bool processIsGone(pid_t pid)
{
    // EPERM: it exists, it only belongs to somebody else.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

/// Removes the temporary files of saves of this book whose writer is gone:
/// its process has ended, or nobody holds the book's lock (a pid that lives
/// on may belong to another program by now). A writer that holds the lock is
/// mid-save, and its file is left alone. A file of our own process is a
/// leftover of ours.
void removeStrayTemps(const BookPlace &place, const QByteArray &prefix)
{
    DIR *d = ::opendir(place.folder.constData());
    if (!d)
        return;
    QList<QByteArray> alive;
    const pid_t self = ::getpid();
    while (const dirent *entry = ::readdir(d)) {
        const QByteArrayView name(entry->d_name);
        const QByteArrayView digits = name.sliced(std::min(name.size(), prefix.size()));
        if (!name.startsWith(prefix) || digits.isEmpty() || digits.size() > 9)
            continue;
        bool decimal = true;
        for (char c : digits)
            decimal = decimal && c >= '0' && c <= '9';
        if (!decimal)
            continue;
        const pid_t pid = pid_t(digits.toInt());
        if (pid == self || pid <= 0 || processIsGone(pid))
            ::unlinkat(::dirfd(d), entry->d_name, 0);
        else
            alive.append(name.toByteArray());
    }
    ::closedir(d);
    if (alive.isEmpty())
        return;
    // Removed while holding the lock, so that no locked save begins meanwhile.
    BookLock::ifFree(place, [&] {
        for (const QByteArray &name : std::as_const(alive))
            ::unlink(place.inFolder(name).constData());
    });
}

/// 0, or the error that stopped the write. A short write is retried for the
/// rest, which then reports the real error (ENOSPC on a full disk).
int writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = safeSaveIo().write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // No progress and no error would loop forever; treat it as a full device.
        if (n == 0)
            return ENOSPC;
        data += n;
        left -= n;
    }
    return 0;
}

/// Fills the temporary file; 0 or the first error.
int fillTemp(int fd, QByteArrayView bytes, const struct stat *old)
{
    if (old) {
        // The new file takes the place of the old one: keep its mode and,
        // where allowed, its owner.
        if (::fchmod(fd, old->st_mode & 07777) != 0)
            return errno;
        if (::fchown(fd, old->st_uid, old->st_gid) != 0 && errno != EPERM)
            return errno;
    }
    if (const int error = writeAll(fd, bytes))
        return error;
    if (safeSaveIo().fsync(fd) != 0)
        return errno;
    return 0;
}

} // namespace

QString safeSaveTempPrefix(const QString &path)
{
    const QFileInfo info(path);
    return info.dir().filePath(u"."_s + info.fileName() + u".qbsave-"_s);
}

void saveFileSafely(const QString &path, QByteArrayView bytes)
{
    const BookPlace place = bookPlace(path);
    requireWritable(path, place);
    const QByteArray target = place.file();
    const QByteArray prefix = '.' + place.name + ".qbsave-";
    const QByteArray temp = place.inFolder(prefix + QByteArray::number(qint64(::getpid())));

    removeStrayTemps(place, prefix);

    struct stat old;
    const bool existed = ::lstat(target.constData(), &old) == 0;

    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        fail(path, u"cannot create a temporary file"_s, errno);
    int error = fillTemp(fd, bytes, existed ? &old : nullptr);
    // Some file systems report a deferred write error only on close.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.constData());
        fail(path, u"cannot write"_s, error);
    }
    // rename() replaces the name itself: had a link taken the book's place
    // since the check above, the link is replaced, never written through.
    if (::rename(temp.constData(), target.constData()) != 0) {
        error = errno;
        ::unlink(temp.constData());
        fail(path, u"cannot replace the file"_s, error);
    }

    // Make the rename itself durable. A folder that cannot be synced at all
    // (EINVAL on some file systems) is not an error.
    const int dirFd = ::open(place.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        fail(path, u"cannot open the folder to sync it"_s, errno);
    const int synced = safeSaveIo().fsync(dirFd);
    const int syncError = errno;
    ::close(dirFd);
    if (synced != 0 && syncError != EINVAL)
        fail(path, u"saved, but the folder could not be synced"_s, syncError);
}

} // namespace qb
