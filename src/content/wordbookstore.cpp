#include "wordbookstore.h"

#include "contenterror.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace qb
{

UnitWords WordBookStore::unitWords(const QString &book, const QString &unitKey) const
{
    return ReadUnitWords(book, unitKey);
}

WordExamples WordBookStore::examples(const QString &book, int position) const
{
    return ReadExamples(book, position);
}

QStringList WordBookStore::attributeList(const QString &book, const QString &unitKey, const QString &attribute) const
{
    return ReadAttributeList(book, unitKey, attribute);
}

WordBookDocument WordBookStore::load(const QString &book) const
{
    WordBookDocument doc;
    doc.load(book);
    return doc;
}

bool WordBookStore::updateRecord(const QString &book, int position, const QString &value1, const QString &name1,
    const QString &value2, const QString &name2)
{
    try {
        WordBookDocument doc;
        updateWordRecordChecked(doc, book, position, value1, name1, value2, name2);
    } catch (const ContentError &e) {
        return fail(book, e.message());
    }
    return true;
}

bool WordBookStore::apply(const QString &book, const QList<Change> &changes)
{
    return modify(book, [&](WordBookDocument &doc) {
        for (const Change &change : changes)
            doc.setAttribute(change.position, change.name, change.value);
    });
}

bool WordBookStore::modify(const QString &book, const std::function<void(WordBookDocument &)> &change)
{
    try {
        WordBookDocument doc;
        doc.load(book);
        change(doc);
        doc.save();
    } catch (const ContentError &e) {
        return fail(book, e.message());
    }
    return true;
}

bool WordBookStore::fail(const QString &book, const QString &reason)
{
    m_lastError = reason;
    if (!m_logged.contains(book)) {
        m_logged.insert(book);
        qWarning().noquote() << u"learning records not saved: %1"_s.arg(reason);
    }
    return false;
}

} // namespace qb
