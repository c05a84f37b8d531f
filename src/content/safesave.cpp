#include "safesave.h"

#include "contenterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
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

/// Saves go beside the real file, so that a symbolic link keeps pointing at
/// the book instead of being replaced by a plain file.
QByteArray resolveTarget(const QByteArray &path)
{
    struct stat st;
    if (::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.constData(), resolved))
            return QByteArray(resolved);
    }
    return path;
}

void removeStrayTemps(const QByteArray &dir, const QByteArray &prefix)
{
    DIR *d = ::opendir(dir.constData());
    if (!d)
        return;
    while (const dirent *entry = ::readdir(d)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith(prefix) || name.size() == prefix.size())
            continue;
        bool digits = true;
        for (char c : name.sliced(prefix.size()))
            digits = digits && c >= '0' && c <= '9';
        if (digits)
            ::unlinkat(::dirfd(d), entry->d_name, 0);
    }
    ::closedir(d);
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
    const QByteArray target = resolveTarget(QFile::encodeName(path));
    const QByteArray fileName = QFile::encodeName(QFileInfo(QFile::decodeName(target)).fileName());
    const QByteArray dir = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    const QByteArray prefix = '.' + fileName + ".qbsave-";
    const QByteArray temp = dir + '/' + prefix + QByteArray::number(qint64(::getpid()));

    removeStrayTemps(dir, prefix);

    struct stat old;
    const bool existed = ::stat(target.constData(), &old) == 0;

    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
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
    if (::rename(temp.constData(), target.constData()) != 0) {
        error = errno;
        ::unlink(temp.constData());
        fail(path, u"cannot replace the file"_s, error);
    }

    // Make the rename itself durable. A folder that cannot be synced at all
    // (EINVAL on some file systems) is not an error.
    const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        fail(path, u"cannot open the folder to sync it"_s, errno);
    const int synced = safeSaveIo().fsync(dirFd);
    const int syncError = errno;
    ::close(dirFd);
    if (synced != 0 && syncError != EINVAL)
        fail(path, u"saved, but the folder could not be synced"_s, syncError);
}

} // namespace qb
