/*
 * Routes reads and changes of word books either to the book itself or to a per-user copy under the
 * records folder. Reads resolve the file through readPath, which picks the copy only once it
 * exists and the book is still not writable. Changes go through modify: a writable book is locked,
 * loaded afresh, changed and saved; a read-only one goes to changeCopy, which builds the copy from
 * the book's bytes on its first change. lastError holds the outcome of the last change under a
 * mutex, and firstFailureOf keeps a book that keeps failing from flooding the log.
 */
#include "wordbookstore.h"

#include "booklock.h"
#include "bookplace.h"
#include "contentpaths.h"
#include "fileread.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

/// Books whose failure has been logged: a book that stays read-only would
/// otherwise log every answer of every drill.
bool firstFailureOf(const QString &book)
{
    // Function statics are shared by every store and thread, so each book's failure is logged at
    // most once per run, whichever store hit it.
    static QMutex mutex;
    static QSet<QString> logged;
    const QMutexLocker lock(&mutex);
    // Keyed by absolute path, so a relative and an absolute spelling of the same book count as
    // one.
    const QString key = QFileInfo(book).absoluteFilePath();
    if (logged.contains(key))
        return false;
    logged.insert(key);
    return true;
}

} // namespace

// Made absolute once, so userCopyOf does not depend on the working directory later on; an empty
// folder stays empty and turns user copies off.
WordBookStore::WordBookStore(const QString &recordsFolder)
    : m_records(recordsFolder.isEmpty() ? QString() : QFileInfo(recordsFolder).absoluteFilePath())
{
}

QString WordBookStore::userRecordsFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Empty when the platform reports no writable data location, which leaves a store built from
    // it without user copies.
    return data.isEmpty() ? QString() : data + u"/quillbrook"_s;
}

QString WordBookStore::userCopyOf(const QString &book) const
{
    if (m_records.isEmpty() || book.isEmpty())
        return {};
    // The content spells "Data" and "xml" in any letter case.
    const QStringList parts = QDir::cleanPath(QFileInfo(book).absoluteFilePath()).split(u'/');
    // Example: "/opt/qb/Data/Ed1/xml/book.xml" splits into "", "opt", "qb", "Data", "Ed1", "xml",
    // "book.xml" (n = 7), giving the edition "Ed1", the file "book.xml" and the copy records +
    // "/Ed1/xml/book.xml". The size check keeps parts[n - 4] in range.
    const qsizetype n = parts.size();
    if (n < 5 || parts[n - 2].compare(u"xml"_s, Qt::CaseInsensitive) != 0
        || parts[n - 4].compare(u"Data"_s, Qt::CaseInsensitive) != 0)
        return {};
    const QString &edition = parts[n - 3];
    const QString &file = parts[n - 1];
    // Both names must pass ContentRoot::isPlainName before they are joined into a path under the
    // records folder.
    if (!ContentRoot::isPlainName(edition) || !ContentRoot::isPlainName(file))
        return {};
    return QDir::cleanPath(m_records + u'/' + edition + u"/xml/"_s + file);
}

QString WordBookStore::readPath(const QString &book) const
{
    const QString copy = userCopyOf(book);
    // With no copy, or none made yet, the book itself is read.
    if (copy.isEmpty() || !QFileInfo::exists(copy))
        return book;
    try {
        // A book that became writable again (a portable copy) is read in place.
        if (whyNotWritable(bookPlace(book)).isEmpty())
            return book;
    } catch (const ContentError &) {
        return book; // never written through, so never copied either
    }
    return copy;
}

UnitWords WordBookStore::unitWords(const QString &book, const QString &unitKey) const
{
    // Like every read here, resolves the book through readPath, so changes that went to the user's
    // copy are seen.
    return ReadUnitWords(readPath(book), unitKey);
}

WordExamples WordBookStore::examples(const QString &book, int position) const
{
    return ReadExamples(readPath(book), position);
}

QStringList WordBookStore::attributeList(
    const QString &book, const QString &unitKey, const QString &attribute) const
{
    return ReadAttributeList(readPath(book), unitKey, attribute);
}

WordBookDocument WordBookStore::load(const QString &book) const
{
    WordBookDocument doc;
    // The document remembers the path it was loaded from, so a save() of it writes the copy
    // whenever the copy is what was read.
    doc.load(readPath(book));
    return doc;
}

bool WordBookStore::updateRecord(const QString &book, int position, const QString &value1,
    const QString &name1, const QString &value2, const QString &name2)
{
    return modify(
        book, [&](WordBookDocument &doc) { applyRecordPairs(doc, position, value1, name1, value2, name2); });
}

bool WordBookStore::apply(const QString &book, const QList<Change> &changes)
{
    // setAttribute throws on the first change it cannot make, which ends the loop and makes modify
    // skip the save: either all changes are stored or none.
    return modify(book, [&](WordBookDocument &doc) {
        for (const Change &c : changes)
            doc.setAttribute(c.position, c.name, c.value);
    });
}

bool WordBookStore::modify(const QString &book, const std::function<void(WordBookDocument &)> &change)
{
    // Only ContentError is caught; it always ends in lastError being set and false returned. Other
    // exceptions pass on to the caller.
    try {
        // Checked before the lock, whose file a read-only folder must not get either.
        const BookPlace place = bookPlace(book);
        const QString readOnly = whyNotWritable(place);
        if (!readOnly.isEmpty()) {
            const QString copy = userCopyOf(book);
            // No copy location: the failure carries the reason whyNotWritable gave.
            if (copy.isEmpty())
                throw ContentError(u"%1: %2"_s.arg(book, readOnly));
            changeCopy(book, copy, change);
            setLastError({});
            return true;
        }
        // Nor does a missing book get one.
        if (!QFileInfo::exists(book))
            throw ContentError(u"%1: the file does not exist"_s.arg(book));
        // The lock must be taken before the load and is released only after the save, at the end
        // of this scope.
        const BookLock lock(place);
        WordBookDocument doc;
        doc.load(book);
        change(doc);
        doc.save();
    } catch (const ContentError &e) {
        setLastError(e.message());
        // lastError is updated on every failure; only the log is limited to the first one.
        if (firstFailureOf(book))
            qWarning().noquote() << u"word book not updated:"_s << e.message();
        return false;
    }
    setLastError({});
    return true;
}

void WordBookStore::changeCopy(
    const QString &book, const QString &copy, const std::function<void(WordBookDocument &)> &change) const
{
    // A child's records are nobody else's business: a new records folder is the user's alone.
    if (!QFileInfo::exists(m_records) && QDir().mkpath(QFileInfo(m_records).absolutePath()))
        QDir().mkdir(m_records, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Creates "<records>/<edition>/xml" as needed.
    if (!QDir().mkpath(QFileInfo(copy).absolutePath()))
        throw ContentError(u"%1: the folder of the user's copy cannot be made"_s.arg(copy));
    const BookPlace place = bookPlace(copy);
    // The copy gets the same writability check as a book, before its lock is taken.
    requireWritable(copy, place);
    const BookLock lock(place);
    WordBookDocument doc;
    // Decided under the lock, so two first changes racing each other cannot both start from the
    // shipped book.
    const bool first = !QFileInfo::exists(copy);
    if (!first) {
        doc.load(copy);
    } else {
        // The first change: the shipped book's bytes, saved as the copy
        // only once the change has been made.
        const std::optional<QByteArray> bytes = readFileCapped(book, MaxXmlFileBytes);
        if (!bytes) {
            doc.load(book); // throws why
            throw ContentError(u"%1: the file cannot be read"_s.arg(book));
        }
        // The shipped bytes are loaded with the copy as save path, so the book stays untouched. If
        // change throws, nothing is saved, no copy exists and the next change is again a first
        // one.
        doc.loadBytes(*bytes, copy);
    }
    change(doc);
    doc.save();
    // Logged once per copy, on the change that created it.
    if (first)
        qInfo().noquote() << u"%1 is read-only; its records are kept in %2"_s.arg(book, copy);
}

QString WordBookStore::lastError() const
{
    // lastError may be read from another thread while modify sets it, hence the mutex on both
    // sides.
    const QMutexLocker lock(&m_mutex);
    return m_lastError;
}

void WordBookStore::setLastError(const QString &error)
{
    const QMutexLocker lock(&m_mutex);
    m_lastError = error;
}

} // namespace qb
