/*
 * Tests how the build handles the movie sources. The shipped movies are copied beside the test
 * textbook, and the build must put each movie under its program name and copy each part unchanged.
 * The tests also read the recordings the movies declare, check the faults that stop a build, check
 * loudness normalising, and check that unchanged files are not rewritten and removed ones are
 * deleted. Each test works in its own temporary folder.
 */
#include "authoring/audio.h"
#include "authoring/build.h"
#include "authoring/movies.h"
#include "authoring/moviesounds.h"
#include "authoring/source.h"
#include "authoring/writers.h"
#include "testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

// The shipped movies sit in `demo/movies`, found through the fixture folder.
QString shippedMovies() { return qb::test::fixturePath(u"../demo/movies"_s); }

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        qb::test::writeAll(to + u'/' + QDir(from).relativeFilePath(path), qb::test::readAll(path));
    }
}

// File names only, not recursive, sorted by `QDir::Name`.
QStringList filesIn(const QString &dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

} // namespace

// The test textbook with the shipped movies beside it: the build puts each
// movie under the name the program loads and its parts beside it, unchanged.
TEST(Movies, BuildShipsTheMoviesUnderTheirProgramNames)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"source"_s);
    copyTree(qb::test::fixturePath(u"textbook"_s), source);
    copyTree(shippedMovies(), source + u"/movies"_s);
    const QString data = dir.filePath(u"Data"_s);
    qb::authoring::BuildOptions options;
    options.cacheDir = QStringLiteral(QB_BINARY_DIR "/textbook/.qb-build-cache");
    qb::authoring::buildTextbook(source, data, options);

    const QString systxt = data + u"/systxt/"_s;
    // Every movie in `movieNames` must appear in `systxt` under its target name, byte for byte the
    // same as its `.qml` source.
    for (const auto &movie : qb::authoring::movieNames())
        EXPECT_EQ(qb::test::readAll(systxt + movie.target),
            qb::test::readAll(shippedMovies() + u'/' + movie.source + u".qml"_s))
            << movie.target.toStdString();
    int parts = 0;
    for (const QString &file : filesIn(shippedMovies())) {
        // Only `.qml` files whose names start with a capital letter are counted as parts and must
        // be copied under their own names; the others are the movies checked above.
        if (!file.endsWith(u".qml"_s) || !file.front().isUpper())
            continue;
        ++parts;
        EXPECT_EQ(qb::test::readAll(systxt + file), qb::test::readAll(shippedMovies() + u'/' + file))
            << file.toStdString();
    }
    // Makes sure the loop checked at least one part.
    EXPECT_GT(parts, 0);
    // Notes on the movies stay with the sources.
    EXPECT_FALSE(QFileInfo::exists(systxt + u"README.md"_s));

    // Every recording the letters and phonetics movies list is spoken beside them.
    const QList<qb::authoring::MovieRecording> recordings = qb::authoring::movieRecordings(source);
    // 52 letter recordings, two per letter, and 48 phonetics recordings directly in the
    // `phonetics` folder (exactly one slash in the path).
    EXPECT_EQ(std::count_if(recordings.cbegin(), recordings.cend(),
                  [](const auto &r) { return r.file.startsWith(u"letters/"_s); }),
        2 * 26);
    EXPECT_EQ(
        std::count_if(recordings.cbegin(), recordings.cend(),
            [](const auto &r) { return r.file.count(u'/') == 1 && r.file.startsWith(u"phonetics/"_s); }),
        48);
    for (const auto &r : recordings)
        EXPECT_GT(qb::authoring::decodedFrames(systxt + r.file), 0) << r.file.toStdString();
}

namespace
{

QString movieWith(const QString &body) { return u"import QtQuick\nItem {\n"_s + body + u"\n}\n"_s; }

} // namespace

// A movie lists its recordings; each is spoken part after part, as loud as
// the others, and written below systxt. Faults name the movie.
TEST(Movies, RecordingsAreReadFromTheMoviesAndChecked)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"source"_s);
    const auto write = [&](const QString &file, const QString &text) {
        qb::test::writeAll(source + u"/movies/"_s + file, text.toUtf8());
    };
    // `zm.qml` declares two recordings and a voice; `kwxx.qml` declares none, and `Part.qml` is
    // not even valid QML, yet reading must still succeed, because a part is not read.
    write(u"zm.qml"_s,
        movieWith(u"readonly property string speechVoice: \"en-gb\"\n"
                  "readonly property var recordings: [ { file: \"letters/a.mp3\", say: [ \"A\" ] },"
                  " { file: \"letters/a-apple.mp3\", say: [ \"A\", \"apple\" ] } ]"_s));
    write(u"kwxx.qml"_s, movieWith(QString())); // lists nothing
    write(u"Part.qml"_s, u"not QML at all"_s); // a part is not read
    const QList<qb::authoring::MovieRecording> read = qb::authoring::movieRecordings(source);
    // Only `zm.qml`'s two recordings are read, in the order declared; the second one carries both
    // words and the movie's voice.
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].file, u"letters/a-apple.mp3"_s);
    EXPECT_EQ(read[1].say, (QStringList { u"A"_s, u"apple"_s }));
    EXPECT_EQ(read[1].voice, u"en-gb"_s);

    const struct {
        const char *name;
        QString movie;
        QString reason;
    } faults[] = {
        { "outside its folder",
            movieWith(u"property var recordings: [ { file: \"../a.mp3\", say: [ \"A\" ] } ]"_s),
            u"relative path"_s },
        { "not an MP3", movieWith(u"property var recordings: [ { file: \"a.wav\", say: [ \"A\" ] } ]"_s),
            u"relative path"_s },
        { "says nothing", movieWith(u"property var recordings: [ { file: \"a.mp3\", say: [] } ]"_s),
            u"says nothing"_s },
        { "unknown voice",
            movieWith(u"property string speechVoice: \"robot\"\nproperty var recordings: []"_s),
            u"speechVoice"_s },
        { "twice with other speech",
            movieWith(u"property var recordings: [ { file: \"a.mp3\", say: [ \"A\" ] },"
                      " { file: \"a.mp3\", say: [ \"B\" ] } ]"_s),
            u"declared again"_s },
        { "broken QML", u"import QtQuick\nItem {"_s, u"does not load"_s },
    };
    // Each fault replaces `yb.qml` in turn; the error must name that file and its reason must
    // contain the expected phrase. A wrong folder and a file that is not an MP3 both give
    // "relative path".
    for (const auto &f : faults) {
        SCOPED_TRACE(f.name);
        write(u"yb.qml"_s, f.movie);
        try {
            qb::authoring::movieRecordings(source);
            ADD_FAILURE() << "accepted";
        } catch (const qb::authoring::SourceError &e) {
            EXPECT_TRUE(e.file.endsWith(u"movies/yb.qml"_s)) << e.file.toStdString();
            EXPECT_TRUE(e.reason.contains(f.reason)) << e.reason.toStdString();
        }
    }
}

TEST(Movies, NormalisingRaisesQuietSpeechToTheSamePeak)
{
    qb::authoring::Pcm quiet;
    const qint16 samples[] = { 0, 300, -600, 150 };
    quiet.samples = QByteArray(reinterpret_cast<const char *>(samples), sizeof samples);
    // Target peak 0.5 of full scale is 16384. The quiet peak of 600 would need a gain of about 27,
    // but the gain stops at 16, so −600 becomes −9600 and 300 becomes 4800.
    const qb::authoring::Pcm loud = qb::authoring::normalised(quiet, 0.5);
    const auto *out = reinterpret_cast<const qint16 *>(loud.samples.constData());
    EXPECT_EQ(out[2], -9600); // 16 times at most
    EXPECT_EQ(out[1], 4800);

    qb::authoring::Pcm speech;
    const qint16 word[] = { 1000, -20000, 5000 };
    speech.samples = QByteArray(reinterpret_cast<const char *>(word), sizeof word);
    const auto *scaled
        = reinterpret_cast<const qint16 *>(qb::authoring::normalised(speech, 0.5).samples.constData());
    // A peak of 20000 gives a gain of 16384 / 20000 = 0.8192: −20000 becomes −16384 and 1000
    // becomes 819.2, stored as 819.
    EXPECT_EQ(scaled[1], -16384);
    EXPECT_EQ(scaled[0], 819);
    // Silence stays silence.
    EXPECT_EQ(qb::authoring::normalised(qb::authoring::Pcm::silence(0.01)).samples,
        qb::authoring::Pcm::silence(0.01).samples);
}

// Unchanged movies are not rewritten, a part that left the sources leaves
// the content folder, and a misspelt movie name stops the build.
TEST(Movies, CopiesIncrementallyAndRejectsUnknownNames)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"source"_s);
    const QString data = dir.filePath(u"Data"_s);
    qb::test::writeAll(source + u"/movies/kwxx.qml"_s, "import QtQuick\nItem {}\n");
    qb::test::writeAll(source + u"/movies/Part.qml"_s, "import QtQuick\nRectangle {}\n");
    qb::test::writeAll(source + u"/movies/README.md"_s, "notes\n");
    {
        qb::authoring::OutputTree out(data);
        // Two files are written: the movie under its program name and the part; the README is
        // neither counted nor copied.
        EXPECT_EQ(qb::authoring::writeMovies(source, out), 2);
        EXPECT_EQ(out.written(), 2);
        out.removeStale();
    }
    // `kwxx.qml` becomes `kwxx.dat`; `Part.qml` sorts first because capital letters sort before
    // lower case.
    EXPECT_EQ(filesIn(data + u"/systxt"_s), QStringList({ u"Part.qml"_s, u"kwxx.dat"_s }));

    QFile::remove(source + u"/movies/Part.qml"_s);
    {
        qb::authoring::OutputTree out(data);
        qb::authoring::writeMovies(source, out);
        // After `Part.qml` leaves the sources, the unchanged movie is not rewritten, and
        // `removeStale` deletes the part's old copy.
        EXPECT_EQ(out.written(), 0);
        EXPECT_EQ(out.unchanged(), 1);
        out.removeStale();
    }
    EXPECT_EQ(filesIn(data + u"/systxt"_s), QStringList({ u"kwxx.dat"_s }));

    // A lower-case `.qml` file that is not a known movie name stops the build, and the error names
    // the file.
    qb::test::writeAll(source + u"/movies/regl.qml"_s, "import QtQuick\nItem {}\n");
    qb::authoring::OutputTree out(data);
    try {
        qb::authoring::writeMovies(source, out);
        ADD_FAILURE() << "a misspelt movie name was accepted";
    } catch (const qb::authoring::SourceError &e) {
        EXPECT_TRUE(e.file.endsWith(u"movies/regl.qml"_s)) << e.file.toStdString();
    }
}

// A source tree without movies ships none (and the build does not fail).
TEST(Movies, SourceWithoutMoviesWritesNone)
{
    QTemporaryDir dir;
    qb::authoring::OutputTree out(dir.filePath(u"Data"_s));
    // A missing movies folder writes nothing and returns 0 without throwing.
    EXPECT_EQ(qb::authoring::writeMovies(dir.filePath(u"source"_s), out), 0);
    EXPECT_EQ(out.written(), 0);
}
