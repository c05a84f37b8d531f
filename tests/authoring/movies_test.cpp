#include "authoring/build.h"
#include "authoring/movies.h"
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

QString shippedMovies() { return qb::test::fixturePath(u"../demo/movies"_s); }

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        qb::test::writeAll(to + u'/' + QDir(from).relativeFilePath(path), qb::test::readAll(path));
    }
}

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
    for (const auto &movie : qb::authoring::movieNames())
        EXPECT_EQ(qb::test::readAll(systxt + movie.target),
            qb::test::readAll(shippedMovies() + u'/' + movie.source + u".qml"_s))
            << movie.target.toStdString();
    int parts = 0;
    for (const QString &file : filesIn(shippedMovies())) {
        if (!file.endsWith(u".qml"_s) || !file.front().isUpper())
            continue;
        ++parts;
        EXPECT_EQ(qb::test::readAll(systxt + file), qb::test::readAll(shippedMovies() + u'/' + file))
            << file.toStdString();
    }
    EXPECT_GT(parts, 0);
    // Notes on the movies stay with the sources.
    EXPECT_FALSE(QFileInfo::exists(systxt + u"README.md"_s));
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
        EXPECT_EQ(qb::authoring::writeMovies(source, out), 2);
        EXPECT_EQ(out.written(), 2);
        out.removeStale();
    }
    EXPECT_EQ(filesIn(data + u"/systxt"_s), QStringList({ u"Part.qml"_s, u"kwxx.dat"_s }));

    QFile::remove(source + u"/movies/Part.qml"_s);
    {
        qb::authoring::OutputTree out(data);
        qb::authoring::writeMovies(source, out);
        EXPECT_EQ(out.written(), 0);
        EXPECT_EQ(out.unchanged(), 1);
        out.removeStale();
    }
    EXPECT_EQ(filesIn(data + u"/systxt"_s), QStringList({ u"kwxx.dat"_s }));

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
    EXPECT_EQ(qb::authoring::writeMovies(dir.filePath(u"source"_s), out), 0);
    EXPECT_EQ(out.written(), 0);
}
