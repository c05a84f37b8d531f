/*
 * Drives the new-word window Tfrmscb over a volume 1 word book written through the
 * WordToolsContent fixture. It checks the rows listed, the sounds played, the message boxes
 * recorded in dialogs and the exact bytes left in the book. A RecordingOpener takes the
 * window-opening requests so the practice button can be checked without opening anything. bookWith
 * builds the expected file from the original bytes with single replacements, so any other changed
 * byte fails the comparison. A last test checks newWordRows' count and rate text on in-memory
 * books.
 */
#include "content/wordbookdocument.h"
#include "session/windows.h"
#include "wordtools/newwordrows.h"
#include "wordtools/tfrmscb.h"
#include "wordtools/wordtoolsui.h"
#include "wordtoolsfixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::Tfrmscb;
using qb::test::readAll;
using qb::test::wordElement;

namespace
{

/// Records every opening instead of opening anything.
struct RecordingOpener : qb::WindowOpener {
    struct Opening {
        qb::WindowId id;
        qb::OpenArgs args;
    };
    QList<Opening> openings;
    // Every request is kept in openings, and false is returned for all of them.
    bool open(qb::WindowId id, const qb::OpenArgs &args) override
    {
        openings.append({ id, args });
        return false;
    }
    // No window is ever open here, so window() always answers nullptr.
    QWidget *window(qb::WindowId) const override { return nullptr; }
};

/// Volume 1: six words, four of them new words with every kind of counter.
struct NewWordBook : ::testing::Test, qb::test::WordToolsContent {
    QByteArray original;
    RecordingOpener opener;
    std::unique_ptr<Tfrmscb> window;

    NewWordBook()
    {
        // Book positions count the comment: ruler 0, pencil 1, comment 2, eraser 3, kite 4, bag 5,
        // pen 6. The Fav values cover "1", empty, "11", a trailing space and "0".
        writeBook(1,
            wordElement("lesson101_1", u"ruler"_s, u"尺子"_s, " Fav=\"1\" TestTotal=\"3\" TestRight=\"2\"")
                + wordElement(
                    "lesson101_2", u"pencil"_s, u"铅笔"_s, " Fav=\"\" TestTotal=\"5\" TestRight=\"5\"")
                + "  <!-- a comment takes a position -->\n"
                + wordElement(
                    "lesson101_3", u"eraser"_s, u"橡皮"_s, " Fav=\"11\" TestTotal=\"0\" TestRight=\"0\"")
                + wordElement("lesson102_1", u"kite"_s, u"风筝"_s, " yinbiao=\"[kaɪt]\" Fav=\"1 \"")
                + wordElement("lesson102_2", u"bag"_s, u"书包"_s, " Fav=\"1\" TestTotal=\"\" TestRight=\"\"")
                + wordElement("lesson102_3", u"pen"_s, u"钢笔"_s, " Fav=\"0\" TestTotal=\"2\""));
        original = readAll(book(1));
        // Only ruler and eraser get a text sound, each at its own rate, so playing() can name
        // which one a click started.
        addTextSound(u"ruler"_s, 8000);
        addTextSound(u"eraser"_s, 9000);
        // The opener goes into services before the window is built, since the window receives
        // ts.services in its constructor.
        ts.services.windows = &opener;
        window = std::make_unique<Tfrmscb>(g, ts.services);
        window->resize(1000, 600);
    }

    // Requires an item at that row and column.
    QString cell(int row, int column) const { return window->lv_shengci->item(row, column)->text(); }
    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < window->lv_shengci->rowCount(); ++r)
            texts.append(cell(r, c));
        return texts;
    }
    void click(int row)
    {
        const QRect rect
            = window->lv_shengci->visualItemRect(window->lv_shengci->item(row, Tfrmscb::ColWord));
        QTest::mouseClick(window->lv_shengci->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QByteArray bookWith(std::initializer_list<std::pair<const char *, const char *>> replacements) const
    {
        QByteArray expected = original;
        for (const auto &[from, to] : replacements) {
            // Each from-string must occur exactly once in the original, so a replacement cannot
            // hit the wrong word.
            EXPECT_EQ(expected.count(from), 1) << from;
            expected.replace(from, to);
        }
        return expected;
    }
};

TEST_F(NewWordBook, ListsTheNewWordsWithCountAndRate)
{
    window->show();
    ASSERT_TRUE(window->volumeButtons.first()->isChecked());
    // Only words whose Fav is neither empty nor "0" are listed: pencil and pen are left out, while
    // "11" and "1 " count.
    EXPECT_EQ(column(Tfrmscb::ColWord), (QStringList { u"ruler"_s, u"eraser"_s, u"kite"_s, u"bag"_s }));
    EXPECT_EQ(column(Tfrmscb::ColNumber), (QStringList { u"1"_s, u"2"_s, u"3"_s, u"4"_s }));
    // Count shows TestTotal as written. Kite has none, so its cell is empty, while bag's empty
    // TestTotal shows 未练习.
    EXPECT_EQ(column(Tfrmscb::ColCount), (QStringList { u"3"_s, u"0"_s, QString(), u"未练习"_s }));
    // Rate is TestRight/TestTotal as a whole percent: 2/3 gives 66%, 0/0 gives 0%, no counters
    // give 0%, and an empty TestTotal leaves the cell empty.
    EXPECT_EQ(column(Tfrmscb::ColRate), (QStringList { u"66%"_s, u"0%"_s, u"0%"_s, QString() }));
    // The hidden id column holds book positions, so 3, 4 and 5 step over the comment at 2.
    EXPECT_EQ(column(Tfrmscb::ColId), (QStringList { u"0"_s, u"3"_s, u"4"_s, u"5"_s }));
    EXPECT_EQ(cell(2, Tfrmscb::ColMeaning), u"风筝"_s);
    EXPECT_EQ(cell(2, Tfrmscb::ColPhonetic), u"[kaɪt]"_s);
    EXPECT_TRUE(window->lv_shengci->isColumnHidden(Tfrmscb::ColId));
    // Rows 0 and 1 take different stored background colours in column 2.
    EXPECT_EQ(window->lv_shengci->item(0, 2)->background().color(), qb::storedColor(16305848));
    EXPECT_EQ(window->lv_shengci->item(1, 2)->background().color(), qb::storedColor(14333108));
    // The word column takes 36% of the table width beyond 288 pixels.
    EXPECT_EQ(
        window->lv_shengci->columnWidth(Tfrmscb::ColWord), (window->lv_shengci->width() - 288) * 36 / 100);
}

TEST_F(NewWordBook, VolumesFollowTheFirstGrade)
{
    EXPECT_EQ(window->volumeButtons.size(), 8);
    EXPECT_EQ(window->volumeButtons.first()->text(), u"三年级上册"_s);
    g.GradeStart = u"1"_s;
    Tfrmscb fromGradeOne(g, ts.services);
    // With GradeStart 1 the volumes start at the first grade and grow from 8 to 12. Button index 4
    // is 三年级上册 and reads the book of volume 5.
    ASSERT_EQ(fromGradeOne.volumeButtons.size(), 12);
    EXPECT_EQ(fromGradeOne.volumeButtons[0]->text(), u"一年级上册"_s);
    EXPECT_EQ(fromGradeOne.volumeButtons[4]->text(), u"三年级上册"_s);
    EXPECT_EQ(fromGradeOne.bookPath(4), g.root.wordBook(u"PQ"_s, 5));
}

TEST_F(NewWordBook, ARowClickPlaysAndTogglesOnlyThatRow)
{
    window->show();
    // A click both plays the row's word and toggles its check.
    click(1);
    EXPECT_EQ(playing(), u"eraser"_s);
    EXPECT_TRUE(window->isChecked(1));
    window->chkall->click();
    for (int r = 0; r < 4; ++r)
        EXPECT_TRUE(window->isChecked(r));
    // After checking all, a click on row 0 unchecks only that row.
    click(0);
    EXPECT_EQ(playing(), u"ruler"_s);
    EXPECT_FALSE(window->isChecked(0));
    EXPECT_TRUE(window->isChecked(1) && window->isChecked(2) && window->isChecked(3));
}

TEST_F(NewWordBook, DeletingCheckedWordsEmptiesExactlyTheirFav)
{
    window->show();
    // Rows 0 and 2 are ruler and kite.
    window->setChecked(0, true);
    window->setChecked(2, true);
    dialogs.answers = { qb::BoxAnswer::Yes };
    window->btnclear->click();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].buttons, qb::BoxButtons::YesNo);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(u"确定要将所选的2个生词从生词本中删除吗？"_s));
    // Only the two Fav values change: ruler's "1" and kite's "1 " become empty, and every other
    // byte stays as in the original.
    EXPECT_EQ(readAll(book(1)),
        bookWith(
            { { "Fav=\"1\" TestTotal=\"3\"", "Fav=\"\" TestTotal=\"3\"" }, { "Fav=\"1 \"", "Fav=\"\"" } }));
    // The list is reloaded and keeps only the two words whose Fav stayed set.
    EXPECT_EQ(column(Tfrmscb::ColWord), (QStringList { u"eraser"_s, u"bag"_s }));
}

TEST_F(NewWordBook, DeletingRecordsEmptiesTheCountersOfTheSelectedRow)
{
    window->show();
    click(2); // kite: checked by the click, so it is the one
    dialogs.answers = { qb::BoxAnswer::Yes };
    window->CnSpeedButton1->click();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_TRUE(dialogs.boxes[0].text.contains(u"生词：kite"_s));
    // kite had no counters at all: they are added empty, so it reads "未练习".
    const QByteArray kite = "\" yinbiao=\"[kaɪt]\" Fav=\"1 \"";
    EXPECT_EQ(readAll(book(1)),
        bookWith({ { kite.constData(), "\" yinbiao=\"[kaɪt]\" Fav=\"1 \" TestTotal=\"\" TestRight=\"\"" } }));
    EXPECT_EQ(cell(2, Tfrmscb::ColCount), u"未练习"_s);
    EXPECT_EQ(cell(2, Tfrmscb::ColRate), QString());
}

TEST_F(NewWordBook, NothingToActOnSaysSoAndWritesNothing)
{
    window->show();
    // With nothing checked, each button raises one box under its own caption and asks no question.
    window->btnclear->click();
    window->CnSpeedButton1->click();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[0].caption, u"生词删除说明！"_s);
    EXPECT_EQ(dialogs.boxes[1].caption, u"生词学习记录删除说明！"_s);

    window->setChecked(1, true);
    // Answering No to the delete question leaves both the file and the four rows untouched.
    dialogs.answers = { qb::BoxAnswer::No };
    window->btnclear->click();
    EXPECT_EQ(readAll(book(1)), original);
    EXPECT_EQ(window->lv_shengci->rowCount(), 4);
}

TEST_F(NewWordBook, EmptyListGivesTheRecordMessage)
{
    window->show();
    window->volumeButtons[1]->click(); // volume 2 has no book
    EXPECT_EQ(window->lv_shengci->rowCount(), 0);
    window->CnSpeedButton1->click();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"生词学习记录删除说明！"_s);
    EXPECT_EQ(dialogs.boxes[0].text, u"没有要删除的生词信息。"_s);
}

TEST_F(NewWordBook, AFailedWriteSaysSoAndListsTheBookAsItIs)
{
    window->show();
    window->setChecked(0, true);
    // Another writer changed the book meanwhile: the word at the listed place is another one.
    const QByteArray changed
        = qb::test::wordBook(wordElement("lesson101_1", u"rulers"_s, u"尺子"_s, " Fav=\"1\""));
    qb::test::writeAll(book(1), changed);
    dialogs.answers = { qb::BoxAnswer::Yes };
    window->btnclear->click();
    // Box 0 is the confirmation and box 1 the save failure.
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_TRUE(dialogs.boxes[1].text.startsWith(u"生词本文件无法保存"_s));
    // The changed book is not overwritten, and the list now shows its one word.
    EXPECT_EQ(readAll(book(1)), changed);
    EXPECT_EQ(column(Tfrmscb::ColWord), QStringList { u"rulers"_s });
}

TEST_F(NewWordBook, PracticeOpensForTheChosenVolumeAndEveryShowingReloads)
{
    window->show();
    window->volumeButtons[1]->click();
    window->btnjudge->click();
    ASSERT_EQ(opener.openings.size(), 1);
    EXPECT_EQ(opener.openings[0].id, qb::WindowId::NewWordPractice);
    // The practice request carries the chosen volume's number, its button text and this window as
    // opener.
    EXPECT_EQ(opener.openings[0].args.volumeNo, 2);
    EXPECT_EQ(opener.openings[0].args.name, u"三年级下册"_s);
    EXPECT_EQ(opener.openings[0].args.opener, window.get());

    // Back from practice with a changed record: the first volume again, as it is now.
    window->hide();
    qb::WordBookDocument doc;
    doc.load(book(1));
    // Position 1 is pencil, whose empty Fav is set here so it joins the list.
    doc.setAttribute(1, u"Fav"_s, u"1"_s);
    doc.save();
    // chkall is checked before showing to prove that showing clears it.
    window->chkall->setChecked(true);
    window->show();
    // Showing again selects volume 1 and reloads, so pencil now appears between ruler and eraser.
    EXPECT_TRUE(window->volumeButtons[0]->isChecked());
    EXPECT_FALSE(window->volumeButtons[1]->isChecked());
    EXPECT_FALSE(window->chkall->isChecked());
    EXPECT_EQ(column(Tfrmscb::ColWord),
        (QStringList { u"ruler"_s, u"pencil"_s, u"eraser"_s, u"kite"_s, u"bag"_s }));
}

TEST(NewWordRows, RateIsIntegerPercentOrZero)
{
    // A TestTotal without TestRight gives 0%. A non-numeric TestTotal is shown as written with 0%,
    // and 3 of 3 gives 100%.
    const struct {
        const char *counters;
        const char16_t *count;
        const char16_t *rate;
    } cases[] = {
        { " TestTotal=\"3\" TestRight=\"2\"", u"3", u"66%" },
        { " TestTotal=\"0\" TestRight=\"0\"", u"0", u"0%" },
        { "", u"", u"0%" },
        { " TestTotal=\"\"", u"未练习", u"" },
        { " TestTotal=\"4\"", u"4", u"0%" },
        { " TestTotal=\"x\" TestRight=\"1\"", u"x", u"0%" },
        { " TestTotal=\"3\" TestRight=\"3\"", u"3", u"100%" },
    };
    // Each case loads a one-word book from bytes under the name mem.xml, with no file involved.
    for (const auto &c : cases) {
        qb::WordBookDocument doc;
        doc.loadBytes(qb::test::wordBook(
                          wordElement("lesson101_1", u"w"_s, u"词"_s, " Fav=\"1\"" + QByteArray(c.counters))),
            u"mem.xml"_s);
        const QList<qb::NewWordRow> rows = qb::newWordRows(doc);
        ASSERT_EQ(rows.size(), 1) << c.counters;
        EXPECT_EQ(rows[0].count, QString::fromUtf16(c.count)) << c.counters;
        EXPECT_EQ(rows[0].rate, QString::fromUtf16(c.rate)) << c.counters;
    }
}

} // namespace
