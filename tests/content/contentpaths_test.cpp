/*
 * Tests for ContentRoot, which resolves content paths below a program folder one component at a
 * time. Each folder and file name is matched against the disk in any letter case. The named
 * lookups (catalogue, word books, settings, sounds, unit recordings and timings, fixedFile,
 * movieUrl) all go through that resolution. Each gives an empty string when a given name is not
 * one plain path component. The static helpers turn a program folder into the path part of a file
 * URL, and choose between a portable content folder beside the program and an installed one.
 */
#include "content/contentpaths.h"
#include "content/storedtext.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::ContentRoot;

namespace
{

/// A content folder spelled the way real content is: mixed letter case.
class MixedCaseContent : public ::testing::Test
{
protected:
    // Files are created under DATA with mixed-case folder and file names. secret.txt lies outside
    // DATA, so the tests can check that lookups never reach the program folder itself.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char *file : { "DATA/systxt/SetPQ.ini", "DATA/PQ/XML/unit.xml", "DATA/PQ/XML/hanzi1.xml",
                 "DATA/PQ/Sound/YWJj.mp3", "DATA/PQ/lesson/三年级上册/Lesson/Unit 1.MP3",
                 "DATA/PQ/lesson/三年级上册/Original/Unit 1.lrc", "DATA/SndSoft/good.mp3", "secret.txt" })
            qb::test::writeAll(m_dir.filePath(QString::fromUtf8(file)), "x");
    }

    QString path(const char *relative) const { return m_dir.filePath(QString::fromUtf8(relative)); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(MixedCaseContent, ResolvesEachComponentInAnyCase)
{
    const ContentRoot root(m_dir.path());
    EXPECT_EQ(root.catalogue(u"PQ"_s), path("DATA/PQ/XML/unit.xml"));
    EXPECT_EQ(root.wordBook(u"PQ"_s, 1), path("DATA/PQ/XML/hanzi1.xml"));
    EXPECT_EQ(root.settingsFile(u"PQ"_s), path("DATA/systxt/SetPQ.ini"));
    // The sound file name is derived from the given text rather than being the text itself.
    EXPECT_EQ(root.textSound(u"PQ"_s, u"abc"_s), path("DATA/PQ/Sound/YWJj.mp3"));
    EXPECT_EQ(root.feedbackSound(u"good.mp3"_s), path("DATA/SndSoft/good.mp3"));
    EXPECT_EQ(root.unitRecording(u"PQ"_s, u"三年级上册"_s, u"Unit 1"_s),
        path("DATA/PQ/lesson/三年级上册/Lesson/Unit 1.MP3"));
    // The given names differ in case from the disk, for example "unit 1" against "Unit 1.lrc", yet
    // the disk spelling is returned.
    EXPECT_EQ(root.unitTiming(u"PQ"_s, u"三年级上册"_s, u"unit 1"_s),
        path("DATA/PQ/lesson/三年级上册/Original/Unit 1.lrc"));
    // fixedFile takes one backslash-separated path and resolves each part of it in any case.
    EXPECT_EQ(root.fixedFile(u"Data\\SYSTXT\\setpq.INI"), path("DATA/systxt/SetPQ.ini"));
}

TEST_F(MixedCaseContent, MissingFilesKeepTheirGivenNamesBelowTheLastFoundFolder)
{
    const ContentRoot root(m_dir.path());
    // hanzi2.xml does not exist, so the folders that were found keep their disk spelling
    // (DATA/PQ/XML) and only the missing last component keeps the spelling asked for.
    EXPECT_EQ(root.wordBook(u"PQ"_s, 2), path("DATA/PQ/XML/hanzi2.xml"));
    // Resolution stops at the missing RQ folder: DATA is found, then RQ, xml and unit.xml are
    // appended as asked, giving a path that does not exist.
    EXPECT_EQ(root.catalogue(u"RQ"_s), path("DATA/RQ/xml/unit.xml"));
    EXPECT_FALSE(QFile::exists(root.catalogue(u"RQ"_s)));
}

TEST_F(MixedCaseContent, SeesFilesAddedOrRenamedAfterAnEarlierLookup)
{
    const ContentRoot root(m_dir.path());
    // Resolution is redone on every call, so no earlier lookup hides a file created or a folder
    // renamed since.
    EXPECT_FALSE(QFile::exists(root.wordBook(u"PQ"_s, 3)));
    qb::test::writeAll(path("DATA/PQ/XML/HANZI3.XML"), "x");
    EXPECT_EQ(root.wordBook(u"PQ"_s, 3), path("DATA/PQ/XML/HANZI3.XML"));
    ASSERT_TRUE(QDir(path("DATA/PQ")).rename(u"XML"_s, u"Xml"_s));
    EXPECT_EQ(root.wordBook(u"PQ"_s, 3), path("DATA/PQ/Xml/HANZI3.XML"));
}

TEST_F(MixedCaseContent, RefusesNamesThatAreNotOnePlainComponent)
{
    const ContentRoot root(m_dir.path());
    // The list covers an embedded NUL, both separators, the empty name, the dot names and an
    // absolute path. Each must be refused by isPlainName and by every lookup that takes a name.
    const QString unsafe[] = { u".."_s, u"."_s, u""_s, u"a/b"_s, u"a\\b"_s, u"../../secret.txt"_s,
        u"..\\..\\secret.txt"_s, QString(u"x\0y"_s), u"/etc/passwd"_s };
    for (const QString &name : unsafe) {
        EXPECT_FALSE(ContentRoot::isPlainName(name)) << name.toStdString();
        EXPECT_TRUE(root.file({ u"Data"_s, name }).isEmpty()) << name.toStdString();
        EXPECT_TRUE(root.catalogue(name).isEmpty()) << name.toStdString();
        EXPECT_TRUE(root.unitTiming(u"PQ"_s, name, u"Unit 1"_s).isEmpty()) << name.toStdString();
        EXPECT_TRUE(root.unitTiming(u"PQ"_s, u"三年级上册"_s, name).isEmpty()) << name.toStdString();
        EXPECT_TRUE(root.wordPicture(name, u"png"_s).isEmpty()) << name.toStdString();
        EXPECT_TRUE(root.movieUrl({ u"Data"_s, name, u"x.mp3"_s }).isEmpty()) << name.toStdString();
    }
    // Names that merely contain dots are ordinary file names.
    for (const QString &name : { u"Mr."_s, u"..."_s, u"a..b"_s, u"o'clock"_s, u"T-shirt"_s })
        EXPECT_TRUE(ContentRoot::isPlainName(name)) << name.toStdString();
    // fixedFile refuses a parent step inside its backslash path even though it splits that path
    // itself.
    EXPECT_TRUE(root.fixedFile(u"Data\\..\\secret.txt").isEmpty());
    // Every path starts in the content folder.
    EXPECT_TRUE(root.file({ u"secret.txt"_s }).isEmpty());
}

TEST(UrlRoot, TurnsTheProgramFolderIntoAUrlPart)
{
    // Each colon becomes |, each backslash a slash, the leading slash of a POSIX path is dropped
    // and a trailing slash is added if missing. Spaces and non-ASCII letters stay as they are.
    EXPECT_EQ(ContentRoot::urlRootOf(u"C:\\Study\\"_s), u"C|/Study/"_s);
    EXPECT_EQ(ContentRoot::urlRootOf(u"D:\\a:\\b\\"_s), u"D|/a|/b/"_s);
    EXPECT_EQ(ContentRoot::urlRootOf(u"/opt/quillbrook/"_s), u"opt/quillbrook/"_s);
    EXPECT_EQ(ContentRoot::urlRootOf(u"/opt/quillbrook"_s), u"opt/quillbrook/"_s);
    EXPECT_EQ(ContentRoot::urlRootOf(u"/home/小明/学习 英语/"_s), u"home/小明/学习 英语/"_s);
    // Characters a URL reads as escape, query or fragment stay part of the path.
    EXPECT_EQ(ContentRoot::urlRootOf(u"/tmp/a#1?%/"_s), u"tmp/a%231%3F%25/"_s);

    // urlRoot on an instance gives the same string as urlRootOf on its program folder.
    EXPECT_EQ(ContentRoot(u"/opt/quillbrook"_s).urlRoot(), u"opt/quillbrook/"_s);
}

TEST_F(MixedCaseContent, MovieUrlsPointAtTheResolvedFile)
{
    const ContentRoot root(m_dir.path());
    const QString url
        = root.movieUrl({ u"Data"_s, u"PQ"_s, u"sound"_s, qb::SoundName(u"abc"_s) + u".mp3"_s });
    EXPECT_TRUE(url.startsWith(u"file:///"_s + root.urlRoot()));
    EXPECT_TRUE(url.endsWith(u"DATA/PQ/Sound/YWJj.mp3"_s));
    EXPECT_EQ(QUrl(url).toLocalFile(), path("DATA/PQ/Sound/YWJj.mp3"));

    const QString unit
        = root.movieUrl({ u"Data"_s, u"PQ"_s, u"Lesson"_s, u"三年级上册"_s, u"Lesson"_s, u"Unit 1.mp3"_s });
    // The extension mp3 that was asked for resolves to the disk's MP3.
    EXPECT_EQ(QUrl(unit).toLocalFile(), path("DATA/PQ/lesson/三年级上册/Lesson/Unit 1.MP3"));
}

TEST(ContentRoot, TakesTheParentOfTheContentFolder)
{
    // fromDataDir takes the parent of the content folder, with or without a trailing slash, and
    // programFolder ends in a slash in each case.
    EXPECT_EQ(ContentRoot::fromDataDir(u"/opt/qb/Data"_s).programFolder(), u"/opt/qb/"_s);
    EXPECT_EQ(ContentRoot::fromDataDir(u"/opt/qb/Data/"_s).programFolder(), u"/opt/qb/"_s);
    EXPECT_EQ(ContentRoot(u"/opt/qb/"_s).programFolder(), u"/opt/qb/"_s);
}

TEST(ContentRoot, FindsItsContentBesideTheProgramFirstThenInTheInstalledDataFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.filePath(u"usr/bin"_s);
    // QB_INSTALLED_DATA_PARENT is a path relative to the program folder. cleanPath resolves its
    // parent steps so that the expectations compare equal strings.
    const QString installed = QDir::cleanPath(bin + u"/"_s + QString::fromUtf8(QB_INSTALLED_DATA_PARENT));
    ASSERT_TRUE(QDir().mkpath(bin));

    // Nowhere: the program's own folder, so messages name the portable place.
    EXPECT_EQ(ContentRoot::contentParentOf(bin), bin);

    qb::test::writeAll(installed + u"/Data/systxt/SetPQ.ini"_s, "x");
    // Once content exists in the installed folder and none beside the program, the installed
    // folder is chosen, and a ContentRoot on it finds its settings there.
    EXPECT_EQ(ContentRoot::contentParentOf(bin), installed);
    EXPECT_EQ(ContentRoot(ContentRoot::contentParentOf(bin)).settingsFile(u"PQ"_s),
        installed + u"/Data/systxt/SetPQ.ini"_s);

    // A portable copy beside the program wins, in any letter case.
    ASSERT_TRUE(QDir().mkpath(bin + u"/DATA"_s));
    // An empty DATA folder beside the program is enough to win over the installed content.
    EXPECT_EQ(ContentRoot::contentParentOf(bin), bin);
}
