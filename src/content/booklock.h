#pragma once

#include "bookplace.h"

#include <QByteArray>
#include <functional>

namespace qb
{

/// The exclusive lock of one word book, held for the object's lifetime.
/// Every change of a book takes it around load, change and save, so that
/// two writers (threads or processes) never lose each other's updates. It is
/// an flock on "." + name + ".qblock" beside the book, created when missing
/// and never deleted (a deleted lock file would let two writers lock two
/// different files). Locks of one process exclude each other too.
class BookLock
{
public:
    /// Waits until the lock is held. Throws ContentError when the lock file
    /// cannot be opened or created.
    explicit BookLock(const BookPlace &place);
    ~BookLock();
    BookLock(const BookLock &) = delete;
    BookLock &operator=(const BookLock &) = delete;

    /// When nobody holds the lock of `place` (this process included), runs
    /// `whileHeld` holding it and returns true; otherwise returns false at
    /// once. False too when the lock file cannot be opened.
    static bool ifFree(const BookPlace &place, const std::function<void()> &whileHeld);

    static QByteArray lockFile(const BookPlace &place) { return place.besideFile(".", ".qblock"); }

private:
    int m_fd = -1;
};

} // namespace qb
