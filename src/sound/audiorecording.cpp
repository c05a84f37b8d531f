/*
 * Implements the engine's recording side. recordInit builds the input list, from the null device's
 * names or from SDL's capture devices, and switches the first input on. recordSetInput chooses
 * which input is on and sets its volume. recordStart opens a capture device for that input, and
 * its callback passes every block through deliver to the user's callback. The `recording` object
 * is shared with the capture thread, so closeRecording stops it and closes the device before
 * freeing it, and recordStart calls closeRecording before creating a new one.
 */
#include "audioengine_p.h"
#include "audioinput.h"
#include "audiolibrarylog.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace qb
{

void AudioEngine::Impl::captureCallback(void *user, Uint8 *stream, int length)
{
    static_cast<Impl *>(user)->deliver(reinterpret_cast<const char *>(stream), length);
}

void AudioEngine::Impl::deliver(const char *data, int length)
{
    Recording *r = recording.get();
    // Blocks are dropped once the callback has stopped the recording or while it is being closed.
    if (!r || !r->running || length <= 0)
        return;
    const float gain = r->gain;
    // At volume 1 the device's buffer goes straight through; any other volume writes scaled
    // samples into the recording's scratch buffer. For example, gain 0.5 turns a sample of 1000
    // into 500, and each result is clamped to the 16-bit range before narrowing.
    if (gain != 1.0f) {
        // The input volume is a software gain on the delivered samples.
        r->scratch.resize(size_t(length));
        const auto *in = reinterpret_cast<const qint16 *>(data);
        auto *out = reinterpret_cast<qint16 *>(r->scratch.data());
        for (int i = 0; i < length / 2; ++i)
            out[i] = qint16(std::clamp(std::lrint(in[i] * gain), -32768L, 32767L));
        data = r->scratch.data();
    }
    // A false return stops delivery for good, but the device keeps running until closeRecording.
    if (!r->callback(r->handle, data, length))
        r->running = false;
}

void AudioEngine::Impl::closeRecording()
{
    if (!recording)
        return;
    // Cleared before the close, so deliver drops any block that arrives meanwhile.
    recording->running = false;
    if (recording->device)
        SDL_CloseAudioDevice(recording->device); // returns once the callback has finished
    // Freed only after the device is closed, so the capture thread never reads a freed Recording.
    recording.reset();
}

namespace
{

// Checks whether the default capture device opens at all, for drivers that report no named
// devices.
bool defaultCaptureWorks()
{
    SDL_AudioSpec want {};
    want.freq = AudioEngine::OutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have {};
    // Without a callback SDL queues the samples; nothing runs before the close.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (device == 0)
        return false;
    SDL_CloseAudioDevice(device);
    return true;
}

} // namespace

bool AudioEngine::recordInit()
{
    if (d->recordReady)
        return d->fail(AudioError::Already);
    d->inputs.clear();
    if (d->backend == Backend::Null) {
        for (const QString &name : std::as_const(d->nullInputs))
            d->inputs.push_back({ name, {}, InputTypeFromName(name), 1.0f, false });
    } else {
        routeAudioLibraryErrors();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return d->fail(AudioError::Driver);
        const int count = SDL_GetNumAudioDevices(1);
        for (int i = 0; i < count; ++i) {
            const char *name = SDL_GetAudioDeviceName(i, 1);
            if (!name)
                continue;
            const QString text = QString::fromUtf8(name);
            d->inputs.push_back({ text, QByteArray(name), InputTypeFromName(text), 1.0f, false });
        }
        if (d->inputs.empty() && defaultCaptureWorks()) {
            // Some drivers name no devices but record from their default one.
            d->inputs.push_back(
                { QStringLiteral("Default capture device"), {}, AudioInput::TypeMic, 1.0f, false });
        }
        if (d->inputs.empty()) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return d->fail(AudioError::Device);
        }
        d->sdlForRecording = true;
    }
    // Reached only on the null backend, where an empty setNullInputs list leaves no input.
    if (d->inputs.empty())
        return d->fail(AudioError::Device);
    d->inputs.front().on = true;
    d->recordReady = true;
    d->error = AudioError::Ok;
    return true;
}

void AudioEngine::recordFree() { d->closeRecording(); }

QString AudioEngine::recordInputName(int index) const
{
    if (!d->recordReady) {
        d->fail(AudioError::Init);
        return {};
    }
    if (index < 0 || size_t(index) >= d->inputs.size()) {
        d->fail(AudioError::IllegalParam);
        return {};
    }
    d->error = AudioError::Ok;
    return d->inputs[size_t(index)].name;
}

qint64 AudioEngine::recordGetInput(int index, float *volume) const
{
    if (!d->recordReady || index < 0 || size_t(index) >= d->inputs.size()) {
        d->fail(d->recordReady ? AudioError::IllegalParam : AudioError::Init);
        return -1;
    }
    const Impl::Input &input = d->inputs[size_t(index)];
    if (volume)
        *volume = input.volume;
    d->error = AudioError::Ok;
    // The type is returned with the Off bit added when the input is off: an off microphone gives
    // 0x03010000 and an on one gives 0x03000000.
    return qint64((input.on ? 0 : AudioInput::Off) | input.type);
}

bool AudioEngine::recordSetInput(int index, quint32 flags, float volume)
{
    if (!d->recordReady)
        return d->fail(AudioError::Init);
    if (index < 0 || size_t(index) >= d->inputs.size())
        return d->fail(AudioError::IllegalParam);
    Impl::Input &input = d->inputs[size_t(index)];
    // On wins when both On and Off are set, and switching one input on clears all the others, so
    // at most one input is on.
    if (flags & AudioInput::On) {
        for (auto &other : d->inputs)
            other.on = false;
        input.on = true;
    } else if (flags & AudioInput::Off) {
        input.on = false;
    }
    // A negative volume leaves it unchanged, and values above 1 are cut to 1. Only the input that
    // is on changes a running recording's gain, and the change takes effect at once.
    if (volume >= 0) {
        input.volume = std::min(volume, 1.0f);
        if (input.on && d->recording)
            d->recording->gain = input.volume;
    }
    d->error = AudioError::Ok;
    return true;
}

AudioHandle AudioEngine::recordStart(int frequency, int channels, RecordCallback callback)
{
    if (!d->recordReady) {
        d->fail(AudioError::Init);
        return 0;
    }
    if (frequency <= 0 || channels < 1 || channels > 2 || !callback) {
        d->fail(AudioError::IllegalParam);
        return 0;
    }
    d->closeRecording();
    const auto on = std::find_if(d->inputs.begin(), d->inputs.end(), [](const auto &i) { return i.on; });
    // Falls back to the first input when none is on.
    const Impl::Input &input = on != d->inputs.end() ? *on : d->inputs.front();

    auto recording = std::make_unique<Impl::Recording>();
    recording->handle = d->newHandle();
    recording->callback = std::move(callback);
    recording->gain = input.volume;
    // Stored before the device opens, because the capture callback reads d->recording as soon as
    // it runs.
    d->recording = std::move(recording);
    if (d->backend == Backend::System) {
        SDL_AudioSpec want {};
        want.freq = frequency;
        want.format = AUDIO_S16SYS;
        want.channels = Uint8(channels);
        want.samples = 1024;
        want.callback = Impl::captureCallback;
        // The callback receives the Impl rather than the Recording, so deliver always reads
        // whichever recording is current.
        want.userdata = d.get();
        SDL_AudioSpec have {};
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
            input.device.isEmpty() ? nullptr : input.device.constData(), 1, &want, &have, 0);
        if (device == 0) {
            d->recording.reset();
            d->fail(AudioError::Start);
            return 0;
        }
        d->recording->device = device;
        SDL_PauseAudioDevice(device, 0);
    }
    d->error = AudioError::Ok;
    return d->recording->handle;
}

void AudioEngine::setNullInputs(const QStringList &names) { d->nullInputs = names; }

bool AudioEngine::feedCapture(const qint16 *samples, int frames)
{
    if (d->backend != Backend::Null || !d->recording || !d->recording->running)
        return false;
    // Blocks of 10 ms arrive on a thread of their own, as from a device.
    std::thread capture([this, samples, frames] {
        // Blocks are 441 frames, so 1000 frames go out as blocks of 441, 441 and 118.
        constexpr int Block = OutputRate / 100;
        for (int done = 0; done < frames; done += Block) {
            const int n = std::min(Block, frames - done);
            // Each stereo frame is 2 samples or 4 bytes, so the offset moves done*2 samples and
            // each block is n*4 bytes long.
            d->deliver(reinterpret_cast<const char *>(samples + qsizetype(done) * 2), n * 4);
        }
    });
    // Joined before returning, so every block has been delivered by the time feedCapture returns.
    capture.join();
    return true;
}

} // namespace qb
