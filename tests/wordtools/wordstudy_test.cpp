/*
 * Drives the word study window (Tfrmwordstudy) through its own widgets, using content the
 * WordStudy fixture writes before each test. That content is a book of two units, example
 * sentences with time ranges, sounds for some words and one sentence recording. open() builds a
 * fresh window inside a shown 1100x650 panel, so checks on visibility and geometry measure real
 * sizes. Tests then read back four things: what the labels show, which text the fixture's engine
 * is playing, which message boxes the fixture recorded, and what was saved to the book file. The
 * SentenceTime test checks the time parser on its own, apart from any window.
 */
#include "recorder/voicerecorder.h"
#include "wordtools/sentencetime.h"
#include "wordtools/tfrmwordstudy.h"
#include "wordtools/wordtoolsui.h"
#include "wordtoolsfixture.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::Tfrmwordstudy;
using qb::test::example;
using qb::test::readAll;
using qb::test::wordElement;

namespace
{

/// Unit 1: ruler (two sentences, the first not playable), pencil (none),
/// eraser (one sentence of each awkward time); unit 2: one word.
struct WordStudy : ::testing::Test, qb::test::WordToolsContent {
    // Parent of every window open() builds; it outlives windows that delete themselves when
    // closed.
    std::unique_ptr<QWidget> panel;
    // A QPointer, so a test can see the window become null once WA_DeleteOnClose has deleted it.
    QPointer<Tfrmwordstudy> window;

    WordStudy()
    {
        // The ruler sentences give one four-character start, "0:05", and one full start, "0:00.0".
        // The eraser sentences give an empty range, an unreadable end and an unreadable start, in
        // that order.
        writeBook(1,
            wordElement("lesson101_1", u"ruler"_s, u"尺子"_s,
                " yinbiao=\"[ˈruːlə]\" info=\"" + qb::EncodeStoredText(u"(n.名词)"_s).toUtf8() + "\""
                    + example(1, u"This is my ruler."_s, u"这是我的尺子。"_s, u"0:05,0:07"_s)
                    + example(2, u"I have a ruler."_s, u"我有一把尺子。"_s, u"0:00.0,0:02.5"_s))
                + wordElement("lesson101_2", u"pencil"_s, u"铅笔"_s)
                + wordElement("lesson101_3", u"eraser"_s, u"橡皮"_s,
                    example(1, u"An eraser."_s, u"一块橡皮。"_s, u"0:01.0,0:01.0"_s)
                        + example(2, u"My eraser."_s, u"我的橡皮。"_s, u"0:03.0,later"_s)
                        + example(3, u"Your eraser."_s, u"你的橡皮。"_s, u"soon!,0:02.0"_s))
                + wordElement("lesson102_1", u"kite"_s, u"风筝"_s));
        // Only ruler, pencil and 尺子 get sounds, so playing() can name them; eraser and kite have
        // none.
        addTextSound(u"ruler"_s, 8000);
        addTextSound(u"pencil"_s, 9000);
        addTextSound(u"尺子"_s, 10000);
        // The shared sentence recording is 8000 Hz mono with 8000 * 30 samples, which makes 30
        // seconds. A range starting after one minute therefore lies past its end.
        writeWav(data(u"systxt/Snd_Sentence.dat"_s), 8000, 1, qb::test::constant(8000 * 30, 500, 1));
        // Selects unit 1 of book 1 before any window opens; OneWordUnitShowsBothBoundaryMessages
        // selects unit 2 before its own open().
        selectUnit(1, 1);
        panel = std::make_unique<QWidget>();
        panel->resize(1100, 650);
        // The panel must be shown, since isVisible() on the window's labels is true only when
        // every ancestor is shown.
        panel->show();
    }

    void open()
    {
        // Each call builds a new window on the current g and services, so settings made before
        // open() take effect.
        window = new Tfrmwordstudy(g, ts.services, panel.get());
        // close() and btnexit then delete the window through a deferred delete, which
        // ClosingStopsBrowsingAndTheSentence flushes.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setGeometry(panel->rect());
        window->show();
    }

    /// Starts a recording through the recorder's own button.
    void startRecording()
    {
        // Recording is set up and RecordAvailable is set before open(), since
        // RecorderIsHiddenWithoutRecording shows that a window opened without it hides pnlrec.
        ts.engine.recordInit();
        g.RecordAvailable = true;
        open();
        ASSERT_FALSE(window->pnlrec->isHidden());
        window->pnlrec->bRecord->click();
        ASSERT_TRUE(window->pnlrec->isRecording());
    }

    static void writeWav(const QString &path, int rate, int channels, const QVector<qint16> &samples)
    {
        // Writes the file empty through writeAll before qb::test::writeWav fills in the wave, as
        // the picture test also does.
        qb::test::writeAll(path, {});
        qb::test::writeWav(path, rate, channels, samples);
    }
};

TEST_F(WordStudy, ShowsTheFirstWordWithItsSentencesAndSaysIt)
{
    open();
    EXPECT_EQ(window->CurWordIndex, 0);
    // The word is padded on both sides with one full-width space.
    EXPECT_EQ(window->lblword->text(), u"　ruler　"_s);
    EXPECT_EQ(window->lblchinese->text(), u"尺子"_s);
    EXPECT_EQ(window->lblyinbiao->text(), u"[ˈruːlə]"_s);
    EXPECT_EQ(window->lblmean->text(), u" (n.名词)"_s);
    // The counter counts only the three words of unit 1; kite belongs to unit 2.
    EXPECT_EQ(window->lblword_state->text(), u"第1词，共3词。"_s);
    EXPECT_EQ(playing(), u"ruler"_s);

    EXPECT_TRUE(window->lbl_liju->isVisible());
    ASSERT_EQ(window->shownSentenceRows(), 2);
    EXPECT_EQ(window->rows[0].lbl_juzi->text(), u"1、This is my ruler."_s);
    // The translation is prefixed with an ASCII space and a full-width space.
    EXPECT_EQ(window->rows[1].lbl_juyi->text(), u" 　我有一把尺子。"_s);
    // "0:05" is four characters: no play button; "0:00.0" gets one.
    EXPECT_TRUE(window->rows[0].btn_juzi->isHidden());
    EXPECT_FALSE(window->rows[1].btn_juzi->isHidden());
    // A translation sits below its sentence, not beside it.
    EXPECT_GT(window->rows[1].lbl_juyi->y(), window->rows[1].lbl_juzi->geometry().bottom());

    // Pencil has no sentences, so the sentence header hides and no rows remain.
    window->btnnext->click();
    EXPECT_EQ(playing(), u"pencil"_s);
    EXPECT_FALSE(window->lbl_liju->isVisible());
    EXPECT_EQ(window->shownSentenceRows(), 0);
}

TEST_F(WordStudy, SentenceRangesPlayOnlyWhenTheyRead)
{
    open();
    // from and to are seconds, compared after seconds2Bytes. Where the end is unreadable, to is 0,
    // and the segment's end is then seconds2Bytes(h, 0).
    const struct {
        const char16_t *start;
        const char16_t *end;
        bool plays;
        double from;
        double to;
    } cases[] = {
        { u"0:05", u"0:07", false, 0, 0 }, // too short to be a time
        { u"0:05.2", u"0:07", true, 5.2, 7 }, { u"0:00.0", u"0:02.5", true, 0, 2.5 },
        { u"0:01.0", u"0:01.0", false, 0, 0 }, // empty range
        { u"0:03.0", u"later", true, 3, 0 }, // unreadable end: to the end of the file
        { u"soon!", u"0:02.0", false, 0, 0 }, // unreadable start
        { u"1:00.5", u"1:01.0", false, 0, 0 }, // past the end of the recording
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.start).toStdString());
        // Each case first stops the previous segment, so isActive reflects only the call under
        // test.
        ts.engine.stop(window->segment.FHandle);
        window->PlaySentenceRange(QString::fromUtf16(c.start), QString::fromUtf16(c.end));
        const qb::AudioHandle h = window->segment.FHandle;
        // A case counts as playing only when a handle was given and its channel is playing. For
        // example, "0:05.2" to "0:07" plays from 5.2 s to 7 s.
        EXPECT_EQ(h != 0 && ts.engine.isActive(h) == qb::ChannelPlaying, c.plays);
        if (c.plays) {
            EXPECT_EQ(window->segment.FStart, ts.engine.seconds2Bytes(h, c.from));
            EXPECT_EQ(window->segment.FEnd, ts.engine.seconds2Bytes(h, c.to));
        }
    }

    // The row's own button plays its range.
    ts.engine.stop(window->segment.FHandle);
    // Row 1's range is "0:00.0" to "0:02.5", so the segment ends at 2.5 s.
    window->rows[1].btn_juzi->click();
    ASSERT_NE(window->segment.FHandle, 0u);
    EXPECT_EQ(ts.engine.isActive(window->segment.FHandle), qb::ChannelPlaying);
    EXPECT_EQ(window->segment.FEnd, ts.engine.seconds2Bytes(window->segment.FHandle, 2.5));
    // Showing another word stops the sentence.
    window->btnnext->click();
    EXPECT_EQ(ts.engine.isActive(window->segment.FHandle), qb::ChannelStopped);
}

TEST(SentenceTime, ReadsMinutesAndSeconds)
{
    // 1 minute plus 7.25 seconds gives 60 + 7.25 = 67.25.
    EXPECT_EQ(qb::sentenceSeconds(u"1:07.25"_s), 67.25);
    EXPECT_EQ(qb::sentenceSeconds(u" 0:02.5"_s), 2.5);
    // The parser accepts whole seconds, so the window itself must turn down the four-character
    // "0:05" when deciding on a play button.
    EXPECT_EQ(qb::sentenceSeconds(u"0:05"_s), 5.0);
    // Empty text, no colon, no minutes, letters, no seconds, a space after the colon and a
    // negative minute are all rejected.
    for (const char16_t *bad : { u"", u"5.2", u":05", u"a:05", u"0:", u"0:x", u"0: 5", u"-1:05" })
        EXPECT_FALSE(qb::sentenceSeconds(QString::fromUtf16(bad))) << QString::fromUtf16(bad).toStdString();
}

TEST_F(WordStudy, OneWordUnitShowsBothBoundaryMessages)
{
    // Unit 2 holds only kite, so both the previous and the next button meet a boundary. The index
    // stays at 0, and one message is recorded for each direction.
    selectUnit(1, 2);
    open();
    window->btnpre->click();
    window->btnnext->click();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[0].caption, u"单词浏览说明！"_s);
    EXPECT_EQ(dialogs.boxes[0].text, u"已经是所学课程的第一个单词了！"_s);
    EXPECT_EQ(dialogs.boxes[1].text, u"已经是所学课程的最后一个单词了！"_s);
    EXPECT_EQ(window->CurWordIndex, 0);
}

TEST_F(WordStudy, AutoBrowseStopsAtTheLastWordWithOneMessage)
{
    open();
    // The label forwards its click to chkauto; checking the box starts timauto at 4000 ms.
    window->Label2->clicked(); // the label toggles the check box
    ASSERT_TRUE(window->chkauto->isChecked());
    EXPECT_TRUE(window->timauto.isActive());
    EXPECT_EQ(window->timauto.interval(), 4000);

    // Ticks are called directly rather than waited for. Two ticks from index 0 reach eraser at
    // index 2 with no message.
    window->timautoTimer();
    window->timautoTimer();
    EXPECT_EQ(window->CurWordIndex, 2);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    // The tick at the last word stops the timer, unchecks the box and gives the last-word message
    // once.
    window->timautoTimer();
    EXPECT_FALSE(window->timauto.isActive());
    EXPECT_FALSE(window->chkauto->isChecked());
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].text, u"已经是所学课程的最后一个单词了！"_s);
}

TEST_F(WordStudy, FontSizeChangeReplaysTheWordAndEachOpeningStartsSmall)
{
    open();
    // The handle of the opening word's sound, so a replay can be told apart by its new handle.
    const qb::AudioHandle first = ts.sound.SoundHandle;
    const int smallWord = window->lblword->font().pointSize();
    // Choosing large sets BaseFontSize to 32, applies it to the sentence labels, enlarges the word
    // label and says the word again.
    window->Label5->clicked(); // "大"
    EXPECT_TRUE(window->rb_large->isChecked());
    EXPECT_EQ(window->BaseFontSize, 32);
    EXPECT_GT(window->lblword->font().pointSize(), smallWord);
    EXPECT_EQ(window->rows[0].lbl_juzi->font().pointSize(), 32);
    EXPECT_NE(ts.sound.SoundHandle, first);
    EXPECT_EQ(playing(), u"ruler"_s);

    // The size is not kept across openings: a new window starts at 20 with rb_small checked.
    window->close();
    open();
    EXPECT_EQ(window->BaseFontSize, 20);
    EXPECT_TRUE(window->rb_small->isChecked());
}

TEST_F(WordStudy, WhileRecordingWordsAndSentencesGiveTheNoticeInstead)
{
    startRecording();
    // Stops the opening word's sound, so playing() can only reflect what the clicks below start.
    ts.engine.stop(ts.sound.SoundHandle);
    // While recording, clicking the word and clicking a sentence button each give the recording
    // notice and play nothing. The sentence handle stays 0.
    window->lblword->clicked();
    window->rows[1].btn_juzi->click();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    for (const auto &box : dialogs.boxes) {
        EXPECT_EQ(box.caption, u"录音说明！"_s);
        EXPECT_TRUE(box.text.startsWith(u"当前正在录音"_s));
    }
    EXPECT_EQ(playing(), QString());
    EXPECT_EQ(window->segment.FHandle, 0u);

    // The next word stops the recording and resets the recorder.
    window->btnnext->click();
    EXPECT_FALSE(window->pnlrec->isRecording());
    // Moving to another word ends the recording, and lPos returns to its starting prompt.
    EXPECT_EQ(window->pnlrec->lPos->text(), u"可点击“开始录音”，进行发音对比。"_s);
}

TEST_F(WordStudy, RecorderIsHiddenWithoutRecording)
{
    g.RecordAvailable = false;
    open();
    EXPECT_TRUE(window->pnlrec->isHidden());
}

TEST_F(WordStudy, AddingToTheBookSetsFavOrSaysItCouldNot)
{
    open();
    // Pencil is the second word of lesson101, so only its UnitFav entry becomes "1".
    window->btnnext->click(); // pencil
    window->btnfav->click();
    const qb::UnitWords words = qb::ReadUnitWords(book(1), u"lesson101"_s);
    EXPECT_EQ(words.UnitFav, (QStringList { QString(), u"1"_s, QString() }));
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].text,
        u"单词[ pencil ]已经成功加入生词本！\r\r可通过生词练习进行专项训练，以达到巩固本词的目的！"_s);

    // Once the book file is removed, saving fails; the second click reports that, naming the word.
    QFile::remove(book(1));
    window->btnfav->click();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[1].text, u"单词[ pencil ]没有加入生词本：生词本文件无法保存！"_s);
}

TEST_F(WordStudy, ListViewShowsEveryWordAndAddsToTheBook)
{
    open();
    // Opening the list view unchecks auto-browse.
    window->chkauto->setChecked(true);
    window->btnall->click();
    EXPECT_FALSE(window->chkauto->isChecked());
    EXPECT_FALSE(window->pnl_wordlistinfo->isHidden());
    EXPECT_TRUE(window->pnlword_xiangjie->isHidden());
    EXPECT_TRUE(window->pnlhide->isHidden());
    EXPECT_EQ(window->lbl_wordtotal->text(), u"　　本单元共有单词数：3个"_s);
    ASSERT_TRUE(window->WordListBox);
    QWidget *box = window->WordListBox->widget();
    // Add buttons are found by object-name prefix, one per word of the unit.
    const auto adds = box->findChildren<QToolButton *>(QRegularExpression(u"^btn_shengci"_s));
    ASSERT_EQ(adds.size(), 3);
    // ruler's two sentences, eraser's three; all but "0:05" have buttons.
    EXPECT_EQ(box->findChildren<QLabel *>(QRegularExpression(u"^lbl_listjuzi"_s)).size(), 5);
    EXPECT_EQ(box->findChildren<QToolButton *>(QRegularExpression(u"^btn_listjuzi"_s)).size(), 4);
    // The page is as wide as the view; the add buttons stand at its right.
    EXPECT_EQ(box->width(), window->WordListBox->viewport()->width());
    EXPECT_GT(box->width(), 900);
    // QRect::right() is left + width - 1, hence the + 1: each add button ends 80 px short of the
    // page's right edge.
    EXPECT_EQ(adds[0]->geometry().right() + 1, box->width() - 80);
    EXPECT_TRUE(adds[0]->isVisible());
    // Rows follow one another down the page.
    EXPECT_LT(adds[0]->y(), adds[1]->y());
    EXPECT_LT(adds[1]->y(), adds[2]->y());

    // Eraser is the third word, so the third UnitFav entry is set.
    adds[2]->click();
    EXPECT_EQ(
        qb::ReadUnitWords(book(1), u"lesson101"_s).UnitFav, (QStringList { QString(), QString(), u"1"_s }));
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(u"单词[ eraser ]已经成功加入到本册的生词本！"_s));

    // Built again, the old page goes.
    const QPointer<QScrollArea> old = window->WordListBox;
    window->btnall->click();
    EXPECT_TRUE(old.isNull());

    // Going back to the detail view hides the list panel again.
    window->btnword_xiangjie->click();
    EXPECT_TRUE(window->pnl_wordlistinfo->isHidden());
    EXPECT_FALSE(window->pnlword_xiangjie->isHidden());
}

TEST_F(WordStudy, PictureIsShownAtItsSizeOrScaledTo320)
{
    const struct {
        int width, height, shownWidth;
    } cases[] = { { 150, 100, 150 }, { 400, 300, 320 } };
    for (const auto &c : cases) {
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // writeAll runs before save() so that save() has a place to write; each case then
        // overwrites the same file.
        qb::test::writeAll(data(u"picture/ruler.png"_s), {});
        ASSERT_TRUE(image.save(data(u"picture/ruler.png"_s)));
        open();
        EXPECT_EQ(window->imgself->width(), c.shownWidth) << c.width << "x" << c.height;
        window->btnnext->click(); // pencil has no picture
        EXPECT_EQ(window->imgself->width(), 0);
        // Each case closes its window before the next open() builds another.
        window->close();
    }

    // Too tall for the panel even 320 wide: it keeps its proportions and ends
    // above the recorder instead of covering it.
    QImage tall(160, 900, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    ASSERT_TRUE(tall.save(data(u"picture/ruler.png"_s)));
    open();
    const QSize shown = window->imgself->size();
    EXPECT_LT(shown.width(), 320);
    EXPECT_NEAR(double(shown.height()) / shown.width(), 900.0 / 160, 0.2);
    // The recorder is present only when recording is available, so the overlap check runs only
    // then.
    if (!window->pnlrec->isHidden()) {
        // The image's bottom edge, mapped into window coordinates, must not pass the recorder's
        // top.
        EXPECT_LE(window->imgself->mapTo(window, QPoint(0, shown.height())).y(),
            window->pnlrec->mapTo(window, QPoint()).y());
    }
    window->close();
}

TEST_F(WordStudy, ClosingStopsBrowsingAndTheSentence)
{
    open();
    window->chkauto->setChecked(true);
    window->rows[1].btn_juzi->click();
    const qb::AudioHandle sentence = window->segment.FHandle;
    ASSERT_EQ(ts.engine.isActive(sentence), qb::ChannelPlaying);
    window->btnexit->click();
    // Runs the deferred delete that WA_DeleteOnClose posts, so the window is really gone before
    // the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(ts.engine.isActive(sentence), qb::ChannelStopped);
}

} // namespace
