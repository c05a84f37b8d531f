#pragma once

#include "audioengine.h"
#include "decodedstream.h"

#include <SDL.h>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace qb
{

struct AudioEngine::Impl {
    struct Channel {
        std::unique_ptr<detail::DecodedStream> stream;
        int state = ChannelStopped;
        float frequency = 0;
    };
    struct Input {
        QString name;
        QByteArray device; ///< SDL device name; empty for the default device
        quint32 type = 0;
        float volume = 1.0f;
        bool on = false;
    };
    struct Recording {
        AudioHandle handle = 0;
        RecordCallback callback;
        std::atomic<bool> running { true };
        std::atomic<float> gain { 1.0f };
        SDL_AudioDeviceID device = 0;
        std::vector<char> scratch;
    };

    Backend backend = Backend::System;
    mutable AudioError error = AudioError::Ok;
    AudioHandle nextHandle = 1000;

    // Playback. `lock` guards the channels against the mixer thread.
    mutable std::mutex lock;
    std::map<AudioHandle, Channel> channels;
    bool initialized = false;
    SDL_AudioDeviceID output = 0;
    std::vector<float> mix;
    bool keepOutput = false;
    QVector<qint16> kept;

    // Recording: only the window thread touches these, and the capture thread
    // reads `recording` while its device runs.
    bool recordReady = false;
    bool sdlForRecording = false;
    std::vector<Input> inputs;
    QStringList nullInputs { QStringLiteral("Null microphone") };
    std::unique_ptr<Recording> recording;

    AudioHandle newHandle() { return nextHandle++; }
    bool fail(AudioError e) const
    {
        error = e;
        return false;
    }
    Channel *find(AudioHandle handle);
    const Channel *find(AudioHandle handle) const;
    /// Mixes `frames` stereo frames of every playing channel into `out`.
    void render(qint16 *out, int frames);
    void deliver(const char *data, int length);
    static void outputCallback(void *user, Uint8 *stream, int length);
    static void captureCallback(void *user, Uint8 *stream, int length);
    void closeRecording();
};

} // namespace qb
