#include "authoring/audio.h"
#include "authoring/build.h"
#include "testsupport.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

QMap<QString, QByteArray> tree(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path), qb::test::readAll(path));
    }
    return files;
}

} // namespace

// Same sources, same bytes: a second build from the fixture's cache runs no
// speech or encoder program and writes exactly what the fixture holds.
TEST(Build, IsDeterministicAndIncremental)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(u"Data"_s);
    qb::authoring::BuildOptions options;
    options.cacheDir = QStringLiteral(QB_BINARY_DIR "/textbook/.qb-build-cache");
    const auto first = qb::authoring::buildTextbook(qb::test::fixturePath(u"textbook"_s), data, options);
    EXPECT_EQ(first.programRuns, 0);
    EXPECT_EQ(first.filesUnchanged, 0);
    const auto expected = tree(QStringLiteral(QB_BINARY_DIR "/textbook/Data"));
    const auto built = tree(data);
    ASSERT_EQ(built.keys(), expected.keys());
    for (auto it = built.cbegin(); it != built.cend(); ++it)
        EXPECT_TRUE(it.value() == expected.value(it.key())) << it.key().toStdString();

    const auto second = qb::authoring::buildTextbook(qb::test::fixturePath(u"textbook"_s), data, options);
    EXPECT_EQ(second.filesWritten, 0);
    EXPECT_EQ(second.filesUnchanged, first.filesWritten);
    const auto again = tree(data);
    for (auto it = again.cbegin(); it != again.cend(); ++it)
        EXPECT_TRUE(it.value() == expected.value(it.key())) << "second build: " << it.key().toStdString();

    // A file the sources no longer produce is removed by the next build.
    qb::test::writeAll(data + u"/PQ/stale.txt"_s, "x");
    const QString manifest = data + u"/.qb-build-files"_s;
    qb::test::writeAll(manifest, qb::test::readAll(manifest) + "PQ/stale.txt\n");
    qb::authoring::buildTextbook(qb::test::fixturePath(u"textbook"_s), data, options);
    EXPECT_FALSE(QFileInfo::exists(data + u"/PQ/stale.txt"_s));
}

TEST(Build, TimesAreWrittenAsMinutesAndSeconds)
{
    struct Case {
        double seconds;
        const char *text;
    };
    const Case cases[] = { { 0, "0:00.00" }, { 0.2, "0:00.20" }, { 67.25, "1:07.25" }, { 59.996, "1:00.00" },
        { -1, "0:00.00" } };
    for (const Case &c : cases)
        EXPECT_EQ(qb::authoring::formatTime(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}
