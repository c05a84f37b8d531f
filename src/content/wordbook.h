#pragma once

#include "contenterror.h"
#include "wordbookdocument.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qb
{

/// The eight index-aligned lists of one unit's words: entry i of every list
/// describes the same word. English, Chinese and info are decoded stored
/// texts; the others are the attribute values as they are; UnitNodeIndex
/// holds each word's position as decimal text.
struct UnitWords {
    QStringList UnitEnglish;
    QStringList UnitChinese;
    QStringList UnitInfo;
    QStringList UnitFav;
    QStringList UnitTestRight;
    QStringList UnitTestTotal;
    QStringList UnitYinbiao;
    QStringList UnitNodeIndex;

    qsizetype size() const { return UnitEnglish.size(); }
};

/// Example sentences of one word: five of each, empty where missing.
struct WordExamples {
    QStringList sentences;
    QStringList translations;
    QStringList starts;
    QStringList ends;
};

/// The most words a unit has. Further words of the unit are dropped by every
/// reader, so that a huge book cannot make one unit exhaust memory; no
/// textbook unit comes near it.
inline constexpr int MaxUnitWords = 2000;

/// Whether a word element with this name belongs to the unit whose key
/// (unitKey() in unitselection.h) is given: a substring match, so the text
/// after the key is free; an empty key matches nothing.
bool belongsToUnit(const char *elementName, const QByteArray &unitKeyUtf8);

/// A word is in the new-word book when its Fav value holds a "1" anywhere.
bool isNewWord(const QString &fav);

/// Position of the first word whose English text equals `english` ignoring
/// letter case, the way drills address the word they show.
std::optional<int> findWordPosition(const UnitWords &words, const QString &english);

// Readers. All of them throw ContentError when the word book cannot be
// opened, so a caller keeps whatever it held before.
UnitWords ReadUnitWords(const QString &path, const QString &unitKey);
QStringList ReadAttributeList(const QString &path, const QString &unitKey, const QString &attribute);
/// Throws ContentError also when there is no word at `position`.
WordExamples ReadExamples(const QString &path, int position);

// The same readers over a document that is already loaded. Unit readers
// return at most the first MaxUnitWords words of the unit.
UnitWords unitWordsOf(const WordBookDocument &doc, const QString &unitKey);
QStringList attributeListOf(const WordBookDocument &doc, const QString &unitKey, const QString &attribute);
/// How many words the unit has in the book, past MaxUnitWords too.
qsizetype unitWordCount(const WordBookDocument &doc, const QString &unitKey);
WordExamples examplesOf(const WordBookDocument &doc, int position);

/// The record change of UpdateWordRecord on a document that is already
/// loaded: the second (value, name) pair, then the first, to the word at
/// `position`. Throws ContentError when there is no word there or a name or
/// value cannot be stored (the document may then hold the second pair).
void applyRecordPairs(WordBookDocument &doc, int position, const QString &value1, const QString &name1,
    const QString &value2 = {}, const QString &name2 = {});

/// The one record update: loads the book at `path` into `doc`, applies the
/// second (value, name) pair and then the first to the word at `position`
/// and saves the book. A pair with a blank name does nothing; "TestTotal" and
/// "TestRight" count up by one (an unreadable counter counts from 0) and
/// ignore the value; any other name sets the attribute to the value.
/// Throws ContentError when there is no document or no word at `position`,
/// or a name or value cannot be stored; the file is then unchanged. Returns
/// false when the save failed (the file is then unchanged as well), which
/// callers that have nothing to tell the child may ignore.
/// Takes no lock: new code changes books through WordBookStore, which does.
bool UpdateWordRecord(WordBookDocument &doc, const QString &path, int position, const QString &value1,
    const QString &name1, const QString &value2 = {}, const QString &name2 = {});

/// UpdateWordRecord for callers that report a failed save too: throws
/// ContentError for it instead of returning false.
void updateWordRecordChecked(WordBookDocument &doc, const QString &path, int position, const QString &value1,
    const QString &name1, const QString &value2 = {}, const QString &name2 = {});

} // namespace qb
