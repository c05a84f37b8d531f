/*
 * Tests MovieUrlPolicy and the sandbox that MoviePlayer builds on it. ContentFixture creates a
 * program folder whose content folder is spelled "DATA" on disk, with mixed-case subfolders, and
 * puts secret.txt and x.mp3 beside it. The policy test compares contentPath and admit over a table
 * of URLs. It checks that case-insensitive lookups resolve to the on-disk spelling, and that URLs
 * outside the folder, non-file schemes, hosts, relative strings, pipes and symlinks leading out
 * are refused. SandboxFixture adds a player, command and sound recorders and a local TCP server.
 * It writes each movie to DATA/systxt/test.dat and waits for the movie's "done" command, checking
 * that nothing outside is read, imported, loaded, played or fetched, and that the next movie still
 * plays.
 */
#include "movies/player/movieplayer.h"
#include "movies/player/movieurlpolicy.h"
#include "testsupport.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QQuickItem>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using qb::MovieUrlPolicy;
using Target = qb::MovieUrlPolicy::Target;

namespace
{

// The contents of the file outside, which must never show up in any answer.
const QByteArray Secret = "the secret outside";

/// A program folder whose content folder is spelled "DATA" on disk, with
/// files beside it that no movie may reach.
struct ContentFixture : ::testing::Test {
    QTemporaryDir dir;

    ContentFixture()
    {
        // The subfolders use the spellings SndSoft, PQ and XML, so lookups in another case must
        // find them.
        put(u"DATA/systxt/words.txt"_s, "inside 内");
        put(u"DATA/SndSoft/right_1.mp3"_s, "mp3");
        put(u"DATA/PQ/XML/Wbook1.xml"_s, "<book/>");
        // An empty folder, used to tell the File and FileOrFolder targets apart.
        QDir().mkpath(path(u"DATA/picture"_s));
        put(u"secret.txt"_s, Secret);
        put(u"x.mp3"_s, "mp3");
    }

    QString path(const QString &relative) const { return dir.filePath(relative); }
    void put(const QString &relative, const QByteArray &bytes) const
    {
        qb::test::writeAll(path(relative), bytes);
    }
    /// "file:///..." for a path below the program folder.
    QString url(const QString &relative) const { return QUrl::fromLocalFile(path(relative)).toString(); }
};

} // namespace

TEST_F(ContentFixture, ThePolicyAdmitsContentFilesInAnyCaseAndNothingElse)
{
    // A named pipe inside the content folder, which must be refused even though its path is
    // inside.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(u"DATA/systxt/pipe.txt"_s)).constData(), 0600), 0);
    // An absolute symlink from inside the content folder to the secret outside.
    ASSERT_TRUE(QFile::link(path(u"secret.txt"_s), path(u"DATA/systxt/out.txt"_s)));
    // A relative symlink that stays inside, so it is admitted and reported under its own name, not
    // its target's.
    ASSERT_TRUE(QFile::link(u"words.txt"_s, path(u"DATA/systxt/alias.txt"_s)));
    // A symlink to the program folder, which would lead back out of the content folder.
    ASSERT_TRUE(QFile::link(dir.path(), path(u"DATA/escape"_s)));
    // The policy is built with the "Data" spelling, yet it reports the folder as it is spelled on
    // disk.
    const MovieUrlPolicy policy(path(u"Data"_s));
    EXPECT_EQ(policy.contentFolder(), path(u"DATA"_s));

    const struct {
        QString url;
        Target target;
        QString found; // below the program folder; empty = refused
    } cases[] = {
        { url(u"Data/systxt/words.txt"_s), Target::File, u"DATA/systxt/words.txt"_s },
        { url(u"data/SYSTXT/Words.TXT"_s), Target::File, u"DATA/systxt/words.txt"_s },
        { url(u"Data/systxt/../sndsoft/right_1.mp3"_s), Target::File, u"DATA/SndSoft/right_1.mp3"_s },
        { url(u"Data/pq/xml/wbook1.xml"_s), Target::File, u"DATA/PQ/XML/Wbook1.xml"_s },
        { url(u"Data/systxt/alias.txt"_s), Target::File, u"DATA/systxt/alias.txt"_s },
        // A missing file reads as missing; its folders are still found.
        { url(u"Data/sndsoft/none.mp3"_s), Target::File, u"DATA/SndSoft/none.mp3"_s },
        { url(u"Data/picture"_s), Target::FileOrFolder, u"DATA/picture"_s },
        { url(u"Data/picture"_s), Target::File, QString() },
        { url(u"Data/../secret.txt"_s), Target::File, QString() },
        { u"file://"_s + path(u"Data/systxt/%2e%2e/%2E%2E/secret.txt"_s), Target::File, QString() },
        { u"file://"_s + path(u"Data/systxt%2F..%2F..%2Fsecret.txt"_s), Target::File, QString() },
        { url(u"x.mp3"_s), Target::File, QString() },
        { url(u"Data"_s), Target::FileOrFolder, u"DATA"_s },
        { u"file:///etc/passwd"_s, Target::File, QString() },
        { url(u"Data/systxt/pipe.txt"_s), Target::File, QString() },
        { url(u"Data/systxt/out.txt"_s), Target::File, QString() },
        { url(u"Data/escape/secret.txt"_s), Target::File, QString() },
        { url(u"Data/escape/none.txt"_s), Target::File, QString() },
        { u"file://server"_s + path(u"Data/systxt/words.txt"_s), Target::File, QString() },
        { u"http://example.org/Data/systxt/words.txt"_s, Target::File, QString() },
        { u"https://example.org/a.png"_s, Target::FileOrFolder, QString() },
        { u"ftp://example.org/a.png"_s, Target::FileOrFolder, QString() },
        { u"data:text/plain,hello"_s, Target::FileOrFolder, QString() },
        { u"systxt/words.txt"_s, Target::File, QString() },
    };
    // Each row is checked twice: contentPath gives the on-disk path, and admit gives that path as
    // a file URL. Both are empty when the URL is refused.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        // Found paths are relative to the program folder, e.g. "DATA/picture" becomes
        // <dir>/DATA/picture.
        const QString expected = c.found.isEmpty() ? QString() : path(c.found);
        EXPECT_EQ(policy.contentPath(QUrl(c.url), c.target), expected);
        EXPECT_EQ(
            policy.admit(QUrl(c.url), c.target), expected.isEmpty() ? QUrl() : QUrl::fromLocalFile(expected));
    }
}

TEST_F(ContentFixture, QtsOwnModulesStayAllowed)
{
    const MovieUrlPolicy policy(path(u"Data"_s));
    // Qt's installed QML import folder, which lies outside the content folder but must pass
    // unchanged.
    const QString modules = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
    for (const QUrl &url : { QUrl::fromLocalFile(modules + u"/QtQuick/qmldir"_s),
             QUrl(u"qrc:/qt-project.org/imports/QtQml/qmldir"_s) })
        EXPECT_EQ(policy.admit(url, Target::File), url) << url.toString().toStdString();
    // Qt also looks beside the program, which holds no modules of ours.
    EXPECT_EQ(policy.admit(QUrl::fromLocalFile(dir.filePath(u"QtQuick/qmldir"_s)), Target::File), QUrl());
}

namespace
{

/// A player on the content folder, recording commands and sounds, and a
/// local server that must never hear from a movie.
struct SandboxFixture : ContentFixture {
    qb::MoviePlayer player;
    QList<QPair<QString, QString>> commands;
    QStringList sounds;
    QTcpServer server;

    SandboxFixture()
    {
        // Qt's own guard against reading local files is turned off, so
        // that only the player's stands in the way.
        qputenv("QML_XHR_ALLOW_FILE_READ", "1");
        // A real 4 x 4 PNG outside, so a refused picture fails because of the policy and not
        // because of a bad file.
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QDir().mkpath(path(u"outside"_s));
        image.save(path(u"outside/a.png"_s));
        // Emits "escaped" when created, so any check that sees that command shows outside code
        // ran.
        put(u"outside/Secret.qml"_s,
            "import QtQuick\nItem { Component.onCompleted: player.fscommand(\"escaped\") }\n");
        player.setContentRoot(path(u"Data"_s));
        player.setSoundHandler([this](const QString &path) { sounds << path; });
        QObject::connect(
            &player, &qb::MoviePlayer::commandReceived, [this](const QString &c, const QString &a) {
                commands.append({ c, a });
            });
        // Listens on localhost, and any pending connection afterwards means a movie reached the
        // network.
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    }
    // Clears the variable so later tests get Qt's default guard back.
    ~SandboxFixture() override { qunsetenv("QML_XHR_ALLOW_FILE_READ"); }

    /// Loads `qml` as a movie in Data/systxt; placeholders name the outside.
    bool load(QString qml)
    {
        qml.replace(u"OUTSIDE"_s, path(u"outside"_s));
        qml.replace(u"SECRET"_s, url(u"secret.txt"_s));
        qml.replace(u"SERVER"_s, u"http://127.0.0.1:"_s + QString::number(server.serverPort()));
        // Written under DATA but loaded through the "Data" spelling.
        put(u"DATA/systxt/test.dat"_s, qml.toUtf8());
        player.loadMovie(path(u"Data/systxt/test.dat"_s));
        return player.movieRoot() != nullptr;
    }

    /// Calls frame 1 and waits for the movie's "done" (a request answers
    /// through the event loop); its argument, or "no answer".
    QString run()
    {
        // Cleared first, so a "done" from an earlier run cannot satisfy the wait.
        commands.clear();
        player.callFrame(u"_root"_s, 1);
        const auto done = [this] {
            for (const auto &c : commands)
                if (c.first == u"done"_s)
                    return true;
            return false;
        };
        // qWaitFor spins the event loop, so asynchronous requests and image loads can finish.
        // After 5000 ms without "done", the result is "no answer".
        if (!QTest::qWaitFor(done, 5000))
            return u"no answer"_s;
        for (const auto &c : commands)
            if (c.first == u"done"_s)
                return c.second;
        return {};
    }
};

// A GET request that reports "status|body" when done, or "thrown" if open or send throws, so every
// outcome yields exactly one "done".
const char *const Request = R"(import QtQuick
Item {
    function callFrame(n) {
        var request = new XMLHttpRequest()
        request.onreadystatechange = function() {
            if (request.readyState === XMLHttpRequest.DONE)
                player.fscommand("done", request.status + "|" + request.responseText)
        }
        try {
            request.open("GET", "URL")
            request.send()
        } catch (e) {
            player.fscommand("done", "thrown")
        }
    }
}
)";

// Puts the given URL in place of the literal URL in Request.
QString request(const QString &url) { return QString::fromUtf8(Request).replace(u"URL"_s, url); }

/// A movie showing a picture; it answers once the picture has settled.
QString picture(const QString &url)
{
    // Answers only after callFrame set asked and the image has left Loading, whichever of the two
    // happens last.
    return uR"(import QtQuick
Item {
    property bool asked: false
    Image { id: picture; source: "URL"; onStatusChanged: parent.answer() }
    function answer() {
        if (asked && picture.status !== Image.Loading)
            player.fscommand("done", picture.status === Image.Ready ? "shown" : "not shown")
    }
    function callFrame(n) { asked = true; answer() }
}
)"_s.replace(u"URL"_s, url);
}

} // namespace

TEST_F(SandboxFixture, AMovieIsRefusedWhatLiesOutsideTheContentAndGoesOn)
{
    const struct {
        const char *what;
        QString qml;
        bool loads;
        QString answer; // "done" argument of a movie that loads
    } cases[] = {
        { "request of /etc/passwd", request(u"file:///etc/passwd"_s), true, u"0|"_s },
        { "request of a file outside", request(u"SECRET"_s), true, u"0|"_s },
        { "request of a content file", request(url(u"DATA/systxt/words.txt"_s)), true, u"0|"_s },
        { "request over http", request(u"SERVER/a.txt"_s), true, u"0|"_s },
        { "http picture", picture(u"SERVER/a.png"_s), true, u"not shown"_s },
        { "picture outside", picture(u"file://OUTSIDE/a.png"_s), true, u"not shown"_s },
        { "import of an absolute path", u"import QtQuick\nimport \"OUTSIDE\"\nItem { Secret {} }\n"_s, false,
            {} },
        { "import of a file URL", u"import QtQuick\nimport \"file://OUTSIDE\"\nItem { Secret {} }\n"_s, false,
            {} },
        { "import of a file URL as a namespace",
            u"import QtQuick\nimport \"file://OUTSIDE\" as Outside\nItem { Outside.Secret {} }\n"_s, false,
            {} },
        { "sounds outside",
            u"import QtQuick\nItem {\n    function callFrame(n) {\n"
            "        player.playSound(Qt.resolvedUrl(\"../../x.mp3\"))\n"
            "        player.playSound(\"../../x.mp3\")\n"
            "        player.playSound(\"file:///etc/passwd\")\n"
            "        player.fscommand(\"done\", \"\")\n    }\n}\n"_s,
            true, QString() },
        { "text outside",
            u"import QtQuick\nItem { function callFrame(n) { player.fscommand(\"done\", player.readText(\"SECRET\")) } }\n"_s,
            true, QString() },
        { "Loader of a file outside",
            u"import QtQuick\nItem {\n    Loader { id: loader; source: \"file://OUTSIDE/Secret.qml\" }\n"
            "    function callFrame(n) { player.fscommand(\"done\", String(loader.item)) }\n}\n"_s,
            true, u"null"_s },
        { "component of a file outside",
            u"import QtQuick\nItem {\n    id: root\n    function callFrame(n) {\n"
            "        var c = Qt.createComponent(\"file://OUTSIDE/Secret.qml\")\n"
            "        if (c.status === Component.Ready) c.createObject(root)\n"
            "        player.fscommand(\"done\", String(c.status))\n    }\n}\n"_s,
            true, u"3"_s },
    };
    // A request answers "0|", meaning status 0 with an empty body, even for a content file.
    // Imports from outside fail the load, Loader gives null, and Component status 3 is
    // Component.Error.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        commands.clear();
        // Captures and discards stderr, so the expected QML errors stay out of the test output.
        testing::internal::CaptureStderr();
        const bool loaded = load(c.qml);
        const QString answer = loaded ? run() : QString();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(answer, c.answer);
        for (const auto &command : commands)
            EXPECT_NE(command.first, u"escaped"_s);
        // sounds is never cleared in this loop, so a sound played by any case fails every case
        // after it.
        EXPECT_TRUE(sounds.isEmpty()) << sounds.join(u' ').toStdString();
        EXPECT_FALSE(server.hasPendingConnections());

        // The program goes on: the next movie plays.
        ASSERT_TRUE(load(
            u"import QtQuick\nItem { function callFrame(n) { player.fscommand(\"done\", \"next\") } }\n"_s));
        // Shows that a refused movie leaves the player able to load and run the next one.
        EXPECT_EQ(run(), u"next"_s);
    }
}

TEST_F(SandboxFixture, AMovieInADataFolderReadsItsTextAndPlaysSoundsInAnyCase)
{
    // The shared reader fixture, stored with a .dat name as in a real content folder.
    put(u"DATA/systxt/reader.dat"_s,
        qb::test::readAll(qb::test::fixturePath(u"fixtures/movies/reader.qml"_s)));
    put(u"DATA/PQ/XML/words.txt"_s, "apple 苹果");
    player.loadMovie(path(u"Data/systxt/reader.dat"_s));
    ASSERT_NE(player.movieRoot(), nullptr);

    const struct {
        QString url;
        QString sound;
        QString text;
        QString played;
    } cases[] = {
        { url(u"Data/PQ/xml/words.txt"_s), url(u"Data/sndsoft/right_1.mp3"_s), u"apple 苹果"_s,
            u"DATA/SndSoft/right_1.mp3"_s },
        { u"../pq/XML/words.txt"_s, u"../sndsoft/right_1.mp3"_s, u"apple 苹果"_s,
            u"DATA/SndSoft/right_1.mp3"_s },
        { url(u"DATA/systxt/words.txt"_s), url(u"DATA/systxt/../SNDSOFT/right_1.mp3"_s), u"inside 内"_s,
            u"DATA/SndSoft/right_1.mp3"_s },
    };
    // The cases use an absolute URL in another case, a path relative to the movie's folder, and
    // ".." with an upper-case folder. Each one resolves to the on-disk spelling DATA/SndSoft.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        commands.clear();
        sounds.clear();
        player.setVariable(u"url"_s, c.url);
        player.setVariable(u"sound"_s, c.sound);
        player.callFrame(u"_root"_s, 1);
        ASSERT_EQ(commands.size(), 1);
        EXPECT_EQ(commands[0].second, c.text);
        // Exactly one sound is played per frame call, reported as its on-disk path.
        EXPECT_EQ(sounds, QStringList { path(c.played) });
    }
}

TEST_F(SandboxFixture, AMovieResolvesItsOwnSoundsAgainstTheFolderOnDisk)
{
    // Qt.resolvedUrl resolves against the movie's URL, which uses the "Data" spelling, yet the
    // handler still gets the path as spelled on disk.
    ASSERT_TRUE(load(u"import QtQuick\nItem { function callFrame(n) {\n"
                     "    player.playSound(Qt.resolvedUrl(\"../sndsoft/right_1.mp3\"))\n"
                     "    player.fscommand(\"done\", \"\")\n} }\n"_s));
    EXPECT_EQ(run(), QString());
    EXPECT_EQ(sounds, QStringList { path(u"DATA/SndSoft/right_1.mp3"_s) });
}

TEST_F(SandboxFixture, ContentMoviesLeaveNoCompiledCacheBehind)
{
    // Points the cache folder inside the temporary folder, so any cache written during the load is
    // found and removed with it.
    const QString cache = path(u"cache"_s);
    const QByteArray before = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    // A part beside the movie is compiled from its file, which Qt would cache.
    put(u"DATA/systxt/Badge.qml"_s, "import QtQuick\nRectangle { color: \"gold\" }\n");
    const bool loaded = load(u"import QtQuick\nItem { Badge {} }\n"_s);
    // isNull tells an unset variable from an empty one, so the old state is restored exactly.
    if (before.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", before);
    ASSERT_TRUE(loaded);

    QStringList files;
    // Searches both the redirected cache and the whole program folder for compiled QML or
    // JavaScript caches.
    for (const QString &root : { cache, dir.path() }) {
        QDirIterator it(root, { u"*.qmlc"_s, u"*.jsc"_s }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    EXPECT_TRUE(files.isEmpty()) << files.join(u' ').toStdString();
}
