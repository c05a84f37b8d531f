/*
 * Supplies the fixed group-count choices of the memorising range window and splits a word book's
 * 1-based word numbers into consecutive groups. Every group holds the same number of words except
 * the last, which also takes the remainder.
 */
#include "memorisinggroups.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qb
{

const QList<GroupCountChoice> &groupCountChoices()
{
    static const QList<GroupCountChoice> choices = { { u"分成20组"_s, 20 }, { u"分成15组"_s, 15 },
        { u"分成10组"_s, 10 }, { u"分成 5 组"_s, 5 }, { u"不分组"_s, 1 } };
    return choices;
}

QList<MemorisingGroup> memorisingGroups(int wordCount, int groupCount)
{
    QList<MemorisingGroup> groups;
    if (wordCount < 1 || groupCount < 1)
        return groups;
    const bool whole = groupCount == 1;
    // Fewer words than groups would leave all but the last group empty.
    const int n = std::min(groupCount, wordCount);
    // The integer division leaves the remainder to the last group. With 23 words in 5 groups, size
    // is 4 and the last group runs from 17 to end 24.
    const int size = wordCount / n;
    groups.reserve(n);
    for (int g = 0; g < n; ++g) {
        MemorisingGroup group;
        group.first = size * g + 1;
        group.end = g == n - 1 ? wordCount + 1 : group.first + size;
        group.count = group.end - group.first;
        // The whole-book caption follows from asking for one group; a one-word book asked for 20
        // groups still gets "第1组".
        group.caption = whole ? u"本册全部单词"_s : u"第%1组"_s.arg(g + 1);
        groups.append(group);
    }
    return groups;
}

} // namespace qb
