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
/// file or folder), or whose path ends in a symbolic link, is never replaced.
/// With a records folder, a change of a read-only book goes to the user's
/// copy of it (userCopyOf), made from the book on the first change and read
/// instead of the book from then on; an installed content folder thus keeps
/// one set of records per user. Without one, or for a book outside an
/// edition folder or behind a link, the change fails, lastError() says why
/// and the first failure of each book is logged. Reads take no lock: a save
/// replaces the book in one rename.
class WordBookStore
{
public:
    /// Changes of read-only books fail.
    WordBookStore() = default;
    /// Changes of read-only books go to the user's copies under
    /// `recordsFolder` (none when it is empty).
    explicit WordBookStore(const QString &recordsFolder);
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

    /// The user's records: "$XDG_DATA_HOME/quillbrook" (XDG_DATA_HOME
    /// defaults to ~/.local/share).
    static QString userRecordsFolder();
    const QString &recordsFolder() const { return m_records; }

    /// Where changes of `book` go when it is read-only: records folder +
    /// "<edition folder>/xml/" + the book's file name, the edition folder
    /// being the one under "Data" (so editions sharing a folder share their
    /// records). Empty without a records folder or when `book` does not lie
    /// in "Data/<edition folder>/xml/".
    QString userCopyOf(const QString &book) const;
    /// The file that reads of `book` go to: its user copy once that exists
    /// and the book is read-only, otherwise the book.
    QString readPath(const QString &book) const;

    /// Why the last change failed; empty after a change that succeeded.
    QString lastError() const;

private:
    void setLastError(const QString &error);
    void changeCopy(const QString &book, const QString &copy,
        const std::function<void(WordBookDocument &)> &change) const;

    QString m_records;

    mutable QMutex m_mutex;
    QString m_lastError;
};

} // namespace qb
