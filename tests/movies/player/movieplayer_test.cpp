/*
 * Tests for MoviePlayer, run against a temporary content folder into which the fixture copies
 * every fixture movie under Data/systxt, with the player sized 800 x 600 and every commandReceived
 * emission recorded in order. Each test loads a movie by path, drives it through setVariable,
 * callFrame, gotoFrame, play, stop or real mouse and key input, then checks the movie root's
 * properties and the recorded commands. Commands are inspected straight after the call with no
 * event loop in between, so the checks rely on synchronous delivery. The last test uses the
 * IdleWatch singleton to pause and resume the scene's animations.
 */
#include "movies/player/idlewatch.h"
#include "movies/player/movieplayer.h"
#include "testsupport.h"

#include <QDir>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::MoviePlayer;

namespace
{

// One recorded commandReceived emission, with its name and argument as emitted.
struct Command {
    QString name;
    QString argument;
};

/// A content folder holding the fixture movies in Data/systxt, and a
/// player with a recorder of its commands.
struct PlayerFixture : ::testing::Test {
    // Declared before the player, so the player is destroyed before the folder it reads from is
    // removed.
    QTemporaryDir dir;
    MoviePlayer player;
    QList<Command> commands;

    PlayerFixture()
    {
        // Copies every plain file of the fixture folder, so any fixture movie can be loaded by
        // name through movie().
        const QDir fixtures(qb::test::fixturePath(u"fixtures/movies"_s));
        for (const QString &file : fixtures.entryList(QDir::Files))
            qb::test::writeAll(movie(file), qb::test::readAll(fixtures.filePath(file)));
        // The content root is Data, one level above the movies, so movies in systxt can reach
        // sibling folders of Data.
        player.setContentRoot(dir.filePath(u"Data"_s));
        // Twice the 400 x 300 drill movie, which the click test's coordinate mapping relies on.
        player.resize(800, 600);
        QObject::connect(&player, &MoviePlayer::commandReceived, [this](const QString &c, const QString &a) {
            commands.append({ c, a });
        });
    }

    // Absolute path of a movie in Data/systxt, e.g. movie("drill.dat") gives
    // <dir>/Data/systxt/drill.dat.
    QString movie(const QString &name) const { return dir.filePath(u"Data/systxt/"_s + name); }
};

} // namespace

TEST_F(PlayerFixture, VariablesReachTheMovieBeforeTheFrameCallAndTheCommandIsSynchronous)
{
    player.loadMovie(movie(u"drill.dat"_s));
    ASSERT_NE(player.movieRoot(), nullptr);

    // Both variables are set before the frame call, so the shown text below joins them with the
    // frame number: "apple|苹果|1".
    player.setVariable(u"str_word"_s, u"apple"_s);
    player.setVariable(u"str_extra"_s, u"苹果"_s);
    player.callFrame(u"_root"_s, 1);

    // No event loop ran: the command must already have arrived.
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0].name, u"framecalled"_s);
    EXPECT_EQ(commands[0].argument, u"1"_s);
    EXPECT_EQ(player.movieRoot()->property("shown").toString(), u"apple|苹果|1"_s);
    // The frame call does not move the play head.
    EXPECT_EQ(player.movieRoot()->property("frame").toInt(), 0);

    // A target other than "_root" produces no command from drill.dat.
    player.callFrame(u"other"_s, 0);
    EXPECT_EQ(commands.size(), 1);
}

TEST_F(PlayerFixture, PlayHeadOperations)
{
    player.loadMovie(movie(u"drill.dat"_s));
    ASSERT_NE(player.movieRoot(), nullptr);
    // Each play-head call is checked through the root's frame and playing properties right after
    // it, without waiting.
    player.gotoFrame(1);
    EXPECT_EQ(player.movieRoot()->property("frame").toInt(), 1);
    player.play();
    EXPECT_TRUE(player.movieRoot()->property("playing").toBool());
    player.stop();
    EXPECT_FALSE(player.movieRoot()->property("playing").toBool());

    // A movie without these functions simply ignores them.
    player.loadMovie(movie(u"reader.qml"_s));
    ASSERT_NE(player.movieRoot(), nullptr);
    // There are no assertions here: the test passes as long as these calls on reader.qml neither
    // crash nor fail.
    player.gotoFrame(0);
    player.play();
    player.stop();
}

TEST_F(PlayerFixture, AClickThroughTheWidgetReachesTheMovie)
{
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
    player.loadMovie(movie(u"drill.dat"_s));
    QQuickItem *root = player.movieRoot();
    ASSERT_NE(root, nullptr);

    // The 400 x 300 movie is scaled by 2 and centred in 800 x 600: its badge
    // at (100..300, 100..200) lies at (200..600, 200..400) in the widget.
    QTest::mouseClick(player.view(), Qt::LeftButton, {}, QPoint(400, 300));
    // The centre (400, 300) maps to movie point (200, 150), since the scale is 2 and the offset is
    // 0, and that point lies inside the badge.
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0].name, u"btnclick"_s);
    EXPECT_EQ(root->property("shown").toString(), u"after click"_s);

    // The point (50, 50) maps to (25, 25) in the movie, outside the badge, so no second command
    // arrives.
    QTest::mouseClick(player.view(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(commands.size(), 1);
}

TEST_F(PlayerFixture, ACommandMayLoadTheNextMovieWhileTheOldOneIsRunning)
{
    // Connected after the fixture's recorder, so the command is recorded before the reload runs
    // inside the old movie's own callback.
    QObject::connect(&player, &MoviePlayer::commandReceived, [this](const QString &c, const QString &) {
        if (c == u"framecalled"_s)
            player.loadMovie(movie(u"reader.qml"_s));
    });
    player.loadMovie(movie(u"drill.dat"_s));
    player.callFrame(u"_root"_s, 0);
    ASSERT_NE(player.movieRoot(), nullptr);
    // An invalid QVariant shows that the root is now reader.qml, which has no shown property.
    EXPECT_EQ(player.movieRoot()->property("shown"), QVariant());
    // Flushes the deferred deletion of the replaced movie while the fixture is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PlayerFixture, MissingOrBrokenMoviesShowNothing)
{
    for (const QString &name : { u"no-such-movie.dat"_s, u"broken.dat"_s }) {
        SCOPED_TRACE(name.toStdString());
        // Reloads drill.dat first, so each case replaces a live movie rather than an empty player.
        player.loadMovie(movie(u"drill.dat"_s));
        ASSERT_NE(player.movieRoot(), nullptr);

        // QML errors go to stderr, and capturing them lets the broken case check that the error
        // names the file and line.
        testing::internal::CaptureStderr();
        player.loadMovie(movie(name));
        const std::string errors = testing::internal::GetCapturedStderr();

        EXPECT_EQ(player.movieRoot(), nullptr);
        if (name == u"broken.dat"_s) {
            EXPECT_NE(errors.find("broken.dat:6"), std::string::npos) << errors;
        }
        // Every operation is harmless on an empty player.
        player.setVariable(u"str_word"_s, u"x"_s);
        player.callFrame(u"_root"_s, 1);
        player.gotoFrame(0);
        player.play();
        // drill.dat sent no command on load, and the empty player must not send any either.
        EXPECT_TRUE(commands.isEmpty());
    }
}

TEST_F(PlayerFixture, AMovieReadsTextOnlyInsideTheContentFolderAndPlaysSounds)
{
    const QString data = dir.filePath(u"Data"_s);
    qb::test::writeAll(data + u"/systxt/words.txt"_s, "inside 内"_ba);
    // A file beside Data, outside the content folder, which no URL may read.
    qb::test::writeAll(dir.filePath(u"secret.txt"_s), "outside"_ba);
    QStringList sounds;
    // Records each path the movie asks to play, instead of playing it.
    player.setSoundHandler([&](const QString &path) { sounds.append(path); });
    player.loadMovie(movie(u"reader.qml"_s));
    ASSERT_NE(player.movieRoot(), nullptr);

    const struct {
        QString url;
        QString text;
    } cases[] = {
        { u"file:///"_s + data.mid(1) + u"/systxt/words.txt"_s, u"inside 内"_s },
        { u"file://"_s + data + u"/systxt/words.txt"_s, u"inside 内"_s },
        { u"file:///"_s + data.mid(1) + u"/../secret.txt"_s, QString() },
        { u"file:///"_s + dir.filePath(u"secret.txt"_s).mid(1), QString() },
        { u"file:///"_s + data.mid(1) + u"/systxt/missing.txt"_s, QString() },
        { u"http://example.org/a.txt"_s, QString() },
    };
    // The first two URLs are the same, since data is absolute and mid(1) only drops its leading
    // slash. Traversal, files outside, missing files and http all read as empty text.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        commands.clear();
        player.setVariable(u"url"_s, c.url);
        // The sound path is set again for every case because the movie plays it on each frame
        // call.
        player.setVariable(u"sound"_s, u"file:///"_s + data.mid(1) + u"/sndsoft/right_1.mp3"_s);
        player.callFrame(u"_root"_s, 1);
        ASSERT_EQ(commands.size(), 1);
        EXPECT_EQ(commands[0].argument, c.text);
    }
    ASSERT_FALSE(sounds.isEmpty());
    // The handler receives a local file path, not the file URL the movie gave.
    EXPECT_EQ(sounds.last(), data + u"/sndsoft/right_1.mp3"_s);
}

namespace
{

/// Every animation the movie runs at the moment, and how many of them are paused.
std::pair<int, int> runningAndPaused(QQuickItem *root)
{
    // Counts running animations that are direct QObject children of this item, then adds the
    // counts of each child item recursively.
    int running = 0;
    int paused = 0;
    for (QObject *object : root->findChildren<QObject *>(Qt::FindDirectChildrenOnly)) {
        if (!object->inherits("QQuickAbstractAnimation") || !object->property("running").toBool())
            continue;
        ++running;
        // A bool adds 0 or 1.
        paused += object->property("paused").toBool();
    }
    // Repeated parts belong to the item tree only.
    for (QQuickItem *child : root->childItems()) {
        const auto [r, p] = runningAndPaused(child);
        running += r;
        paused += p;
    }
    return { running, paused };
}

} // namespace

TEST_F(PlayerFixture, TheSceneStopsMovingWhileNobodyTouchesTheProgram)
{
    // The shipped backdrop with its sun and clouds.
    qb::test::writeAll(movie(u"MovieScene.qml"_s),
        qb::test::readAll(qb::test::fixturePath(u"../demo/movies/MovieScene.qml"_s)));
    // A minimal movie built on MovieScene, which is found because both files sit in the same
    // folder.
    qb::test::writeAll(movie(u"scene.qml"_s), "import QtQuick\nMovieScene { title: \"a\" }\n");
    player.loadMovie(movie(u"scene.qml"_s));
    ASSERT_NE(player.movieRoot(), nullptr);
    // A process-wide singleton, so its state and timer carry over from earlier tests.
    qb::IdleWatch &idle = qb::IdleWatch::instance();
    QSignalSpy changes(&idle, &qb::IdleWatch::idleChanged);

    // The sun and two clouds.
    EXPECT_EQ(runningAndPaused(player.movieRoot()), std::make_pair(3, 0));
    EXPECT_TRUE(idle.timer().isActive());
    // The idle delay is 20000 ms.
    EXPECT_EQ(idle.timer().interval(), 20000);

    // Enters idle at once instead of waiting out the 20 s timer, which pauses all three
    // animations.
    idle.enterIdle();
    EXPECT_EQ(runningAndPaused(player.movieRoot()), std::make_pair(3, 3));

    // Any key or mouse move brings it back, with the clock running again.
    QMouseEvent move(
        QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move synchronously, so the animations resume before the next check.
    QCoreApplication::sendEvent(player.view(), &move);
    EXPECT_EQ(runningAndPaused(player.movieRoot()), std::make_pair(3, 0));
    EXPECT_TRUE(idle.timer().isActive());
    idle.enterIdle();
    QTest::keyClick(player.view(), Qt::Key_A);
    EXPECT_EQ(runningAndPaused(player.movieRoot()), std::make_pair(3, 0));
    // Enter, leave, enter, leave: four idleChanged emissions.
    EXPECT_EQ(changes.size(), 4);
}
