/*
 * Tests of the dictation panel, its result list and the answer rule. The fixture writes a content
 * folder with one word book and a few sounds, fills the session with unit 1, and shows a
 * DictationPanel that hands its answers to a Tfrm_wnnx_list. Time does not pass in these tests:
 * they call the click slots and the two timer handlers directly, and use real key and mouse events
 * only where the event path itself is under test. Scripted dialogs record every message box and
 * answer from a prepared list. The tests check the recorded answers, the rows of the result list,
 * the Fav values written back to the book, the layout geometry and which audio handles play.
 */
#include "content/storedtext.h"
#include "content/wordbook.h"
#include "dictation/dictationjudge.h"
#include "dictation/dictationpanel.h"
#include "dictation/tfrm_wnnx_list.h"
#include "scripteddialogs.h"
#include "session/session.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"
#include "testservices.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::DictationPanel;
using qb::Tfrm_wnnx_list;
using qb::test::readAll;
using qb::test::writeAll;

namespace
{

// Indexes into the interval list: index 7 has an interval of 0, which means no timer, and index 0
// is 5000 ms, as the table checked in the judge test shows.
constexpr int Manual = 7;
constexpr int FiveSeconds = 0;

// Builds one self-closing element; English and Chinese pass through EncodeStoredText, while rest
// is inserted as it stands and so must start with a space.
QByteArray word(const char *name, const QString &english, const QString &chinese, const char *rest)
{
    return "  <" + QByteArray(name) + " English=\"" + qb::EncodeStoredText(english).toUtf8() + "\" Chinese=\""
        + qb::EncodeStoredText(chinese).toUtf8() + "\"" + rest + "/>\n";
}

/// A content folder with one word book: unit 1 has three words, unit 2 two;
/// the recordings of "ruler" and the key click exist, the others are missing.
struct Dictation : ::testing::Test {
    // Members are destroyed in reverse order, so the panel, which holds a pointer to the result
    // list, goes before the list, and both go before the session, the services and the folder.
    QTemporaryDir dir;
    QByteArray book;
    qb::test::ScriptedDialogs dialogs;
    qb::test::TestServices services;
    // References into the test services, so the tests can check engine and shared-sound state
    // directly.
    qb::AudioEngine &audio = services.engine;
    qb::SharedSound &sound = services.sound;
    qb::Session g;
    std::unique_ptr<Tfrm_wnnx_list> results;
    std::unique_ptr<DictationPanel> panel;

    // The files must exist before the session points at the book and selectUnit reads it, and both
    // windows read the session when they are built.
    Dictation()
    {
        const QString program = dir.path() + u"/"_s;
        // Root-level positions are ruler 0, the comment 1, pencil 2, eraser 3, red 4 and Blue 5;
        // the result list's position column shows these numbers.
        book = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hanzi>\n"
            + word("lesson101_1", u"ruler"_s, u"尺子"_s, " Fav=\"\" TestTotal=\"2\" TestRight=\"1\"")
            + "  <!-- takes a position of its own -->\n"
            + word("lesson101_2", u"pencil"_s, u"铅笔"_s, " TestTotal=\"5\"")
            + word("lesson101_3", u"eraser"_s, u"橡皮"_s, " Fav=\"0\" TestRight=\"4\"")
            + word("lesson102_1", u"red"_s, u"红色"_s, "") + word("lesson102_2", u"Blue"_s, u"蓝色"_s, "")
            + "</hanzi>\n";
        writeAll(program + u"Data/PQ/xml/hanzi1.xml"_s, book);
        const QByteArray mp3 = readAll(qb::test::fixturePath(u"fixtures/sound/word.mp3"_s));
        // Only ruler gets a recording, so clicking pencil's row must stay silent.
        writeAll(program + u"Data/PQ/sound/"_s + qb::SoundName(u"ruler"_s) + u".mp3"_s, mp3);
        writeAll(program + u"Data/sndsoft/tip.mp3"_s, mp3);
        writeAll(program + u"Data/sndsoft/tingxie2.mp3"_s, mp3);

        audio.init();
        g.root = qb::ContentRoot(program);
        g.CurEdition = u"PQ"_s;
        g.WordBookPath = g.root.wordBook(g.CurEdition, 1);
        g.CourseTitle = u"Unit 1"_s;
        // Unit 1 is selected before either window exists.
        selectUnit(u"lesson101"_s);

        results = std::make_unique<Tfrm_wnnx_list>(g, services.services);
        panel = std::make_unique<DictationPanel>(g, services.services);
        panel->setResultWindow(results.get());
        panel->resize(900, 600);
        panel->show();
    }

    // Copies the unit's English, Chinese and node positions into the session; other lists of the
    // unit are not copied.
    void selectUnit(const QString &key)
    {
        const qb::UnitWords w = qb::ReadUnitWords(g.WordBookPath, key);
        g.UnitEnglish = w.UnitEnglish;
        g.UnitChinese = w.UnitChinese;
        g.UnitNodeIndex = w.UnitNodeIndex;
    }

    // keyClicks sends real key events, so whatever the panel does on a key press, such as the key
    // click sound, takes place.
    void type(const QString &text) { QTest::keyClicks(panel->txtword, text); }
    void enter() { QTest::keyClick(panel->txtword, Qt::Key_Return); }

    // Counts the recorded boxes that carry the caption shown when a dictation finishes.
    int finishMessages() const
    {
        int n = 0;
        for (const auto &box : dialogs.boxes)
            n += box.caption == u"听写练习说明！"_s;
        return n;
    }
    // Assumes the cell has an item; rows the list has not filled would crash here.
    QString cellText(int row, int column) const { return results->lv_wordlist->item(row, column)->text(); }
};

} // namespace

// Only A to Z fold case and only outer whitespace is trimmed: "  Apple\t" matches "apple", but a
// doubled inner space, accented, full-width and dotless letters must match exactly.
TEST(DictationJudge, CaseOfAToZAndOuterSpacesOnly)
{
    const struct {
        const char16_t *typed;
        const char16_t *english;
        bool right;
    } cases[] = {
        { u"apple", u"apple", true },
        { u"APPLE", u"apple", true },
        { u"  Apple\t", u"apple", true },
        { u"ice cream", u"Ice cream", true },
        { u"ice  cream", u"ice cream", false },
        { u"", u"apple", false },
        { u"appl", u"apple", false },
        { u"café", u"cafe", false },
        { u"CAFÉ", u"café", false }, // only A to Z fold
        { u"ａｐｐｌｅ", u"apple", false }, // full-width letters
        { u"ＡＰＰＬＥ", u"apple", false },
        { u"ı", u"i", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            qb::dictationAnswerRight(QString::fromUtf16(c.typed), QString::fromUtf16(c.english)), c.right)
            << QString::fromUtf16(c.typed).toStdString();

    // Eight intervals in total; the last is 0 ms, which the tests use as the manual one.
    EXPECT_EQ(qb::dictationIntervalNames().size(), 8);
    EXPECT_EQ(qb::dictationIntervalNames().at(qb::DefaultDictationInterval), u"15秒"_s);
    const int expected[] = { 5000, 8000, 10000, 15000, 20000, 30000, 60000, 0 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(qb::dictationIntervalMs(i), expected[i]);
}

TEST_F(Dictation, ManualIntervalAdvancesOnlyByNextOrEnterWithText)
{
    EXPECT_EQ(panel->cmb_timer->currentText(), u"15秒"_s);
    QSignalSpy finished(panel.get(), &DictationPanel::finished);
    panel->cmb_timer->setCurrentIndex(Manual);
    // Starting dictates the first word at once: WordIndex 1 and one of three words gives 33
    // percent.
    panel->btnonpcClick();
    EXPECT_FALSE(panel->tim_tx.isActive());
    EXPECT_FALSE(panel->tim_left.isActive());
    EXPECT_TRUE(panel->lbltimeleft->text().isEmpty());
    EXPECT_EQ(g.WordIndex, 1);
    EXPECT_EQ(panel->lbl_wnnx_state->text(), u"已经听写【1】词，共【3】词_______当前课程：Unit 1"_s);
    EXPECT_EQ(panel->prog_In->value(), 33);

    // Enter with nothing typed, or only spaces, does not advance.
    enter(); // nothing typed yet
    type(u"   "_s);
    enter();
    EXPECT_EQ(g.WordIndex, 1);
    panel->txtword->clear();
    // The trailing space is dropped from the recorded answer "Ruler", and the A to Z fold judges
    // it right.
    type(u"Ruler "_s);
    enter();
    EXPECT_EQ(g.WordIndex, 2);
    EXPECT_TRUE(panel->txtword->text().isEmpty());
    // Next advances even with an empty field and records "" as the answer.
    panel->btnnextClick(); // nothing typed for pencil
    EXPECT_EQ(g.WordIndex, 3);
    EXPECT_EQ(panel->prog_In->value(), 100);
    EXPECT_EQ(finishMessages(), 0);

    type(u"eraser"_s);
    // A further Next after the last word finishes: one message, one finished signal, WordIndex
    // back to 0 and the list shown; only pencil is wrong, giving a wrong count of 1.
    panel->btnnextClick(); // one more after the last word finishes
    EXPECT_EQ(finishMessages(), 1);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(dialogs.boxes.last().text,
        u"小朋友，本课程中的字词已经听写完成！\r\r点击确定按钮，核对一下你听写的字词是否正确？"_s);
    EXPECT_EQ(dialogs.boxes.last().icon, qb::BoxIcon::Information);
    EXPECT_EQ(g.TypedAnswers, QStringList({ u"Ruler"_s, u""_s, u"eraser"_s }));
    EXPECT_EQ(g.WordIndex, 0);
    EXPECT_FALSE(panel->tim_tx.isActive());
    EXPECT_FALSE(panel->isRunning());
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(results->lbltotal->text(), u"单词总数：3，错词数：1 "_s);
}

TEST_F(Dictation, PaperManualDictationAdvancesByNext)
{
    panel->cmb_timer->setCurrentIndex(Manual);
    // The paper start hides the typing panel, and every row later shows the paper text with no
    // judgement column and nothing ticked.
    panel->btn_wnnx1Click();
    EXPECT_FALSE(panel->pnlpcword->isVisible());
    EXPECT_FALSE(panel->tim_tx.isActive());
    EXPECT_EQ(g.WordIndex, 1);
    panel->btnnextClick();
    panel->btnnextClick();
    EXPECT_EQ(g.WordIndex, 3);
    EXPECT_EQ(finishMessages(), 0);
    panel->btnnextClick();
    EXPECT_EQ(finishMessages(), 1);
    EXPECT_FALSE(results->isTyped());
    EXPECT_TRUE(results->lv_wordlist->isColumnHidden(Tfrm_wnnx_list::ColJudgement));
    EXPECT_EQ(results->lbltotal->text(), u"单词总数：3个，在纸上听写。"_s);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(cellText(row, Tfrm_wnnx_list::ColAnswer), u"纸上听写"_s);
        EXPECT_FALSE(results->isTicked(row));
    }
}

TEST_F(Dictation, CountdownAndTimerRestartedOnlyByNext)
{
    panel->cmb_timer->setCurrentIndex(FiveSeconds);
    panel->btn_wnnx1Click();
    EXPECT_TRUE(panel->tim_tx.isActive());
    EXPECT_EQ(panel->tim_tx.interval(), 5000);
    EXPECT_EQ(panel->lbltimeleft->text(), u"5　"_s);
    // Each countdown tick lowers the label by one second until it reaches "0", where it stays;
    // nonzero values carry a full-width space.
    const QStringList shown = { u"4　"_s, u"3　"_s, u"2　"_s, u"1　"_s, u"0"_s, u"0"_s };
    for (const QString &text : shown) {
        panel->tim_leftTimer();
        EXPECT_EQ(panel->lbltimeleft->text(), text);
    }
    // When the interval runs out, the next word is dictated and the countdown is reset to the full
    // 5 seconds.
    panel->tim_txTimer();
    EXPECT_EQ(g.WordIndex, 2);
    EXPECT_EQ(panel->lbltimeleft->text(), u"5　"_s);

    // Next begins the full interval anew and goes on; after the last word it
    // finishes without leaving the timer to start another dictation.
    panel->btnnextClick();
    EXPECT_EQ(g.WordIndex, 3);
    EXPECT_TRUE(panel->tim_tx.isActive());
    panel->btnnextClick();
    EXPECT_EQ(finishMessages(), 1);
    EXPECT_FALSE(panel->tim_tx.isActive());
    EXPECT_FALSE(panel->tim_left.isActive());
}

TEST_F(Dictation, TimedDictationStopsAtFirstTickWhileTheLastResultsAreOpen)
{
    panel->cmb_timer->setCurrentIndex(FiveSeconds);
    // A result list that is already open makes the first interval tick stop dictation without
    // advancing or finishing.
    results->showResults(QPoint(0, 0));
    panel->btnonpcClick();
    EXPECT_EQ(g.WordIndex, 1);
    EXPECT_TRUE(panel->tim_tx.isActive());
    panel->tim_txTimer();
    EXPECT_FALSE(panel->tim_tx.isActive());
    EXPECT_EQ(g.WordIndex, 1);
    EXPECT_EQ(finishMessages(), 0);
}

TEST_F(Dictation, LastTypedWordIsRecordedWhenTheTimerRunsOut)
{
    panel->cmb_timer->setCurrentIndex(FiveSeconds);
    panel->btnonpcClick();
    type(u"rular"_s);
    // Running out of time records the typed text just as Next does, with the leading space of "
    // ERASER" dropped.
    panel->tim_txTimer();
    panel->tim_txTimer(); // nothing typed for pencil
    type(u" ERASER"_s);
    EXPECT_EQ(finishMessages(), 0);
    panel->tim_txTimer();
    EXPECT_EQ(finishMessages(), 1);
    EXPECT_EQ(g.TypedAnswers, QStringList({ u"rular"_s, u""_s, u"ERASER"_s }));

    ASSERT_EQ(results->lv_wordlist->rowCount(), 3);
    // Wrong answers are ticked and shown in red; rows alternate between two backgrounds, and the
    // hidden position column holds each word's place in the book.
    const struct {
        const char16_t *number, *word, *meaning, *answer, *judgement, *position;
        bool ticked;
    } rows[] = {
        { u"1", u"ruler", u"尺子", u"rular", u"×", u"0", true },
        { u"2", u"pencil", u"铅笔", u"", u"×", u"2", true },
        { u"3", u"eraser", u"橡皮", u"ERASER", u"√", u"3", false },
    };
    for (int row = 0; row < 3; ++row) {
        const auto &r = rows[row];
        EXPECT_EQ(cellText(row, Tfrm_wnnx_list::ColNumber), QString::fromUtf16(r.number));
        EXPECT_EQ(cellText(row, Tfrm_wnnx_list::ColWord), QString::fromUtf16(r.word));
        EXPECT_EQ(cellText(row, Tfrm_wnnx_list::ColMeaning), QString::fromUtf16(r.meaning));
        EXPECT_EQ(cellText(row, Tfrm_wnnx_list::ColAnswer), QString::fromUtf16(r.answer));
        EXPECT_EQ(cellText(row, Tfrm_wnnx_list::ColJudgement), QString::fromUtf16(r.judgement));
        EXPECT_EQ(cellText(row, Tfrm_wnnx_list::ColPosition), QString::fromUtf16(r.position));
        EXPECT_EQ(results->isTicked(row), r.ticked) << row;
        const QColor background
            = results->lv_wordlist->item(row, Tfrm_wnnx_list::ColWord)->background().color();
        EXPECT_EQ(background, row % 2 ? QColor(180, 180, 218) : QColor(184, 206, 248));
        const QColor text = results->lv_wordlist->item(row, Tfrm_wnnx_list::ColWord)->foreground().color();
        EXPECT_EQ(text == QColor(Qt::red), r.ticked);
    }
    // Ticked rows are selected, so row 0 is and row 2, judged right, is not.
    EXPECT_TRUE(results->lv_wordlist->selectionModel()->isRowSelected(0, {}));
    EXPECT_FALSE(results->lv_wordlist->selectionModel()->isRowSelected(2, {}));
    EXPECT_TRUE(results->lv_wordlist->isColumnHidden(Tfrm_wnnx_list::ColPosition));
    EXPECT_EQ(results->lbltotal->text(), u"单词总数：3，错词数：2 "_s);
    // Judging writes nothing: the practice counters stay as they were.
    EXPECT_EQ(readAll(g.WordBookPath), book);

    // Closing forgets the answers and the list.
    results->close();
    EXPECT_TRUE(g.TypedAnswers.isEmpty());
    EXPECT_EQ(results->lv_wordlist->rowCount(), 0);
}

TEST_F(Dictation, PaperDictationAfterTypedOneWhileItsResultsAreOpen)
{
    panel->cmb_timer->setCurrentIndex(Manual);
    panel->btnonpcClick();
    for (int i = 0; i < 3; ++i)
        panel->btnnextClick();
    ASSERT_TRUE(results->isTyped());
    // A paper dictation started while typed results are open turns the list into paper mode once
    // it finishes.
    panel->btn_wnnx1Click();
    for (int i = 0; i < 3; ++i)
        panel->btnnextClick();
    EXPECT_EQ(finishMessages(), 2);
    EXPECT_FALSE(results->isTyped());
    EXPECT_EQ(results->lbltotal->text(), u"单词总数：3个，在纸上听写。"_s);
}

TEST_F(Dictation, TwoWordUnit)
{
    selectUnit(u"lesson102"_s);
    panel->cmb_timer->setCurrentIndex(FiveSeconds);
    panel->btnonpcClick();
    type(u"red"_s);
    // Enter on red advances to the second word of two; "blue" then matches "Blue" by the A to Z
    // fold.
    enter();
    EXPECT_EQ(panel->lbl_wnnx_state->text(), u"已经听写【2】词，共【2】词_______当前课程：Unit 1"_s);
    type(u"blue"_s);
    panel->tim_txTimer();
    EXPECT_EQ(finishMessages(), 1);
    EXPECT_EQ(results->lbltotal->text(), u"单词总数：2，错词数：0 "_s);
    EXPECT_EQ(cellText(1, Tfrm_wnnx_list::ColJudgement), u"√"_s);
    // Blue's position is 5 because the comment in unit 1 also takes a position.
    EXPECT_EQ(cellText(1, Tfrm_wnnx_list::ColPosition), u"5"_s);
}

TEST_F(Dictation, RowClickPlaysAndTogglesAndSelectAll)
{
    g.TypedAnswers = { u"ruler"_s, u"x"_s, u"eraser"_s };
    // Sets the answers directly: ruler and eraser are right and x is wrong, so only row 1 starts
    // ticked.
    results->showResults(QPoint(0, 0));
    const QRect screen = results->screen()->geometry();
    // The list opens at seven ninths of the screen in each direction.
    EXPECT_EQ(results->size(), QSize(screen.width() * 7 / 9, screen.height() * 7 / 9));
    const QTableWidget *list = results->lv_wordlist;
    EXPECT_EQ(list->columnWidth(Tfrm_wnnx_list::ColCheck), 24);
    EXPECT_EQ(list->columnWidth(Tfrm_wnnx_list::ColJudgement), 100);
    // The meaning and word columns take 34 and 33 percent of the list width less 193 pixels, and
    // they follow a resize.
    EXPECT_EQ(list->columnWidth(Tfrm_wnnx_list::ColMeaning), (list->width() - 193) * 34 / 100);
    results->resize(700, 300);
    EXPECT_EQ(list->columnWidth(Tfrm_wnnx_list::ColWord), (list->width() - 193) * 33 / 100);
    EXPECT_EQ(sound.SoundHandle, 0u);
    // Clicking a row toggles its tick and plays that word's recording, if there is one.
    results->lv_wordlistClick(0);
    EXPECT_TRUE(results->isTicked(0));
    EXPECT_NE(sound.SoundHandle, 0u); // ruler has a recording
    results->lv_wordlistClick(1);
    EXPECT_FALSE(results->isTicked(1));
    EXPECT_EQ(sound.SoundHandle, 0u); // pencil has none: silence
    // A real click, on the box or elsewhere in the row, toggles exactly once
    // and the selection follows the box.
    for (const int column : { int(Tfrm_wnnx_list::ColCheck), int(Tfrm_wnnx_list::ColMeaning) }) {
        const QRect cellRect = list->visualItemRect(list->item(2, column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellRect.center());
        EXPECT_TRUE(results->isTicked(2)) << column;
        EXPECT_TRUE(list->selectionModel()->isRowSelected(2, {})) << column;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellRect.center());
        EXPECT_FALSE(results->isTicked(2)) << column;
        EXPECT_FALSE(list->selectionModel()->isRowSelected(2, {})) << column;
    }
    // Select all ticks every row, and a second click unticks them all.
    results->chkall->click();
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(results->isTicked(row));
    results->chkall->click();
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(results->isTicked(row));
}

TEST_F(Dictation, ResultsStayOnTheScreenWhereverTheMainWindowStands)
{
    const QRect area = results->screen()->availableGeometry();
    // The main window's position ranges from inside the screen to above and left of it; the list
    // must still fit in the available area.
    for (const QPoint mainWindow : { QPoint(0, 0), area.center(), area.bottomRight() - QPoint(40, 40),
             QPoint(area.left() - 300, area.top() - 200) }) {
        results->showResults(mainWindow);
        EXPECT_TRUE(area.contains(results->frameGeometry())) << mainWindow.x() << "," << mainWindow.y();
        results->close();
    }
    // Where it fits, it takes the main window's place.
    results->showResults(area.topLeft() + QPoint(10, 20));
    // Where it fits, the list opens at the main window's position.
    EXPECT_EQ(results->pos(), area.topLeft() + QPoint(10, 20));
}

TEST_F(Dictation, AddingTickedWordsSetsExactlyTheirFav)
{
    // rular is wrong at position 0 and the empty answer is wrong at position 3, so Fav becomes "1"
    // there; pencil is right, its row is not ticked and it is not written.
    g.TypedAnswers = { u"rular"_s, u"pencil"_s, u""_s };
    results->showResults(QPoint(0, 0));
    dialogs.answers = { qb::BoxAnswer::Yes };
    // After Yes, the confirmation and the success box are the only two boxes; the success box
    // counts 2 words.
    results->btnaddwordClick();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[0].caption, u"加入生词确认？"_s);
    EXPECT_EQ(dialogs.boxes[0].buttons, qb::BoxButtons::YesNo);
    EXPECT_EQ(dialogs.boxes[1].caption, u"生词添加成功！"_s);
    EXPECT_EQ(dialogs.boxes[1].text, u"已经成功将选中的2个单词加入生词！"_s);

    QByteArray expected = book;
    expected.replace("Fav=\"\" TestTotal=\"2\"", "Fav=\"1\" TestTotal=\"2\"");
    expected.replace("Fav=\"0\" TestRight=\"4\"", "Fav=\"1\" TestRight=\"4\"");
    ASSERT_NE(expected, book);
    // Only the two Fav values differ, and every other byte of the book stays as it was.
    EXPECT_EQ(readAll(g.WordBookPath), expected);

    // Nothing ticked: no write, and the child is told why.
    results->chkallClick(false);
    dialogs.boxes.clear();
    dialogs.answers = { qb::BoxAnswer::Yes };
    writeAll(g.WordBookPath, book);
    results->btnaddwordClick();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[1].text, u"没有选中要加入的生词。\r请保证单词最前面的复选框选中"_s);
    EXPECT_EQ(readAll(g.WordBookPath), book);

    // "No" writes nothing.
    results->lv_wordlistClick(1);
    dialogs.boxes.clear();
    dialogs.answers = { qb::BoxAnswer::No };
    results->btnaddwordClick();
    EXPECT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(readAll(g.WordBookPath), book);
}

TEST_F(Dictation, AddStepFailures)
{
    // An empty list.
    results->btnaddwordClick();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"加入生词库说明！"_s);
    EXPECT_EQ(dialogs.boxes[0].text, u"没有选中单词记录。"_s);

    // A word book that cannot be read.
    g.TypedAnswers = { u""_s, u""_s, u""_s };
    results->showResults(QPoint(0, 0));
    // A book that cannot be parsed gives the error box and is left byte for byte as it was.
    writeAll(g.WordBookPath, "<hanzi><broken");
    dialogs.boxes.clear();
    dialogs.answers = { qb::BoxAnswer::Yes };
    results->btnaddwordClick();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[1].caption, u"添加生词说明！"_s);
    EXPECT_EQ(dialogs.boxes[1].text, u"词库信息错误，添加生词失败！"_s);
    EXPECT_EQ(readAll(g.WordBookPath), QByteArray("<hanzi><broken"));

    // A position past the book's end ends the walk (rows go last to first);
    // the words set before it are saved.
    writeAll(g.WordBookPath, book);
    // Rows are walked from last to first, so eraser's Fav is saved before row 1's bad position
    // stops the walk, and row 0 is never reached; the count is 1.
    results->lv_wordlist->item(1, Tfrm_wnnx_list::ColPosition)->setText(u"99"_s);
    dialogs.boxes.clear();
    dialogs.answers = { qb::BoxAnswer::Yes };
    results->btnaddwordClick();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[1].text, u"已经成功将选中的1个单词加入生词！"_s);
    QByteArray expected = book;
    expected.replace("Fav=\"0\" TestRight=\"4\"", "Fav=\"1\" TestRight=\"4\"");
    EXPECT_EQ(readAll(g.WordBookPath), expected);
}

TEST_F(Dictation, KeyClickPlaysOnItsOwnStream)
{
    // The spoken prompt of the start buttons follows the main window's switch.
    QEvent enterEvent(QEvent::Enter);
    // Hovering over a start button stays silent until voicePromptsOn is replaced with one that
    // returns true.
    QCoreApplication::sendEvent(panel->btnonpc, &enterEvent);
    EXPECT_EQ(sound.SoundHandle, 0u);
    panel->voicePromptsOn = [] { return true; };
    QCoreApplication::sendEvent(panel->btnonpc, &enterEvent);
    EXPECT_NE(sound.SoundHandle, 0u);

    panel->cmb_timer->setCurrentIndex(Manual);
    panel->btnonpcClick();
    // Enter with nothing typed neither advances nor clicks, so the key click handle stays 0.
    enter(); // Enter never clicks
    EXPECT_EQ(panel->keyClickHandle(), 0u);
    const qb::AudioHandle wordStream = sound.SoundHandle;
    ASSERT_NE(wordStream, 0u); // ruler is playing
    // A typed letter plays the click on a handle of its own, while ruler keeps playing on the
    // shared stream.
    type(u"r"_s);
    EXPECT_NE(panel->keyClickHandle(), 0u);
    EXPECT_NE(panel->keyClickHandle(), wordStream);
    EXPECT_EQ(sound.SoundHandle, wordStream);
    EXPECT_EQ(audio.isActive(wordStream), qb::ChannelPlaying);

    // Replay plays the word dictated last on the shared stream.
    sound.release();
    panel->btnreplayClick();
    EXPECT_NE(sound.SoundHandle, 0u);
}

TEST_F(Dictation, Layout)
{
    for (const QSize size : { QSize(900, 600), QSize(1201, 777) }) {
        panel->resize(size);
        const int w = size.width();
        const int h = size.height();
        // The paper button sits 50 pixels below the vertical centre, with the typed button 30
        // pixels under it; the timer list ends 5 pixels from the right edge.
        EXPECT_EQ(panel->btn_wnnx1->y(), h / 2 - panel->btn_wnnx1->height() / 2 + 50);
        EXPECT_EQ(panel->btn_wnnx1->x(), (w - panel->btn_wnnx1->width()) / 2);
        EXPECT_EQ(panel->btnonpc->y(), panel->btn_wnnx1->geometry().bottom() + 1 + 30);
        EXPECT_EQ(panel->cmb_timer->geometry().right() + 1, w - 5);
        EXPECT_EQ(panel->lbl_timer->geometry().right() + 1, panel->cmb_timer->x() + 3);
        // The list covers none of the label's text.
        const QLabel *label = panel->lbl_timer;
        const QRect text = label->fontMetrics().boundingRect(label->text());
        // The label's text must end before the timer list starts, even though the label's frame
        // overlaps the list by 3 pixels.
        EXPECT_LE(label->x() + label->contentsRect().left() + text.width(), panel->cmb_timer->x());
        EXPECT_LE(text.height(), label->height());
    }

    panel->resize(900, 600);
    panel->cmb_timer->setCurrentIndex(Manual);
    panel->btn_wnnx1Click();
    const int bottom = panel->prog_In->height() + panel->lbl_wnnx_state->height();
    // During dictation, Replay is centred in the height left above the progress bar and status
    // label, with Next 20 pixels below it.
    EXPECT_EQ(panel->btnreplay->y(), (600 - panel->btnreplay->height() - bottom) / 2);
    EXPECT_EQ(panel->btnnext->y(), panel->btnreplay->geometry().bottom() + 1 + 20);
    EXPECT_EQ(panel->prog_In->geometry().bottom() + 1, 600);

    panel->showStartScreen();
    panel->btnonpcClick();
    // The typing panel is the larger of 410 pixels and five twelfths of the width: 375 at 900
    // wide, so 410.
    EXPECT_EQ(panel->pnlpcword->width(), 410); // five twelfths of 900 is less
    for (const QSize size : { QSize(900, 600), QSize(1300, 700) }) {
        type(u"pen"_s);
        // The typing panel sits 40 pixels below the centre, with Next and Replay stacked 20 pixels
        // apart above it, and a resize keeps the typed text.
        panel->resize(size);
        const int w = size.width();
        EXPECT_EQ(panel->pnlpcword->y(), size.height() / 2 + 40);
        EXPECT_EQ(panel->pnlpcword->x(), (w - panel->pnlpcword->width()) / 2);
        EXPECT_EQ(panel->btnnext->geometry().bottom() + 1 + 20, panel->pnlpcword->y());
        EXPECT_EQ(panel->btnreplay->geometry().bottom() + 1 + 20, panel->btnnext->y());
        EXPECT_EQ(panel->btnreplay->x(), (w - panel->btnreplay->width()) / 2);
        // A resize keeps what is being typed.
        EXPECT_EQ(panel->txtword->text(), u"pen"_s);
        panel->txtword->clear();
    }
    panel->showStartScreen();
    // Resizing before the start makes the panel width follow the new size: 1300 * 5 / 12 = 541.
    panel->resize(1300, 700);
    panel->btnonpcClick();
    EXPECT_EQ(panel->pnlpcword->width(), 1300 * 5 / 12);
}

// Renders each screen of a typed dictation. For a look under xvfb-run,
// QB_SHOT_DIR keeps the pictures and QB_DEMO_PROGRAM names a program folder
// whose first unit of PQ volume 1 is dictated instead of the fixture's.
TEST_F(Dictation, ScreensRender)
{
    if (const QString demo = qEnvironmentVariable("QB_DEMO_PROGRAM"); !demo.isEmpty()) {
        g.root = qb::ContentRoot(demo);
        g.WordBookPath = g.root.wordBook(g.CurEdition, 1);
        g.CourseTitle = u"三年级上册 Unit 1"_s;
        selectUnit(u"lesson101"_s);
        ASSERT_GE(g.UnitEnglish.size(), 2);
    }
    QTemporaryDir scratch;
    const QString folder
        = qEnvironmentVariableIsEmpty("QB_SHOT_DIR") ? scratch.path() : qEnvironmentVariable("QB_SHOT_DIR");
    QDir().mkpath(folder);
    const auto shoot = [&](QWidget *w, const QString &name) {
        const QImage image = w->grab().toImage();
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_TRUE(image.save(folder + u"/"_s + name + u".png"_s)) << name.toStdString();
        return image;
    };
    panel->resize(1000, 640);
    const QImage start = shoot(panel.get(), u"1-start"_s);
    // The start screen's lower left is black.
    EXPECT_EQ(start.pixelColor(10, 600), QColor(Qt::black));

    // Every other word is typed with its last letter missing.
    panel->cmb_timer->setCurrentIndex(FiveSeconds);
    panel->btnonpcClick();
    // Odd indexes lose their last letter, so half the words rounded down are wrong: 1 of 3.
    for (qsizetype i = 0; i < g.UnitEnglish.size(); ++i) {
        const QString word = g.UnitEnglish.at(i);
        type(i % 2 ? word.chopped(1) : word);
        // One countdown tick before the word's time runs out, so the typing screenshot shows a
        // countdown in progress.
        panel->tim_leftTimer();
        if (i == 1)
            shoot(panel.get(), u"2-typing"_s);
        panel->tim_txTimer();
    }
    ASSERT_TRUE(results->isVisible());
    EXPECT_EQ(results->wrongCount(), g.UnitEnglish.size() / 2);
    results->resize(900, 420);
    shoot(results.get(), u"3-results"_s);
    shoot(panel.get(), u"4-after"_s);
}

TEST_F(Dictation, ResultsWriteIntoTheBookTheyWereFilledFromAfterAUnitChange)
{
    // The results are filled while the session still points at the first book.
    g.TypedAnswers = { u"rular"_s, u"pencil"_s, u""_s };
    results->showResults(QPoint(0, 0));

    // Another volume's unit is chosen while the list stays open.
    const QString firstBook = g.WordBookPath;
    const QByteArray other = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hanzi>\n"
        + word("lesson201_1", u"dog"_s, u"狗"_s, " Fav=\"\"")
        + word("lesson201_2", u"cat"_s, u"猫"_s, " Fav=\"\"")
        + word("lesson201_3", u"pig"_s, u"猪"_s, " Fav=\"\"") + "</hanzi>\n";
    // The session now points at volume 2's book and its unit, with the list still open.
    g.WordBookPath = g.root.wordBook(g.CurEdition, 2);
    writeAll(g.WordBookPath, other);
    selectUnit(u"lesson201"_s);

    dialogs.answers = { qb::BoxAnswer::Yes };
    results->btnaddwordClick();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[1].caption, u"生词添加成功！"_s);
    // Fav is written into the first book, the one the list was filled from; the newly selected
    // book is left untouched.
    EXPECT_EQ(readAll(g.WordBookPath), other);
    QByteArray expected = book;
    expected.replace("Fav=\"\" TestTotal=\"2\"", "Fav=\"1\" TestTotal=\"2\"");
    expected.replace("Fav=\"0\" TestRight=\"4\"", "Fav=\"1\" TestRight=\"4\"");
    EXPECT_EQ(readAll(firstBook), expected);
}
