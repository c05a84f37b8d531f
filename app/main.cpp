#include "common/quietmessages.h"
#include "common/timeline.h"
#include "content/contentpaths.h"
#include "content/wordbookstore.h"
#include "movies/player/movieplayer.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "shell/firstframewatch.h"
#include "shell/programfont.h"
#include "shell/programwindows.h"
#include "shell/shellservices.h"
#include "shell/tfrm_main.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

/// Answers --version and --help before any display is needed; true when done.
bool answeredCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quillbrook %s\n", QB_VERSION);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: quillbrook [--version] [--help] [--timings]\n"
                        "Starts Quillbrook on the content folder \"Data\" beside the program, or the "
                        "installed one.\n");
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (answeredCommandLine(argc, argv))
        return 0;
    qb::dropHarmlessQtWarnings();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--timings") == 0)
            qb::timeline::enable();
    qb::timeline::mark("start");
    qb::MoviePlayer::useSoftwareRendering();
    qb::useOneCjkFontFile();
    QApplication app(argc, argv);
    qb::timeline::mark("application");
    app.setApplicationName(u"Quillbrook"_s);
    app.setApplicationVersion(QStringLiteral(QB_VERSION));
    app.setDesktopFileName(u"org.quillbrook.Quillbrook"_s);
    // The main window ends the program itself; a separate window closing
    // while the main window is off screen must not.
    app.setQuitOnLastWindowClosed(false);
    app.setFont(qb::programFont());

    qb::AudioEngine engine;
    qb::SharedSound sound(engine);
    // An installed content folder is read-only: records go to the user's copies.
    qb::WordBookStore books(qb::WordBookStore::userRecordsFolder());
    qb::Services services { engine, sound, qb::Dialogs::current(), books, nullptr, {} };
    qb::timeline::mark("services");

    qb::ShellAudio audio = qb::shellAudioOf(services);
    // The window is on the screen before the sound devices and the secondary
    // windows are ready.
    audio.openAfterFirstPaint = true;
    qb::Tfrm_Main main(qb::ContentRoot(), services, std::move(audio), qb::programWindows());
    qb::timeline::mark("main window built");
    std::optional<qb::FirstFrameWatch> firstFrame;
    if (qb::timeline::enabled()) {
        firstFrame.emplace(&main, [] { qb::timeline::mark("main window and movie painted"); });
        QObject::connect(&main, &qb::Tfrm_Main::startFinished, [] { qb::timeline::mark("start finished"); });
    }
    main.show();
    qb::timeline::mark("main window shown");
    return app.exec();
}
