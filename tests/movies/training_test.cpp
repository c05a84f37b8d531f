/*
 * Checks what the training window Tfrm_zhxl hands its movie and how it answers the movie's
 * commands. The fixture writes a QML item to Data/systxt/dhrz.txt that appends a line to its `log`
 * property for every variable set and every frame call. It sets the session to edition W1Q and
 * volume 8, and builds the window through the movies window factories. Tests read that log after
 * showing, or call flashbgFSCommand directly to check the wrong-word tally, sound playback on
 * t.sound, the window opened through `opener`, and geometry copied from the main window. make()
 * must follow the constructor's setup, and each call replaces the last window.
 */
#include "content/storedtext.h"
#include "fakewindowopener.h"
#include "movies/movieswindows.h"
#include "movies/player/movieplayer.h"
#include "movies/tfrm_zhxl.h"
#include "scripteddialogs.h"
#include "testservices.h"
#include "testsupport.h"

#include <QQuickItem>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::Tfrm_zhxl;
using qb::WindowId;

namespace
{

/// Stands in for the volume test movie: it writes down, in order, every
/// variable it is handed and every frame call.
const QByteArray RecordingMovie = R"(import QtQuick
Item {
    width: 200; height: 100
    property string log: ""
    property string bmyshow: ""
    property string strpath: ""
    property string strxmlpath: ""
    property string strfile: ""
    property string txtnianji: ""
    function note(text) { log += text + "\n" }
    onBmyshowChanged: note("bmyshow=" + bmyshow)
    onStrpathChanged: note("strpath=" + strpath)
    onStrxmlpathChanged: note("strxmlpath=" + strxmlpath)
    onStrfileChanged: note("strfile=" + strfile)
    onTxtnianjiChanged: note("txtnianji=" + txtnianji)
    function callFrame(n) { note("callFrame " + n) }
    function gotoFrame(n) { note("gotoFrame " + n) }
}
)";

/// A grade-1 edition W1Q whose training volume 8 is 四年级下册, the menu's tag 8.
struct Training : ::testing::Test {
    // Content root for the session. The movie and any sound file written under it are what the
    // window loads, and the folder goes away with the fixture.
    QTemporaryDir dir;
    qb::test::ScriptedDialogs dialogs;
    qb::test::TestServices t;
    qb::Session g;
    // Declared after g and t because it binds references to both, and members are built in
    // declaration order. It records each requested window id in `opened`.
    qb::test::FakeWindowOpener opener { g, t.services };
    // Owned here; make() resets it, so the previous window is destroyed before the next test step
    // uses a fresh one.
    std::unique_ptr<Tfrm_zhxl> window;

    Training()
    {
        t.engine.init();
        // UrlRoot is derived from the root rather than written by hand, so url() builds expected
        // paths in whatever form urlRoot() produces.
        g.root = qb::ContentRoot(dir.path());
        g.UrlRoot = g.root.urlRoot();
        g.CurEdition = u"W1Q"_s;
        g.GradeStart = u"1"_s;
        // TrainBookNo 8 reaches the movie as strfile "Wbook8.xml" and comes back from volumeNo();
        // TrainBookName reaches it as txtnianji.
        g.TrainBookNo = 8;
        g.TrainBookName = u"四年级下册"_s;
        // The window loads its movie from this file; AMissingMovieLeavesTheWindowEmpty deletes it
        // to test the empty case.
        qb::test::writeAll(dir.filePath(u"Data/systxt/dhrz.txt"_s), RecordingMovie);
    }

    // Builds the window through the registry's factory for WindowId::Training, with empty open
    // arguments and no parent, then casts it to Tfrm_zhxl. Replacing `window` deletes any earlier
    // one, so a loop that calls make() starts each pass with a new window.
    Tfrm_zhxl &make()
    {
        qb::WindowFactories factories;
        qb::addMoviesWindows(factories);
        window.reset(
            static_cast<Tfrm_zhxl *>(factories.factory(WindowId::Training)(g, t.services, {}, nullptr)));
        return *window;
    }
    // Valid only once the movie has loaded, since it dereferences movieRoot(); the first test
    // asserts a root before reading the log.
    QString log() const { return window->flashbg->movieRoot()->property("log").toString(); }
    QString url(const QString &relative) const { return u"file:///"_s + g.UrlRoot + relative; }
};

} // namespace

TEST_F(Training, EachShowingHandsTheMovieItsFiveVariablesInOrderThenRunsFrameOne)
{
    make().show();
    ASSERT_NE(window->flashbg->movieRoot(), nullptr);
    EXPECT_EQ(window->windowTitle(), u"综合训练"_s);
    // strpath and strxmlpath come from CurEdition W1Q under the URL root, and strfile from
    // TrainBookNo 8. The line order is the order in which the window sets the properties, because
    // each change handler logs as soon as its property changes.
    const QString expected = u"bmyshow=true\n"_s + u"strpath="_s + url(u"Data/W1Q/sound/"_s) + u"\n"_s
        + u"strxmlpath="_s + url(u"Data/W1Q/XML/"_s) + u"\n"_s
        + u"strfile=Wbook8.xml\ntxtnianji=四年级下册\ncallFrame 1\ngotoFrame 1\n"_s;
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(window->volumeNo(), 8);

    // Shown again (the variables are the same, so only the frame calls show).
    window->hide();
    // The second show sets the same values again, so no change handler fires and only the two
    // frame calls are appended.
    window->show();
    EXPECT_EQ(log(), expected + u"callFrame 1\ngotoFrame 1\n"_s);
}

TEST_F(Training, RestoringFromTheTaskbarDoesNotRestartTheTest)
{
    make().show();
    const QString before = log();
    // A show event marked spontaneous, as the window system sends one on restore. It is delivered
    // straight to event() through a QObject pointer because QWidget::event is protected while
    // QObject::event is public, and the virtual call still reaches the window's override.
    QShowEvent restored;
    QSpontaneKeyEvent::setSpontaneous(&restored);
    static_cast<QObject *>(window.get())->event(&restored);
    // An unchanged log means this show resent neither the variables nor the frame calls.
    EXPECT_EQ(log(), before);
}

TEST_F(Training, TheTallyCountsEachWordExactlyInOrderOfFirstMiss)
{
    // Each row lists the words reported in order, then the tally's distinct words in order of
    // first report and their counts as strings. "Cat" and "cat" stay apart, so comparison is
    // case-sensitive.
    const struct {
        QStringList reported;
        QStringList words;
        QStringList counts;
    } cases[] = {
        { { u"cat"_s, u"dog"_s, u"cat"_s }, { u"cat"_s, u"dog"_s }, { u"2"_s, u"1"_s } },
        { { u"Cat"_s, u"cat"_s, u"Cat"_s }, { u"Cat"_s, u"cat"_s }, { u"2"_s, u"1"_s } },
        { { u"ice cream"_s, u"ice cream"_s, u"ice cream"_s }, { u"ice cream"_s }, { u"3"_s } },
        { {}, {}, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reported.join(u',').toStdString());
        // Every window starts with an empty tally.
        make();
        for (const QString &word : c.reported)
            window->flashbgFSCommand(u"strListCuoCi"_s, word);
        const qb::WrongWordTally &tally = window->tally();
        // Asserted before the loop so that index i stays inside c.words and c.counts.
        ASSERT_EQ(tally.size(), c.words.size());
        for (int i = 0; i < tally.size(); ++i) {
            EXPECT_EQ(tally.word(i), c.words[i]);
            EXPECT_EQ(tally.count(i), c.counts[i]);
        }
    }
}

TEST_F(Training, ZeroListCuoCiEmptiesTheTallyAndOtherCommandsAreIgnored)
{
    make();
    window->flashbgFSCommand(u"strListCuoCi"_s, u"cat"_s);
    // The command name is matched with case: lowercase "strlistcuoci" is ignored, as is the
    // unrelated "btnright", which leaves a size of 1.
    window->flashbgFSCommand(u"strlistcuoci"_s, u"dog"_s);
    window->flashbgFSCommand(u"btnright"_s, u"cat"_s);
    EXPECT_EQ(window->tally().size(), 1);
    // The argument of ZeroListCuoCi plays no part; the tally is emptied whatever it holds.
    window->flashbgFSCommand(u"ZeroListCuoCi"_s, u"anything"_s);
    EXPECT_TRUE(window->tally().isEmpty());
    window->flashbgFSCommand(u"strListCuoCi"_s, u"cat"_s);
    // After emptying, counting starts over at 1 rather than continuing from the earlier "cat".
    EXPECT_EQ(window->tally().count(0), u"1"_s);
    // None of these commands opened a window or showed a message box.
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(Training, ReadsoundPlaysTheWordOnTheSharedStreamAndAMissingOneIsSilent)
{
    // The sound file is named by SoundName("cat") under the edition's sound folder, so only "cat"
    // has a file to play.
    qb::test::writeAll(dir.filePath(u"Data/W1Q/sound/"_s + qb::SoundName(u"cat"_s) + u".mp3"_s),
        qb::test::readAll(qb::test::fixturePath(u"fixtures/sound/word.mp3"_s)));
    make();
    window->flashbgFSCommand(u"readsound"_s, u"cat"_s);
    // A nonzero handle shows that the stream is playing the word.
    EXPECT_NE(t.sound.SoundHandle, 0u);
    // Each pass first plays "cat" so that the handle is nonzero, then asks for a word with no
    // playable file. A handle back at 0 shows that the new request released the shared stream and
    // started nothing.
    for (const QString &word : { u"dog"_s, u"../cat"_s, QString() }) {
        window->flashbgFSCommand(u"readsound"_s, u"cat"_s);
        window->flashbgFSCommand(u"readsound"_s, word);
        EXPECT_EQ(t.sound.SoundHandle, 0u) << word.toStdString();
    }
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(Training, BtncuociOpensTheWrongWordList)
{
    make();
    // The argument is empty; the command alone opens the list.
    window->flashbgFSCommand(u"btncuoci"_s, QString());
    // Exactly one window, WrongWords, is requested.
    EXPECT_EQ(opener.opened, QList<WindowId> { WindowId::WrongWords });
}

TEST_F(Training, TakesThePlaceOfTheMainWindow)
{
    QWidget main;
    // The main window is never shown; only its geometry and state are read when the training
    // window is made.
    t.services.mainWindow = &main;
    main.setGeometry(120, 80, 900, 640);
    make();
    EXPECT_EQ(window->pos(), main.pos());
    EXPECT_EQ(window->size(), main.size());
    EXPECT_FALSE(window->isMaximized());

    // A second make() picks up the maximized state, because each window reads the main window when
    // it is built.
    main.setWindowState(Qt::WindowMaximized);
    make();
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

TEST_F(Training, AMissingMovieLeavesTheWindowEmpty)
{
    QFile::remove(dir.filePath(u"Data/systxt/dhrz.txt"_s));
    make().show();
    // With no movie file, the player has no root item, and no message box reports it.
    EXPECT_EQ(window->flashbg->movieRoot(), nullptr);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}
