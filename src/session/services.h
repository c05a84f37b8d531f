#pragma once

#include <QPointer>
#include <QWidget>

namespace qb
{

class AudioEngine;
class Dialogs;
class SharedSound;
class WindowOpener;
class WordBookStore;

/// What every window is handed beside the Session: the one audio engine and
/// its shared stream, the message boxes, the word-book store and the way to
/// open other windows. The program owns each service; windows never make
/// their own.
struct Services {
    AudioEngine &engine;
    /// `SoundHandle`'s owner: a new sound cuts off the last one.
    SharedSound &sound;
    Dialogs &dialogs;
    /// Every read of a word book and every learning-record change.
    WordBookStore &books;
    /// The shell's window registry; null until the main window exists.
    WindowOpener *windows = nullptr;
    /// The main window, for windows that take its placement.
    QPointer<QWidget> mainWindow;

    /// Whether the voice recorder can be shown: recording works (the
    /// Session's `RecordAvailable`), an input is listed, and its type is known.
    bool recorderAvailable(bool recordAvailable) const;
};

} // namespace qb
