/*
 * Tests for Catalogue parsing of a nested node XML tree, and for the unit lookup and path
 * derivation built on it. Catalogue::parse fills readable, complete, topNodes, stopLine and
 * problem, and Catalogue::read puts a file size cap in front of it. findUnit turns top, volume and
 * unit indexes of a parsed catalogue into a UnitPlace with book and unit numbers.
 * deriveUnitSelection combines that place with a ContentRoot and an edition code into titles and
 * file paths. TwoGrades is the shared input: two top nodes, three volume nodes and fifteen unit
 * nodes.
 */
#include "content/catalogue.h"
#include "content/contentpaths.h"
#include "content/fileread.h"
#include "content/unitselection.h"

#include "testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace Qt::StringLiterals;
using qb::Catalogue;

namespace
{

// Two raw literals are joined so that the twelve units of the second top node, two per line, sit
// in their own block. The XML comment between the two volumes of the first top node checks that a
// comment adds no node.
const QByteArray TwoGrades
    = R"(<?xml version="1.0" encoding="UTF-8"?>
<tree>
  <node text="三年级" ImageIndex="0" SelectedIndex="0">
    <node text="三年级上册" ImageIndex="1" SelectedIndex="1">
      <node text="Unit 1 Hello" ImageIndex="2" SelectedIndex="2"/>
      <node text="Unit 2 Colours" ImageIndex="2" SelectedIndex="2"/>
    </node>
    <!-- a comment is no node -->
    <node text="三年级下册" ImageIndex="1" SelectedIndex="1">
      <node text="Unit 1 Welcome back" ImageIndex="2" SelectedIndex="2"/>
    </node>
  </node>
  <node text="四年级" ImageIndex="0" SelectedIndex="0">
    <node text="四年级上册" ImageIndex="1" SelectedIndex="1">
)"
      R"(      <node text="u1" ImageIndex="2" SelectedIndex="2"/><node text="u2" ImageIndex="2" SelectedIndex="2"/>
      <node text="u3" ImageIndex="2" SelectedIndex="2"/><node text="u4" ImageIndex="2" SelectedIndex="2"/>
      <node text="u5" ImageIndex="2" SelectedIndex="2"/><node text="u6" ImageIndex="2" SelectedIndex="2"/>
      <node text="u7" ImageIndex="2" SelectedIndex="2"/><node text="u8" ImageIndex="2" SelectedIndex="2"/>
      <node text="u9" ImageIndex="2" SelectedIndex="2"/><node text="u10" ImageIndex="2" SelectedIndex="2"/>
      <node text="u11" ImageIndex="2" SelectedIndex="2"/><node text="u12" ImageIndex="2" SelectedIndex="2"/>
    </node>
  </node>
</tree>
)";

} // namespace

TEST(Catalogue, BuildsTheTreeInDocumentOrder)
{
    // Expected tree: topNodes[0] has volumes 三年级上册 with two units and 三年级下册 with one; topNodes[1]
    // has one volume holding u1 to u12.
    const Catalogue c = Catalogue::parse(TwoGrades);
    ASSERT_TRUE(c.readable);
    EXPECT_TRUE(c.complete);
    ASSERT_EQ(c.topNodes.size(), 2u);
    EXPECT_EQ(c.topNodes[0].text, u"三年级"_s);
    ASSERT_EQ(c.topNodes[0].children.size(), 2u);
    EXPECT_EQ(c.topNodes[0].children[1].text, u"三年级下册"_s);
    EXPECT_EQ(c.topNodes[0].children[0].children[1].text, u"Unit 2 Colours"_s);
    EXPECT_EQ(c.topNodes[0].children[0].imageIndex, 1);
    // Two elements written on one line still give two separate children.
    EXPECT_EQ(c.topNodes[1].children[0].children.size(), 12u);
}

TEST(Catalogue, StopsAtTheFirstElementWithoutIntegerImageIndexes)
{
    // Each case replaces the second unit of the first volume with an element whose index attribute
    // is missing or is no integer; problem names the attribute the message must mention.
    struct Case {
        const char *attributes;
        const char *problem;
    };
    const Case cases[] = {
        { R"(text="bad" SelectedIndex="2")", "ImageIndex" },
        { R"(text="bad" ImageIndex="2")", "SelectedIndex" },
        { R"(text="bad" ImageIndex="two" SelectedIndex="2")", "ImageIndex" },
        { R"(text="bad" ImageIndex="2" SelectedIndex="1.0")", "SelectedIndex" },
    };
    for (const Case &k : cases) {
        const QByteArray xml = QByteArray(R"(<tree>
<node text="top" ImageIndex="0" SelectedIndex="0">
  <node text="vol" ImageIndex="1" SelectedIndex="1">
    <node text="u1" ImageIndex="2" SelectedIndex="2"/>
    <node )")
            + k.attributes + R"(/>
    <node text="u3" ImageIndex="2" SelectedIndex="2"/>
  </node>
</node>
<node text="second top" ImageIndex="0" SelectedIndex="0"/>
</tree>)";
        const Catalogue c = Catalogue::parse(xml);
        SCOPED_TRACE(k.attributes);
        // Stopping at a bad element still counts as readable; only complete turns false, so the
        // nodes before it can be used.
        EXPECT_TRUE(c.readable);
        EXPECT_FALSE(c.complete);
        EXPECT_EQ(c.stopLine, 5);
        // "two" and "1.0" fail just like a missing attribute: an index must be a plain integer.
        EXPECT_TRUE(c.problem.contains(QString::fromLatin1(k.problem))) << c.problem.toStdString();
        // Everything before the bad element stays; nothing after it is added.
        ASSERT_EQ(c.topNodes.size(), 1u);
        ASSERT_EQ(c.topNodes[0].children.size(), 1u);
        ASSERT_EQ(c.topNodes[0].children[0].children.size(), 1u);
        EXPECT_EQ(c.topNodes[0].children[0].children[0].text, u"u1"_s);
    }
}

TEST(Catalogue, UnreadableFilesGiveAnEmptyTree)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(Catalogue::read(dir.filePath(u"missing.xml"_s)).readable);

    const QString big = dir.filePath(u"big.xml"_s);
    // The file is MaxXmlFileBytes spaces plus the 13 bytes of the tree tags, so it exceeds the cap
    // by 13 bytes; read refuses it and gives no nodes.
    qb::test::writeAll(big, "<tree>" + QByteArray(qb::MaxXmlFileBytes, ' ') + "</tree>");
    const Catalogue tooBig = Catalogue::read(big);
    EXPECT_FALSE(tooBig.readable);
    EXPECT_TRUE(tooBig.topNodes.empty());

    // Unclosed elements make the XML itself malformed. Unlike a bad attribute, this gives readable
    // false and drops the node already begun.
    const Catalogue broken = Catalogue::parse("<tree><node ImageIndex=\"0\" SelectedIndex=\"0\">");
    EXPECT_FALSE(broken.readable);
    EXPECT_TRUE(broken.topNodes.empty());
}

TEST(Catalogue, SurvivesGarbageAndDeepNesting)
{
    // 100000 open elements that are never closed; the test only requires parse to return and mark
    // the result incomplete, not any particular tree.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<n ImageIndex=\"0\" SelectedIndex=\"0\">";
    const Catalogue nested = Catalogue::parse("<tree>" + deep + "</tree>");
    EXPECT_FALSE(nested.complete);

    // The fixed seed 99 makes the 2000 rounds repeatable. The pieces mix tags, attribute
    // fragments, an entity, comment marks, a byte that is no valid UTF-8, extra tree tags and
    // newlines.
    std::mt19937 random(99);
    const char *pieces[] = { "<n ", "ImageIndex=\"1\" ", "SelectedIndex=\"", "2\"", ">", "/>", "</n>",
        "text=\"&amp;\" ", "<!--", "-->", "\xFF", "<tree>", "</tree>", "\n" };
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        for (int i = 0; i < 60; ++i)
            bytes += pieces[pick(random)];
        const Catalogue c = Catalogue::parse(bytes);
        // This is the one rule checked on arbitrary input: whenever parse reports unreadable, it
        // has kept no nodes.
        if (!c.readable) {
            EXPECT_TRUE(c.topNodes.empty());
        }
    }
}

TEST(UnitSelection, NumbersVolumesAcrossTopNodesAndUnitsWithinTheirVolume)
{
    // Book numbers count volume nodes across all top nodes in order, and unit numbers restart at 1
    // in each volume. Top 1, volume 0 is the third volume overall, so its unit index 11 gives
    // bookNo 3, unitNo 12 and the key lesson312.
    const Catalogue c = Catalogue::parse(TwoGrades);
    struct Case {
        int top, volume, unit;
        int bookNo, unitNo;
        const char *key;
    };
    const Case cases[] = {
        { 0, 0, 0, 1, 1, "lesson101" },
        { 0, 0, 1, 1, 2, "lesson102" },
        { 0, 1, 0, 2, 1, "lesson201" },
        { 1, 0, 11, 3, 12, "lesson312" },
    };
    for (const Case &k : cases) {
        const std::optional<qb::UnitPlace> place = qb::findUnit(c, k.top, k.volume, k.unit);
        ASSERT_TRUE(place.has_value()) << k.key;
        EXPECT_EQ(place->bookNo, k.bookNo) << k.key;
        EXPECT_EQ(place->unitNo, k.unitNo) << k.key;
        EXPECT_EQ(qb::unitKey(place->bookNo, place->unitNo), QString::fromLatin1(k.key));
    }
    // Top and volume nodes are no units; positions past the end are nothing.
    EXPECT_FALSE(qb::findUnit(c, 0, 0, 2).has_value());
    // An index past the two top nodes and the index -1 both give no place; neither wraps around.
    EXPECT_FALSE(qb::findUnit(c, 2, 0, 0).has_value());
    EXPECT_FALSE(qb::findUnit(c, -1, 0, 0).has_value());
    // The unit number is padded to two digits, as lesson101 shows, but longer numbers are kept
    // whole: book 1, unit 100 gives lesson1100.
    EXPECT_EQ(qb::unitKey(1, 100), u"lesson1100"_s);
}

TEST(UnitSelection, DerivesTitlesAndPaths)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Only the unit recording and word book 1 exist. No original folder exists, so LrcBase keeps
    // the name original below the volume folder that was found.
    qb::test::writeAll(dir.filePath(u"Data/PQ/Lesson/三年级上册/Lesson/Unit 1 Hello.mp3"_s), "x");
    qb::test::writeAll(dir.filePath(u"Data/PQ/XML/hanzi1.xml"_s), "x");
    const qb::ContentRoot root(dir.path());

    const std::optional<qb::UnitPlace> place = qb::findUnit(Catalogue::parse(TwoGrades), 0, 0, 0);
    ASSERT_TRUE(place.has_value());
    // CourseTitle joins the top node text and the unit text as top→【unit】, and WordBookPath uses
    // bookNo 1 to find hanzi1.xml. LessonBase and LrcBase carry no extension; .mp3 and .lrc are
    // appended to form the recording and timing paths.
    const qb::UnitSelection s = qb::deriveUnitSelection(root, u"PQ"_s, *place);
    const QString data = dir.path() + u"/Data/PQ/"_s;
    EXPECT_EQ(s.CourseTitle, u"三年级→【Unit 1 Hello】"_s);
    EXPECT_EQ(s.UnitTitle, u"Unit 1 Hello"_s);
    EXPECT_EQ(s.unitKey, u"lesson101"_s);
    EXPECT_EQ(s.WordBookPath, data + u"XML/hanzi1.xml"_s);
    EXPECT_EQ(s.LessonBase, data + u"Lesson/三年级上册/Lesson/Unit 1 Hello"_s);
    EXPECT_EQ(s.LrcBase, data + u"Lesson/三年级上册/original/Unit 1 Hello"_s);
    EXPECT_EQ(s.unitRecordingPath, s.LessonBase + u".mp3"_s);
    EXPECT_EQ(s.unitTimingPath, s.LrcBase + u".lrc"_s);

    // A unit text that would leave its folder addresses no file at all.
    const qb::UnitPlace unsafe { u"top"_s, u"三年级上册"_s, u"../../../xml/hanzi1"_s, 1, 1 };
    // The unit text is not one plain name, so every unit path comes back empty, while the titles
    // still use the text as given.
    const qb::UnitSelection u = qb::deriveUnitSelection(root, u"PQ"_s, unsafe);
    EXPECT_TRUE(u.LessonBase.isEmpty());
    EXPECT_TRUE(u.LrcBase.isEmpty());
    EXPECT_TRUE(u.unitRecordingPath.isEmpty());
    EXPECT_TRUE(u.unitTimingPath.isEmpty());
    EXPECT_EQ(u.CourseTitle, u"top→【../../../xml/hanzi1】"_s);
}
