#pragma once

#include "wordbook.h"
#include "wordbookdocument.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

namespace qb
{

/// The one way into the word books: every read of a book and every change of
/// a learning record. A change loads the book, applies itself and saves the
/// book safely, all under an exclusive lock on the book (flock on a lock file
/// beside it), so two writers, in this process or another, never lose an
/// update. A book the user may not write is never replaced: the change fails,
/// is reported to the caller and logged once per book. No change shows a
/// message box; the windows that tell the child about a failure do so
/// themselves.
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
    /// The whole book, for windows that list or choose among all its words.
    WordBookDocument load(const QString &book) const;

    /// UpdateWordRecord under the lock: the second (value, name) pair, then
    /// the first, applied to the word at `position`; "TestTotal" and
    /// "TestRight" count up. False when the book could not be read, has no
    /// word there, is not writable or could not be saved.
    bool updateRecord(const QString &book, int position, const QString &value1, const QString &name1,
        const QString &value2 = {}, const QString &name2 = {});

    /// One attribute set to a plain value.
    struct Change {
        int position = 0;
        QString name;
        QString value;
    };
    /// Sets every change on a freshly loaded book and saves it once. False,
    /// with the book untouched, when any change cannot be made or saved.
    bool apply(const QString &book, const QList<Change> &changes);

    /// The general form: `change` edits the freshly loaded book (it may
    /// throw ContentError to give up); the book is then saved once.
    bool modify(const QString &book, const std::function<void(WordBookDocument &)> &change);

    /// Why the last failed change failed (for logs and tool output).
    QString lastError() const { return m_lastError; }

private:
    bool fail(const QString &book, const QString &reason);

    QString m_lastError;
    QSet<QString> m_logged;
};

} // namespace qb
