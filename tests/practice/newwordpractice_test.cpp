/*
 * Drives the new-word practice window through its choice and spelling modes against a temporary
 * word book. Each test checks labels, played sounds, and the TestTotal, TestRight and Fav
 * attributes written back to the file. The window opens with a fixed seed so shuffled orders
 * repeat, and a spy records each soundPlayed emission. Tests call the window's slots directly,
 * such as btn1Click, btn2Click and tim_passTimer, instead of waiting for timers.
 * folder.dialogs.answers supplies the replies to restart boxes, and counts() reloads the file, so
 * what is checked is what was saved.
 */
#include "practice/practicewidgets.h"
#include "practice/tfrm_shengci_practice.h"
#include "practicefixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qb;
using namespace qb::test;

namespace
{

struct NewWordPractice : ::testing::Test {
    PracticeFolder folder;
    std::unique_ptr<Tfrm_shengci_Practice> window;
    // Records every soundPlayed emission; tests read the newest entry to see which sound or spoken
    // text followed an action.
    std::unique_ptr<QSignalSpy> sounds;

    /// Volume 1: seven words, three of them new (one whose Fav is "11", one
    /// "1 "), a comment before the fourth so positions skip one.
    NewWordPractice()
    {
        // The comment before the fourth entry takes position 3, so the positions are apple 0, pear
        // 1, What's this? 2, kite 4, Banana 5, dog 6 and cat 7. Fav values "1", "11" and "1 " mark
        // new words, while "0", empty and absent do not.
        folder.writeBook(1,
            { { u"apple"_s, u"苹果"_s, u"1"_s }, { u"pear"_s, u"梨"_s, u""_s },
                { u"What's this?"_s, u"这是什么？"_s, u"11"_s }, { u"kite"_s, u"风筝"_s, u"0"_s },
                { u"Banana"_s, u"香蕉"_s, u"1 "_s }, { u"dog"_s, u"狗"_s, QString() },
                { u"cat"_s, u"猫"_s, QString() } },
            3);
    }

    void open(int volume = 1, const QString &name = u"三年级上册"_s)
    {
        OpenArgs args;
        args.volumeNo = volume;
        args.name = name;
        window = std::make_unique<Tfrm_shengci_Practice>(folder.session, folder.services.services, args);
        // The seed is set before any practice starts, so the shuffle of new words repeats. The spy
        // is made after construction, so it records only sounds from later actions.
        window->seed(7);
        sounds = std::make_unique<QSignalSpy>(window.get(), &Tfrm_shengci_Practice::soundPlayed);
        window->show();
    }

    /// The new word on show, its record position and English text.
    const Tfrm_shengci_Practice::NewWord &current() const { return window->newWords()[window->position()]; }
    // Reads "TestTotal/TestRight" from the saved file. "/" alone means neither attribute is set
    // yet, and "1/" means one attempt with no right answer.
    QString counts(int position) const
    {
        return folder.attribute(1, position, "TestTotal") + u"/"_s
            + folder.attribute(1, position, "TestRight");
    }
    int wrongSlot() const { return window->question().rightSlot == 0 ? 1 : 0; }
    void type(const QString &text) { QTest::keyClicks(window->txtword, text); }
    void enter() { QTest::keyClick(window->txtword, Qt::Key_Return); }
    /// Starts spelling with `english` as the word on show.
    void spellWord(const QString &english)
    {
        window->btn2Click();
        while (current().english != english) {
            window->txtword->setText(current().english);
            enter();
        }
    }
};

TEST_F(NewWordPractice, LoadsTheVolumesNewWordsShuffledAndAllWordsInFileOrder)
{
    open();
    EXPECT_EQ(window->windowTitle(), u"生词练习————三年级上册"_s);
    EXPECT_EQ(window->lblfirsttop->text(), u"三年级上册生词练习"_s);
    EXPECT_EQ(window->lblunitinfo->text(), u"本册共有生词3个。"_s);
    EXPECT_TRUE(window->pnl_init->isVisible());
    EXPECT_FALSE(window->pnlchoice->isVisible());

    // Keyed by English text, because the order of newWords() follows the seed while each word's
    // record position does not.
    QMap<QString, int> positions;
    for (const auto &word : window->newWords())
        positions.insert(word.english, word.position);
    // "11" and "1 " count as new, "0" and "" do not; the comment takes position 3.
    EXPECT_EQ(
        positions, (QMap<QString, int> { { u"apple"_s, 0 }, { u"What's this?"_s, 2 }, { u"Banana"_s, 5 } }));
    EXPECT_EQ(window->allEnglish(),
        (QStringList {
            u"apple"_s, u"pear"_s, u"What's this?"_s, u"kite"_s, u"Banana"_s, u"dog"_s, u"cat"_s }));
    EXPECT_EQ(window->allChinese().size(), 7);

    // Every seed keeps the words; some seed changes their order.
    QSet<QString> orders;
    // Reloading with seeds 1 to 19 must always give the same three words, and at least two
    // distinct orders must appear, which shows the seed drives the shuffle.
    for (quint32 seed = 1; seed < 20; ++seed) {
        window->seed(seed);
        window->loadVolume();
        QStringList order;
        for (const auto &word : window->newWords())
            order << word.english;
        EXPECT_EQ(order.size(), 3);
        orders.insert(order.join(u','));
    }
    EXPECT_GT(orders.size(), 1);
}

TEST_F(NewWordPractice, ThreeWrongPicksThenTheRightOneCountFourAndOne)
{
    open();
    window->btn1Click();
    ASSERT_TRUE(window->pnl_choice->isVisible());
    const auto word = current();
    EXPECT_EQ(window->lbl_topic->text(), word.english);
    EXPECT_EQ(window->lblchoicestate->text(), u"　第1词，共3词"_s);
    // The English word is spoken when it is shown, through the edition's text sound path.
    EXPECT_EQ(sounds->last().at(0).toString(), folder.session.root.textSound(u"PQ"_s, word.english));
    const ChoiceQuestion q = window->question();
    EXPECT_EQ(q.optionCount, 4);
    EXPECT_EQ(q.answer, word.chinese);
    EXPECT_EQ(window->optionLabels[size_t(q.rightSlot)]->text(), u"　"_s + word.chinese);

    // Each wrong pick bumps TestTotal only and starts no pause, so the same question stays up;
    // three wrong picks leave "3/".
    for (int slot = 0, wrong = 0; slot < 4; ++slot) {
        if (slot == q.rightSlot)
            continue;
        window->optionButtons[size_t(slot)]->setChecked(true);
        EXPECT_EQ(fileNames(*sounds).last(), u"think.mp3"_s);
        EXPECT_EQ(counts(word.position), u"%1/"_s.arg(++wrong));
        EXPECT_FALSE(window->isPausing());
    }
    // Clicking the option label also answers. The right answer adds to both counts, giving 4/1,
    // and then starts the pause.
    window->optionLabels[size_t(q.rightSlot)]->clicked();
    EXPECT_EQ(fileNames(*sounds).last(), u"good.mp3"_s);
    EXPECT_EQ(counts(word.position), u"4/1"_s);

    // The next question follows the pause, during which nothing is chosen.
    EXPECT_TRUE(window->isPausing());
    EXPECT_FALSE(window->pnl_choice->isEnabled());
    // Calling the pass-timer slot ends the pause: the next word comes up, the panel is enabled
    // again, and every option is cleared.
    window->tim_passTimer();
    EXPECT_EQ(window->position(), 1);
    EXPECT_TRUE(window->pnl_choice->isEnabled());
    for (QRadioButton *button : window->optionButtons)
        EXPECT_FALSE(button->isChecked());
}

TEST_F(NewWordPractice, ChoosingEnglishAsksWithTheMeaningAndTheLastAnswerAsksToRestart)
{
    open();
    // Clicking Label9 selects English as the answer, so the meaning becomes the question and every
    // distractor is drawn from the book's English words.
    window->Label9->clicked();
    EXPECT_TRUE(window->rbenglish->isChecked());
    window->btn1Click();
    const QList<Tfrm_shengci_Practice::NewWord> words = window->newWords();
    EXPECT_EQ(window->lbl_topic->text(), words[0].chinese);
    EXPECT_EQ(window->question().answer, words[0].english);
    for (const QString &option : window->question().distractors)
        EXPECT_TRUE(window->allEnglish().contains(option));

    // The first restart box is answered Yes and the second No.
    folder.dialogs.answers = { BoxAnswer::Yes, BoxAnswer::No };
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(window->position(), i);
            window->optionButtons[size_t(window->question().rightSlot)]->setChecked(true);
            // The third right answer asks the restart question at once, so the pass timer is fired
            // only between words.
            if (i < 2)
                window->tim_passTimer();
        }
        ASSERT_EQ(folder.boxes(u"是否重新开始生词选择练习？"_s), round + 1);
        EXPECT_EQ(folder.dialogs.boxes.last().buttons, BoxButtons::YesNo);
        if (round == 0) {
            // Yes: the same order again, from the first word.
            EXPECT_EQ(window->position(), 0);
            EXPECT_EQ(window->lbl_topic->text(), words[0].chinese);
            EXPECT_TRUE(window->pnlchoice->isVisible());
        }
    }
    // After No the start panel shows again; choosing does not remove words, so all three remain.
    EXPECT_TRUE(window->pnl_init->isVisible());
    EXPECT_EQ(window->newWords().size(), 3); // not reloaded: nothing left the book
}

TEST_F(NewWordPractice, TypingTheLastLetterJudgesAtOnceAndTheWordLeavesTheBook)
{
    open();
    spellWord(u"apple"_s);
    const int before = window->position();
    EXPECT_EQ(window->lblchinese->text(), u"  苹果"_s);
    EXPECT_EQ(sounds->last().at(0).toString(), folder.session.root.textSound(u"PQ"_s, u"苹果"_s));
    // Judgement fires as soon as the typed text matches, with case ignored: "APPL" judges nothing,
    // and the final "E" does.
    type(u"APPL"_s);
    EXPECT_EQ(counts(0), u"/"_s); // nothing judged while the word is incomplete
    type(u"E"_s);
    EXPECT_EQ(fileNames(*sounds).last(), u"good.mp3"_s);
    // Right on the first try: Fav is removed, the counts become 1/1, and the removal notice shows.
    EXPECT_EQ(folder.attribute(1, 0, "Fav"), QString());
    EXPECT_EQ(counts(0), u"1/1"_s);
    EXPECT_FALSE(window->lblxiaoshi->isHidden());
    EXPECT_EQ(window->lblxiaoshi->text(), u"单词[ apple ]已从生词本删除。"_s);

    // The word stays during the pause and further keys judge nothing.
    if (before < 2) {
        EXPECT_TRUE(window->isPausing());
        type(u"x"_s);
        QTest::keyClick(window->txtword, Qt::Key_Return);
        EXPECT_EQ(counts(0), u"1/1"_s);
        EXPECT_EQ(window->targetWord(), u"apple"_s);
        window->tim_passTimer();
        EXPECT_EQ(window->position(), before + 1);
        EXPECT_TRUE(window->txtword->text().isEmpty());
    }
    // The hint timer slot hides the removal notice.
    window->timhintTimer();
    EXPECT_TRUE(window->lblxiaoshi->isHidden());
}

TEST_F(NewWordPractice, AWrongAttemptKeepsTheWordInTheBookAndTheHintDoesNot)
{
    open();
    spellWord(u"apple"_s);
    // One wrong attempt counts as 1/. A later right spelling makes 2/1, but Fav stays "1", since
    // only a first-try right spelling removes the word.
    type(u"aple"_s);
    enter();
    EXPECT_EQ(fileNames(*sounds).last(), u"think.mp3"_s);
    EXPECT_EQ(window->wrongAttempts(), 1);
    window->txtword->clear();
    type(u"apple"_s);
    EXPECT_EQ(counts(0), u"2/1"_s);
    EXPECT_EQ(folder.attribute(1, 0, "Fav"), u"1"_s);
    EXPECT_FALSE(window->lblxiaoshi->text().contains(u"apple"_s));
}

TEST_F(NewWordPractice, AWordRevealedByTheHintAndTypedRightLeavesTheBook)
{
    open();
    window->btn2Click();
    const auto hinted = current();
    // The hint shows the word in an information box and counts as an attempt (1/), though not as a
    // wrong one. Typing the word right afterwards still removes it from the book.
    window->btnhintClick();
    EXPECT_EQ(folder.dialogs.boxes.last().caption, u"提示！"_s);
    EXPECT_EQ(folder.dialogs.boxes.last().icon, BoxIcon::Information);
    EXPECT_TRUE(
        folder.dialogs.boxes.last().text.startsWith(u"要拼写的单词为：【"_s + hinted.english + u"】\r\r"_s));
    EXPECT_EQ(counts(hinted.position), u"1/"_s);
    EXPECT_EQ(window->wrongAttempts(), 0);
    window->txtword->setText(hinted.english);
    // Judged by the button, a right answer pauses before the next word, unlike Enter.
    window->btnjudgeClick();
    EXPECT_EQ(counts(hinted.position), u"2/1"_s);
    EXPECT_EQ(folder.attribute(1, hinted.position, "Fav"), QString());
    EXPECT_EQ(window->lblxiaoshi->text(), u"[ "_s + hinted.english + u" ]已从生词本删除。"_s);
    EXPECT_TRUE(window->isPausing()); // the button pauses before the next word
}

TEST_F(NewWordPractice, PunctuationIsForgivenOnlyByEnter)
{
    open();
    spellWord(u"What's this?"_s);
    const int position = window->position();
    // The answer is typed in lower case and without "?". Auto-judging does not fire, and the
    // button compares exactly and records a miss. Enter drops "?" from both sides and accepts the
    // answer with no pause.
    type(u"what's this"_s);
    EXPECT_EQ(counts(2), u"/"_s);
    window->btnjudgeClick(); // the button compares exactly
    EXPECT_EQ(counts(2), u"1/"_s);
    enter(); // Enter deletes "?" from both sides
    EXPECT_EQ(counts(2), u"2/1"_s);
    EXPECT_FALSE(window->isPausing()); // Enter moves on at once
    // Only a word that is not last has a next position to move to.
    if (position < 2) {
        EXPECT_EQ(window->position(), position + 1);
    }
}

TEST_F(NewWordPractice, TheEnterThatClosesTheHintIsNoAnswer)
{
    open();
    window->btn2Click();
    const auto word = current();
    type(word.english.left(2));
    window->btnhintClick();
    // The box closed on the press of Enter; the release reaches the typing box.
    QTest::keyRelease(window->txtword, Qt::Key_Return);
    EXPECT_EQ(counts(word.position), u"1/"_s);
    EXPECT_EQ(window->wrongAttempts(), 0);
    // Typed right after the hint, the word still leaves the book.
    window->txtword->setText(word.english);
    enter();
    EXPECT_EQ(counts(word.position), u"2/1"_s);
    EXPECT_EQ(folder.attribute(1, word.position, "Fav"), QString());
}

TEST_F(NewWordPractice, AnEmptyBoxShowsItsNoticeAndOnlyTheButtonCounts)
{
    open();
    window->btn2Click();
    const auto word = current();
    // Enter and Backspace on an empty box show the empty notice, with its hint timer running, but
    // record nothing. Only the judge button records an attempt, and it counts as a wrong one.
    enter();
    QTest::keyClick(window->txtword, Qt::Key_Backspace);
    EXPECT_TRUE(window->lblinfo->isVisible());
    EXPECT_TRUE(window->tim_hint.isActive());
    EXPECT_EQ(counts(word.position), u"/"_s);
    window->tim_hintTimer();
    EXPECT_FALSE(window->lblinfo->isVisible());
    window->btnjudgeClick();
    EXPECT_EQ(counts(word.position), u"1/"_s);
    EXPECT_EQ(window->wrongAttempts(), 1);
}

TEST_F(NewWordPractice, SpellingAllWordsAtOnceEmptiesTheBookForTheNextPass)
{
    open();
    // With Yes to restart, three first-try right spellings empty the book, so the new pass starts
    // with no words.
    folder.dialogs.answers = { BoxAnswer::Yes };
    window->btn2Click();
    for (int i = 0; i < 3; ++i) {
        window->txtword->setText(current().english);
        enter();
    }
    EXPECT_EQ(folder.boxes(u"是否重新开始生词拼写训练？"_s), 1);
    EXPECT_TRUE(window->newWords().isEmpty());
    EXPECT_EQ(window->lblstate->text(), u"本册目前还没有可以练习的生词噢！ "_s);
    EXPECT_EQ(window->lblchinese->text(), u" 生词强化练习 "_s);
    // With no words, the hint button shows a different box.
    window->btnhintClick();
    EXPECT_EQ(folder.dialogs.boxes.last().caption, u"生词提示！"_s);
    // Exit returns to the start panel, which recounts the words; choice mode then has nothing to
    // ask.
    window->btnexitClick();
    // The start panel counts the words of the new pass.
    EXPECT_EQ(window->lblunitinfo->text(), u"本册共有生词0个。"_s);
    window->btn1Click();
    EXPECT_EQ(window->lbl_topic->text(), u"没有可以练习的生词噢~~"_s);
    EXPECT_FALSE(window->pnl_choice->isVisible());
}

TEST_F(NewWordPractice, SmallBooksAskFewerOptionsOrNone)
{
    // Two words: one other meaning to choose from.
    folder.writeBook(2, { { u"sun"_s, u"太阳"_s, u"1"_s }, { u"moon"_s, u"月亮"_s, QString() } });
    // One word: nothing to choose between.
    folder.writeBook(3, { { u"star"_s, u"星星"_s, u"1"_s } });
    // With two words in the book, the choice question offers two options and hides the unused
    // labels and buttons.
    open(2, u"三年级下册"_s);
    window->btn1Click();
    EXPECT_EQ(window->question().optionCount, 2);
    EXPECT_TRUE(window->optionLabels[1]->isVisible());
    EXPECT_FALSE(window->optionLabels[2]->isVisible());
    EXPECT_FALSE(window->optionButtons[3]->isVisible());

    OpenArgs args;
    args.volumeNo = 3;
    args.name = u"四年级上册"_s;
    // reopen retitles the window and loads another volume in place. One word leaves no choice
    // question to ask.
    window->reopen(args);
    EXPECT_EQ(window->windowTitle(), u"生词练习————四年级上册"_s);
    EXPECT_EQ(window->lblunitinfo->text(), u"本册共有生词1个。"_s);
    window->btn1Click();
    EXPECT_FALSE(window->pnl_choice->isVisible());
    EXPECT_EQ(window->lblchoicestate->text(), u"本册目前还没有可以练习的生词噢！ "_s);
}

TEST_F(NewWordPractice, AMissingBookHasNoNewWordsAndClosingOnlyHides)
{
    // Volume 9 was never written, so the book loads with no words.
    open(9, u"六年级下册"_s);
    EXPECT_TRUE(window->newWords().isEmpty());
    EXPECT_EQ(window->lblunitinfo->text(), u"本册共有生词0个。"_s);
    OpenArgs args;
    args.volumeNo = 1;
    args.name = u"三年级上册"_s;
    window->reopen(args);
    // Label2 checks rb_english. close only hides the window, so both that choice and the loaded
    // words survive.
    window->Label2->clicked();
    window->btn1Click();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->newWords().size(), 3);
    EXPECT_TRUE(window->rb_english->isChecked()); // choices persist while hidden
}

TEST_F(NewWordPractice, TheRuleLineRotatesWhileSpelling)
{
    open();
    // Timer1 runs on the start panel, stops in choice mode, and restarts in spelling mode at 3600
    // ms.
    EXPECT_TRUE(window->Timer1.isActive());
    window->btn1Click();
    EXPECT_FALSE(window->Timer1.isActive());
    window->btnbackClick();
    window->btn2Click();
    EXPECT_TRUE(window->Timer1.isActive());
    EXPECT_EQ(window->Timer1.interval(), 3600);
    EXPECT_EQ(window->rotationState(), 0);
    const QString lines[]
        = { u"1. 单词如果拼写正确会自动判断。"_s, u"2. 一次拼写正确的单词，会从生词本删除。"_s,
              u"3. 单词实行强化记忆，输入不正确，不能进入下一词。"_s, u"1. 单词如果拼写正确会自动判断。"_s };
    // Each tick shows the next of three rule lines, and the fourth tick wraps back to the first.
    for (const QString &line : lines) {
        window->Timer1Timer();
        EXPECT_EQ(window->lblwordhint->text(), line);
    }
    // A click on the window stops the rotation.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(window->Timer1.isActive());
}

} // namespace
