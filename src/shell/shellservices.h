#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace qb
{

struct MainGlobals;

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
};

/// Creates a window of a later subsystem. Embedded windows get the content
/// panel as parent; separate windows get none and are shown by the caller.
using WindowFactory = std::function<QWidget *(MainGlobals &globals, QWidget *parent)>;

/// The secondary windows the main window opens. An unset entry is a window
/// that does not exist yet: its button does nothing.
struct ShellWindows {
    // Embedded in the content panel.
    WindowFactory wordDetail; ///< Tfrmwordstudy
    WindowFactory sentencePractice; ///< sentence practice
    WindowFactory spelling; ///< word spelling
    WindowFactory lessonText; ///< lesson text study
    WindowFactory wordOrder; ///< word-order sentences
    // Separate windows.
    WindowFactory pointReading; ///< Tfrm_LessonClick, anew each time; moves the main window off screen
    WindowFactory wordTable; ///< moves the main window off screen
    WindowFactory memorisingRange; ///< the main window stays
    WindowFactory training; ///< reads TrainBookNo/TrainBookName
    WindowFactory newWordBook; ///< hides the main window
    /// New-word practice for a volume (tag) and its name (item hint).
    std::function<QWidget *(MainGlobals &globals, int volumeNo, const QString &volumeName)> newWordPractice;
    WindowFactory dictationResults; ///< Tfrm_wnnx_list
    /// Letters or phonetics: the movie file and the caption; shown modally by the caller.
    std::function<QWidget *(MainGlobals &globals, const QString &moviePath, const QString &caption)> letters;
    WindowFactory keyboardGame; ///< shown modally by the caller
};

} // namespace qb
