#include "wordbookstore.h"

#include "booklock.h"
#include "bookplace.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

/// Books whose failure has been logged: a book that stays read-only would
/// otherwise log every answer of every drill.
bool firstFailureOf(const QString &book)
{
    static QMutex mutex;
    static QSet<QString> logged;
    const QMutexLocker lock(&mutex);
    const QString key = QFileInfo(book).absoluteFilePath();
    if (logged.contains(key))
        return false;
    logged.insert(key);
    return true;
}

} // namespace

UnitWords WordBookStore::unitWords(const QString &book, const QString &unitKey) const
{
    return ReadUnitWords(book, unitKey);
}

WordExamples WordBookStore::examples(const QString &book, int position) const
{
    return ReadExamples(book, position);
}

QStringList WordBookStore::attributeList(
    const QString &book, const QString &unitKey, const QString &attribute) const
{
    return ReadAttributeList(book, unitKey, attribute);
}

WordBookDocument WordBookStore::load(const QString &book) const
{
    WordBookDocument doc;
    doc.load(book);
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
    return modify(book, [&](WordBookDocument &doc) {
        for (const Change &c : changes)
            doc.setAttribute(c.position, c.name, c.value);
    });
}

bool WordBookStore::modify(const QString &book, const std::function<void(WordBookDocument &)> &change)
{
    try {
        // Checked before the lock, whose file a read-only folder must not get either.
        const BookPlace place = bookPlace(book);
        requireWritable(book, place);
        // Nor does a missing book get one.
        if (!QFileInfo::exists(book))
            throw ContentError(u"%1: the file does not exist"_s.arg(book));
        const BookLock lock(place);
        WordBookDocument doc;
        doc.load(book);
        change(doc);
        doc.save();
    } catch (const ContentError &e) {
        setLastError(e.message());
        if (firstFailureOf(book))
            qWarning().noquote() << u"word book not updated:"_s << e.message();
        return false;
    }
    setLastError({});
    return true;
}

QString WordBookStore::lastError() const
{
    const QMutexLocker lock(&m_mutex);
    return m_lastError;
}

void WordBookStore::setLastError(const QString &error)
{
    const QMutexLocker lock(&m_mutex);
    m_lastError = error;
}

} // namespace qb
