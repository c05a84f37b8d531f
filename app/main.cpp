#include "common/dialogs.h"
#include "content/contentpaths.h"
#include "content/wordbookstore.h"
#include "dictation/dictationwindows.h"
#include "movies/player/movieplayer.h"
#include "practice/practicewindows.h"
#include "reading/readingwindows.h"
#include "session/services.h"
#include "session/windows.h"
#include "shell/shellservices.h"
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
    qb::WordBookStore books;
    qb::Services services { engine, sound, qb::Dialogs::current(), books };

    qb::WindowFactories windows;
    qb::addReadingWindows(windows);
    qb::addDictationWindows(windows);
    qb::addPracticeWindows(windows);

    qb::Tfrm_Main main(qb::ContentRoot(), services, qb::shellAudioOf(services), std::move(windows));
    main.createSecondaryWindows();
    main.show();
    return app.exec();
}
