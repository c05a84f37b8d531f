#pragma once

#include "wordbook.h"
#include "wordbookdocument.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>

namespace qb
{

/// Reads and changes the word books. Every change takes the book's lock
/// (BookLock), loads the book afresh, changes it and saves it safely before
/// the lock is released, so that writers in other threads or processes never
/// lose each other's updates. A book that the user may not write (read-only
/// file or folder), or whose path ends in a symbolic link, is never replaced:
/// the change fails, lastError() says why and the first failure of each book
/// is logged. Reads take no lock: a save replaces the book in one rename.
class WordBookStore
{
public:
    WordBookStore() = default;
    WordBookStore(const WordBookStore &) = delete;
    WordBookStore &operator=(const WordBookStore &) = delete;

    // Reads. Each throws ContentError when the book cannot be read.
    UnitWords unitWords(const QString &book, const QString &unitKey) const;
    WordExamples examples(const QString &book, int position) const;
    QStringList attributeList(const QString &book, const QString &unitKey, const QString &attribute) const;
    WordBookDocument load(const QString &book) const;

    /// UpdateWordRecord under the lock: the second pair, then the first;
    /// "TestTotal" and "TestRight" count up. False on any failure.
    bool updateRecord(const QString &book, int position, const QString &value1, const QString &name1,
        const QString &value2 = {}, const QString &name2 = {});

    struct Change {
        int position = 0;
        QString name;
        QString value;
    };
    /// Sets every attribute on one fresh load and saves once; when any of
    /// them cannot be set, nothing is saved.
    bool apply(const QString &book, const QList<Change> &changes);

    /// Runs `change` on the freshly loaded book and saves it; `change` may
    /// throw ContentError to give up, and nothing is saved then.
    bool modify(const QString &book, const std::function<void(WordBookDocument &)> &change);

    /// Why the last change failed; empty after a change that succeeded.
    QString lastError() const;

private:
    void setLastError(const QString &error);

    mutable QMutex m_mutex;
    QString m_lastError;
};

} // namespace qb
