/*
 * Tests the textbook build end to end: the fixture is copied into a temporary folder, a source
 * line is edited where needed, and the build's errors, warnings, progress lines and output bytes
 * are checked, along with the time format. The tests that build pass the build cache from the
 * binary folder, and the determinism test checks that a build from it runs no outside program.
 */
#include "authoring/audio.h"
#include "authoring/build.h"
#include "authoring/source.h"
#include "testsupport.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

// Maps every file below `dir`, hidden ones included and searched recursively, from its path
// relative to `dir` to its bytes; `QMap` keeps the keys sorted, so two trees' key lists can be
// compared directly.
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

/// The test textbook copied into `dir`, so that a test can change a source.
QString copyOfTextbook(const QTemporaryDir &dir)
{
    // The relative paths are kept, so `source + FewMeanings` points into the copy.
    const QString source = qb::test::fixturePath(u"textbook"_s);
    const QString copy = dir.filePath(u"source"_s);
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        qb::test::writeAll(copy + u'/' + QDir(source).relativeFilePath(path), qb::test::readAll(path));
    }
    return copy;
}

// Replaces every occurrence of `from` in the file. The assertion makes the test fail if the
// fixture no longer holds the text; as a fatal gtest assertion inside a helper, it ends only this
// helper, not the calling test.
void replaceIn(const QString &file, const QByteArray &from, const QByteArray &to)
{
    QByteArray text = qb::test::readAll(file);
    ASSERT_TRUE(text.contains(from)) << file.toStdString();
    qb::test::writeAll(file, text.replace(from, to));
}

const QString FewMeanings = u"/PQ/三年级上册/05 Few meanings.txt"_s;

} // namespace

// A full-width "｜" in a word that is on no page used to pass and store
// nonsense (English "happy ｜ 快乐的", Chinese "adj.", ...).
TEST(Build, RefusesAFullWidthBarInAWordsLine)
{
    QTemporaryDir dir;
    const QString source = copyOfTextbook(dir);
    // The new line follows the "hi" line and separates its first two fields with a full-width bar
    // instead of the ASCII one.
    replaceIn(source + FewMeanings, "hi | 你好 | interj.\n",
        "hi | 你好 | interj.\nhappy ｜ 快乐的 | adj. | (/ˈhæpi/) | 😊\n");
    const QString data = dir.filePath(u"Data"_s);
    try {
        qb::authoring::buildTextbook(source, data);
        // Reaching this line means no `SourceError` was thrown.
        FAIL() << "the build passed";
    } catch (const qb::authoring::SourceError &e) {
        EXPECT_EQ(e.message().toStdString(),
            (source + FewMeanings
                + u":9: the full-width \"｜\" in \"happy ｜ 快乐的\" stands where fields are separated by the ASCII \"|\""_s)
                .toStdString());
    }
    // A refused source leaves no output folder behind.
    EXPECT_FALSE(QFileInfo::exists(data)) << "nothing is written";
}

TEST(Build, TellsWhereEachUnitLandedAndWarnsOfAWordWithAnotherPicture)
{
    QTemporaryDir dir;
    const QString source = copyOfTextbook(dir);
    // "hi" first appears in the Starter with 🙋.
    replaceIn(source + FewMeanings, "hi | 你好 | interj.\n", "hi | 你好 | interj. | | 👋\n");
    qb::authoring::BuildOptions options;
    options.cacheDir = QStringLiteral(QB_BINARY_DIR "/textbook/.qb-build-cache");
    QStringList lines;
    options.progress = [&](const QString &line) { lines.append(line); };
    const auto report = qb::authoring::buildTextbook(source, dir.filePath(u"Data"_s), options);

    ASSERT_EQ(report.warnings.size(), 1);
    EXPECT_EQ(report.warnings[0].toStdString(),
        (source + FewMeanings + u":8: \"hi\" has the picture \"👋\" here but \"🙋\" at "_s + source
            + u"/PQ/三年级上册/01 Starter.txt:7; a word has one picture wherever it is used, so the first one is kept"_s)
            .toStdString());
    ASSERT_FALSE(lines.isEmpty());
    // The first progress line gives the folder, the unit name and its counts of words, sentences
    // and spreads.
    EXPECT_EQ(lines[0].toStdString(), "PQ 三年级上册 / Starter: 1 word, 4 sentences, 1 spread (page S1-S2)");
    // One line per unit of every folder.
    EXPECT_EQ(lines.filter(u"PQ 三年级上册 / "_s).size(), 10);
    EXPECT_TRUE(
        std::any_of(lines.cbegin(), lines.cend(), [](const QString &l) { return l.startsWith(u"W1Q "_s); }));
}

// Same sources, same bytes: a second build from the fixture's cache runs no
// speech or encoder program and writes exactly what the fixture holds.
TEST(Build, IsDeterministicAndIncremental)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(u"Data"_s);
    qb::authoring::BuildOptions options;
    options.cacheDir = QStringLiteral(QB_BINARY_DIR "/textbook/.qb-build-cache");
    const auto first = qb::authoring::buildTextbook(qb::test::fixturePath(u"textbook"_s), data, options);
    // The `Data` folder is new, so nothing can be unchanged yet, and the cache means no speech or
    // encoder program runs.
    EXPECT_EQ(first.programRuns, 0);
    EXPECT_EQ(first.filesUnchanged, 0);
    // The expected bytes are the fixture's own built `Data` folder in the binary directory.
    const auto expected = tree(QStringLiteral(QB_BINARY_DIR "/textbook/Data"));
    const auto built = tree(data);
    ASSERT_EQ(built.keys(), expected.keys());
    for (auto it = built.cbegin(); it != built.cend(); ++it)
        EXPECT_TRUE(it.value() == expected.value(it.key())) << it.key().toStdString();

    const auto second = qb::authoring::buildTextbook(qb::test::fixturePath(u"textbook"_s), data, options);
    EXPECT_EQ(second.filesWritten, 0);
    // On the second build every file the first build wrote is counted as unchanged, and none is
    // written.
    EXPECT_EQ(second.filesUnchanged, first.filesWritten);
    const auto again = tree(data);
    for (auto it = again.cbegin(); it != again.cend(); ++it)
        EXPECT_TRUE(it.value() == expected.value(it.key())) << "second build: " << it.key().toStdString();

    // A file the sources no longer produce is removed by the next build.
    qb::test::writeAll(data + u"/PQ/stale.txt"_s, "x");
    const QString manifest = data + u"/.qb-build-files"_s;
    // The stale file is added to the build's list of its own files, so the next build treats it as
    // an output the sources no longer produce.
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
    // 59.996 seconds rounds up to 60.00 and carries into the minutes as "1:00.00"; a negative time
    // comes out as zero.
    const Case cases[] = { { 0, "0:00.00" }, { 0.2, "0:00.20" }, { 67.25, "1:07.25" }, { 59.996, "1:00.00" },
        { -1, "0:00.00" } };
    for (const Case &c : cases)
        EXPECT_EQ(qb::authoring::formatTime(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}
