/*
 * Drives the word table window Tfrmdcb. It has a catalogue tree of volumes and units, a table of
 * the current unit's words, a word box with its phonetics, and a search box. The WordTable fixture
 * writes a unit.xml catalogue and two books, gives some words sounds, and registers a plain
 * QWidget as the main window, whose geometry the table takes when it first shows. Tests move
 * through the tree with setCurrentItem, mouse clicks and Enter in the search box. They then read
 * cells, labels and the word being played. WordSearch checks the search index without any window.
 */
#include "content/catalogue.h"
#include "recorder/voicerecorder.h"
#include "wordtools/tfrmdcb.h"
#include "wordtools/wordsearch.h"
#include "wordtools/wordtoolsui.h"
#include "wordtoolsfixture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::Tfrmdcb;
using qb::test::wordElement;

namespace
{

// Builds the yinbiao attribute, which wordElement takes as extra attribute text.
QByteArray yinbiao(const char *text) { return " yinbiao=\"" + QByteArray(text) + "\""; }

/// One top node with two volumes: 三年级上册 (Unit 1, Unit 2, Unit 3 without
/// words) and 三年级下册 (Unit 1).
struct WordTable : ::testing::Test, qb::test::WordToolsContent {
    // Registered as the services' main window; FirstShowingBuildsTheTreeAndListsTheFirstUnit
    // expects the table to take its geometry.
    QWidget main;
    std::unique_ptr<Tfrmdcb> table;

    WordTable()
    {
        // The nesting runs top node, then volumes, then units. unit(volume, unit) indexes the
        // children in this order.
        qb::test::writeAll(data(u"PQ/xml/unit.xml"_s),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tree>\n"
            " <node text=\"人教版PEP\" ImageIndex=\"0\" SelectedIndex=\"0\">\n"
            "  <node text=\"三年级上册\" ImageIndex=\"1\" SelectedIndex=\"1\">\n"
            "   <node text=\"Unit 1\" ImageIndex=\"2\" SelectedIndex=\"2\"/>\n"
            "   <node text=\"Unit 2\" ImageIndex=\"2\" SelectedIndex=\"2\"/>\n"
            "   <node text=\"Unit 3\" ImageIndex=\"2\" SelectedIndex=\"2\"/>\n"
            "  </node>\n"
            "  <node text=\"三年级下册\" ImageIndex=\"1\" SelectedIndex=\"1\">\n"
            "   <node text=\"Unit 1\" ImageIndex=\"2\" SelectedIndex=\"2\"/>\n"
            "  </node>\n"
            " </node>\n"
            "</tree>\n"_ba);
        // Book 1 fills the first volume: lesson101 is its Unit 1 and lesson102 its Unit 2. With no
        // lesson103, Unit 3 lists nothing.
        writeBook(1,
            wordElement("lesson101_1", u"ruler"_s, u"尺子；直尺"_s, yinbiao("[ˈruːlə]"))
                + wordElement("lesson101_2", u"pencil"_s, u"铅笔"_s, yinbiao("[ˈpensl]"))
                + wordElement("lesson101_3", u"pineapple"_s, u"菠萝"_s, yinbiao("[ˈpaɪnæpl]"))
                + wordElement("lesson102_1", u"applesauce"_s, u"苹果酱"_s, yinbiao("[ˈæplsɔːs]"))
                + wordElement("lesson102_2", u"Apple"_s, u"苹果"_s, yinbiao("[ˈæpl]")));
        // Book 2 holds a lowercase "apple" beside book 1's "Apple", so case-free search finds
        // both.
        writeBook(2,
            wordElement("lesson201_1", u"kite"_s, u"风筝"_s, yinbiao("[kaɪt]"))
                + wordElement("lesson201_2", u"apple"_s, u"苹果"_s, yinbiao("[ˈæpl]")));
        // Pineapple gets no sound.
        addTextSound(u"ruler"_s, 8000);
        addTextSound(u"pencil"_s, 9000);
        addTextSound(u"kite"_s, 10000);
        addTextSound(u"Apple"_s, 11000);
        addTextSound(u"apple"_s, 12000);
        addTextSound(u"applesauce"_s, 13000);
        main.setGeometry(120, 80, 900, 640);
        ts.services.mainWindow = &main;
        // One table per test; tests may show, close and show it again.
        table = std::make_unique<Tfrmdcb>(g, ts.services);
    }

    QString cell(int row, int column) const { return table->lv_shengci->item(row, column)->text(); }
    QStringList words() const
    {
        QStringList w;
        for (int r = 0; r < table->lv_shengci->rowCount(); ++r)
            w.append(cell(r, Tfrmdcb::ColWord));
        return w;
    }
    // Indexes the children of the single top node: volume 0 or 1, then the unit within it.
    QTreeWidgetItem *unit(int volume, int unit) const
    {
        return table->tv_mulu->topLevelItem(0)->child(volume)->child(unit);
    }
    // Leaves the box alone when it already holds the text. Repeated calls with one word therefore
    // press Enter on the same search and step through its hits.
    void find(const QString &text)
    {
        if (table->txtwordfind->text() != text)
            table->txtwordfind->setText(text);
        QTest::keyClick(table->txtwordfind, Qt::Key_Return);
    }
    // Gives "volume/unit#row", for example "三年级下册/Unit 1#0" for kite.
    QString place() const
    {
        const QTreeWidgetItem *item = table->tv_mulu->currentItem();
        return item->parent()->text(0) + u'/' + item->text(0) + u'#'
            + QString::number(table->lv_shengci->currentRow());
    }
};

TEST_F(WordTable, FirstShowingBuildsTheTreeAndListsTheFirstUnit)
{
    table->show();
    EXPECT_EQ(table->geometry(), main.geometry());
    ASSERT_EQ(table->tv_mulu->topLevelItemCount(), 1);
    EXPECT_EQ(table->tv_mulu->currentItem(), unit(0, 0));
    ASSERT_EQ(table->lv_shengci->rowCount(), 3);
    EXPECT_EQ(cell(0, Tfrmdcb::ColNumber), u"1"_s);
    EXPECT_EQ(cell(0, Tfrmdcb::ColWord), u"ruler"_s);
    EXPECT_EQ(cell(0, Tfrmdcb::ColMeaning), u"尺子；直尺"_s);
    EXPECT_EQ(cell(2, Tfrmdcb::ColPhonetic), u"[ˈpaɪnæpl]"_s);
    // Row 0 and row 1 get different stored background colours.
    EXPECT_EQ(table->lv_shengci->item(0, 1)->background().color(), qb::storedColor(16305788));
    EXPECT_EQ(table->lv_shengci->item(1, 1)->background().color(), qb::storedColor(14333048));
    // Row 0 is chosen: said, shown, its phonetics beside it.
    EXPECT_EQ(table->lv_shengci->currentRow(), 0);
    EXPECT_EQ(table->txtword->text(), u"ruler"_s);
    EXPECT_EQ(table->lblyinbiao->text(), u"[ˈruːlə]"_s);
    EXPECT_EQ(playing(), u"ruler"_s);
    // The columns share the list's width.
    const int rest = table->lv_shengci->width() - 80;
    EXPECT_EQ(table->lv_shengci->columnWidth(Tfrmdcb::ColMeaning), rest * 40 / 100);
}

TEST_F(WordTable, ReopeningKeepsTheTreeAndTheUnit)
{
    table->show();
    QTreeWidgetItem *top = table->tv_mulu->topLevelItem(0);
    // Selecting Unit 2 lists its two words.
    table->tv_mulu->setCurrentItem(unit(0, 1));
    ASSERT_EQ(words(), (QStringList { u"applesauce"_s, u"Apple"_s }));
    table->txtwordfind->setText(u"kit"_s);
    table->close();

    // Showing again keeps the same tree items and the chosen unit, empties the search box and
    // selects row 0.
    table->show();
    EXPECT_EQ(table->tv_mulu->topLevelItem(0), top);
    EXPECT_EQ(table->tv_mulu->currentItem(), unit(0, 1));
    EXPECT_EQ(words(), (QStringList { u"applesauce"_s, u"Apple"_s }));
    EXPECT_TRUE(table->txtwordfind->text().isEmpty());
    EXPECT_EQ(table->lv_shengci->currentRow(), 0);
}

TEST_F(WordTable, VolumeNodesLeaveTheListAndEmptyUnitsKeepThePhonetics)
{
    table->show();
    // A volume node, like the top node after it, leaves the previous unit's words in place.
    table->tv_mulu->setCurrentItem(table->tv_mulu->topLevelItem(0)->child(1));
    EXPECT_EQ(words(), (QStringList { u"ruler"_s, u"pencil"_s, u"pineapple"_s }));
    table->tv_mulu->setCurrentItem(table->tv_mulu->topLevelItem(0));
    EXPECT_EQ(table->lv_shengci->rowCount(), 3);

    // Empty Unit 3 clears the table, while the phonetics label still shows ruler's.
    table->tv_mulu->setCurrentItem(unit(0, 2));
    EXPECT_EQ(table->lv_shengci->rowCount(), 0);
    EXPECT_EQ(table->lblyinbiao->text(), u"[ˈruːlə]"_s);
}

TEST_F(WordTable, ClickingARowSaysItOnceAndClearsTheSearch)
{
    table->show();
    // Search text typed beforehand, to check that clicking a row clears it.
    table->txtwordfind->setText(u"ki"_s);
    const QRect second = table->lv_shengci->visualItemRect(table->lv_shengci->item(1, 1));
    // A real mouse click on the pencil row's cell selects it, says it once and clears the search.
    QTest::mouseClick(table->lv_shengci->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(table->txtword->text(), u"pencil"_s);
    EXPECT_EQ(table->lblyinbiao->text(), u"[ˈpensl]"_s);
    EXPECT_TRUE(table->txtwordfind->text().isEmpty());
    EXPECT_EQ(playing(), u"pencil"_s);

    table->tv_mulu->setCurrentItem(unit(1, 0));
    table->lv_shengci->setCurrentCell(0, 0);
    // txtwordClick says the current row's word again, here kite in the second volume.
    table->txtwordClick();
    EXPECT_EQ(playing(), u"kite"_s);
}

TEST_F(WordTable, SearchFindsAWordOfAnotherVolumeAndSelectsIt)
{
    table->show();
    // Upper-case input finds lowercase kite in the other volume. The tree and table move there,
    // and lblinfo names the word.
    find(u"KITE"_s);
    EXPECT_EQ(place(), u"三年级下册/Unit 1#0"_s);
    EXPECT_EQ(table->txtword->text(), u"kite"_s);
    EXPECT_EQ(table->lblyinbiao->text(), u"[kaɪt]"_s);
    EXPECT_EQ(playing(), u"kite"_s);
    EXPECT_TRUE(table->lblinfo->text().contains(u"kite"_s));
    // The search box keeps its text for the next Enter.
    EXPECT_EQ(table->txtwordfind->text(), u"KITE"_s);
}

TEST_F(WordTable, ExactHitsComeFirstAndEnterGoesToTheNext)
{
    table->show();
    // Exact hits come first: Apple at row 1 of Unit 2, then apple in the second volume. The prefix
    // hit applesauce comes third, and pineapple is no hit at all.
    find(u"apple"_s);
    EXPECT_EQ(place(), u"三年级上册/Unit 2#1"_s);
    EXPECT_EQ(playing(), u"Apple"_s);
    EXPECT_TRUE(table->lblinfo->text().startsWith(u"找到3个单词，这是第1个"_s))
        << table->lblinfo->text().toStdString();
    find(u"apple"_s);
    EXPECT_EQ(place(), u"三年级下册/Unit 1#1"_s);
    find(u"apple"_s);
    EXPECT_EQ(place(), u"三年级上册/Unit 2#0"_s); // the prefix hit
    EXPECT_EQ(playing(), u"applesauce"_s);
    // CnSpeedButton1 steps like Enter and wraps from the last hit back to the first.
    table->CnSpeedButton1->click();
    EXPECT_EQ(place(), u"三年级上册/Unit 2#1"_s); // round again

    // A meaning search matches ruler through the first part of its meaning 尺子；直尺.
    find(u"尺子"_s);
    EXPECT_EQ(place(), u"三年级上册/Unit 1#0"_s);
}

TEST_F(WordTable, NoHitSaysSoInTheTopBar)
{
    table->show();
    table->tv_mulu->setCurrentItem(unit(0, 1));
    // With no hit, lblinfo names the text and the tree selection stays on Unit 2.
    find(u"zebra"_s);
    EXPECT_EQ(table->lblinfo->text(), u"没有找到“zebra”，请检查输入的单词是否正确。"_s);
    EXPECT_EQ(table->tv_mulu->currentItem(), unit(0, 1));
}

TEST(WordSearch, MatchesCaseFreelyExactFirstThenPrefixOrMeaning)
{
    qb::test::WordToolsContent content;
    // Only nesting and attributes matter to the parser, so the elements can be named a, b and c.
    // The catalogue has volume v1 with u1, and volume v2 with u1 and u2.
    const char catalogue[]
        = "<tree><a text=\"t\" ImageIndex=\"0\" SelectedIndex=\"0\">"
          "<b text=\"v1\" ImageIndex=\"1\" SelectedIndex=\"1\"><c text=\"u1\" ImageIndex=\"2\" "
          "SelectedIndex=\"2\"/></b>"
          "<b text=\"v2\" ImageIndex=\"1\" SelectedIndex=\"1\"><c text=\"u1\" ImageIndex=\"2\" "
          "SelectedIndex=\"2\"/><c text=\"u2\" ImageIndex=\"2\" SelectedIndex=\"2\"/></b>"
          "</a></tree>";
    content.writeBook(1,
        wordElement("lesson101_1", u"Cat"_s, u"猫"_s) + wordElement("lesson101_2", u"catch"_s, u"抓住"_s)
            + wordElement("lesson101_3", u"thank you"_s, u"谢谢"_s));
    // Book 2's lesson201 and lesson202 fill the two units of v2, so the index holds five entries
    // in all.
    content.writeBook(2,
        wordElement("lesson201_1", u"cat"_s, u"猫；猫咪"_s)
            + wordElement("lesson202_1", u"scat"_s, u"走开"_s));
    qb::WordSearchIndex index;
    index.build(content.g.root, u"PQ"_s, qb::Catalogue::parse(QByteArrayView(catalogue)), content.ts.books);
    ASSERT_EQ(index.size(), 5);

    const auto found = [&](const QString &typed) {
        QStringList hits;
        for (const qb::WordSearchEntry &e : index.find(typed))
            hits.append(u"%1@%2.%3.%4"_s.arg(e.english).arg(e.volume).arg(e.unit).arg(e.row));
        return hits.join(u' ');
    };
    // Cat and cat match exactly and come first, in volume order; catch follows as a prefix hit.
    // Scat does not match, because matching starts at the word's beginning, which is also why "at"
    // finds nothing.
    EXPECT_EQ(found(u"CAT"_s), u"Cat@0.0.0 cat@1.0.0 catch@0.0.1"_s);
    // Input is trimmed, inner runs of spaces shrink to one, and case is ignored.
    EXPECT_EQ(found(u"  Thank   You "_s), u"thank you@0.0.2"_s);
    EXPECT_EQ(found(u"猫"_s), u"Cat@0.0.0 cat@1.0.0"_s);
    // 猫咪 matches only the meaning that contains it, 猫；猫咪.
    EXPECT_EQ(found(u"猫咪"_s), u"cat@1.0.0"_s);
    EXPECT_EQ(found(u"at"_s), QString());
    EXPECT_EQ(found(u""_s), QString());
}

// This fixture sets up no recording, and the recorder panel is hidden even before the table is
// shown.
TEST_F(WordTable, RecorderGoesWithoutRecording) { EXPECT_TRUE(table->pnl_rec->isHidden()); }

/// Whether every word, meaning and phonetic text of the list can be read
/// whole in its column, and the shown word whole in its box.
::testing::AssertionResult readable(const Tfrmdcb &table)
{
    const QFontMetrics list(table.lv_shengci->font());
    for (int r = 0; r < table.lv_shengci->rowCount(); ++r)
        for (int c : { Tfrmdcb::ColWord, Tfrmdcb::ColMeaning, Tfrmdcb::ColPhonetic }) {
            const QString text = table.lv_shengci->item(r, c)->text();
            // Allows 12 px of cell padding: a text 100 px wide needs a column at least 112 px
            // wide.
            if (list.horizontalAdvance(text) + 12 > table.lv_shengci->columnWidth(c))
                return ::testing::AssertionFailure() << "cut off in the list: " << text.toStdString();
        }
    const QString word = table.txtword->text();
    if (QFontMetrics(table.txtword->font()).horizontalAdvance(word) > table.txtword->contentsRect().width())
        return ::testing::AssertionFailure() << "cut off in the box: " << word.toStdString();
    return ::testing::AssertionSuccess();
}

TEST_F(WordTable, SmallScreensKeepTheWordsReadable)
{
    const struct {
        QSize size;
        // A side width of 0 bounds the word panel at 400 px; a non-zero width must match exactly.
        int sideWidth; // of the word panel; 0: whatever leaves the list its room
    } screens[] = { { { 860, 600 }, 0 }, { { 1024, 700 }, 0 }, { { 1366, 768 }, 400 } };
    table->show();
    table->tv_mulu->setCurrentItem(unit(0, 1));
    for (const auto &screen : screens) {
        SCOPED_TRACE(screen.size.width());
        table->resize(screen.size);
        // Delivers the posted resize and layout events, so that widths are measured after the new
        // size takes effect.
        QCoreApplication::sendPostedEvents();
        // Applesauce, the unit's longest word, is put in the word box so that the box is checked
        // at its widest.
        table->lv_shengci->setCurrentCell(0, 0); // applesauce, the longest word
        EXPECT_TRUE(readable(*table));
        if (screen.sideWidth)
            EXPECT_EQ(table->pnlword->width(), screen.sideWidth);
        else
            EXPECT_LE(table->pnlword->width(), 400);
    }
}

} // namespace
