/*
 * Holds the falling-letter game without drawing. Eleven characters each have a top, left, step and
 * letter or digit, all drawn from one std::mt19937. startGame sets the speed, interval, counters
 * and running flags and restarts every character. fallTick then moves them and counts at most one
 * miss per tick. keyPress scores a hit or a miss, and countdownTick ends a timed game by clearing
 * every letter.
 */
#include "fallingletters.h"

using namespace Qt::StringLiterals;

namespace qb
{

FallingLetters::FallingLetters()
    : m_random(std::random_device {}())
{
}

// The same seed gives the same starts, letters and steps.
FallingLetters::FallingLetters(quint32 seed)
    : m_random(seed)
{
}

const QString &FallingLetters::characterSet()
{
    static const QString set = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s;
    return set;
}

QString FallingLetters::speedText(Speed speed)
{
    switch (speed) {
    case Speed::Slow:
        return u"转换字母下落速度为：[较慢]，重新记录数据。"_s;
    case Speed::Medium:
        return u"转换字母下落速度为：[一般]，重新记录数据。"_s;
    case Speed::Fast:
        return u"转换字母下落速度为：[稍快]，重新记录数据。"_s;
    }
    return {};
}

int FallingLetters::intervalOf(Speed speed)
{
    switch (speed) {
    case Speed::Slow:
        return 50;
    case Speed::Medium:
        return 38;
    case Speed::Fast:
        return 30;
    }
    return 38;
}

int FallingLetters::maxStepOf(Speed speed)
{
    switch (speed) {
    case Speed::Slow:
        return 1;
    case Speed::Medium:
        return 2;
    case Speed::Fast:
        return 4;
    }
    return 1;
}

// Example: index 2 gives 180 seconds, while 0, -1 and any other value give 0.
int FallingLetters::secondsOf(int lengthIndex)
{
    switch (lengthIndex) {
    case 1:
        return 60;
    case 2:
        return 180;
    case 3:
        return 300;
    default:
        return 0;
    }
}

void FallingLetters::setArea(int width, int bottom)
{
    m_width = width;
    m_bottom = bottom;
}

int FallingLetters::draw(int low, int high)
{
    // An empty range returns low, so a play area no wider than 80 px puts every character at left
    // 0.
    if (high <= low)
        return low;
    return std::uniform_int_distribution<int>(low, high - 1)(m_random);
}

int FallingLetters::startTop(int index, Start start)
{
    // The last two start higher, so the screen never fills in one row.
    if (index == 9)
        return start == Start::Game ? draw(-310, -150) : draw(-310, -120);
    if (index == 10)
        return draw(-300, -220);
    return draw(-250, -80);
}

void FallingLetters::newStart(int index, Start start)
{
    Character &c = m_characters[size_t(index)];
    c.top = startTop(index, start);
    c.text = characterSet().at(draw(0, int(characterSet().size())));
    // left is drawn in [0, width - 80), so a character never starts past the right edge; step is
    // in [1, maxStep], for example 1 to 4 px for Fast.
    c.left = draw(0, m_width - CharacterSize);
    c.step = draw(1, m_maxStep + 1);
}

void FallingLetters::restartAll()
{
    for (int i = 0; i < CharacterCount; ++i)
        newStart(i, Start::Game);
}

void FallingLetters::startGame(int lengthIndex, Speed speed)
{
    // Index -1 leaves the running flags and seconds as they were, but the speed, counters and
    // characters are still reset.
    if (lengthIndex == 0) {
        m_countdownRunning = false;
        m_fallRunning = true;
    } else if (lengthIndex >= 1 && lengthIndex <= 3) {
        m_secondsLeft = secondsOf(lengthIndex);
        m_countdownRunning = true;
        m_fallRunning = true;
    }
    m_speed = speed;
    m_maxStep = maxStepOf(speed);
    m_interval = intervalOf(speed);
    m_entered = m_hits = m_misses = 0;
    m_status = speedText(speed);
    restartAll();
}

QString FallingLetters::statisticsLine() const
{
    // Rounds down: 7 hits out of 9 keys gives 77.
    const int percent = m_entered > 0 ? m_hits * 100 / m_entered : 0;
    return u"共输入：["_s + QString::number(m_entered) + u"]个字母，有["_s + QString::number(m_misses)
        + u"]个不正确，正确率：【"_s + QString::number(percent) + u"%】"_s;
}

void FallingLetters::countMiss()
{
    ++m_entered;
    ++m_misses;
    m_status = statisticsLine();
}

bool FallingLetters::fallTick()
{
    bool fallen = false;
    for (const Character &c : m_characters)
        fallen = fallen || c.top >= m_bottom;
    if (fallen)
        countMiss();
    // Fallen characters restart before the move, so they already move one step on this tick.
    for (int i = 0; i < CharacterCount; ++i)
        if (m_characters[size_t(i)].top >= m_bottom)
            newStart(i, Start::Again);
    for (Character &c : m_characters)
        c.top += c.step;
    return fallen;
}

FallingLetters::KeyOutcome FallingLetters::keyPress(QChar key)
{
    const bool letter = (key >= u'A' && key <= u'Z') || (key >= u'a' && key <= u'z');
    const bool digit = key >= u'0' && key <= u'9';
    if (!letter && !digit)
        return {};
    const QChar wanted = key.toUpper();
    // When the same character falls twice, the lowest index is hit first.
    for (int i = 0; i < CharacterCount; ++i) {
        Character &c = m_characters[size_t(i)];
        // A character more than 49 px above the area cannot be hit, and a null text never matches.
        if (c.top < HittableTop || c.text != wanted)
            continue;
        c.text = QChar();
        ++m_entered;
        ++m_hits;
        m_status = statisticsLine();
        newStart(i, Start::Again);
        return { KeyResult::Hit, i };
    }
    countMiss();
    return { KeyResult::Missed, -1 };
}

bool FallingLetters::countdownTick()
{
    // The game ends on the tick that takes the seconds below zero; starting from 60, that is the
    // 61st tick.
    --m_secondsLeft;
    if (m_secondsLeft >= 0)
        return false;
    m_fallRunning = false;
    m_countdownRunning = false;
    for (Character &c : m_characters)
        c.text = QChar();
    return true;
}

} // namespace qb
