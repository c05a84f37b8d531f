#include "common/dialogs.h"
#include "content/contentpaths.h"
#include "content/wordbookstore.h"
#include "dictation/dictationwindows.h"
#include "keyboard/keyboardwindows.h"
#include "movies/movieswindows.h"
#include "movies/player/movieplayer.h"
#include "practice/practicewindows.h"
#include "reading/readingwindows.h"
#include "session/services.h"
#include "session/windows.h"
#include "shell/shellicons.h"
#include "shell/shellservices.h"
#include "shell/tfrm_main.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"
#include "wordtools/wordtoolswindows.h"

#include <QApplication>
#include <QFont>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace
{

QtMessageHandler g_previousHandler = nullptr;

void filterMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Without a login session (a virtual display, su) Qt picks a folder of its
    // own and says so; nothing the user needs to act on.
    if (type == QtWarningMsg && text.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    g_previousHandler(type, context, text);
}

/// Answers --version and --help before any display is needed; true when done.
bool answeredCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quillbrook %s\n", QB_VERSION);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: quillbrook [--version] [--help]\n"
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
    g_previousHandler = qInstallMessageHandler(filterMessages);
    qb::MoviePlayer::useSoftwareRendering();
    QApplication app(argc, argv);
    app.setApplicationName(u"Quillbrook"_s);
    app.setApplicationVersion(QStringLiteral(QB_VERSION));
    app.setDesktopFileName(u"org.quillbrook.Quillbrook"_s);
    // The main window ends the program itself; a separate window closing
    // while the main window is off screen must not.
    app.setQuitOnLastWindowClosed(false);
    QFont font(u"Noto Sans CJK SC"_s);
    font.setPixelSize(14);
    app.setFont(font);

    qb::AudioEngine engine;
    qb::SharedSound sound(engine);
    qb::WordBookStore books;
    qb::Services services { engine, sound, qb::Dialogs::current(), books };

    qb::WindowFactories windows;
    qb::addReadingWindows(windows);
    qb::addDictationWindows(windows);
    qb::addMoviesWindows(windows);
    qb::addPracticeWindows(windows);
    qb::addKeyboardWindows(windows);
    qb::addWordToolsWindows(windows, qb::treeIcon);

    qb::Tfrm_Main main(qb::ContentRoot(), services, qb::shellAudioOf(services), std::move(windows));
    main.createSecondaryWindows();
    main.show();
    return app.exec();
}
