#include "filesave.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qb
{

FileSaveIo &fileSaveIo()
{
    static FileSaveIo io { ::write, ::fsync, ::close };
    return io;
}

namespace
{

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

/// The file a save replaces: a symbolic link's target, so the link stays.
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

/// 0, or the error that stopped the write; a short write is retried.
int writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = fileSaveIo().write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC; // no progress and no error: a full device
        data += n;
        left -= n;
    }
    return 0;
}

/// Creates the temporary file beside `target`; its name goes to `temp`.
int createTemp(const QByteArray &target, QByteArray &temp)
{
    const QFileInfo info(QFile::decodeName(target));
    const QByteArray base = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName())
        + ".qbsave-" + QByteArray::number(qint64(::getpid())) + '-';
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = base + QByteArray::number(attempt);
        // 0666 under the umask, as any new file the user saves.
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool saveFileReplacing(const QString &path, QByteArrayView bytes, QString &error)
{
    const QByteArray target = resolveTarget(QFile::encodeName(path));
    QByteArray temp;
    const int fd = createTemp(target, temp);
    if (fd < 0) {
        error = errorText(errno);
        return false;
    }
    int failure = 0;
    struct stat old;
    // Replacing a file keeps its mode.
    if (::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode)
        && ::fchmod(fd, old.st_mode & 07777) != 0)
        failure = errno;
    if (failure == 0)
        failure = writeAll(fd, bytes);
    if (failure == 0 && fileSaveIo().fsync(fd) != 0)
        failure = errno;
    // Some file systems report a write error only on close.
    if (fileSaveIo().close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && ::rename(temp.constData(), target.constData()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temp.constData());
        error = errorText(failure);
        return false;
    }

    // Make the rename durable too. A folder that cannot be synced at all
    // (EINVAL on some file systems) is not an error.
    const QByteArray dir = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        error = errorText(errno);
        return false;
    }
    const int synced = fileSaveIo().fsync(dirFd);
    const int syncError = errno;
    ::close(dirFd);
    if (synced != 0 && syncError != EINVAL) {
        error = u"saved, but the folder could not be synced: "_s + errorText(syncError);
        return false;
    }
    return true;
}

} // namespace qb
