#include "content/contentpaths.h"
#include "movies/movieplayer.h"
#include "shell/tfrm_main.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"

#include <QApplication>
#include <QFont>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    qb::MoviePlayer::useSoftwareRendering();
    QApplication app(argc, argv);
    app.setApplicationName(u"Quillbrook"_s);
    // The main window ends the program itself; a separate window closing
    // while the main window is off screen must not.
    app.setQuitOnLastWindowClosed(false);
    QFont font(u"Noto Sans CJK SC"_s);
    font.setPixelSize(14);
    app.setFont(font);

    qb::AudioEngine engine;
    qb::SharedSound sound(engine);
    qb::ShellAudio audio;
    audio.openRecorder = [&] { return engine.recordInit(); };
    audio.version = [] { return qb::AudioEngine::version(); };
    audio.openOutput = [&] { return engine.init(); };
    audio.playSound = [&](const QString &path) { sound.PlaySoundFile(path); };
    audio.freeRecorder = [&] { engine.recordFree(); };
    audio.freeAudio = [&] { engine.free(); };

    qb::Tfrm_Main main(qb::ContentRoot(), audio);
    main.globals().Audio = &engine;
    main.globals().Sound = &sound;
    main.createSecondaryWindows();
    main.show();
    return app.exec();
}
