#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <random>

namespace qb
{

/// The falling-letter game without its window: eleven characters falling
/// over the play area, the three speeds, the countdown and the counters.
/// The window draws the characters, runs the two timers from the running
/// flags and interval, and plays the sounds a key press asks for.
class FallingLetters
{
public:
    static constexpr int CharacterCount = 11;
    /// Every character is a square of this many pixels.
    static constexpr int CharacterSize = 80;
    /// A character can be hit once at least 31 of its 80 rows are on screen.
    static constexpr int HittableTop = -49;

    enum class Speed { Slow, Medium, Fast };

    /// One falling character; an empty text shows nothing and matches no key.
    struct Character {
        QChar text;
        int top = 0;
        int left = 0;
        /// Pixels it falls per tick.
        int step = 1;
    };

    enum class KeyResult {
        Ignored, ///< not a letter or digit: counts nothing
        Hit,
        Missed,
    };
    struct KeyOutcome {
        KeyResult result = KeyResult::Ignored;
        /// The character that was hit, else -1.
        int index = -1;
    };

    /// One generator for the whole game, seeded once from the system.
    FallingLetters();
    /// A fixed sequence of draws (tests, benchmarks).
    explicit FallingLetters(quint32 seed);

    /// The play area: characters start anywhere across `width` and count as
    /// fallen once their top reaches `bottom` (the bottom panel's top).
    void setArea(int width, int bottom);
    int width() const { return m_width; }
    int bottom() const { return m_bottom; }

    /// Starts a game. `lengthIndex` is the game length list's index: 0 no
    /// limit, 1..3 one, three or five minutes, -1 nothing selected (the
    /// timers are then left as they are).
    void startGame(int lengthIndex, Speed speed);
    /// A fall timer tick; true when characters reached the bottom (one miss
    /// however many they were).
    bool fallTick();
    /// A key press; `key` is the character typed.
    KeyOutcome keyPress(QChar key);
    /// A countdown timer tick; true when the game ended with it.
    bool countdownTick();

    /// Gives every character a new start as a game does.
    void restartAll();

    const Character &character(int index) const { return m_characters[size_t(index)]; }
    /// Tests place characters by hand.
    Character &character(int index) { return m_characters[size_t(index)]; }

    Speed speed() const { return m_speed; }
    /// The fall timer's interval in milliseconds.
    int interval() const { return m_interval; }
    bool fallRunning() const { return m_fallRunning; }
    bool countdownRunning() const { return m_countdownRunning; }
    int secondsLeft() const { return m_secondsLeft; }
    int entered() const { return m_entered; }
    int hits() const { return m_hits; }
    int misses() const { return m_misses; }

    /// The status line's text.
    const QString &status() const { return m_status; }
    void setStatus(const QString &text) { m_status = text; }
    QString statisticsLine() const;

    /// The text shown when a speed is chosen.
    static QString speedText(Speed speed);
    static int intervalOf(Speed speed);
    static int maxStepOf(Speed speed);
    /// Countdown seconds of a game length index; 0 for no limit.
    static int secondsOf(int lengthIndex);
    static const QString &characterSet();

private:
    enum class Start { Game, Again };
    /// Uniform in [low, high), or `low` when the range is empty.
    int draw(int low, int high);
    void newStart(int index, Start start);
    int startTop(int index, Start start);
    void countMiss();

    std::mt19937 m_random;
    std::array<Character, CharacterCount> m_characters {};
    int m_width = 800;
    int m_bottom = 600;
    Speed m_speed = Speed::Medium;
    int m_interval = 38;
    int m_maxStep = 2;
    bool m_fallRunning = false;
    bool m_countdownRunning = false;
    int m_secondsLeft = 0;
    int m_entered = 0;
    int m_hits = 0;
    int m_misses = 0;
    QString m_status;
};

} // namespace qb
