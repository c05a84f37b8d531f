/*
 * Tests the TfrmABCKeyboard window, built through the window factory for WindowId::KeyboardGame
 * and shown the way the main menu shows it. ScriptedDialogs records message boxes instead of
 * showing them, and TestServices supplies the shared sound engine. The fixture writes only
 * ding.wav into a temporary content folder, so tests can check the silent case for wrong.WAV and
 * then add it. Tests stage scenes in the model through window->game(), send keys with QTest and
 * call Timer1Timer and Timer2Timer directly. They then read the labels, counters, timers, sound
 * handle and recorded boxes.
 */
#include "keyboard/keyboardwindows.h"
#include "keyboard/tfrmabckeyboard.h"
#include "scripteddialogs.h"
#include "session/session.h"
#include "session/windows.h"
#include "soundtest.h"
#include "testservices.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::FallingLetters;
using qb::TfrmABCKeyboard;

namespace
{

/// The game window over a content folder whose sndsoft holds ding.wav but
/// not yet wrong.WAV, shown as the main window's menu shows it.
struct KeyboardGame : ::testing::Test {
    // Temporary content folder, removed when the fixture ends.
    QTemporaryDir dir;
    qb::test::ScriptedDialogs dialogs;
    qb::test::TestServices t;
    qb::Session g;
    // The window is owned here. The factory hands back a base pointer, which is cast because
    // KeyboardGame builds a TfrmABCKeyboard.
    std::unique_ptr<TfrmABCKeyboard> window;

    KeyboardGame()
    {
        g.root = qb::ContentRoot(dir.path());
        writeSound(u"ding.wav"_s);
        // The program opened the shared engine long before.
        t.engine.init();
        qb::WindowFactories factories;
        qb::addKeyboardWindows(factories);
        window.reset(static_cast<TfrmABCKeyboard *>(
            factories.factory(qb::WindowId::KeyboardGame)(g, t.services, {}, nullptr)));
        // The registry gives a modal window the main window's place first.
        window->setGeometry(40, 40, 500, 400);
        // After show the window covers the primary screen, as the first test checks, so the 500 ×
        // 400 rectangle does not last.
        window->show();
    }

    void writeSound(const QString &name)
    {
        // The folder is created before each write, so a sound can also be added in the middle of a
        // test, as wrong.WAV is.
        QDir().mkpath(dir.filePath(u"Data/sndsoft"_s));
        qb::test::writeWav(
            dir.filePath(u"Data/sndsoft/"_s + name), 44100, 2, qb::test::sine(4410, 44100, 880));
    }

    // Returns a reference, so edits made through it change the game the window draws.
    FallingLetters &game() { return window->game(); }
    /// Only the characters a test places take part.
    void clear()
    {
        for (int i = 0; i < FallingLetters::CharacterCount; ++i)
            game().character(i) = { QChar(), -1000, 0, 1 };
    }
    void place(int index, char16_t text, int top)
    {
        game().character(index) = { QChar(text), top, 30, 1 };
        // Labels are redrawn from the model at once, so label positions and texts match the staged
        // scene before any key or tick.
        window->showCharacters();
    }
    QString counters() const
    {
        // Reads as total/right/wrong, for example "2/1/1" after one hit and one miss.
        return window->lbltotal->text() + u'/' + window->lblright->text() + u'/' + window->lblwrong->text();
    }
};

} // namespace

TEST_F(KeyboardGame, OpensAsAFreshMediumGameCoveringTheScreen)
{
    // The window fills the whole screen, stays on top and has no frame. Radio button rb2 and
    // "３分钟练习" are the medium, three-minute defaults, which gives interval 38 and 180 seconds.
    EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->windowTitle(), u"键盘练习"_s);
    EXPECT_TRUE(window->rb2->isChecked());
    EXPECT_EQ(window->cmb_timer->currentText(), u"３分钟练习"_s);
    EXPECT_TRUE(window->Timer1.isActive());
    EXPECT_EQ(window->Timer1.interval(), 38);
    EXPECT_TRUE(window->Timer2.isActive());
    EXPECT_EQ(game().secondsLeft(), 180);
    EXPECT_EQ(counters(), u"0/0/0"_s);
    EXPECT_EQ(window->lblstate->text(), u"转换字母下落速度为：[一般]，重新记录数据。"_s);
    // The return button ends 25 pixels from the right edge, and the timer combo ends 25 pixels
    // left of the button.
    EXPECT_EQ(window->pnl_bottom->height(), 55);
    EXPECT_EQ(window->btnreturn->geometry().right() + 1, window->width() - 25);
    EXPECT_EQ(window->cmb_timer->geometry().right() + 1, window->btnreturn->x() - 25);
    // Opening the engine again would fail with "already"; the game never tries.
    EXPECT_EQ(t.engine.lastError(), qb::AudioError::Ok);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(KeyboardGame, TypingALetterHitsItsCharacterAndDingsOnTheGamesOwnStream)
{
    clear();
    place(4, u'A', 150);
    QTest::keyClick(window.get(), 'a');
    EXPECT_EQ(counters(), u"1/1/0"_s);
    EXPECT_EQ(window->lblstate->text(), u"共输入：[1]个字母，有[0]个不正确，正确率：【100%】"_s);
    EXPECT_LT(window->lbl[4]->y(), 0);
    // The hit plays on the window's own stream: its handle is non-zero while the shared service's
    // handle stays 0.
    EXPECT_NE(window->soundHandle(), 0u);
    EXPECT_EQ(t.sound.SoundHandle, 0u);

    // A miss plays wrong.WAV, which is missing: silence, and the game goes on.
    QTest::keyClick(window.get(), 'a');
    // The second 'a' misses because the A has gone back above the screen. With wrong.WAV absent
    // the handle stays 0 and no box appears.
    EXPECT_EQ(counters(), u"2/1/1"_s);
    EXPECT_EQ(window->soundHandle(), 0u);
    writeSound(u"wrong.WAV"_s);
    QTest::keyClick(window.get(), '9');
    EXPECT_NE(window->soundHandle(), 0u);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(KeyboardGame, EveryKeyGoesToTheGameWhicheverControlHasIt)
{
    clear();
    place(0, u'Z', 100);
    QTest::keyClick(window->cmb_timer, 'z');
    // The combo box keeps index 2 even though it has focus, so the letter went to the game alone.
    EXPECT_EQ(window->cmb_timer->currentIndex(), 2);
    EXPECT_EQ(counters(), u"1/1/0"_s);
    // Other keys are swallowed: no count, no leaving, no change of speed.
    window->rb2->setFocus();
    // Escape does not close the window, the arrow keys do not move the radio choice, and Return
    // and Space do not press anything.
    for (Qt::Key key : { Qt::Key_Escape, Qt::Key_Space, Qt::Key_Down, Qt::Key_Return, Qt::Key_Tab })
        QTest::keyClick(window->rb2, key);
    EXPECT_EQ(counters(), u"1/1/0"_s);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->rb2->isChecked());
}

TEST_F(KeyboardGame, ALetterAboveTheHittableLineIsAMiss)
{
    clear();
    // A top of -50 is above the hittable line, so even the matching capital is a miss and the
    // label keeps its text.
    place(0, u'A', -50);
    QTest::keyClick(window.get(), 'A');
    EXPECT_EQ(counters(), u"1/0/1"_s);
    EXPECT_EQ(window->lbl[0]->text(), u"A"_s);
}

TEST_F(KeyboardGame, FallTicksMoveTheLabelsAndCountOneMissForSeveralAtTheBottom)
{
    clear();
    // The bottom is the play panel's height, not the window's.
    const int bottom = window->pnlabc->height();
    for (int i : { 1, 2, 3 })
        place(i, u'K', bottom);
    place(5, u'M', 200);
    window->Timer1Timer();
    EXPECT_EQ(counters(), u"1/0/1"_s);
    // Character 5 has step 1, so one tick moves its label from 200 to 201.
    EXPECT_EQ(window->lbl[5]->pos(), QPoint(30, 201));
    for (int i = 0; i < FallingLetters::CharacterCount; ++i)
        EXPECT_EQ(window->lbl[i]->pos(), QPoint(game().character(i).left, game().character(i).top)) << i;
}

TEST_F(KeyboardGame, TheResultBoxComesAtThe181stCountdownTickOfThreeMinutes)
{
    clear();
    place(0, u'A', 100);
    QTest::keyClick(window.get(), 'a');
    QTest::keyClick(window.get(), 'b');
    // The state text is taken before the countdown runs out, because the result box must quote it
    // unchanged.
    const QString state = window->lblstate->text();
    for (int tick = 1; tick <= 180; ++tick)
        window->Timer2Timer();
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    // The 181st tick, one after the countdown reaches zero, brings the box and stops both timers.
    window->Timer2Timer();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"键盘练习提示！"_s);
    EXPECT_EQ(dialogs.boxes[0].text, u"【 ３分钟练习 】键盘字母的水平：\r\r"_s + state);
    EXPECT_EQ(dialogs.boxes[0].icon, qb::BoxIcon::Information);
    EXPECT_FALSE(window->Timer1.isActive());
    EXPECT_FALSE(window->Timer2.isActive());
    for (QLabel *label : window->lbl)
        EXPECT_TRUE(label->text().isEmpty());

    // After the end every letter or digit is a miss, until a new game starts.
    QTest::keyClick(window.get(), 'a');
    QTest::keyClick(window.get(), '3');
    // After 'a' and 'b', one more letter and one digit each miss, which gives 4 entered, 1 right
    // and 3 wrong.
    EXPECT_EQ(counters(), u"4/1/3"_s);
    window->cmb_timer->setCurrentIndex(1);
    // Choosing another length starts a new game: counters reset, 60 seconds, and both timers run
    // again.
    EXPECT_EQ(counters(), u"0/0/0"_s);
    EXPECT_EQ(game().secondsLeft(), 60);
    EXPECT_TRUE(window->Timer1.isActive());
    EXPECT_TRUE(window->Timer2.isActive());
}

TEST_F(KeyboardGame, ChangingTheSpeedResetsTheCountersAndRestartsTheCountdown)
{
    const struct {
        QRadioButton *TfrmABCKeyboard::*button;
        int interval;
        QString text;
    } cases[] = {
        { &TfrmABCKeyboard::rb1, 50, u"转换字母下落速度为：[较慢]，重新记录数据。"_s },
        { &TfrmABCKeyboard::rb3, 30, u"转换字母下落速度为：[稍快]，重新记录数据。"_s },
        { &TfrmABCKeyboard::rb2, 38, u"转换字母下落速度为：[一般]，重新记录数据。"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.interval);
        // One miss and seven countdown ticks, so that the reset is visible: 180 - 7 = 173 seconds
        // left.
        QTest::keyClick(window.get(), 'q');
        for (int tick = 0; tick < 7; ++tick)
            window->Timer2Timer();
        ASSERT_EQ(game().secondsLeft(), 173);
        // rb2 comes last so that it is clicked after rb3, when it is no longer the checked button.
        QTest::mouseClick(window.get()->*c.button, Qt::LeftButton);
        EXPECT_TRUE((window.get()->*c.button)->isChecked());
        EXPECT_EQ(counters(), u"0/0/0"_s);
        EXPECT_EQ(game().secondsLeft(), 180);
        EXPECT_TRUE(window->Timer2.isActive());
        EXPECT_EQ(window->Timer1.interval(), c.interval);
        EXPECT_EQ(window->lblstate->text(), c.text);
    }
}

TEST_F(KeyboardGame, AGameWithoutLimitHasNoCountdown)
{
    // Index 0 is the game without a limit: the fall timer runs and the countdown does not.
    window->cmb_timer->setCurrentIndex(0);
    EXPECT_FALSE(window->Timer2.isActive());
    EXPECT_TRUE(window->Timer1.isActive());
}

TEST_F(KeyboardGame, ReturnStopsTheTimersAndFreesTheStream)
{
    clear();
    place(0, u'A', 100);
    QTest::keyClick(window.get(), 'a');
    ASSERT_NE(window->soundHandle(), 0u);
    QTest::mouseClick(window->btnreturn, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->Timer1.isActive());
    EXPECT_FALSE(window->Timer2.isActive());
    // Return also frees the window's own stream, so the handle goes back to 0.
    EXPECT_EQ(window->soundHandle(), 0u);
}
