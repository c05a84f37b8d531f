/*
 * Checks qb::memorisingGroups, which splits a book's words into numbered groups, and
 * qb::groupCountChoices, the list of group counts offered. Whole splits are compared as first/last
 * word pairs. One uneven split is traced in full, and the captions are checked. A sweep runs every
 * offered count over 1 to 120 words and requires groups that are contiguous, never empty, and end
 * one past the last word.
 */
#include "practice/memorisinggroups.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

using Range = std::pair<int, int>; // first and last word

// Reduces each group to its first and last word so that whole splits compare as plain pairs.
// last() is used rather than end, because end is one past the last word.
QList<Range> ranges(const QList<qb::MemorisingGroup> &groups)
{
    QList<Range> out;
    for (const qb::MemorisingGroup &g : groups)
        out.append({ g.first, g.last() });
    return out;
}

} // namespace

TEST(MemorisingGroups, TableOfBooks)
{
    // Traced case: 23 words in 5 groups gives four words to each of the first four groups and the
    // remaining seven to the fifth, so any remainder lands only on the final group. Zero words, or
    // a group count of zero or below, yields no groups at all.
    const struct {
        int words;
        int groups;
        QList<Range> expected;
    } cases[] = {
        { 23, 5, { { 1, 4 }, { 5, 8 }, { 9, 12 }, { 13, 16 }, { 17, 23 } } },
        { 20, 5, { { 1, 4 }, { 5, 8 }, { 9, 12 }, { 13, 16 }, { 17, 20 } } },
        { 10, 1, { { 1, 10 } } },
        // Fewer words than groups: one word per group, none empty.
        { 3, 20, { { 1, 1 }, { 2, 2 }, { 3, 3 } } },
        { 5, 5, { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 } } },
        { 1, 10, { { 1, 1 } } },
        { 0, 10, {} },
        { 0, 1, {} },
        { 12, 0, {} },
        { 12, -3, {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ranges(qb::memorisingGroups(c.words, c.groups)), c.expected)
            << c.words << " in " << c.groups;
}

// 95 / 20 rounds down to 4, so nineteen groups of four cover words 1 to 76. The twentieth group
// takes 77 to 95, which gives it end 96 and count 19.
TEST(MemorisingGroups, NinetyFiveWordsInTwentyGroups)
{
    const QList<qb::MemorisingGroup> groups = qb::memorisingGroups(95, 20);
    ASSERT_EQ(groups.size(), 20);
    for (int g = 0; g < 19; ++g)
        EXPECT_EQ(groups[g].count, 4);
    EXPECT_EQ(groups[18].first, 73);
    EXPECT_EQ(groups[18].last(), 76);
    EXPECT_EQ(groups[19].first, 77);
    EXPECT_EQ(groups[19].end, 96);
    EXPECT_EQ(groups[19].count, 19);
}

// A single group gets its own whole-book caption rather than a number. With more groups the
// captions number from 1. Asking for 20 groups over 2 words stops the numbering at 2.
TEST(MemorisingGroups, Captions)
{
    const QList<qb::MemorisingGroup> one = qb::memorisingGroups(40, 1);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].caption, u"本册全部单词"_s);
    const QList<qb::MemorisingGroup> ten = qb::memorisingGroups(40, 10);
    EXPECT_EQ(ten.first().caption, u"第1组"_s);
    EXPECT_EQ(ten.last().caption, u"第10组"_s);
    EXPECT_EQ(qb::memorisingGroups(2, 20).last().caption, u"第2组"_s);
}

TEST(MemorisingGroups, GroupsCoverTheBookWithoutGapsOrEmptyGroups)
{
    for (const qb::GroupCountChoice &choice : qb::groupCountChoices()) {
        for (int words = 1; words <= 120; ++words) {
            const QList<qb::MemorisingGroup> groups = qb::memorisingGroups(words, choice.groups);
            // The group count is capped at the word count, which is what keeps every group
            // non-empty.
            ASSERT_EQ(groups.size(), std::min(words, choice.groups));
            int next = 1;
            for (const qb::MemorisingGroup &g : groups) {
                ASSERT_EQ(g.first, next) << words << " in " << choice.groups;
                ASSERT_GT(g.count, 0);
                // end is exclusive. count is end minus first, and each group's end must equal the
                // next group's first.
                ASSERT_EQ(g.end - g.first, g.count);
                next = g.end;
            }
            EXPECT_EQ(next, words + 1);
        }
    }
}

TEST(MemorisingGroups, CountList)
{
    const QList<qb::GroupCountChoice> &choices = qb::groupCountChoices();
    // Five choices are offered. DefaultGroupCountChoice indexes the ten-group entry, and the last
    // entry is a single group.
    ASSERT_EQ(choices.size(), 5);
    EXPECT_EQ(choices[qb::DefaultGroupCountChoice].text, u"分成10组"_s);
    EXPECT_EQ(choices[3].text, u"分成 5 组"_s);
    EXPECT_EQ(choices[4].groups, 1);
}
