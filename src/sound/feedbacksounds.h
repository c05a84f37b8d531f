#pragma once

#include <QString>
#include <functional>

namespace qb
{

/// File names of the feedback and prompt sounds (all in the content folder's
/// sndsoft folder; the caller resolves them). The numbered ones are drawn
/// uniformly each time.
class FeedbackSounds
{
public:
    /// Returns a uniform integer in [0, bound).
    using Random = std::function<int(int bound)>;

    /// Draws from the global generator unless a test hands in its own.
    explicit FeedbackSounds(Random random = {});

    QString right() const; ///< right_0.mp3 .. right_5.mp3
    QString wrong() const; ///< wrong_0.mp3 .. wrong_7.mp3
    QString think() const; ///< think0.mp3 .. think3.mp3

    static QString thinkPlain() { return QStringLiteral("think.mp3"); }
    static QString good() { return QStringLiteral("good.mp3"); }
    static QString wrongPlain() { return QStringLiteral("wrong.mp3"); }
    static QString sentenceRight() { return QStringLiteral("right.wav"); }
    static QString sentenceWrong() { return QStringLiteral("wrong.wav"); }
    static QString letterHit() { return QStringLiteral("ding.wav"); }
    static QString letterMissed() { return QStringLiteral("wrong.WAV"); }
    static QString remembered() { return QStringLiteral("ok.mp3"); }
    static QString keyClick() { return QStringLiteral("tip.mp3"); }
    static QString dictationPrompt() { return QStringLiteral("tingxie2.mp3"); }
    /// A toolbar button's spoken prompt: its hint + ".mp3"; empty (nothing to
    /// play) for a button without a hint.
    static QString toolbarPrompt(const QString &hint);

private:
    int draw(int bound) const;
    Random m_random;
};

} // namespace qb
