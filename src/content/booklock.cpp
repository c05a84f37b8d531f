#include "booklock.h"

#include "contenterror.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

/// The lock file, opened for locking; -1 with errno set on failure. Content
/// folders are not trusted: a link or a FIFO in the lock file's place is
/// refused rather than followed or blocked on.
int openLockFile(const QByteArray &file)
{
    const int fd = ::open(file.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

int lockRetrying(int fd, int operation)
{
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

BookLock::BookLock(const BookPlace &place)
{
    const QByteArray file = lockFile(place);
    m_fd = openLockFile(file);
    if (m_fd < 0 || lockRetrying(m_fd, LOCK_EX) != 0) {
        const int error = errno;
        if (m_fd >= 0)
            ::close(m_fd);
        throw ContentError(u"%1: cannot lock the word book: %2"_s.arg(
            QFile::decodeName(file), QString::fromLocal8Bit(std::strerror(error))));
    }
}

BookLock::~BookLock()
{
    // Closing the file releases the lock.
    ::close(m_fd);
}

bool BookLock::ifFree(const BookPlace &place, const std::function<void()> &whileHeld)
{
    const int fd = openLockFile(lockFile(place));
    if (fd < 0)
        return false;
    const bool free = lockRetrying(fd, LOCK_EX | LOCK_NB) == 0;
    if (free)
        whileHeld();
    ::close(fd);
    return free;
}

} // namespace qb
