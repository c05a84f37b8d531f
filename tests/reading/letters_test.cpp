/*
 * Tests the window that the Letters factory builds from the special practice menu's hint and
 * caption. The fixture copies the demo QML movies into a temporary program folder, opens the
 * window through the reading window factories, and clicks items inside the loaded movie by finding
 * them in its QML item tree. The tests check the caption, the movie path, the stay-on-top flag and
 * the geometry copied from the main window. They also check that a maximised main window yields a
 * maximised movie window, and that a touch plays sound only once its recording file exists. Each
 * open() replaces the previous window, so the loops reuse one fixture.
 */
#include "movies/player/movieplayer.h"
#include "reading/readingwindows.h"
#include "reading/tfrmyinbiao.h"
#include "scripteddialogs.h"
#include "session/session.h"
#include "session/windows.h"
#include "testservices.h"
#include "testsupport.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using qb::Tfrmyinbiao;

namespace
{

// Depth-first search for the first visible item with this object name. A hidden match is passed
// over, but its children are still searched. A null root gives null.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name && item->isVisible())
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

/// A program folder holding the shipped movies as the content build names
/// them, and the letters window opened from the special practice menu.
struct Letters : ::testing::Test {
    // Declared before session so the temporary path exists when the constructor builds the content
    // root. window, declared last, is destroyed before the session and services it was built with.
    QTemporaryDir dir;
    qb::test::ScriptedDialogs dialogs;
    qb::test::TestServices services;
    qb::Session session;
    QWidget mainWindow;
    std::unique_ptr<QWidget> window;

    Letters()
    {
        services.engine.init();
        session.root = qb::ContentRoot(dir.path() + u"/"_s);
        const QDir movies(qb::test::fixturePath(u"../demo/movies"_s));
        for (const QString &file : movies.entryList({ u"*.qml"_s }, QDir::Files)) {
            QString target = file;
            // Only these two movies get a .dat suffix, because open() builds the movie path as
            // hint + ".dat". For example, zm.qml is written as Data/systxt/zm.dat.
            if (file == u"zm.qml"_s || file == u"yb.qml"_s)
                target = file.chopped(4) + u".dat"_s;
            qb::test::writeAll(systxt(target), qb::test::readAll(movies.filePath(file)));
        }
        // The geometry tests compare the letters window with this widget.
        services.services.mainWindow = &mainWindow;
    }

    QString systxt(const QString &file) const { return dir.filePath(u"Data/systxt/"_s + file); }

    /// Opens the window as the menu item with `hint` and `caption` does.
    Tfrmyinbiao &open(const QString &hint, const QString &caption)
    {
        qb::WindowFactories factories;
        qb::addReadingWindows(factories);
        qb::OpenArgs args;
        args.moviePath = session.root.systemFile(hint + u".dat"_s);
        args.caption = caption;
        // The factory returns a raw pointer. window takes ownership, and reset destroys the window
        // from any earlier open() in the same test.
        window.reset(factories.factory(qb::WindowId::Letters)(session, services.services, args, nullptr));
        auto *letters = qobject_cast<Tfrmyinbiao *>(window.get());
        EXPECT_NE(letters, nullptr);
        return *letters;
    }

    void click(Tfrmyinbiao &w, const QString &name)
    {
        // The search starts at the movie's root item, so only items of the loaded movie can be
        // clicked.
        QQuickItem *item = findItem(w.flashbg->movieRoot(), name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        // The chain is built root first so that each parent is polished before its children. This
        // makes the target's size and position current before it is mapped to the scene.
        QList<QQuickItem *> chain;
        for (QQuickItem *p = item; p; p = p->parentItem())
            chain.prepend(p);
        for (QQuickItem *p : chain)
            p->ensurePolished();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        // The click goes to the movie's view widget at the target's centre in scene coordinates.
        QTest::mouseClick(w.flashbg->view(), Qt::LeftButton, {}, centre.toPoint());
    }

    bool soundPlaying() const
    {
        // A zero handle means no channel was ever started. Otherwise the engine must report the
        // channel as playing, not paused or stopped.
        return services.sound.SoundHandle != 0
            && services.engine.isActive(services.sound.SoundHandle) == qb::ChannelPlaying;
    }
};

TEST_F(Letters, OpensWithTheEntryCaptionAndMovie)
{
    const struct {
        QString hint, caption;
    } entries[] = { { u"zm"_s, u"字母认知—— A  至  Z"_s }, { u"yb"_s, u"音标学习——点击发音"_s } };
    // The geometry is set before open(), because the window is checked to carry the main window's
    // geometry right after construction.
    mainWindow.setGeometry(120, 80, 900, 640);
    for (const auto &e : entries) {
        Tfrmyinbiao &w = open(e.hint, e.caption);
        EXPECT_EQ(w.windowTitle(), e.caption);
        EXPECT_TRUE(w.flashbg->moviePath().endsWith(e.hint + u".dat"_s));
        EXPECT_NE(w.flashbg->movieRoot(), nullptr);
        EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(w.geometry(), mainWindow.geometry());
        w.show();
        // Once the window is shown, the movie host fills its whole client area.
        EXPECT_EQ(w.flashbg->geometry(), w.rect());
    }
}

TEST_F(Letters, MaximisedMainWindowGivesAMaximisedMovieWindow)
{
    mainWindow.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    ASSERT_TRUE(mainWindow.isMaximized());
    Tfrmyinbiao &w = open(u"yb"_s, u"音标学习——点击发音"_s);
    // The registry gives a modal window the main window's geometry before showing it.
    w.setGeometry(mainWindow.geometry());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.isMaximized());
}

// A touch on a letter or a symbol plays its recording through the shared
// stream; only the file the touch should play exists.
TEST_F(Letters, TouchPlaysTheRecordingThroughTheEngine)
{
    const QByteArray mp3 = qb::test::readAll(qb::test::fixturePath(u"fixtures/sound/word.mp3"_s));
    const struct {
        QString hint, item, recording;
    } touches[] = {
        { u"zm"_s, u"letter_A"_s, u"letters/a-apple.mp3"_s },
        { u"yb"_s, u"symbol_i_long"_s, u"phonetics/i_long.mp3"_s },
    };
    for (const auto &t : touches) {
        SCOPED_TRACE(t.hint.toStdString());
        Tfrmyinbiao &w = open(t.hint, t.hint);
        w.resize(860, 620);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Drops any channel from an earlier pass, so soundPlaying reflects only this touch.
        services.sound.release();
        click(w, t.item);
        EXPECT_FALSE(soundPlaying()); // the recording is missing: silence
        // Writes the fixture mp3 under the name the touch looks for. The second click on the same
        // item must now be heard.
        qb::test::writeAll(systxt(t.recording), mp3);
        click(w, t.item);
        EXPECT_TRUE(soundPlaying());
    }
}

} // namespace
