#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

namespace qb
{

/// A stream or recording. 0 means failure; a valid handle is never below 45.
using AudioHandle = quint32;

/// Why the last engine call failed.
enum class AudioError : int {
    Ok = 0,
    Memory = 1,
    FileOpen = 2,
    Driver = 3,
    Handle = 5,
    Format = 6,
    Position = 7,
    Init = 8,
    Start = 9,
    Already = 14,
    IllegalParam = 20,
    Device = 23,
    NotAvailable = 37,
};

/// What isActive() reports.
enum ChannelState : int { ChannelStopped = 0, ChannelPlaying = 1, ChannelPaused = 3 };

enum class AudioAttribute { Frequency };

/// The one sound engine of the program: streams decoded piecewise from files
/// or memory, mixed into the default output device at 44100 Hz, and recording
/// from a capture device. Owned by one object (the main window); everything
/// that sounds is handed a reference.
///
/// Positions are bytes of the stream's own decoded 16-bit PCM (its own rate
/// and channel count), whatever speed it is played at.
///
/// All calls come from the window thread; the output mixer and the capture
/// callback run on threads of the device.
class AudioEngine
{
public:
    enum class Backend {
        Auto, ///< the null device when QB_AUDIO_DEVICE=null, else the system's devices
        System,
        Null, ///< no device: time passes only through advance(); capture is fed by feedCapture()
    };
    static constexpr int OutputRate = 44100;
    /// Version 2.4: the high word is 0x0204 (516).
    static constexpr quint32 Version = 0x02040000;

    using RecordCallback = std::function<bool(AudioHandle, const char *data, int length)>;

    explicit AudioEngine(Backend backend = Backend::Auto);
    ~AudioEngine();
    AudioEngine(const AudioEngine &) = delete;
    AudioEngine &operator=(const AudioEngine &) = delete;

    static quint32 version() { return Version; }
    AudioError lastError() const;
    bool isNull() const;

    /// Opens the default output device. A machine without one still runs:
    /// init fails and later playback calls fail quietly.
    bool init();
    /// Closes the output and releases every stream.
    void free();
    bool isInitialized() const;
    /// Stops every stream that plays (the output itself stays open).
    void stopOutput();

    AudioHandle streamCreateFile(const QString &path);
    /// The stream keeps its own reference to `bytes`.
    AudioHandle streamCreateMemory(const QByteArray &bytes);
    /// Freeing 0 or an unknown handle is harmless.
    bool streamFree(AudioHandle handle);

    bool play(AudioHandle handle, bool restart = false);
    bool stop(AudioHandle handle);
    bool pause(AudioHandle handle);
    int isActive(AudioHandle handle) const;

    qint64 seconds2Bytes(AudioHandle handle, double seconds) const;
    double bytes2Seconds(AudioHandle handle, qint64 bytes) const;
    /// -1 on failure.
    qint64 getPosition(AudioHandle handle) const;
    bool setPosition(AudioHandle handle, qint64 bytes);
    bool getAttribute(AudioHandle handle, AudioAttribute attribute, float &value) const;
    /// Takes effect at once; a new frequency changes speed and pitch together.
    bool setAttribute(AudioHandle handle, AudioAttribute attribute, float value);

    /// Opens the recording side; false when there is no capture device.
    bool recordInit();
    /// Stops a running recording and closes the capture device; the inputs
    /// stay known, so a later recordStart opens the device again.
    void recordFree();
    /// The name of input `index`, or a null string past the last one.
    QString recordInputName(int index) const;
    /// The input's flags (AudioInput::Off when off) and type; -1 on failure.
    qint64 recordGetInput(int index, float *volume) const;
    /// Switches input `index` on or off and sets its volume (0..1, -1 = unchanged).
    /// Only one input records, so switching one on switches the others off.
    bool recordSetInput(int index, quint32 flags, float volume);
    /// Starts recording 16-bit PCM from the input that is on; `callback` runs on
    /// the capture thread with each block and returns false to stop.
    AudioHandle recordStart(int frequency, int channels, RecordCallback callback);

    // Null device controls, for tests and benchmarks.
    /// Runs the mixer for `frames` output frames, as the device would.
    void advance(int frames);
    void advanceSeconds(double seconds) { advance(int(seconds * OutputRate + 0.5)); }
    /// Keeps what the null device plays, stereo 16-bit, for takeOutput().
    void setKeepOutput(bool keep);
    QVector<qint16> takeOutput();
    /// Capture inputs of the null device (one microphone unless set); call before recordInit.
    void setNullInputs(const QStringList &names);
    /// Delivers `frames` stereo frames to the running recording from a capture thread.
    bool feedCapture(const qint16 *samples, int frames);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qb
