#pragma once

#include "content/regions.h"
#include "sound/audioengine.h"
#include "sound/segmentplayer.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace qb
{

/// The point-reading viewer's sound: sentences are time slices of the unit
/// recording, read repeat-count times in a row under the 10 ms watch timer;
/// words play once from their own files. Every sound goes to one channel
/// (`FHandle`), so a new one cuts off the last.
class SentencePlayback : public QObject
{
    Q_OBJECT
public:
    /// `sharedStream` is the main window's `SharedStream` (a buffer of its own when null).
    SentencePlayback(AudioEngine &engine, QByteArray *sharedStream, QObject *parent = nullptr);
    ~SentencePlayback() override;

    /// Reads `times` of `recording` repeat-count times; false when nothing plays.
    bool playSentence(const QString &recording, const TimePair &times);
    /// Plays `file` once from its start; a missing file is silent.
    bool playWord(const QString &file);
    /// One tick of the watch timer (`FTimer` runs it every 10 ms).
    void watchTick();

    void stop();
    void pause();
    void resume();
    /// Double-click on the page: pause a playing channel, resume a paused one.
    void togglePause();

    /// Multiplies the speed factor by `by` and the playing channel's present
    /// frequency with the new factor (so presses compound on what plays).
    void changeSpeed(float by);
    /// Factor 1.0 for later sounds; what plays keeps its speed.
    void normalSpeed();
    float speedFactor() const { return m_speedFactor; }

    void setRepeatCount(int count) { m_repeatCount = count; }
    int repeatCount() const { return m_repeatCount; }
    int repeatCounter() const { return m_repeatCounter; }
    void resetRepeatCounter() { m_repeatCounter = 0; }

    /// Frees the channel (the window closes).
    void release();

    AudioHandle channel() const { return m_player.FHandle; }
    bool watching() const { return m_player.FTimer.isActive(); }
    /// The watch timer, for tests that fire it by hand.
    QTimer &watchTimer() { return m_player.FTimer; }
    const SegmentPlayer &segment() const { return m_player; }
    AudioEngine &engine() const { return m_engine; }

private:
    void applySpeedToChannel(float factor);

    AudioEngine &m_engine;
    SegmentPlayer m_player;
    QString m_sentenceRecording;
    TimePair m_sentenceTimes;
    int m_repeatCount = 1;
    int m_repeatCounter = 0;
    float m_speedFactor = 1.0f;
};

} // namespace qb
