/*
 * Keeps parallel lists of missed words and their counts as decimal strings, in first-missed order;
 * a repeat increments its count.
 */
#include "wrongwordtally.h"

namespace qb
{

void WrongWordTally::countWrong(const QString &word)
{
    const qsizetype at = SListCuoCi.indexOf(word);
    if (at < 0) {
        SListCuoCi.append(word);
        NListCuoCi.append(QStringLiteral("1"));
        return;
    }
    NListCuoCi[at] = QString::number(NListCuoCi.at(at).toInt() + 1);
}

void WrongWordTally::clear()
{
    SListCuoCi.clear();
    NListCuoCi.clear();
}

} // namespace qb
