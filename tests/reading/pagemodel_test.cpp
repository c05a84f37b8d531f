/*
 * Tests the reading page model and its helpers. PageStrip lays out spread labels in a grid four
 * cells wide, and PageModel opens a volume from a ReadingFixture, fits it to a view and selects
 * spreads by cell. On each selection the model loads the spread's picture and regions. VolumeList
 * names the volumes of an edition. The model tests cover refused and last-page cells, which unit
 * owns a spread, scaling, the region cap, the source of left-page recordings, missing files and
 * following links.
 */
#include "reading/pagemodel.h"
#include "reading/volumelist.h"
#include "readingfixture.h"

#include <climits>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qb;
using namespace qb::test;

namespace
{

// Sets the view size and fits before opening volume 1, in that order. With the default 1280×900
// view the fit gives scale 79.
PageModel openedModel(const ReadingFixture &fixture, QSize view = QSize(1280, 900))
{
    PageModel model(fixture.context().root, fixture.settings);
    model.setViewSize(view);
    model.fit();
    model.openVolume(1, QStringView(ReadingFixture::Volume).toString());
    return model;
}

} // namespace

TEST(PageStrip, TenPagesFillSixCellsOfTwoRows)
{
    // Ten pages and eight labels. Cells are numbered k = column + 4 × row, and the test expects
    // cells 0 to 5 to be filled and 6 and 7 to be empty.
    const PageStrip strip(
        10, { u"目录"_s, u"S1-S2"_s, u"2-3"_s, u"4-5"_s, u"6-7"_s, u"8-9"_s, u"10-11"_s, u"12-13"_s });
    // Rows follow (pages + 10) / 8, as the next test checks: (10 + 10) / 8 = 2.
    EXPECT_EQ(strip.rows(), 2);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(strip.isEmpty(k % 4, k / 4), k >= 6) << "cell " << k;
    // Cell (1,1) is k = 5, the sixth label.
    EXPECT_EQ(strip.label(1, 1), u"8-9"_s);
    // A label list shorter than the filled cells leaves the rest empty.
    const PageStrip shortList(10, { u"目录"_s, u"S1-S2"_s });
    // Cell (1,0) has its label. Cell (2,0) lies inside the filled range but has no label.
    EXPECT_FALSE(shortList.isEmpty(1, 0));
    EXPECT_TRUE(shortList.isEmpty(2, 0));
    // Column 4 and row 2 fall outside the 4 × 2 grid and count as empty.
    EXPECT_TRUE(strip.isEmpty(4, 0));
    EXPECT_TRUE(strip.isEmpty(0, 2));
}

TEST(PageStrip, APageCountBeyondTheLimitStaysSmallAndDoesNotOverflow)
{
    // Settings refuse such counts; the strip must still be safe for any int.
    const PageStrip huge(INT_MAX, { u"目录"_s, u"1-2"_s });
    // The count is clamped to MaxBookPages, and the row count is then computed from the clamped
    // value.
    EXPECT_EQ(huge.pageCount(), qb::MaxBookPages);
    EXPECT_EQ(huge.rows(), (qb::MaxBookPages + 10) / 8);
    EXPECT_EQ(huge.label(1, 0), u"1-2"_s);
    EXPECT_FALSE(huge.lastPageReached(0, 0));
    // A negative count still yields one row, and its first cell already counts as the last page.
    const PageStrip negative(INT_MIN, { u"目录"_s });
    EXPECT_EQ(negative.rows(), 1);
    EXPECT_TRUE(negative.lastPageReached(0, 0));
}

TEST(PageModel, AnEmptyCellTellsOfTheLastPageOnlyNearTheEnd)
{
    ReadingFixture fixture;
    fixture.writeThreeUnits();
    PageModel model = openedModel(fixture);
    // Cell (3,0) is 4-5. Cell (2,1) is k = 6, which is empty for ten pages: from 4-5 it is
    // refused, but from 6-7 it reports LastPage.
    ASSERT_EQ(model.selectCell(3, 0), PageModel::Selection::Selected);
    EXPECT_EQ(model.selectCell(2, 1), PageModel::Selection::Refused);
    ASSERT_EQ(model.selectCell(0, 1), PageModel::Selection::Selected);
    EXPECT_EQ(model.selectCell(2, 1), PageModel::Selection::LastPage);
    // The LastPage answer leaves the selection where it was, on 6-7 at (0,1).
    EXPECT_EQ(model.pageLabel(), u"6-7"_s);
    EXPECT_EQ(model.stripColumn(), 0);
    EXPECT_EQ(model.stripRow(), 1);
}

TEST(PageModel, ASpreadBelongsToTheUnitTheContentsPutItIn)
{
    ReadingFixture fixture;
    // Fourteen pages fill more cells, so 10-11 and 12-13 become selectable.
    fixture.settings.BookPages[0] = 14;
    fixture.writeThreeUnits();
    // The previous unit stays only where its file has regions on the spread.
    fixture.writeRegions(u"Starter"_s, { u"｛4-5,10,10,50,20,1｝hello"_s });
    fixture.writeRegions(u"Unit 1"_s, { u"｛10-11,10,10,50,20,1｝bye"_s });
    fixture.writeRegions(u"Unit 2"_s, {});
    PageModel model = openedModel(fixture);
    // Before any selection the contents spread is current.
    EXPECT_EQ(model.currentUnit(), u"目录"_s);

    const struct {
        int column, row;
        QString current, previous;
    } cases[] = {
        { 0, 1, u"Unit 1"_s, QString() }, // 6-7: 4 < 6 < 10
        { 3, 0, u"Unit 1"_s, u"Starter"_s }, // 4-5: where Unit 1 begins
        { 2, 1, u"Unit 2"_s, u"Unit 1"_s }, // 10-11
        { 2, 0, u"Starter"_s, QString() }, // 2-3: -49 < 2 < 4
        { 3, 1, u"Unit 2"_s, QString() }, // 12-13: the last line
        { 0, 0, u"目录"_s, QString() },
    };
    for (const auto &c : cases) {
        // Each case starts from the selection the previous case left, so the walk goes forward and
        // then back.
        ASSERT_EQ(model.selectCell(c.column, c.row), PageModel::Selection::Selected);
        EXPECT_EQ(model.currentUnit(), c.current) << model.pageLabel().toStdString();
        EXPECT_EQ(model.previousUnit(), c.previous) << model.pageLabel().toStdString();
    }
}

TEST(PageModel, FitsAFullHdViewAndScalesRegionsWithThePicture)
{
    ReadingFixture fixture;
    fixture.writeThreeUnits();
    fixture.writeRegions(
        u"Unit 1"_s, { u"｛6-7,212,388,530,46,3｝Good morning.[0:12.40,0:15.05]＠早上好。"_s });
    PageModel model = openedModel(fixture);
    // The nominal spread is 1600×1134. 1280 / 1600 = 0.8 and 900 / 1134 ≈ 0.794, so the smaller
    // ratio gives 79 percent and 1264×895.
    EXPECT_EQ(model.scale(), 79);
    EXPECT_EQ(model.pictureSize(), QSize(1264, 895));
    ASSERT_EQ(model.selectCell(0, 1), PageModel::Selection::Selected);
    // The picture is centred across the view: (1280 − 1264) / 2 = 8.
    EXPECT_EQ(model.pictureRect().topLeft(), QPoint(8, 0));
    ASSERT_EQ(model.regions().size(), 1);
    // Each value is scaled by 0.79 and truncated: 212 → 167, 388 → 306, 530 → 418, 46 → 36. x is
    // then shifted by the 8-pixel margin.
    EXPECT_EQ(model.regions()[0].bounds, QRect(167 + 8, 306, 418, 36));
    // Shown smaller than the picture, it is decoded at the shown size; shown
    // larger, it is kept as it is and enlarged as it is painted.
    EXPECT_EQ(model.picture().size(), QSize(160, 113));
    fixture.writePicture(u"6-7"_s, Qt::white, QSize(1600, 1134));
    model.loadSpread();
    // A 1600×1134 file shown at 1264×895 is decoded down to that size.
    EXPECT_EQ(model.picture().size(), QSize(1264, 895));
    model.setScale(200);
    model.loadSpread();
    // At scale 200 the shown size doubles to 3200×2268. That is larger than the file, so the file
    // keeps its 1600×1134.
    EXPECT_EQ(model.pictureSize(), QSize(3200, 2268));
    EXPECT_EQ(model.picture().size(), QSize(1600, 1134));
}

TEST(PageModel, ShowsTheFirst320RegionsAndTheLastBuiltLiesOnTop)
{
    ReadingFixture fixture;
    fixture.writeThreeUnits();
    QStringList lines;
    // Line i becomes region i + 1 and spans x = i to i + 99, so 330 lines overrun the cap by ten.
    for (int i = 0; i < 330; ++i)
        lines.append(u"｛6-7,%1,10,100,100,1｝w%2"_s.arg(i).arg(i));
    fixture.writeRegions(u"Unit 1"_s, lines);
    // A view of exactly the nominal size fits at scale 100, so region coordinates stay unscaled.
    PageModel model = openedModel(fixture, QSize(1600, 1134));
    ASSERT_EQ(model.scale(), 100);
    ASSERT_EQ(model.selectCell(0, 1), PageModel::Selection::Selected);
    ASSERT_EQ(model.regions().size(), MaxSpreadRegions);
    EXPECT_EQ(model.regions().last().number, 320);
    EXPECT_EQ(model.regions().last().value, u"w319"_s);
    // Regions 1 to 100 all cover x = 99; the one built last answers.
    EXPECT_EQ(model.regionAt(QPoint(99, 50))->number, 100);
    // (0,5) lies above every region, each of which starts at y = 10.
    EXPECT_EQ(model.regionAt(QPoint(0, 5)), nullptr);
}

TEST(PageModel, LeftPageSentencesPlayFromThePreviousUnitWhereAUnitBegins)
{
    ReadingFixture fixture;
    fixture.writeThreeUnits();
    const QString left = u"｛4-5,100,100,300,40,2｝Hi.[0:00.5,0:01]＠你好"_s;
    const QString right = u"｛4-5,1000,100,300,40,2｝Bye.[0:00.5,0:01]＠再见"_s;
    // Starter has the left-page line on 4-5 and one line on 2-3. Unit 1 repeats the left line and
    // adds a right-page line at x = 1000.
    fixture.writeRegions(u"Starter"_s, { left, u"｛2-3,1,1,1,1,1｝x"_s });
    fixture.writeRegions(u"Unit 1"_s, { left, right });
    PageModel model = openedModel(fixture, QSize(1600, 1134));
    ASSERT_EQ(model.selectCell(3, 0), PageModel::Selection::Selected);
    // Starter's region on 4-5 comes first, then Unit 1's two regions.
    ASSERT_EQ(model.regions().size(), 3);
    EXPECT_EQ(model.regions()[0].source, RegionSource::PreviousUnit);
    EXPECT_EQ(model.previousUnit(), u"Starter"_s);
    EXPECT_TRUE(model.recordingFor(model.regions()[0]).endsWith(u"/Starter.mp3"_s));
    // Unit 1's own left-page line also plays from Starter's recording where Unit 1 begins.
    EXPECT_TRUE(model.recordingFor(model.regions()[1]).endsWith(u"/Starter.mp3"_s));
    // The right-page line keeps its own unit's recording.
    EXPECT_TRUE(model.recordingFor(model.regions()[2]).endsWith(u"/Unit 1.mp3"_s));

    // Without regions of its own on the spread the previous unit gives way.
    fixture.writeRegions(u"Starter"_s, { u"｛2-3,1,1,1,1,1｝x"_s });
    // Selecting the same cell again rereads the region files, so Starter's new file takes effect.
    ASSERT_EQ(model.selectCell(3, 0), PageModel::Selection::Selected);
    EXPECT_TRUE(model.previousUnit().isEmpty());
    ASSERT_EQ(model.regions().size(), 2);
    EXPECT_TRUE(model.recordingFor(model.regions()[0]).endsWith(u"/Unit 1.mp3"_s));
}

TEST(PageModel, MissingFilesKeepThePictureAndLeaveNoRegions)
{
    ReadingFixture fixture;
    fixture.writeThreeUnits();
    fixture.writeRegions(u"Unit 1"_s, { u"｛6-7,1,1,10,10,1｝x"_s });
    PageModel model = openedModel(fixture);
    ASSERT_EQ(model.selectCell(0, 1), PageModel::Selection::Selected);
    ASSERT_FALSE(model.picture().isNull());
    EXPECT_EQ(model.regions().size(), 1);
    // 8-9 has no picture and Unit 1's file is gone: the last picture stays.
    QFile::remove(fixture.lessonDir() + u"/Unit 1.lrc"_s);
    ASSERT_EQ(model.selectCell(1, 1), PageModel::Selection::Selected);
    EXPECT_FALSE(model.picture().isNull());
    EXPECT_TRUE(model.regions().isEmpty());
    // The load failure is kept on the spread rather than refusing the selection.
    EXPECT_EQ(model.spread().error, LrcError::CannotOpen);
}

TEST(PageModel, ALinkToALabelInNoCellChangesNothing)
{
    ReadingFixture fixture;
    fixture.writeThreeUnits();
    PageModel model = openedModel(fixture);
    // 30-31 is no label in the strip, so followLink returns false and the contents stay selected.
    EXPECT_FALSE(model.followLink(u"30-31"_s));
    EXPECT_EQ(model.pageLabel(), u"目录"_s);
    EXPECT_EQ(model.currentUnit(), u"目录"_s);
    // 4-5 sits at cell (3,0), and Unit 1 begins there according to the contents file.
    EXPECT_TRUE(model.followLink(u"4-5"_s));
    EXPECT_EQ(model.stripColumn(), 3);
    EXPECT_EQ(model.currentUnit(), u"Unit 1"_s);
}

TEST(VolumeList, GradeThreeEditionsRelabelTheFirstEight)
{
    const VolumeList one = VolumeList::forGradeStart(u"1"_s);
    // Grade start 1 shows all 12 volumes, numbered from 1.
    EXPECT_EQ(one.visibleCount, 12);
    EXPECT_EQ(one.caption(1), u"一年级上册"_s);
    EXPECT_EQ(one.caption(12), u"六年级下册"_s);
    const VolumeList three = VolumeList::forGradeStart(u"3"_s);
    // Grade start 3 shows 8 volumes, and volume 1 takes a different caption. Number 13 lies past
    // them and gives an empty caption.
    EXPECT_EQ(three.visibleCount, 8);
    EXPECT_EQ(three.caption(1), u"三年级上册"_s);
    EXPECT_EQ(three.caption(8), u"六年级下册"_s);
    EXPECT_TRUE(three.caption(13).isEmpty());
}
