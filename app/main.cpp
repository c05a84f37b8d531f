#include "content/contentpaths.h"
#include "movies/movieplayer.h"
#include "movies/tfrm_wnnx_list.h"
#include "reading/tfrm_lessonclick.h"
#include "shell/offscreen.h"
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

    // The windows of later subsystems join here as they arrive.
    qb::ShellWindows windows;
    windows.dictationResults = [](qb::MainGlobals &g, QWidget *) { return new qb::Tfrm_wnnx_list(g); };
    windows.pointReading = [](qb::MainGlobals &g, QWidget *) -> QWidget * {
        qb::ReadingContext context;
        context.root = g.root;
        context.settings = static_cast<const qb::EditionSettings &>(g);
        context.CurBookNo = g.CurBookNo;
        context.SharedStream = &g.SharedStream;
        context.engine = g.Audio;
        context.RecordAvailable = g.RecordAvailable;
        context.mainWindow = g.mainWindow;
        context.restoreMainWindow = [main = g.mainWindow] { qb::ToggleOffScreen(main, qb::OffScreenDistance); };
        return new qb::Tfrm_LessonClick(std::move(context));
    };

    qb::Tfrm_Main main(qb::ContentRoot(), audio, windows);
    main.globals().Audio = &engine;
    main.globals().Sound = &sound;
    main.createSecondaryWindows();
    main.show();
    return app.exec();
}
