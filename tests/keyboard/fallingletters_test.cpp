/*
 * Tests the FallingLetters game model directly, with no window involved. The Game fixture seeds
 * the model with 1234, gives it a 1000 × 600 area and starts a three-minute game at medium speed.
 * Each test then overwrites characters through the writable character(i) to build an exact scene.
 * Keys go in through keyPress, falling through fallTick and the clock through countdownTick. The
 * checks look at the hit and miss counters, the status text and the character positions. Because
 * every test uses the same seed, the random starts and steps repeat from one run to the next.
 */
#include "keyboard/fallingletters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::FallingLetters;
using Speed = FallingLetters::Speed;
using Result = FallingLetters::KeyResult;

namespace
{

// Tests use Width as the bound for a fresh character's left edge and Bottom as the bottom line. A
// character already at Bottom or below when a tick begins counts as a miss on that tick. One at
// Bottom - 1 with step 1 reaches Bottom and is counted on the following tick.
constexpr int Width = 1000;
constexpr int Bottom = 600;

/// A three-minute game at medium speed over a 1000 × 600 play area.
struct Game : ::testing::Test {
    // A fixed seed makes the drawn texts, starts and steps repeat from run to run, as
    // OneSeedGivesOneGame checks.
    FallingLetters game { 1234 };

    Game()
    {
        game.setArea(Width, Bottom);
        // Length index 2 is the three-minute game: GameLengthsSetTheCountdown maps it to 180
        // seconds.
        game.startGame(2, Speed::Medium);
    }

    /// Parks every character far above the screen with no text, so that only
    /// the ones a test places take part.
    void clear()
    {
        // A null QChar never equals any key, and a top of -1000 lies above the hittable line, so a
        // cleared character can neither be hit nor reach the bottom during a test.
        for (int i = 0; i < FallingLetters::CharacterCount; ++i)
            game.character(i) = { QChar(), -1000, 0, 1 };
    }
    // Field order is text, top, left, step; a step of 1 moves the character one pixel per fall
    // tick.
    void place(int index, char16_t text, int top) { game.character(index) = { QChar(text), top, 10, 1 }; }
};

} // namespace

// Keys match case-insensitively, so 'a' hits the 'A' on screen. One correct key out of one gives
// 100% in the status line.
TEST_F(Game, TypingALowerCaseLetterHitsItsCapitalOnScreen)
{
    clear();
    place(3, u'A', 120);
    const FallingLetters::KeyOutcome outcome = game.keyPress(u'a');
    EXPECT_EQ(outcome.result, Result::Hit);
    EXPECT_EQ(outcome.index, 3);
    EXPECT_EQ(game.entered(), 1);
    EXPECT_EQ(game.hits(), 1);
    EXPECT_EQ(game.misses(), 0);
    // It starts again above the screen, out of reach of the next key.
    EXPECT_LT(game.character(3).top, FallingLetters::HittableTop);
    EXPECT_EQ(game.status(), u"共输入：[1]个字母，有[0]个不正确，正确率：【100%】"_s);
}

// The cases bracket the top edge: a top of -50 still misses and -49 already hits. Everything down
// to Bottom - 1 stays hittable, so HittableTop lies between -50 and -49.
TEST_F(Game, ACharacterCanBeHitOnceAtLeast31OfItsRowsShow)
{
    const struct {
        int top;
        Result result;
    } cases[] = { { -80, Result::Missed }, { -50, Result::Missed }, { -49, Result::Hit }, { 0, Result::Hit },
        { Bottom - 1, Result::Hit } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.top);
        // Each case starts from a cleared board, so a hit's respawn in one case cannot leak into
        // the next.
        clear();
        place(0, u'7', c.top);
        EXPECT_EQ(game.keyPress(u'7').result, c.result);
    }
}

// Both B's are on screen, and the first key takes index 2, which is both the lower index and the
// one further down. Index 7 keeps its text and top, and a capital 'B' then hits it.
TEST_F(Game, OneKeyRemovesOnlyTheFirstOfTwoEqualCharacters)
{
    clear();
    place(2, u'B', 300);
    place(7, u'B', 100);
    EXPECT_EQ(game.keyPress(u'b').index, 2);
    EXPECT_EQ(game.character(7).text, QChar(u'B'));
    EXPECT_EQ(game.character(7).top, 100);
    EXPECT_EQ(game.keyPress(u'B').index, 7);
    EXPECT_EQ(game.hits(), 2);
}

TEST_F(Game, AKeyMatchingNothingOnScreenIsAMiss)
{
    clear();
    place(0, u'Q', 200);
    const FallingLetters::KeyOutcome outcome = game.keyPress(u'x');
    EXPECT_EQ(outcome.result, Result::Missed);
    EXPECT_EQ(outcome.index, -1);
    EXPECT_EQ(game.character(0).text, QChar(u'Q'));
    game.keyPress(u'q');
    game.keyPress(u'1');
    // Two of three wrong: a third, rounded down.
    EXPECT_EQ(game.status(), u"共输入：[3]个字母，有[2]个不正确，正确率：【33%】"_s);
}

TEST_F(Game, OtherKeysCountNothing)
{
    clear();
    place(0, u'A', 200);
    // é and the full-width Ａ are letters in Unicode yet are ignored too, so the accepted keys are
    // narrower than any Unicode letter test.
    for (QChar key : { QChar(u' '), QChar(u','), QChar(u'\r'), QChar(u'é'), QChar(u'Ａ'), QChar() }) {
        SCOPED_TRACE(int(key.unicode()));
        EXPECT_EQ(game.keyPress(key).result, Result::Ignored);
    }
    EXPECT_EQ(game.entered(), 0);
    // Ignored keys leave the status at the speed message that startGame set.
    EXPECT_EQ(game.status(), FallingLetters::speedText(Speed::Medium));
}

TEST_F(Game, CharactersReachingTheBottomInOneTickCountOneMiss)
{
    clear();
    place(1, u'C', Bottom);
    place(4, u'D', Bottom + 3);
    place(9, u'E', Bottom + 1);
    place(6, u'F', Bottom - 1);
    // fallTick returns true when the tick counted a miss. Three characters at or below Bottom
    // still add only one to entered and misses.
    EXPECT_TRUE(game.fallTick());
    EXPECT_EQ(game.entered(), 1);
    EXPECT_EQ(game.misses(), 1);
    EXPECT_EQ(game.status(), u"共输入：[1]个字母，有[1]个不正确，正确率：【0%】"_s);
    // The three start again above the screen; the fourth falls on and is
    // the next tick's single miss.
    for (int i : { 1, 4, 9 })
        EXPECT_LT(game.character(i).top, 0) << i;
    EXPECT_EQ(game.character(6).top, Bottom);
    EXPECT_TRUE(game.fallTick());
    EXPECT_EQ(game.misses(), 2);
    // Nothing reaches the bottom on the third tick, so it returns false and the miss count stays
    // at 2.
    EXPECT_FALSE(game.fallTick());
    EXPECT_EQ(game.misses(), 2);
}

TEST_F(Game, SpeedsSetTheIntervalAndTheFallSteps)
{
    const struct {
        Speed speed;
        int interval;
        int maxStep;
    } cases[] = { { Speed::Slow, 50, 1 }, { Speed::Medium, 38, 2 }, { Speed::Fast, 30, 4 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.interval);
        // Many starts, so that every step the range allows had its chance.
        for (int round = 0; round < 20; ++round) {
            // Each restart redraws every step, so twenty starts give each speed's range many
            // chances to go out of bounds.
            game.startGame(2, c.speed);
            EXPECT_EQ(game.interval(), c.interval);
            EXPECT_EQ(game.speed(), c.speed);
            for (int i = 0; i < FallingLetters::CharacterCount; ++i) {
                EXPECT_GE(game.character(i).step, 1);
                EXPECT_LE(game.character(i).step, c.maxStep);
            }
        }
    }
}

TEST_F(Game, AtSlowSpeedEveryCharacterFallsOnePixelPerTick)
{
    game.startGame(2, Speed::Slow);
    int before[FallingLetters::CharacterCount];
    for (int i = 0; i < FallingLetters::CharacterCount; ++i)
        before[i] = game.character(i).top;
    // At Slow the largest step is 1, so every character, wherever it started, moves exactly one
    // pixel.
    game.fallTick();
    for (int i = 0; i < FallingLetters::CharacterCount; ++i)
        EXPECT_EQ(game.character(i).top, before[i] + 1) << i;
}

TEST_F(Game, StartingAGameResetsTheCountersAndGivesEveryCharacterANewStart)
{
    // '%' is ignored, while 'z' and 'y' count as input before startGame clears every counter.
    game.keyPress(u'%');
    game.keyPress(u'z');
    game.keyPress(u'y');
    game.startGame(1, Speed::Fast);
    EXPECT_EQ(game.entered(), 0);
    EXPECT_EQ(game.hits(), 0);
    EXPECT_EQ(game.misses(), 0);
    EXPECT_EQ(game.status(), u"转换字母下落速度为：[稍快]，重新记录数据。"_s);
    for (int i = 0; i < FallingLetters::CharacterCount; ++i) {
        SCOPED_TRACE(i);
        const FallingLetters::Character &c = game.character(i);
        EXPECT_TRUE(FallingLetters::characterSet().contains(c.text));
        EXPECT_GE(c.left, 0);
        EXPECT_LT(c.left, Width - FallingLetters::CharacterSize);
        // Characters 9 and 10 start in their own bands: 9 in [-310, -150), 10 in [-300, -220). All
        // others start in [-250, -80), so every new start lies above the screen.
        const int low = i == 9 ? -310 : i == 10 ? -300 : -250;
        const int high = i == 9 ? -150 : i == 10 ? -220 : -80;
        EXPECT_GE(c.top, low);
        EXPECT_LT(c.top, high);
    }
}

TEST_F(Game, GameLengthsSetTheCountdown)
{
    const struct {
        int index;
        bool countdown;
        int seconds;
    } cases[] = { { 0, false, 0 }, { 1, true, 60 }, { 2, true, 180 }, { 3, true, 300 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        game.startGame(c.index, Speed::Medium);
        EXPECT_TRUE(game.fallRunning());
        EXPECT_EQ(game.countdownRunning(), c.countdown);
        if (c.countdown) {
            EXPECT_EQ(game.secondsLeft(), c.seconds);
        }
    }
}

TEST_F(Game, WithNoLengthChosenTheTimersStayAsTheyAre)
{
    game.countdownTick();
    // An index of -1 leaves both timers as they were: the countdown keeps its 179 seconds after
    // one tick. The speed still takes effect, since the interval becomes Slow's 50.
    game.startGame(-1, Speed::Slow);
    EXPECT_TRUE(game.countdownRunning());
    EXPECT_EQ(game.secondsLeft(), 179);
    EXPECT_EQ(game.interval(), 50);
}

TEST_F(Game, ATimedGameEndsAtThe181stTickOfThreeMinutes)
{
    for (int tick = 1; tick <= 180; ++tick)
        ASSERT_FALSE(game.countdownTick()) << tick;
    // After 180 ticks reach zero, the 181st tick returns true, stops both timers and blanks every
    // character's text.
    EXPECT_TRUE(game.countdownTick());
    EXPECT_FALSE(game.fallRunning());
    EXPECT_FALSE(game.countdownRunning());
    for (int i = 0; i < FallingLetters::CharacterCount; ++i)
        EXPECT_TRUE(game.character(i).text.isNull()) << i;

    // Every letter or digit is now a miss, even one that was falling on screen.
    game.character(0).top = 200;
    // With every text null nothing can match, so a letter and a digit each add a miss.
    EXPECT_EQ(game.keyPress(u'a').result, Result::Missed);
    EXPECT_EQ(game.keyPress(u'5').result, Result::Missed);
    EXPECT_EQ(game.misses(), 2);
}

TEST(FallingLettersDraw, OneSeedGivesOneGame)
{
    // Two models with seed 99 that get the same calls end with equal characters and misses, which
    // is what lets the other tests rely on a fixed seed.
    FallingLetters a(99), b(99);
    for (FallingLetters *g : { &a, &b }) {
        g->setArea(Width, Bottom);
        g->startGame(0, Speed::Fast);
        for (int tick = 0; tick < 400; ++tick)
            g->fallTick();
    }
    for (int i = 0; i < FallingLetters::CharacterCount; ++i) {
        EXPECT_EQ(a.character(i).text, b.character(i).text);
        EXPECT_EQ(a.character(i).top, b.character(i).top);
        EXPECT_EQ(a.character(i).left, b.character(i).left);
    }
    EXPECT_EQ(a.misses(), b.misses());
}
