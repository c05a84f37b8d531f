/*
 * Tests for lookupPageUnits and readContentsLinks. lookupPageUnits maps a page label to the unit
 * it belongs to, and, for a page that is a link target, also to the unit before it. It works from
 * contents lines, each holding a header in full-width braces, then <target>, then the unit name
 * ended by ＠.
 */
#include "content/contents.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

QString link(const QString &target, const QString &unit)
{
    // Only the target and the unit vary; the header fields are the same on every line.
    return u"｛目录,420,530,600,44,0｝<%1>%2＠"_s.arg(target, unit);
}

} // namespace

TEST(PageUnits, EachSpreadBelongsToTheUnitItFallsIn)
{
    const QStringList contents { link(u"S1-S2"_s, u"Starter"_s), link(u"4-5"_s, u"Unit 1"_s),
        link(u"10-11"_s, u"Unit 2"_s) };
    struct Case {
        QString page, current, previous;
    };
    // As the cases trace, a link is chosen when its target's sort number is at most the page's and
    // the next link's is greater: 6-7 lies between 4 and 10, so Unit 1. previous is filled only
    // when the page equals a link target exactly.
    const Case cases[] = {
        { u"6-7"_s, u"Unit 1"_s, u""_s }, { u"4-5"_s, u"Unit 1"_s, u"Starter"_s },
        { u"10-11"_s, u"Unit 2"_s, u"Unit 1"_s }, { u"2-3"_s, u"Starter"_s, u""_s },
        { u"S3-S4"_s, u"Starter"_s, u""_s }, { u"12-13"_s, u"Unit 2"_s, u""_s }, // after the last link
        { u"S1-S2"_s, u"Starter"_s, u""_s }, // the first unit has no unit before it
        { u"目录"_s, u"目录"_s, u""_s }, { u"back"_s, u"Unit 2"_s, u""_s }, // no sort number: the last unit
    };
    for (const Case &c : cases) {
        const qb::PageUnits units = qb::lookupPageUnits(contents, c.page);
        EXPECT_EQ(units.current, c.current) << c.page.toStdString();
        EXPECT_EQ(units.previous, c.previous) << c.page.toStdString();
    }
}

TEST(PageUnits, LinksWithoutSortNumbersArePassedOver)
{
    const QStringList contents { link(u"1-2"_s, u"Unit 1"_s), link(u"x"_s, u"Odd"_s),
        link(u"9-10"_s, u"Unit 2"_s), link(u"20-21"_s, u"Unit 3"_s) };
    // 1 < 4 but the next link has no number; "Odd" has none itself: the walk goes on.
    EXPECT_EQ(qb::lookupPageUnits(contents, u"4-5"_s).current, u"Unit 3"_s);
    // 12-13 lies between 9 and 20, so the answer is Unit 2.
    EXPECT_EQ(qb::lookupPageUnits(contents, u"12-13"_s).current, u"Unit 2"_s);
    // An exact label still matches.
    const qb::PageUnits odd = qb::lookupPageUnits(contents, u"x"_s);
    EXPECT_EQ(odd.current, u"Odd"_s);
    EXPECT_EQ(odd.previous, u"Unit 1"_s);

    // No contents lines, or a line without a link, give an empty unit.
    EXPECT_EQ(qb::lookupPageUnits({}, u"4-5"_s).current, u""_s);
    EXPECT_EQ(qb::lookupPageUnits({ u"garbage"_s }, u"4-5"_s).current, u""_s);

    // readContentsLinks keeps the link whose target has no sort number; only the lookup passes
    // over it.
    const QList<qb::ContentsLink> links = qb::readContentsLinks(contents);
    ASSERT_EQ(links.size(), 4);
    EXPECT_EQ(links[2].target, u"9-10"_s);
    EXPECT_EQ(links[2].unit, u"Unit 2"_s);
}
