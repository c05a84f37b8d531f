/*
 * Reads and changes one unit's words in a word book held by WordBookDocument. Each Read function
 * loads a fresh document and hands it to the matching reader that works on a loaded document.
 * Those readers walk the elements with forEachElement and keep the ones whose names contain the
 * unit key. Record updates load the book into the caller's document, apply up to two (value, name)
 * pairs to the word at a position, and save. A failed save is either returned as false or thrown.
 */
#include "wordbook.h"

#include "storedtext.h"

#include <climits>
#include <cstring>

using namespace Qt::StringLiterals;

namespace qb
{

bool belongsToUnit(const char *elementName, const QByteArray &unitKeyUtf8)
{
    return !unitKeyUtf8.isEmpty() && std::strstr(elementName, unitKeyUtf8.constData());
}

// A Fav of "10" or "01" counts as new, just as "1" does.
bool isNewWord(const QString &fav) { return fav.contains(u'1'); }

std::optional<int> findWordPosition(const UnitWords &words, const QString &english)
{
    // The loop stops at the shorter of the two lists, so lists of unequal length are never read
    // past their end.
    for (qsizetype i = 0; i < words.UnitEnglish.size() && i < words.UnitNodeIndex.size(); ++i) {
        if (words.UnitEnglish[i].compare(english, Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int position = words.UnitNodeIndex[i].toInt(&ok);
            // The first case-insensitive match decides: if its index text is not a number, nothing
            // is returned, even when a later word also matches.
            return ok ? std::optional<int>(position) : std::nullopt;
        }
    }
    return std::nullopt;
}

namespace
{

QString decoded(pugi::xml_node element, const char *name)
{
    return DecodeStoredText(WordBookDocument::attribute(element, name));
}

} // namespace

UnitWords unitWordsOf(const WordBookDocument &doc, const QString &unitKey)
{
    const QByteArray key = unitKey.toUtf8();
    UnitWords w;
    doc.forEachElement([&](int position, pugi::xml_node element) {
        // Words past MaxUnitWords are skipped, but the walk still visits every element.
        if (w.size() >= MaxUnitWords || !belongsToUnit(element.name(), key))
            return;
        w.UnitEnglish.append(decoded(element, "English"));
        w.UnitChinese.append(decoded(element, "Chinese"));
        w.UnitInfo.append(decoded(element, "info"));
        w.UnitFav.append(WordBookDocument::attribute(element, "Fav"));
        w.UnitTestRight.append(WordBookDocument::attribute(element, "TestRight"));
        w.UnitTestTotal.append(WordBookDocument::attribute(element, "TestTotal"));
        w.UnitYinbiao.append(WordBookDocument::attribute(element, "yinbiao"));
        // The position is stored as decimal text; findWordPosition reads it back with toInt.
        w.UnitNodeIndex.append(QString::number(position));
    });
    return w;
}

QStringList attributeListOf(const WordBookDocument &doc, const QString &unitKey, const QString &attribute)
{
    const QByteArray key = unitKey.toUtf8();
    const QByteArray name = attribute.toUtf8();
    QStringList list;
    doc.forEachElement([&](int, pugi::xml_node element) {
        if (list.size() < MaxUnitWords && belongsToUnit(element.name(), key))
            list.append(decoded(element, name.constData()));
    });
    return list;
}

qsizetype unitWordCount(const WordBookDocument &doc, const QString &unitKey)
{
    const QByteArray key = unitKey.toUtf8();
    qsizetype count = 0;
    // The bool adds 0 or 1. No cap applies, so the count can exceed the length of the lists from
    // unitWordsOf.
    doc.forEachElement([&](int, pugi::xml_node element) { count += belongsToUnit(element.name(), key); });
    return count;
}

WordExamples examplesOf(const WordBookDocument &doc, int position)
{
    const pugi::xml_node element = doc.nodeAt(position);
    if (element.type() != pugi::node_element)
        throw ContentError(u"%1: no word at position %2"_s.arg(doc.path()).arg(position));
    WordExamples ex;
    for (int n = 1; n <= 5; ++n) {
        const QByteArray suffix = QByteArray::number(n);
        ex.sentences.append(decoded(element, QByteArray("juzi" + suffix).constData()));
        ex.translations.append(decoded(element, QByteArray("juyi" + suffix).constData()));
        // snd_juzi holds "start,end": "1.5,3.2" gives start 1.5 and end 3.2. With only one field,
        // both stay empty, and any fields after the second are ignored.
        const QStringList range = decoded(element, QByteArray("snd_juzi" + suffix).constData()).split(u',');
        const bool whole = range.size() >= 2;
        ex.starts.append(whole ? range[0] : QString());
        ex.ends.append(whole ? range[1] : QString());
    }
    return ex;
}

UnitWords ReadUnitWords(const QString &path, const QString &unitKey)
{
    WordBookDocument doc;
    // load throws ContentError when the book cannot be read, before any words are gathered.
    doc.load(path);
    return unitWordsOf(doc, unitKey);
}

QStringList ReadAttributeList(const QString &path, const QString &unitKey, const QString &attribute)
{
    WordBookDocument doc;
    doc.load(path);
    return attributeListOf(doc, unitKey, attribute);
}

WordExamples ReadExamples(const QString &path, int position)
{
    WordBookDocument doc;
    doc.load(path);
    return examplesOf(doc, position);
}

namespace
{

void applyPair(
    WordBookDocument &doc, pugi::xml_node element, int position, const QString &value, const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    // The counters ignore the value: "7" becomes "8", an unreadable "x" becomes "1", and INT_MAX
    // stays INT_MAX, so adding one cannot overflow.
    if (name == u"TestTotal"_s || name == u"TestRight"_s) {
        bool ok = false;
        const int count
            = WordBookDocument::attribute(element, name == u"TestTotal"_s ? "TestTotal" : "TestRight")
                  .trimmed()
                  .toInt(&ok, 10);
        // An unreadable counter starts again; a full one stays full.
        const int next = !ok ? 1 : count == INT_MAX ? count : count + 1;
        doc.setAttribute(position, name, QString::number(next));
        return;
    }
    doc.setAttribute(position, name, value);
}

void changeWordRecord(WordBookDocument &doc, const QString &path, int position, const QString &value1,
    const QString &name1, const QString &value2, const QString &name2)
{
    QString loadError;
    // load clears the document on entry and again when it refuses the file, so a failed load
    // leaves it not loaded.
    try {
        doc.load(path);
    } catch (const ContentError &e) {
        // Not fatal here: the lookup below fails on the empty document.
        loadError = e.message();
    }
    if (!doc.isLoaded())
        throw ContentError(loadError.isEmpty() ? u"%1: no word book is loaded"_s.arg(path) : loadError);
    applyRecordPairs(doc, position, value1, name1, value2, name2);
}

} // namespace

void applyRecordPairs(WordBookDocument &doc, int position, const QString &value1, const QString &name1,
    const QString &value2, const QString &name2)
{
    const pugi::xml_node element = doc.nodeAt(position);
    if (element.type() != pugi::node_element)
        throw ContentError(u"%1: no word at position %2"_s.arg(doc.path()).arg(position));
    // The second pair is applied first; if it throws, the first pair is never applied.
    applyPair(doc, element, position, value2, name2);
    applyPair(doc, element, position, value1, name1);
}

bool UpdateWordRecord(WordBookDocument &doc, const QString &path, int position, const QString &value1,
    const QString &name1, const QString &value2, const QString &name2)
{
    changeWordRecord(doc, path, position, value1, name1, value2, name2);
    try {
        // Only save errors turn into false; failures while loading or applying the pairs still
        // throw from changeWordRecord.
        doc.save();
    } catch (const ContentError &) {
        return false;
    }
    return true;
}

void updateWordRecordChecked(WordBookDocument &doc, const QString &path, int position, const QString &value1,
    const QString &name1, const QString &value2, const QString &name2)
{
    changeWordRecord(doc, path, position, value1, name1, value2, name2);
    // Unlike UpdateWordRecord, a failed save propagates here as ContentError.
    doc.save();
}

} // namespace qb
