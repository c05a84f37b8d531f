/*
 * Exercises the word-order practice window, where a shuffled sentence is rebuilt by clicking one
 * button per word and then judged. The WordOrder fixture fills the session with English sentences
 * and one numbered Chinese line per sentence. It builds the window with a fixed seed, records its
 * soundPlayed signal and shows it. build, answerRight and answerWrong click word buttons, and
 * judge presses btn_next. The cases then step through judging, the 700 ms pause timer fired by
 * hand, redo passes over wrong sentences, layout in a small window, an empty pool and the release
 * of the shared sound on close.
 */
#include "practice/practicewidgets.h"
#include "practice/tfrm_lccj.h"
#include "practicefixture.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qb;
using namespace qb::test;

namespace
{

struct WordOrder : ::testing::Test {
    PracticeFolder folder;
    std::unique_ptr<Tfrm_lccj> window;
    std::unique_ptr<QSignalSpy> sounds;

    // Each Chinese line is 中文 followed by its index, so a hint shows which sentence it came from.
    // The window gets its seed (5 unless a case passes another) before it is shown. The spy is
    // created after the window, so it only records sounds played from then on.
    void open(const QStringList &english, quint32 seed = 5)
    {
        folder.session.LccjEnglish = english;
        folder.session.LccjChinese.clear();
        // Makes one Chinese line per English sentence so the two lists stay the same length; two
        // sentences give 中文0 and 中文1.
        for (int i = 0; i < english.size(); ++i)
            folder.session.LccjChinese << u"中文%1"_s.arg(i);
        window = std::make_unique<Tfrm_lccj>(folder.session, folder.services.services);
        window->seed(seed);
        sounds = std::make_unique<QSignalSpy>(window.get(), &Tfrm_lccj::soundPlayed);
        window->resize(1000, 640);
        window->show();
    }

    /// Clicks the buttons whose captions spell `words`, each first unclicked one.
    void build(const QStringList &words)
    {
        // For each word the button list is searched from the start. A click hides its button, as
        // the first case expects, so a word that appears twice, like "a", takes the next visible
        // button. A word with no visible button is skipped without a click.
        for (const QString &word : words)
            for (QPushButton *button : window->wordButtons())
                if (button->text() == word && !button->isHidden()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    // One click per word, so a repeated word needs a repeated entry in words.
                    break;
                }
    }
    // Splits on single spaces, which works because answer() holds words one space apart, as
    // wordOrderAnswer produces in the spacing case.
    void answerRight() { build(window->answer().split(u' ')); }
    // Drops the first word, so the sentence comes out one word short and is judged wrong; for "It
    // is big and blue." it clicks is, big, and, blue.
    void answerWrong() { build(window->answer().split(u' ').mid(1)); }
    // Calls btn_next's handler directly; depending on its caption the same button judges,
    // continues after a wrong answer or starts a redo pass.
    void judge() { window->btn_nextClick(); }
};

TEST_F(WordOrder, WordButtonsAreTheShuffledWordsAndBuildTheSentence)
{
    open({ u"I see a cat and a dog."_s, u"Look at my school bag!"_s });
    EXPECT_EQ(window->lbl_wordstate->text(), u"练习进度:1/2"_s);
    EXPECT_EQ(window->btn_next->text(), u"判 断"_s);
    QStringList captions;
    for (QPushButton *button : window->wordButtons())
        captions << button->text();
    // The first button in wordButtons() order is named btn_1.
    EXPECT_EQ(window->wordButtons().first()->objectName(), u"btn_1"_s);
    QStringList sorted = captions;
    sorted.sort();
    QStringList words = window->answer().split(u' ');
    words.sort();
    // Both lists are sorted before comparing, so the buttons must hold exactly the sentence's
    // words, duplicates included, in some shuffled order.
    EXPECT_EQ(sorted, words);
    // Buttons flow in rows within the area.
    for (QPushButton *button : window->wordButtons())
        EXPECT_LE(button->geometry().right(), window->gly_choice->width() - 2);

    // Either "a" first: the sentence is right whichever equal button is used.
    build({ u"I"_s, u"see"_s, u"a"_s, u"cat"_s, u"and"_s, u"a"_s, u"dog."_s });
    // The expected text has one leading space and single spaces between the words.
    EXPECT_EQ(window->lbl_juzi->text(), u" I see a cat and a dog."_s);
    for (QPushButton *button : window->wordButtons())
        EXPECT_TRUE(button->isHidden());
    judge();
    EXPECT_FALSE(window->img_judge->isHidden());
    EXPECT_EQ(fileNames(*sounds).last(), u"right.wav"_s);
    // After a right answer the window waits 700 ms on tmr_right with the panel, redo and next
    // buttons disabled; the case fires the timer by hand instead of waiting.
    EXPECT_TRUE(window->tmr_right.isActive());
    EXPECT_EQ(window->tmr_right.interval(), 700);
    EXPECT_FALSE(window->pnl_main->isEnabled());
    EXPECT_FALSE(window->btn_chongzuo->isEnabled());
    EXPECT_FALSE(window->btn_next->isEnabled()); // nothing is judged during the pause
    // Firing the pause timer moves to question 2, clears the built sentence, hides the judge image
    // and enables the panel again.
    window->tmr_rightTimer();
    EXPECT_EQ(window->questionNumber(), 2);
    EXPECT_EQ(window->answer(), u"Look at my school bag!"_s);
    EXPECT_TRUE(window->lbl_juzi->text().isEmpty());
    EXPECT_TRUE(window->img_judge->isHidden());
    EXPECT_TRUE(window->pnl_main->isEnabled());
}

TEST_F(WordOrder, RedoAndHintKeepTheirPlace)
{
    open({ u"It is big and blue."_s });
    build({ u"It"_s, u"is"_s });
    // Redo clears the partly built sentence and shows every word button again.
    window->btn_chongzuoClick();
    EXPECT_TRUE(window->lbl_juzi->text().isEmpty());
    for (QPushButton *button : window->wordButtons())
        EXPECT_FALSE(button->isHidden());

    // Image1Click is the hint; with one sentence it shows that sentence's Chinese line, 中文0.
    window->Image1Click();
    EXPECT_EQ(window->lbl_key->text(), u"中文：中文0"_s);
    EXPECT_FALSE(window->lbl_key->isHidden());
    // Redo also takes the hint away again.
    window->btn_chongzuoClick();
    EXPECT_TRUE(window->lbl_key->isHidden());

    // Judging nothing asks for words and counts nothing.
    judge();
    EXPECT_EQ(folder.dialogs.boxes.last().caption, u"请输入内容！"_s);
    EXPECT_EQ(folder.dialogs.boxes.last().text, u"请按句子中的单词顺序点击单词。"_s);
    EXPECT_EQ(window->wrongCount(), 0);
    EXPECT_TRUE(window->pnl_main->isEnabled());
}

TEST_F(WordOrder, AMissingWordIsWrongAndShowsTheAnswer)
{
    open({ u"It is big and blue."_s, u"Hello, I have a pen."_s });
    // answerWrong leaves out "It", so the first sentence is counted as wrong.
    answerWrong();
    judge();
    EXPECT_EQ(window->wrongCount(), 1);
    EXPECT_EQ(fileNames(*sounds).last(), u"wrong.wav"_s);
    // A wrong answer does not move on: btn_next becomes 继 续 and the answer is shown in lbl_key.
    EXPECT_EQ(window->btn_next->text(), u"继 续"_s);
    EXPECT_EQ(window->lbl_key->text(), u"答案：It is big and blue."_s);
    // Once the answer is on show the hint does nothing.
    window->Image1Click();
    EXPECT_EQ(window->lbl_key->text(), u"答案：It is big and blue."_s);
    judge(); // "继 续"
    EXPECT_EQ(window->questionNumber(), 2);
    EXPECT_EQ(window->btn_next->text(), u"判 断"_s);
}

TEST_F(WordOrder, ARedoPassHoldsOnlyTheWrongSentences)
{
    const QStringList pool = { u"It is big and blue."_s, u"Hello, I have a pen."_s, u"I have a pencil."_s,
        u"Look at my bag!"_s };
    open(pool);
    // Wrong on the second and fourth (the last goes straight to the summary).
    answerRight();
    judge();
    window->tmr_rightTimer();
    // A wrong answer takes two judge calls, one to mark it and one on 继 续 to move to the next
    // question.
    answerWrong();
    judge();
    judge();
    answerRight();
    judge();
    window->tmr_rightTimer();
    answerWrong();
    judge();
    EXPECT_EQ(window->btn_next->text(), u"错题重做"_s);
    EXPECT_EQ(folder.dialogs.boxes.last().caption, u"测试完成！"_s);
    EXPECT_EQ(folder.dialogs.boxes.last().text, u"本次测试共：4题。\r\r错误：2题。"_s);
    EXPECT_EQ(window->lbl_key->text(), u"答案：Look at my bag!"_s);
    // wrongList holds 0-based question indices as strings, so the second and fourth sentences are
    // "1" and "3".
    EXPECT_EQ(window->wrongList(), (QStringList { u"1"_s, u"3"_s }));

    // The redo pass moves wrongList into redoList, empties wrongList and restarts the progress
    // count at 1 of 2.
    judge(); // "错题重做"
    EXPECT_TRUE(window->isRedo());
    EXPECT_EQ(window->passSize(), 2);
    EXPECT_EQ(window->redoList(), (QStringList { u"1"_s, u"3"_s }));
    EXPECT_TRUE(window->wrongList().isEmpty());
    EXPECT_EQ(window->lbl_wordstate->text(), u"练习进度:1/2"_s);
    EXPECT_EQ(window->answer(), pool[1]);
    // The hint follows the sentence, not the question number.
    window->Image1Click();
    EXPECT_EQ(window->lbl_key->text(), u"中文：中文1"_s);
    // The second sentence is wrong again in this pass and the fourth is right, so only the second
    // goes on to the next pass.
    answerWrong();
    judge();
    judge();
    EXPECT_EQ(window->answer(), pool[3]);
    answerRight();
    judge();
    window->tmr_rightTimer();
    EXPECT_EQ(folder.dialogs.boxes.last().text, u"本次测试共：2题。\r\r错误：1题。"_s);

    // The second redo pass holds only pool[1]. Getting it right ends with the all-corrected
    // message and leaves btn_next disabled.
    judge();
    EXPECT_EQ(window->passSize(), 1);
    EXPECT_EQ(window->answer(), pool[1]);
    answerRight();
    judge();
    window->tmr_rightTimer();
    EXPECT_EQ(folder.dialogs.boxes.last().text, u"本次错题已经全部做对！\r\r点击【返 回】练习其它内容。"_s);
    EXPECT_FALSE(window->btn_next->isEnabled());
}

TEST_F(WordOrder, AllRightAtOnceEndsWithPraise)
{
    open({ u"It is big and blue."_s, u"Hello, I have a pen."_s });
    for (int i = 0; i < 2; ++i) {
        answerRight();
        judge();
        window->tmr_rightTimer();
    }
    // Only one dialog appears in the whole run: no error summary, just the praise for getting
    // every sentence right the first time.
    EXPECT_EQ(folder.dialogs.boxes.size(), 1);
    EXPECT_EQ(folder.dialogs.boxes.last().text, u"你真棒！本次测试一次做对！\r\r本次测试共：2题。"_s);
    EXPECT_FALSE(window->btn_next->isEnabled());
    // With nothing wrong, no redo pass is started.
    EXPECT_FALSE(window->isRedo());
}

TEST_F(WordOrder, SpacesInTheSourceNeverMakeEmptyButtons)
{
    // Runs of spaces collapse to one and the ends are trimmed, so this sentence gives four buttons
    // and none with an empty caption.
    EXPECT_EQ(wordOrderAnswer(u"  Good  morning,   Miss Green. "_s), u"Good morning, Miss Green."_s);
    EXPECT_EQ(wordOrderWords(u"Hi"_s), QStringList { u"Hi"_s });
    open({ u"Good  morning,   Miss Green."_s });
    EXPECT_EQ(window->wordButtons().size(), 4);
    answerRight();
    judge();
    EXPECT_EQ(fileNames(*sounds).last(), u"right.wav"_s);
}

TEST_F(WordOrder, WritingLinesFollowTheSentencesLines)
{
    open({ u"Hi, Sam."_s });
    const QStringList lines = window->lbl_juzi_underline->text().split(u'\n');
    ASSERT_EQ(lines.size(), 1);
    // One underscore per character of the sentence: "Hi, Sam." has 8 characters, so 8 underscores.
    EXPECT_EQ(lines[0], QString(8, u'_'));
    // The sentence label is inset 75 px from each side of the top panel, so it is 150 px narrower
    // than the panel.
    EXPECT_EQ(window->lbl_juzi->x(), 75);
    EXPECT_EQ(window->lbl_juzi->width(), window->pnl_top->width() - 150);

    const QFont font(u"Tahoma"_s, 32);
    // measureLines gives the line count and the number of characters on the last line at a given
    // width. At 800 px the short sentence fits on one line of 8 characters.
    const LineBreaks one = measureLines(u"Hi, Sam."_s, font, 800);
    EXPECT_EQ(one.lines, 1);
    EXPECT_EQ(one.lastLineLength, 8);
    const QString longer = u"This is a rather long sentence that will need more than one line here."_s;
    // At 300 px the long sentence wraps, and only part of its characters land on the last line.
    const LineBreaks two = measureLines(longer, font, 300);
    EXPECT_GT(two.lines, 1);
    EXPECT_GT(two.lastLineLength, 0);
    EXPECT_LT(two.lastLineLength, longer.size());
}

TEST_F(WordOrder, ALongSentenceStaysInViewInASmallWindow)
{
    open({ u"My friends and I like to play football in the playground after school every day."_s,
        u"Hi, Sam."_s });
    // Where there is room, the sizes are the usual ones.
    EXPECT_EQ(window->lbl_juzi->font().pointSize(), 32);
    EXPECT_EQ(window->wordButtons().first()->font().pointSize(), 18);

    // The content panel of a main window of 860 x 600.
    window->resize(650, 430);
    // After the resize every button must lie inside the choice area; the message on failure names
    // the button's word.
    for (const QPushButton *button : window->wordButtons())
        EXPECT_TRUE(window->gly_choice->rect().contains(button->geometry())) << button->text().toStdString();
    EXPECT_GT(window->lbl_juzi->y(), window->lbl_wordstate->geometry().bottom());
    // The underline label uses the sentence label's font at the reduced size too, so the two
    // labels are drawn at the same size.
    EXPECT_EQ(window->lbl_juzi_underline->font(), window->lbl_juzi->font());
    answerRight();
    // The sentence stays below the progress label even once it has been built.
    EXPECT_GT(window->lbl_juzi->y(), window->lbl_wordstate->geometry().bottom());
    judge();
    EXPECT_EQ(fileNames(*sounds).last(), u"right.wav"_s);

    // Back in a large window the next sentence has the usual sizes again.
    window->resize(1000, 640);
    window->tmr_rightTimer();
    EXPECT_EQ(window->lbl_juzi->font().pointSize(), 32);
    EXPECT_EQ(window->wordButtons().first()->font().pointSize(), 18);
}

TEST_F(WordOrder, AnEmptyPoolSaysSoAndOffersNoButtons)
{
    open({});
    EXPECT_TRUE(window->isEmptyPool());
    // With no sentences, the progress label shows the unit title followed by a message instead of
    // a count, and no words are offered.
    EXPECT_EQ(window->lbl_wordstate->text(), u"Unit 1 Hello，没有可以连词成句的句子噢！ "_s);
    EXPECT_TRUE(window->wordButtons().isEmpty());
    EXPECT_TRUE(window->btn_next->isHidden());
    EXPECT_TRUE(window->btn_chongzuo->isHidden());
}

TEST_F(WordOrder, ClosingReleasesTheSharedSound)
{
    QTemporaryDir dir;
    const QString sound = dir.path() + u"/right.wav"_s;
    // Copies a real recording to a file named right.wav in a temporary folder and plays it through
    // the shared sound service.
    QFile::copy(fixturePath(u"fixtures/sound/word.mp3"_s), sound);
    open({ u"It is big and blue."_s });
    folder.services.sound.PlaySoundFile(sound);
    // While the sound plays the handle is nonzero. Closing the window must set it back to 0 and
    // also clear the built sentence.
    ASSERT_NE(folder.services.sound.SoundHandle, 0u);
    window->close();
    EXPECT_EQ(folder.services.sound.SoundHandle, 0u);
    EXPECT_TRUE(window->lbl_juzi->text().isEmpty());
}

} // namespace
