/*
 * Drives the spelling window Tfrm_WordPinXie over unit 1 of volume 1, three words written through
 * the WordToolsContent fixture, and checks what it shows, plays and writes back to the book.
 * Typing is judged three ways: on key release, on Enter and by the judge button. These differ in
 * how they treat punctuation and in whether a miss counts. A right answer adds to TestTotal and
 * TestRight, then timnext pauses before the next word. The fourth counted miss on one word sets
 * Fav and raises a notice. The tests call the timer slots directly instead of waiting.
 */
#include "wordtools/tfrm_wordpinxie.h"
#include "wordtools/wordtoolsui.h"
#include "wordtoolsfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::JudgeWay;
using qb::Tfrm_WordPinXie;
using qb::test::wordElement;

namespace
{

struct Spelling : ::testing::Test, qb::test::WordToolsContent {
    std::unique_ptr<QWidget> panel;
    // A QPointer, because the window deletes itself on close. As the panel's child it is also
    // destroyed with the panel.
    QPointer<Tfrm_WordPinXie> window;

    Spelling()
    {
        writeBook(1,
            wordElement("lesson101_1", u"apple"_s, u"苹果"_s)
                + wordElement("lesson101_2", u"What's this?"_s, u"这是什么？"_s, " Fav=\"\" TestTotal=\"7\"")
                + wordElement("lesson101_3", u"ice cream"_s, u"冰淇淋"_s));
        // Each sound gets its own rate so a test can tell which one plays. The six right_ sounds
        // share 11000, so any of them matches.
        addTextSound(u"苹果"_s, 8000);
        addTextSound(u"apple"_s, 9000);
        addFeedbackSound(u"think.mp3"_s, 10000);
        for (int n = 0; n < 6; ++n)
            addFeedbackSound(u"right_%1.mp3"_s.arg(n), 11000);
        addFeedbackSound(u"tip.mp3"_s, 12000);
        // The unit is chosen before the window is built, because the window shows and speaks its
        // first word right away.
        selectUnit(1, 1);
        panel = std::make_unique<QWidget>();
        panel->resize(1000, 640);
        panel->show();
        window = new Tfrm_WordPinXie(g, ts.services, panel.get());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setGeometry(panel->rect());
        window->show();
    }

    /// The record of word `i` of the unit: Fav, TestTotal, TestRight.
    QString record(int i) const
    {
        // Reads the book afresh on each call, so it sees whatever the window has saved.
        const qb::UnitWords w = qb::ReadUnitWords(book(1), u"lesson101"_s);
        return w.UnitFav[i] + u'/' + w.UnitTestTotal[i] + u'/' + w.UnitTestRight[i];
    }
    // typed sets the text without key events, so nothing is judged on key release. enter then
    // sends one Return press and release.
    void typed(const QString &text) { window->txtword->setText(text); }
    void enter() { QTest::keyClick(window->txtword, Qt::Key_Return); }
    int notices() const { return int(dialogs.boxes.size()); }
};

TEST_F(Spelling, ShowsTheFirstWordAndSaysItsMeaning)
{
    EXPECT_EQ(window->SpellIndex, 0);
    // The meaning is shown with two leading spaces and spoken at once, while the English waits in
    // the hidden hint.
    EXPECT_EQ(window->lblchinese->text(), u"  苹果"_s);
    EXPECT_EQ(window->lblstate->text(), u"第1词，共3词"_s);
    EXPECT_EQ(window->lblwordhint->text(), u"apple"_s);
    EXPECT_TRUE(window->lblwordhint->isHidden());
    EXPECT_TRUE(window->Timer1.isActive());
    EXPECT_EQ(playing(), u"苹果"_s);
    // Label2 switches to the English sound, which btn_wordsnd then plays.
    window->Label2->clicked();
    EXPECT_TRUE(window->rb_english->isChecked());
    window->btn_wordsnd->click();
    EXPECT_EQ(playing(), u"apple"_s);
}

TEST_F(Spelling, CapitalisedWordIsRightOnTheLastKeyReleaseWithThePause)
{
    QTest::keyClicks(window->txtword, u"Appl"_s);
    // Until the word is complete nothing is judged or written.
    EXPECT_EQ(record(0), u"//"_s);
    EXPECT_FALSE(window->pausing());
    QTest::keyClicks(window->txtword, u"e"_s);
    // The last key completes "Apple", which is right despite the capital. The record goes from
    // empty to TestTotal 1 and TestRight 1, with Fav untouched.
    EXPECT_EQ(record(0), u"/1/1"_s);
    EXPECT_EQ(playingRate(ts.sound.SoundHandle), 11000); // one of right_0 .. right_5

    // The pause: the word stays, typing and judging do nothing.
    ASSERT_TRUE(window->pausing());
    // During the 1500 ms pause, typed text, Enter and the judge button are all ignored.
    EXPECT_EQ(window->timnext.interval(), 1500);
    EXPECT_EQ(window->SpellIndex, 0);
    QTest::keyClicks(window->txtword, u"x"_s);
    enter();
    window->btnjudge->click();
    EXPECT_EQ(window->txtword->text(), u"Apple"_s);
    EXPECT_EQ(record(0), u"/1/1"_s);
    EXPECT_EQ(window->attempts(), 0);

    // Ending the pause moves to word 1 with an empty, editable box.
    window->timnextTimer();
    EXPECT_EQ(window->SpellIndex, 1);
    EXPECT_TRUE(window->txtword->text().isEmpty());
    EXPECT_FALSE(window->txtword->isReadOnly());
}

TEST_F(Spelling, TheSameTextIsRightOnEnterWithoutThePause)
{
    typed(u"Apple"_s);
    enter();
    // Judged by Enter, the right word advances at once, without a pause.
    EXPECT_FALSE(window->pausing());
    EXPECT_EQ(window->SpellIndex, 1);
    EXPECT_EQ(record(0), u"/1/1"_s);
}

TEST_F(Spelling, PunctuationIsRemovedOnlyByEnterAndTheButton)
{
    const struct {
        const char16_t *typed;
        JudgeWay way;
        bool right;
    } cases[] = {
        { u"what's this", JudgeWay::KeyRelease, false }, { u"what's this?", JudgeWay::KeyRelease, true },
        { u"what's this", JudgeWay::Enter, true },
        { u"  What's   this！ ", JudgeWay::Enter, false }, // three spaces become two, not one
        { u"What's  this！", JudgeWay::Enter, true }, { u"what's this.", JudgeWay::Button, true },
        { u"whats this", JudgeWay::Button, false }, // the apostrophe is not punctuation
    };
    // Key release needs the exact text, apart from letter case, punctuation included. Enter and
    // the button strip punctuation before comparing but keep the apostrophe, and the case with
    // three spaces stays wrong. Each case first resets word 1 with ShowSpellWord(1).
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.typed);
        SCOPED_TRACE(text.toStdString());
        window->SpellIndex = 1;
        window->ShowSpellWord(1);
        typed(text);
        if (c.way == JudgeWay::KeyRelease)
            window->SpellKeyUp(Qt::Key_S);
        else
            window->JudgeSpelling(c.way);
        if (window->pausing())
            window->timnextTimer();
        EXPECT_EQ(window->SpellIndex, c.right ? 2 : 1);
        // A wrong key release is not a miss, while a wrong Enter or button press counts one.
        EXPECT_EQ(window->attempts(), c.right || c.way == JudgeWay::KeyRelease ? 0 : 1);
    }
}

TEST_F(Spelling, FourthMissAddsTheWordOnceAndTheFifthCountsFromOne)
{
    typed(u"aple"_s);
    for (int miss = 1; miss <= 3; ++miss) {
        // Each of three misses adds one to TestTotal without a notice, plays think.mp3 and shows
        // imgwrong.
        window->btnjudge->click();
        EXPECT_EQ(window->attempts(), miss);
    }
    EXPECT_EQ(record(0), u"/3/"_s);
    EXPECT_EQ(notices(), 0);
    EXPECT_EQ(playing(), u"think.mp3"_s);
    EXPECT_FALSE(window->imgwrong->isHidden());

    // The fourth miss sets Fav to 1, brings TestTotal to 4, shows the notice and restarts the miss
    // count at 0.
    window->btnjudge->click();
    EXPECT_EQ(record(0), u"1/4/"_s);
    ASSERT_EQ(notices(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"提示！"_s);
    EXPECT_EQ(dialogs.boxes[0].text,
        u"拼写次数超过3次，该单词已被自动加入到生词本中！\r\r以后可通过生词练习，以达到巩固本词的目的！"_s);
    EXPECT_EQ(window->attempts(), 0);
    EXPECT_FALSE(window->imgwrong->isHidden()); // the button leaves the picture to its timer
    window->timpdTimer();
    EXPECT_TRUE(window->imgwrong->isHidden());

    // The fifth miss counts from 1 again without a second notice, and the word stays the same.
    window->btnjudge->click();
    EXPECT_EQ(window->attempts(), 1);
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(window->SpellIndex, 0);
}

TEST_F(Spelling, FourthMissByEnterHidesTheWrongPictureAtOnce)
{
    typed(u"aple"_s);
    for (int miss = 1; miss <= 4; ++miss)
        enter();
    // By Enter the fourth miss hides imgwrong at once instead of leaving it to timpd.
    EXPECT_EQ(notices(), 1);
    EXPECT_TRUE(window->imgwrong->isHidden());
    // The Enter that closes the message lets go in the box: no fifth miss.
    QTest::keyRelease(window->txtword, Qt::Key_Return);
    EXPECT_EQ(window->attempts(), 0);
    EXPECT_TRUE(window->imgwrong->isHidden());
}

TEST_F(Spelling, ThreeMissesOnEachOfTwoWordsAddNeither)
{
    for (int word = 0; word < 2; ++word) {
        typed(u"wrong"_s);
        for (int miss = 0; miss < 3; ++miss)
            window->btnjudge->click();
        typed(window->lblwordhint->text());
        enter();
    }
    // Misses are counted per word and restart on the next one, so three on each never reaches
    // four. Word 0 reaches TestTotal 4 (3 misses + 1 right), and word 1 goes from 7 to 11.
    EXPECT_EQ(window->SpellIndex, 2);
    EXPECT_EQ(notices(), 0);
    EXPECT_EQ(record(0), u"/4/1"_s);
    EXPECT_EQ(record(1), u"/11/1"_s);
}

TEST_F(Spelling, EmptyBoxIsJudgedWrongOnlyByTheButton)
{
    // The button judges an empty box as a miss.
    window->btnjudge->click();
    EXPECT_EQ(window->attempts(), 1);

    QTest::keyClick(window->txtword, Qt::Key_Backspace);
    enter();
    // Enter on an empty box counts nothing. It shows a message that stays until tim_hint fires,
    // which hides it and stops the timer.
    EXPECT_EQ(window->attempts(), 1);
    EXPECT_FALSE(window->lblinfo->isHidden());
    EXPECT_EQ(window->lblinfo->text(), u"没有输入单词，请在此处输入单词！"_s);
    EXPECT_TRUE(window->tim_hint.isActive());
    window->tim_hintTimer();
    EXPECT_TRUE(window->lblinfo->isHidden());
    EXPECT_FALSE(window->tim_hint.isActive());
}

TEST_F(Spelling, RightOnTheLastWordAsksToStartAgain)
{
    window->SpellIndex = 2;
    window->ShowSpellWord(2);
    dialogs.answers = { qb::BoxAnswer::Yes };
    typed(u"ice cream"_s);
    // Right on the last word asks whether to start again, and Yes returns to word 0 without a
    // pause.
    window->btnjudge->click();
    ASSERT_EQ(notices(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"是否重新开始拼写训练？"_s);
    EXPECT_EQ(dialogs.boxes[0].buttons, qb::BoxButtons::YesNo);
    EXPECT_FALSE(window->pausing());
    EXPECT_EQ(window->SpellIndex, 0);
    EXPECT_EQ(window->lblchinese->text(), u"  苹果"_s);

    window->SpellIndex = 2;
    window->ShowSpellWord(2);
    dialogs.answers = { qb::BoxAnswer::No };
    typed(u"ice cream"_s);
    enter();
    // Answering No closes the window.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Spelling, HelpLineRotatesAndTheAnswerShrinksAway)
{
    const QString first = window->lblinfohint->text();
    // Timer1 cycles through three help lines and returns to the first after the third.
    window->Timer1Timer();
    EXPECT_EQ(window->lblinfohint->text(), u"2. 三次拼写不正确的单词，会自动加入生词本。"_s);
    window->Timer1Timer();
    EXPECT_EQ(window->lblinfohint->text(), u"3. 输入单词后，按回车键可进行判断。"_s);
    window->Timer1Timer();
    EXPECT_EQ(window->lblinfohint->text(), first);
    EXPECT_EQ(first, u"1. 单词如果拼写正确会自动判断。"_s);

    window->btnhint->click();
    const int full = window->lblwordhint->height();
    // btnhint shows the answer at full height, kept in lblwordhintTag, and hides the help line.
    EXPECT_EQ(full, window->lblwordhintTag);
    EXPECT_GT(full, 1);
    EXPECT_FALSE(window->lblwordhint->isHidden());
    EXPECT_TRUE(window->lblinfohint->isHidden());
    EXPECT_TRUE(window->timhint.isActive());
    // Each timhint tick takes one pixel off, so full - 1 ticks leave height 1. The next tick hides
    // the answer, stops the timer, restores full height and shows the help line again.
    for (int tick = 1; tick < full; ++tick)
        window->timhintTimer();
    EXPECT_EQ(window->lblwordhint->height(), 1);
    window->timhintTimer();
    EXPECT_TRUE(window->lblwordhint->isHidden());
    EXPECT_FALSE(window->timhint.isActive());
    EXPECT_EQ(window->lblwordhint->height(), full);
    EXPECT_FALSE(window->lblinfohint->isHidden());
}

TEST_F(Spelling, AddButtonSetsFavAndClosingStopsTheHelpLine)
{
    // btnfav sets only Fav, and both counters stay empty.
    window->btnfav->click();
    EXPECT_EQ(record(0), u"1//"_s);
    ASSERT_EQ(notices(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"提示！"_s);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(u"单词[ apple ]已经成功加入生词本！"_s));

    window->btnexit->click();
    // Closing stops the help-line timer.
    EXPECT_FALSE(window->Timer1.isActive());
}

TEST_F(Spelling, LayoutCentresTheBoxAndPlacesTheButtonsAroundTheMiddle)
{
    const QRect box = window->txtword->geometry();
    // With the 1000×640 panel the box is 1000*5/12 = 416 wide, its top is at 320 and its centre is
    // within a pixel of 500.
    EXPECT_EQ(box.width(), 1000 * 5 / 12);
    EXPECT_EQ(box.top(), 640 / 2);
    EXPECT_LE(std::abs(box.center().x() - 500), 1);
    // QRect's right() is one short of the edge, hence the +1. btnclear ends 20 pixels left of
    // centre at 480, and btnjudge starts 20 pixels right of it at 520.
    EXPECT_EQ(window->btnclear->geometry().right() + 1, 500 - 20);
    EXPECT_EQ(window->btnjudge->x(), 500 + 20);
    // The message sits 8 pixels below the box and the wrong picture 10 pixels to its right, while
    // the answer's bottom edge meets the box top.
    EXPECT_EQ(window->lblinfo->y(), box.bottom() + 1 + 8);
    EXPECT_EQ(window->imgwrong->x(), box.right() + 1 + 10);
    EXPECT_EQ(window->lblwordhint->geometry().bottom() + 1, box.top());
}

} // namespace
