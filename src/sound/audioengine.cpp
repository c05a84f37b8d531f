/*
 * Mixes decoded streams into interleaved 16-bit stereo output, pulled either by an SDL device
 * callback or, for the null backend, by calls to advance(). Each stream lives in a channel keyed
 * by a handle. Every public call locks d->lock, looks the channel up with find(), changes its
 * state, position or rate, and leaves d->error as Ok or a failure code. render() is shared by both
 * backends, and init() must succeed before streams can be created or played. Positions are
 * expressed in bytes of 16-bit frames with the stream's own channel count.
 */
#include "audioengine_p.h"
#include "audiolibrarylog.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace qb
{

namespace
{

constexpr int DeviceBufferFrames = 512; // about 12 ms: short enough for a key click

} // namespace

// SDL gives a length in bytes; 2 channels of 2 bytes make 4 bytes per frame, so 2048 bytes become
// 512 frames.
void AudioEngine::Impl::outputCallback(void *user, Uint8 *stream, int length)
{
    static_cast<Impl *>(user)->render(reinterpret_cast<qint16 *>(stream), length / 4);
}

// Only a missing handle is recorded here; setting Ok on success is left to the caller.
AudioEngine::Impl::Channel *AudioEngine::Impl::find(AudioHandle handle)
{
    const auto it = channels.find(handle);
    if (it == channels.end()) {
        error = AudioError::Handle;
        return nullptr;
    }
    return &it->second;
}

const AudioEngine::Impl::Channel *AudioEngine::Impl::find(AudioHandle handle) const
{
    const auto it = channels.find(handle);
    if (it == channels.end()) {
        error = AudioError::Handle;
        return nullptr;
    }
    return &it->second;
}

void AudioEngine::Impl::render(qint16 *out, int frames)
{
    // The scratch buffer holds 2 floats per frame; it grows as needed and never shrinks.
    if (mix.size() < size_t(frames) * 2)
        mix.resize(size_t(frames) * 2);
    std::fill(mix.begin(), mix.begin() + std::ptrdiff_t(frames) * 2, 0.0f);
    {
        // The lock is held while channels are mixed, so calls from other threads cannot change or
        // erase a channel in the middle of rendering.
        std::lock_guard guard(lock);
        for (auto &[handle, channel] : channels) {
            if (channel.state != ChannelPlaying)
                continue;
            const int n = channel.stream->mixInto(mix.data(), frames, channel.frequency, OutputRate);
            // A channel stops only when it mixed fewer frames than asked and its stream is at the
            // end; a short mix before the end leaves it playing.
            if (n < frames && channel.stream->atEnd())
                channel.state = ChannelStopped;
        }
    }
    // The conversion runs outside the lock. For example, 0.5 becomes 16384, 1.2 becomes 39322 and
    // is clamped to 32767, and -1.0 stays -32768.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = qint16(std::clamp(std::lrint(mix[size_t(i)] * 32768.0f), -32768L, 32767L));
}

AudioEngine::AudioEngine(Backend backend)
    : d(std::make_unique<Impl>())
{
    // Auto picks Null only when QB_AUDIO_DEVICE is exactly "null"; any other value, or none, picks
    // System.
    if (backend == Backend::Auto)
        backend = qgetenv("QB_AUDIO_DEVICE") == "null" ? Backend::Null : Backend::System;
    d->backend = backend;
}

AudioEngine::~AudioEngine()
{
    // The recording side is freed first. Each SDL_InitSubSystem needs its own matching quit, and
    // recording holds one of its own.
    recordFree();
    if (d->sdlForRecording)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    free();
}

AudioError AudioEngine::lastError() const { return d->error; }

bool AudioEngine::isNull() const { return d->backend == Backend::Null; }

bool AudioEngine::init()
{
    // A second init() fails with Already and changes nothing.
    if (d->initialized)
        return d->fail(AudioError::Already);
    // The null backend opens no device and only marks the engine initialized; its output is
    // produced by advance().
    if (d->backend == Backend::System) {
        routeAudioLibraryErrors();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            qWarning("no sound output device: playing silently");
            return d->fail(AudioError::Driver);
        }
        SDL_AudioSpec want {};
        want.freq = OutputRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = DeviceBufferFrames;
        want.callback = Impl::outputCallback;
        // The callback receives the Impl pointer and casts it back in outputCallback.
        want.userdata = d.get();
        SDL_AudioSpec have {};
        // No changes allowed: SDL converts if the device wants another format.
        d->output = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (d->output == 0) {
            // The program goes on without sound; one line says why, in place
            // of the audio library's own.
            qWarning("no sound output device: playing silently");
            qCDebug(lcSound, "SDL: %s", SDL_GetError());
            // Quitting here matches the InitSubSystem above, so a failed init leaves the SDL audio
            // subsystem as it was.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return d->fail(AudioError::Device);
        }
        // The device starts paused, and unpausing it starts the callbacks that pull render().
        SDL_PauseAudioDevice(d->output, 0);
    }
    d->initialized = true;
    d->error = AudioError::Ok;
    return true;
}

void AudioEngine::free()
{
    // Calling free() before init(), or a second time, does nothing.
    if (!d->initialized)
        return;
    if (d->output) {
        SDL_CloseAudioDevice(d->output); // waits for the mixer to finish
        d->output = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Clearing the channels destroys every stream and invalidates every handle.
    std::lock_guard guard(d->lock);
    d->channels.clear();
    d->initialized = false;
    d->error = AudioError::Ok;
}

bool AudioEngine::isInitialized() const { return d->initialized; }

// Every channel stops, but the channels, their positions and their handles stay.
void AudioEngine::stopOutput()
{
    std::lock_guard guard(d->lock);
    for (auto &[handle, channel] : d->channels)
        channel.state = ChannelStopped;
}

AudioHandle AudioEngine::streamCreateFile(const QString &path)
{
    if (!d->initialized) {
        d->fail(AudioError::Init);
        return 0;
    }
    auto stream = detail::DecodedStream::openFile(path);
    if (!stream) {
        // A path that is an existing file but fails to decode is reported as Format; anything else
        // is reported as FileOpen.
        d->fail(QFileInfo(path).isFile() ? AudioError::Format : AudioError::FileOpen);
        return 0;
    }
    std::lock_guard guard(d->lock);
    const AudioHandle handle = d->newHandle();
    const float rate = float(stream->sampleRate());
    // A new channel starts stopped and plays at its stream's own sample rate.
    d->channels[handle] = Impl::Channel { std::move(stream), ChannelStopped, rate };
    d->error = AudioError::Ok;
    return handle;
}

AudioHandle AudioEngine::streamCreateMemory(const QByteArray &bytes)
{
    if (!d->initialized) {
        d->fail(AudioError::Init);
        return 0;
    }
    auto stream = detail::DecodedStream::openMemory(bytes);
    if (!stream) {
        d->fail(AudioError::Format);
        return 0;
    }
    std::lock_guard guard(d->lock);
    const AudioHandle handle = d->newHandle();
    const float rate = float(stream->sampleRate());
    d->channels[handle] = Impl::Channel { std::move(stream), ChannelStopped, rate };
    d->error = AudioError::Ok;
    return handle;
}

bool AudioEngine::streamFree(AudioHandle handle)
{
    std::unique_ptr<detail::DecodedStream> doomed;
    {
        std::lock_guard guard(d->lock);
        Impl::Channel *channel = d->find(handle);
        if (!channel)
            return false;
        // The stream is moved out so that the decoder is destroyed when this function returns,
        // after the guard has been released.
        doomed = std::move(channel->stream);
        d->channels.erase(handle);
    }
    d->error = AudioError::Ok;
    return true; // the decoder closes outside the mixer's lock
}

bool AudioEngine::play(AudioHandle handle, bool restart)
{
    if (!d->initialized)
        return d->fail(AudioError::Init);
    std::lock_guard guard(d->lock);
    Impl::Channel *channel = d->find(handle);
    if (!channel)
        return false;
    // A stream that has played to its end starts again from the beginning.
    if ((restart || channel->stream->atEnd()) && !channel->stream->seek(0))
        return d->fail(AudioError::Position);
    channel->state = ChannelPlaying;
    d->error = AudioError::Ok;
    return true;
}

bool AudioEngine::stop(AudioHandle handle)
{
    // The recording handle is checked first, without the lock, before the channel table is
    // searched.
    if (d->recording && d->recording->handle == handle) {
        d->closeRecording();
        d->error = AudioError::Ok;
        return true;
    }
    std::lock_guard guard(d->lock);
    Impl::Channel *channel = d->find(handle);
    if (!channel)
        return false;
    channel->state = ChannelStopped;
    d->error = AudioError::Ok;
    return true;
}

bool AudioEngine::pause(AudioHandle handle)
{
    std::lock_guard guard(d->lock);
    Impl::Channel *channel = d->find(handle);
    if (!channel)
        return false;
    // Only a playing channel can be paused; a paused or stopped one gives NotAvailable.
    if (channel->state != ChannelPlaying)
        return d->fail(AudioError::NotAvailable);
    channel->state = ChannelPaused;
    d->error = AudioError::Ok;
    return true;
}

int AudioEngine::isActive(AudioHandle handle) const
{
    if (d->recording && d->recording->handle == handle)
        return d->recording->running ? ChannelPlaying : ChannelStopped;
    std::lock_guard guard(d->lock);
    const Impl::Channel *channel = d->find(handle);
    // An unknown handle reads as stopped, and the error is set to Handle.
    if (!channel)
        return ChannelStopped;
    d->error = AudioError::Ok;
    return channel->state;
}

qint64 AudioEngine::seconds2Bytes(AudioHandle handle, double seconds) const
{
    std::lock_guard guard(d->lock);
    const Impl::Channel *channel = d->find(handle);
    if (!channel)
        return -1;
    d->error = AudioError::Ok;
    const auto &s = *channel->stream;
    // Times come from content files: keep nonsense from overflowing.
    const double clamped = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, 1e7);
    // For example, 2.5 s at 44100 Hz stereo gives floor(110250) × 2 × 2 = 441000 bytes. NaN and
    // negative times become 0, and 1e9 becomes 1e7.
    return qint64(std::floor(clamped * s.sampleRate())) * s.channels() * 2;
}

double AudioEngine::bytes2Seconds(AudioHandle handle, qint64 bytes) const
{
    std::lock_guard guard(d->lock);
    const Impl::Channel *channel = d->find(handle);
    if (!channel)
        return -1;
    d->error = AudioError::Ok;
    const auto &s = *channel->stream;
    // Integer division drops a partial frame, so 441003 bytes of stereo give 110250 frames, which
    // is 2.5 s at 44100 Hz.
    return double(bytes / (s.channels() * 2)) / s.sampleRate();
}

qint64 AudioEngine::getPosition(AudioHandle handle) const
{
    std::lock_guard guard(d->lock);
    const Impl::Channel *channel = d->find(handle);
    if (!channel)
        return -1;
    d->error = AudioError::Ok;
    return channel->stream->position() * channel->stream->channels() * 2;
}

bool AudioEngine::setPosition(AudioHandle handle, qint64 bytes)
{
    std::lock_guard guard(d->lock);
    Impl::Channel *channel = d->find(handle);
    if (!channel)
        return false;
    // Negative offsets are refused. Others are rounded down to a whole frame, so 441003 bytes of
    // stereo seek to frame 110250.
    if (bytes < 0 || !channel->stream->seek(bytes / (channel->stream->channels() * 2)))
        return d->fail(AudioError::Position);
    d->error = AudioError::Ok;
    return true;
}

// The attribute argument is ignored; the channel's playback frequency is always the value read.
bool AudioEngine::getAttribute(AudioHandle handle, AudioAttribute, float &value) const
{
    std::lock_guard guard(d->lock);
    const Impl::Channel *channel = d->find(handle);
    if (!channel)
        return false;
    value = channel->frequency;
    d->error = AudioError::Ok;
    return true;
}

bool AudioEngine::setAttribute(AudioHandle handle, AudioAttribute, float value)
{
    std::lock_guard guard(d->lock);
    Impl::Channel *channel = d->find(handle);
    if (!channel)
        return false;
    if (!std::isfinite(value) || value < 0)
        return d->fail(AudioError::IllegalParam);
    // 0 restores the stream's own rate; the resampler takes ratios up to 256.
    channel->frequency = value == 0 ? float(channel->stream->sampleRate())
                                    : std::clamp(value, float(OutputRate) / 200, float(OutputRate) * 200);
    d->error = AudioError::Ok;
    return true;
}

void AudioEngine::advance(int frames)
{
    // Only the null backend renders here; with a device, the SDL callback does the rendering.
    if (d->backend != Backend::Null || !d->initialized || frames <= 0)
        return;
    std::vector<qint16> block(size_t(DeviceBufferFrames) * 2);
    while (frames > 0) {
        // Rendering goes in blocks of at most DeviceBufferFrames, so 1200 frames are rendered as
        // 512, 512 and 176.
        const int n = std::min(frames, DeviceBufferFrames);
        d->render(block.data(), n);
        // Only the n frames actually rendered in each block are kept, even when the block is
        // shorter than the buffer.
        if (d->keepOutput)
            d->kept.append(QVector<qint16>(block.begin(), block.begin() + std::ptrdiff_t(n) * 2));
        frames -= n;
    }
}

void AudioEngine::setKeepOutput(bool keep) { d->keepOutput = keep; }

// The collected samples are returned and the store is left empty for the next run.
QVector<qint16> AudioEngine::takeOutput() { return std::exchange(d->kept, {}); }

} // namespace qb
