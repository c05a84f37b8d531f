/*
 * Checks how the regions of a two-page spread are built from two line lists, the previous unit's
 * and the current unit's. The tests cover which lines are kept by their head label, how the kept
 * ones are numbered, where the 320 cap cuts, how bounds scale and shift with the picture, and how
 * a load failure empties the result. buildSpreadRegions works on lines already in memory.
 * loadSpreadRegions first reads two LRC files and reports the one that failed.
 */
#include "content/spread.h"
#include "lrcfixture.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::RegionSource;

namespace
{

// Builds one sentence line whose head is label, x, then y 10, width 100, height 20 and a last
// field of 3. The text is followed by a time pair and a translation after ＠.
QString sentenceLine(const QString &label, int x, const QString &text)
{
    return u"｛%1,%2,10,100,20,3｝%3[0:01.00,0:02.00]＠译文"_s.arg(label).arg(x).arg(text);
}

} // namespace

TEST(Spread, PreviousUnitRegionsComeFirstAndNumberingSkipsBadHeads)
{
    const QStringList previous {
        sentenceLine(u"2-3"_s, 1, u"old page"_s),
        sentenceLine(u"4-5"_s, 2, u"left page"_s),
        u"｛4-5,1,2｝head too short"_s,
        u"｛4-5,1,2,3,4,0｝<10-11>Unit 2＠"_s,
    };
    const QStringList current {
        sentenceLine(u"4-5"_s, 800, u"right page"_s),
        u"｛4-5,x,2,3,4,1｝bad"_s,
        // Only the head's label counts in the current unit's file.
        sentenceLine(u"6-7"_s, 3, u"see 4-5"_s),
        u"｛4-5,900,2,3,4,1｝word"_s,
    };
    // Scale 100 at origin 0,0 leaves head coordinates unchanged, so each bounds.x equals its
    // head's x.
    const qb::SpreadRegions spread = qb::buildSpreadRegions(u"4-5"_s, previous, current, 100, QPoint(0, 0));
    EXPECT_TRUE(spread.previousUsed);
    EXPECT_EQ(spread.passedOverPrevious, QList<qsizetype> { 2 });
    EXPECT_EQ(spread.passedOverCurrent, QList<qsizetype> { 1 });
    EXPECT_EQ(spread.overCap, 0);

    struct Expected {
        int number;
        RegionSource source;
        qsizetype line;
        int x;
        qb::RegionKind kind;
        qb::PointingStyle style;
    };
    // Numbers run 1 to 4 over kept regions only, previous unit first. Each region's line is still
    // its index in its own list, skipped lines included.
    const Expected expected[] = {
        { 1, RegionSource::PreviousUnit, 1, 2, qb::RegionKind::Sentence, qb::PointingStyle::TranslationBox },
        { 2, RegionSource::PreviousUnit, 3, 1, qb::RegionKind::Link, qb::PointingStyle::NoteBox },
        { 3, RegionSource::CurrentUnit, 0, 800, qb::RegionKind::Sentence, qb::PointingStyle::TranslationBox },
        { 4, RegionSource::CurrentUnit, 3, 900, qb::RegionKind::Word, qb::PointingStyle::PlainFrame },
    };
    ASSERT_EQ(spread.regions.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const qb::Region &r = spread.regions[i];
        EXPECT_EQ(r.number, expected[i].number);
        EXPECT_EQ(r.source, expected[i].source) << i;
        EXPECT_EQ(r.line, expected[i].line) << i;
        EXPECT_EQ(r.bounds.x(), expected[i].x) << i;
        EXPECT_EQ(r.kind, expected[i].kind) << i;
        EXPECT_EQ(r.style, expected[i].style) << i;
    }
    // A sentence region's value is its bracketed time pair.
    EXPECT_EQ(spread.regions[0].value, u"[0:01.00,0:02.00]"_s);
    EXPECT_EQ(spread.regions[1].note, u"Unit 2"_s);
}

TEST(Spread, PreviousUnitWithoutRegionsHereIsCleared)
{
    // The previous unit is used only if one of its heads has the spread's label. Here none does,
    // so previousUsed is false and numbering starts with the current unit.
    const QStringList previous { sentenceLine(u"2-3"_s, 1, u"old"_s) };
    const QStringList current { sentenceLine(u"4-5"_s, 5, u"new"_s) };
    const qb::SpreadRegions spread = qb::buildSpreadRegions(u"4-5"_s, previous, current, 100, QPoint(0, 0));
    EXPECT_FALSE(spread.previousUsed);
    ASSERT_EQ(spread.regions.size(), 1);
    EXPECT_EQ(spread.regions[0].number, 1);
    EXPECT_EQ(spread.regions[0].source, RegionSource::CurrentUnit);
}

TEST(Spread, NoMoreThan320Regions)
{
    QStringList previous, current;
    // 200 matching lines per unit: all 200 previous ones come first, then the cap of 320 admits
    // 120 current ones, x 1000 to 1119, and counts the other 80 in overCap.
    for (int i = 0; i < 200; ++i) {
        previous.append(sentenceLine(u"4-5"_s, i, u"p"_s));
        current.append(sentenceLine(u"4-5"_s, 1000 + i, u"c"_s));
    }
    const qb::SpreadRegions spread = qb::buildSpreadRegions(u"4-5"_s, previous, current, 100, QPoint(0, 0));
    ASSERT_EQ(spread.regions.size(), qb::MaxSpreadRegions);
    EXPECT_EQ(spread.overCap, 80);
    EXPECT_EQ(spread.regions[199].source, RegionSource::PreviousUnit);
    EXPECT_EQ(spread.regions.last().number, 320);
    EXPECT_EQ(spread.regions.last().bounds.x(), 1119);

    // With an empty previous list, 400 current lines are cut to 320 in the same way.
    const qb::SpreadRegions alone
        = qb::buildSpreadRegions(u"4-5"_s, {}, previous + previous, 100, QPoint(0, 0));
    EXPECT_EQ(alone.regions.size(), 320);
    EXPECT_EQ(alone.overCap, 80);
}

TEST(Spread, BoundsAtAScaleTruncateAndFollowThePicture)
{
    // A 1280 x 900 view fits a 1600 x 1134 spread at 79 %.
    const QSize base(1600, 1134);
    // The scale is the smaller of 1280/1600 = 80 % and 900/1134 ≈ 79.4 %, truncated to a whole
    // percentage.
    const int scale = qb::fitScale(QSize(1280, 900), base);
    EXPECT_EQ(scale, 79);
    // 1600 and 1134 at 79 % truncate to 1264 and 895.
    const QSize picture = qb::scaledPictureSize(base, scale);
    EXPECT_EQ(picture, QSize(1264, 895));
    // The picture is centred across the view: (1280 - 1264) / 2 = 8.
    const QPoint origin((1280 - picture.width()) / 2, 0);

    const qb::SpreadRegions spread = qb::buildSpreadRegions(u"6-7"_s, {},
        { u"｛6-7,212,388,530,46,3｝Good morning.[0:12.40,0:15.05]＠早上好。"_s }, scale, origin);
    ASSERT_EQ(spread.regions.size(), 1);
    // 212, 388, 530 and 46 at 79 % truncate to 167, 306, 418 and 36, and the origin then adds 8 to
    // x and 0 to y.
    EXPECT_EQ(spread.regions[0].bounds, QRect(167 + 8, 306, 418, 36));

    // A view wider than the spread's shape fits by height, a narrower one by width.
    EXPECT_EQ(qb::fitScale(QSize(3000, 1134), base), 100);
    EXPECT_EQ(qb::fitScale(QSize(800, 2000), base), 50);
    // A zero-sized base yields 100.
    EXPECT_EQ(qb::fitScale(QSize(800, 600), QSize(0, 0)), 100);

    // Integer division truncates towards zero.
    qb::RegionHead head { u"6-7"_s, -5, 7, 3, 1, u"1"_s };
    // -5 at 50 % gives -2, not -3, and the origin's 10 makes it 8. y 7 gives 3, width 3 gives 1
    // and height 1 gives 0.
    EXPECT_EQ(qb::scaledBounds(head, 50, QPoint(10, 0)), QRect(8, 3, 1, 0));
    // Absurd heads stay representable.
    head.x = std::numeric_limits<int>::max();
    head.w = std::numeric_limits<int>::max();
    // INT_MAX times 4 cannot be held in an int, yet the rectangle must still have its right edge
    // past its left.
    const QRect huge = qb::scaledBounds(head, 400, QPoint(0, 0));
    EXPECT_GT(huge.right(), huge.left());
}

TEST(Spread, FilesThatCannotBeReadLeaveNoRegions)
{
    QTemporaryDir dir;
    const QString unit = dir.filePath(u"Unit 1.lrc"_s);
    const QString starter = dir.filePath(u"Starter.lrc"_s);
    qb::test::writeAll(unit, qb::test::encodeLrc({ sentenceLine(u"4-5"_s, 900, u"Hi"_s) }));
    qb::test::writeAll(starter, qb::test::encodeLrc({ sentenceLine(u"4-5"_s, 9, u"Hello"_s) }));

    // The starter file acts as the previous unit and the unit file as the current one; both match
    // 4-5, giving two regions.
    qb::SpreadRegions spread = qb::loadSpreadRegions(u"4-5"_s, starter, unit, 100, QPoint(0, 0));
    EXPECT_EQ(spread.error, qb::LrcError::None);
    EXPECT_EQ(spread.regions.size(), 2);

    // If either file cannot be opened, the result is empty rather than half-filled, and errorFile
    // names the file that failed.
    spread = qb::loadSpreadRegions(u"4-5"_s, dir.filePath(u"missing.lrc"_s), unit, 100, QPoint(0, 0));
    EXPECT_EQ(spread.error, qb::LrcError::CannotOpen);
    EXPECT_TRUE(spread.regions.isEmpty());
    spread = qb::loadSpreadRegions(u"4-5"_s, starter, dir.filePath(u"missing.lrc"_s), 100, QPoint(0, 0));
    EXPECT_EQ(spread.error, qb::LrcError::CannotOpen);
    EXPECT_EQ(spread.errorFile, dir.filePath(u"missing.lrc"_s));
    EXPECT_TRUE(spread.regions.isEmpty());
}
