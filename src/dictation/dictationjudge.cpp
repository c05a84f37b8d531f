/*
 * Maps the entries of the dictation interval list to timer intervals and judges typed answers
 * against the word, letter by letter.
 */
#include "dictationjudge.h"

#include <QStringList>
#include <iterator>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Parallel to dictationIntervalNames, entry by entry; the trailing 0 is the manual entry.
constexpr int IntervalsMs[] = { 5000, 8000, 10000, 15000, 20000, 30000, 60000, 0 };

char16_t foldAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

} // namespace

int dictationIntervalMs(int listIndex)
{
    // An index out of range, such as -1 from a list with no selection, gives 0, the manual
    // setting.
    if (listIndex < 0 || listIndex >= int(std::size(IntervalsMs)))
        return 0;
    return IntervalsMs[listIndex];
}

const QStringList &dictationIntervalNames()
{
    static const QStringList names
        = { u"5秒"_s, u"8秒"_s, u"10秒"_s, u"15秒"_s, u"20秒"_s, u"30秒"_s, u"60秒"_s, u"手动"_s };
    return names;
}

bool dictationAnswerRight(const QString &typed, const QString &english)
{
    const QString answer = typed.trimmed();
    // Only the typed answer is trimmed; lengths are compared in UTF-16 units, so "Cat " matches
    // "cat" but not "cat ".
    if (answer.size() != english.size())
        return false;
    for (qsizetype i = 0; i < answer.size(); ++i)
        if (foldAsciiLetter(answer.at(i).unicode()) != foldAsciiLetter(english.at(i).unicode()))
            return false;
    return true;
}

} // namespace qb
