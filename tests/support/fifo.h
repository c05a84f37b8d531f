#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace qb::test
{

/// A FIFO standing in for a content file. Nothing ever writes to it, so a
/// reader that opens it like a regular file blocks.
class Fifo
{
public:
    /// `name` may hold folders, which are made.
    explicit Fifo(const QString &name)
        : path(dir.filePath(name))
    {
        made = dir.isValid() && QDir().mkpath(QFileInfo(path).path())
            && ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    }

    /// Runs `read` on a thread of its own and tells whether it returned within
    /// `limit`. A reader still blocked after that is released (a writer opens
    /// and closes the FIFO), so that a failing test ends instead of hanging.
    template<typename F>
    bool returnsWithin(F read, std::chrono::milliseconds limit = std::chrono::seconds(5)) const
    {
        std::future<void> done = std::async(std::launch::async, read);
        if (done.wait_for(limit) == std::future_status::ready)
            return true;
        while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            // O_RDWR never blocks on a FIFO and counts as a writer.
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
        return false;
    }

    QTemporaryDir dir;
    QString path;
    bool made = false;
};

} // namespace qb::test
