#pragma once

#include "sound/audioengine.h"

#include <QString>

namespace qb
{

/// The four play steps on one handle: free what it holds, open `path`, keep
/// the new handle (0 when the file is missing or unreadable), play it. A
/// missing sound is silence; nothing is reported.
void PlaySoundFile(AudioEngine &engine, AudioHandle &handle, const QString &path);

/// The key click on a typing window's own handle, so it sounds over a word
/// that is still playing instead of cutting it off. `clickPath` is tip.mp3.
void PlayKeyClick(AudioEngine &engine, AudioHandle &keyClickHandle, const QString &clickPath);

/// `SoundHandle`: the one stream that words, sentences, feedback and prompts
/// of every window play through, so starting one cuts off the last.
class SharedSound
{
public:
    explicit SharedSound(AudioEngine &engine)
        : m_engine(engine)
    {
    }

    void PlaySoundFile(const QString &path) { qb::PlaySoundFile(m_engine, SoundHandle, path); }
    /// Frees the stream (word-order sentences do so when they close).
    void release();
    AudioEngine &engine() const { return m_engine; }

    AudioHandle SoundHandle = 0;

private:
    AudioEngine &m_engine;
};

} // namespace qb
