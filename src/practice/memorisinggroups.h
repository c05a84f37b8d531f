#pragma once

#include <QList>
#include <QString>

namespace qb
{

/// One entry of the group-count list of the memorising range window.
struct GroupCountChoice {
    QString text; ///< "分成20组" …
    int groups = 0;
};

/// The group-count list in list order: 20, 15, 10, 5 groups and "不分组" (1).
const QList<GroupCountChoice> &groupCountChoices();

/// "分成10组", the entry the range window starts with.
constexpr int DefaultGroupCountChoice = 2;

/// A run of words of a word book, numbered from 1 in file order.
struct MemorisingGroup {
    int first = 1; ///< number of the first word
    int end = 1; ///< one past the number of the last word
    int count = 0; ///< end - first, never 0
    QString caption; ///< "第k组", or "本册全部单词" when one group was asked for
    int last() const { return end - 1; }
};

/// The groups of a word book of `wordCount` words split into `groupCount`
/// groups: every group but the last holds wordCount div groupCount words,
/// the last one the rest (23 words in 5 groups: 1-4, 5-8, 9-12, 13-16,
/// 17-23). A book with fewer words than groups gets one group per word
/// rather than empty groups; a book without words, or a count below 1,
/// gets none.
QList<MemorisingGroup> memorisingGroups(int wordCount, int groupCount);

} // namespace qb
