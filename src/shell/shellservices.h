#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace qb
{

struct Services;

/// What the main window asks of the audio engine; every part may be left
/// unset (tests, a machine without sound), which acts as a failure.
struct ShellAudio {
    /// Opens the default recording device; false when there is none.
    std::function<bool()> openRecorder;
    /// The engine's version; the high word must be 0x0204.
    std::function<quint32()> version;
    /// Opens the default output at 44100 Hz.
    std::function<bool()> openOutput;
    /// Frees the shared stream and plays a file on it; a missing file is silent.
    std::function<void(const QString &path)> playSound;
    /// Frees the recorder's buffer (first) and the audio library (second) at exit.
    std::function<void()> freeRecorder;
    std::function<void()> freeAudio;
    /// Opens the recorder and the output once the main window has first been
    /// painted (with the secondary windows after them) instead of while it is
    /// built: finding the sound devices can take a quarter of a second.
    bool openAfterFirstPaint = false;
};

/// The engine's own operations, for the program.
ShellAudio shellAudioOf(Services &services);

} // namespace qb
