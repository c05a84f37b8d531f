/*
 * Plays sentence segments and single words through one SegmentPlayer and repeats a sentence a
 * chosen number of times. playSentence() remembers the recording and times and starts the segment.
 * The player's tick calls watchTick(), which replays the segment each time the position reaches
 * its end, until the counter reaches the repeat count; it then stops the channel and the timer.
 * playWord() uses the same handle, so it cuts off any sentence first, and speed, pause and resume
 * act on whatever channel the handle holds at the time.
 */
#include "sentenceplayback.h"

namespace qb
{

SentencePlayback::SentencePlayback(AudioEngine &engine, QByteArray *sharedStream, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_player(engine, SegmentPlayer::Source::Compressed, sharedStream)
{
    // Repeats depend on this tick handler: without it a sentence would play only once.
    m_player.setTickHandler([this] { watchTick(); });
}

SentencePlayback::~SentencePlayback() { release(); }

bool SentencePlayback::playSentence(const QString &recording, const TimePair &times)
{
    // The counter is reset so that each new sentence gets the full repeat count.
    m_repeatCounter = 0;
    m_sentenceRecording = recording;
    m_sentenceTimes = times;
    m_player.setSpeedFactor(m_speedFactor);
    return m_player.PlaySegment(recording, times.start, times.end);
}

void SentencePlayback::watchTick()
{
    const qint64 position = m_engine.getPosition(m_player.FHandle);
    // FEnd is 0 while a word plays, because playWord() sets it so, so a word never reaches the
    // repeat logic.
    if (m_player.FEnd == 0 || position < m_player.FEnd)
        return;
    ++m_repeatCounter;
    // With a repeat count of 3, the counter reaches 1 and then 2 and the segment is replayed each
    // time; at 3 it stops, so the sentence is heard three times.
    if (m_repeatCounter >= m_repeatCount) {
        m_engine.stop(m_player.FHandle);
        m_player.FTimer.stop();
        m_repeatCounter = 0;
        return;
    }
    // The factor is set again before each replay, so a speed changed during one reading holds for
    // the next.
    m_player.setSpeedFactor(m_speedFactor);
    // A recording that vanished meanwhile leaves nothing to watch.
    if (!m_player.PlaySegment(m_sentenceRecording, m_sentenceTimes.start, m_sentenceTimes.end))
        m_player.FTimer.stop();
}

bool SentencePlayback::playWord(const QString &file)
{
    // A word never repeats: a sentence still being watched must not restart
    // over it.
    m_player.FTimer.stop();
    m_engine.stop(m_player.FHandle);
    m_engine.streamFree(m_player.FHandle);
    // An empty file name gives handle 0 without calling the engine, and the word reports failure.
    m_player.FHandle = file.isEmpty() ? 0 : m_engine.streamCreateFile(file);
    m_player.FEnd = 0;
    if (m_player.FHandle == 0)
        return false;
    float frequency = 0;
    // Speed is applied by scaling the channel's frequency: a factor of 1.1 on a 44100 frequency
    // gives 48510.
    if (m_engine.getAttribute(m_player.FHandle, AudioAttribute::Frequency, frequency))
        m_engine.setAttribute(m_player.FHandle, AudioAttribute::Frequency, frequency * m_speedFactor);
    return m_engine.play(m_player.FHandle, true);
}

void SentencePlayback::stop()
{
    if (m_player.FHandle != 0)
        m_engine.stop(m_player.FHandle);
}

void SentencePlayback::pause()
{
    if (m_player.FHandle != 0 && m_engine.isActive(m_player.FHandle) == ChannelPlaying)
        m_engine.pause(m_player.FHandle);
}

void SentencePlayback::resume()
{
    if (m_player.FHandle != 0 && m_engine.isActive(m_player.FHandle) == ChannelPaused)
        m_engine.play(m_player.FHandle, false);
}

void SentencePlayback::togglePause()
{
    if (m_player.FHandle == 0)
        return;
    const int state = m_engine.isActive(m_player.FHandle);
    if (state == ChannelPlaying)
        m_engine.pause(m_player.FHandle);
    else if (state == ChannelPaused)
        m_engine.play(m_player.FHandle, false);
}

void SentencePlayback::applySpeedToChannel(float factor)
{
    // With no handle, or a frequency that cannot be read, nothing changes on the channel, while
    // the stored factor still applies at the next play.
    float present = 0;
    if (m_player.FHandle != 0 && m_engine.getAttribute(m_player.FHandle, AudioAttribute::Frequency, present))
        m_engine.setAttribute(m_player.FHandle, AudioAttribute::Frequency, present * factor);
}

void SentencePlayback::changeSpeed(float by)
{
    m_speedFactor *= by;
    applySpeedToChannel(m_speedFactor);
}

void SentencePlayback::normalSpeed()
{
    m_speedFactor = 1.0f;
    applySpeedToChannel(m_speedFactor);
}

void SentencePlayback::release()
{
    // The timer stops before the stream is freed so that no tick reads a freed handle; zeroing the
    // handle makes stop(), pause() and resume() skip it afterwards.
    m_player.FTimer.stop();
    m_engine.stop(m_player.FHandle);
    m_engine.streamFree(m_player.FHandle);
    m_player.FHandle = 0;
}

} // namespace qb
