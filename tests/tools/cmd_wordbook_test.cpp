/*
 * Runs the content tool's words and update commands on copies of the hanzi1.xml word-book fixture
 * and checks both the printed JSON and the bytes left in the book files. The words test reads one
 * lesson's parallel lists. The update tests check several things: numbers added to a word's
 * attributes, failing runs leaving the file byte for byte as it was, and a read-only file or a
 * symlink given directly being refused. They also check that a read-only book inside a Data/pq/xml
 * tree has its changes written to a user copy under XDG_DATA_HOME or the --records folder.
 */
#include "testsupport.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

using qb::test::runTool;
using qb::test::ToolRun;

// Turns the JSON array under key into strings. By QJsonValue's conversions a missing key gives an
// empty list and a non-string element an empty string.
QStringList list(const QJsonObject &o, const QString &key)
{
    QStringList out;
    for (const QJsonValue &v : o.value(key).toArray())
        out.append(v.toString());
    return out;
}

} // namespace

TEST(WordsCommand, PrintsTheEightUnitLists)
{
    const QString book = qb::test::fixturePath(u"fixtures/wordbooks/hanzi1.xml"_s);
    const ToolRun run = runTool({ u"words"_s, book, u"lesson102"_s });
    EXPECT_EQ(run.exitCode, 0);
    // The lists run in parallel, one entry per word of lesson102, so index 1 pairs "Apple" with an
    // empty Chinese entry.
    EXPECT_EQ(list(run.json, u"UnitEnglish"_s), QStringList({ u"book"_s, u"Apple"_s, u"book"_s }));
    EXPECT_EQ(list(run.json, u"UnitChinese"_s), QStringList({ u"书"_s, u""_s, u""_s }));
    EXPECT_EQ(list(run.json, u"UnitNodeIndex"_s), QStringList({ u"2"_s, u"4"_s, u"5"_s }));
    // The other five lists are checked only for length, which must match the three words.
    for (const QString &key :
        { u"UnitInfo"_s, u"UnitFav"_s, u"UnitTestRight"_s, u"UnitTestTotal"_s, u"UnitYinbiao"_s })
        EXPECT_EQ(list(run.json, key).size(), 3) << key.toStdString();

    // Only a nonzero code is required for a missing book.
    EXPECT_NE(runTool({ u"words"_s, book + u".missing"_s, u"lesson102"_s }).exitCode, 0);
}

TEST(UpdateCommand, ChangesOneRecordOrFailsWithTheBookUnchanged)
{
    QTemporaryDir dir;
    const QString book = dir.filePath(u"hanzi1.xml"_s);
    const QByteArray original = qb::test::readAll(qb::test::fixturePath(u"fixtures/wordbooks/hanzi1.xml"_s));
    qb::test::writeAll(book, original);

    // Each number and name pair after the position adds to that attribute. The look at the
    // untouched fixture in a later test shows TestTotal 3 at position 0, so 3 + 1 gives the 4
    // checked below.
    const ToolRun right
        = runTool({ u"update"_s, book, u"0"_s, u"1"_s, u"TestTotal"_s, u"1"_s, u"TestRight"_s });
    EXPECT_EQ(right.exitCode, 0);
    const QJsonObject attributes = right.json.value(u"attributes"_s).toObject();
    EXPECT_EQ(attributes.value(u"TestTotal"_s).toString(), u"4"_s);
    EXPECT_EQ(attributes.value(u"TestRight"_s).toString(), u"3"_s);

    // The bytes after the successful update are the baseline that every failing run below must
    // leave unchanged.
    const QByteArray updated = qb::test::readAll(book);
    // A comment, no word, a position past the end, a bad pair count.
    for (const QStringList &args :
        { QStringList { u"1"_s, u"1"_s, u"Fav"_s }, QStringList { u"6"_s, u"1"_s, u"Fav"_s },
            QStringList { u"0"_s, u"1"_s }, QStringList { u"-1"_s } }) {
        EXPECT_NE(runTool(QStringList { u"update"_s, book } + args).exitCode, 0)
            << args.join(u' ').toStdString();
        EXPECT_EQ(qb::test::readAll(book), updated);
    }
}

TEST(UpdateCommand, LeavesReadOnlyAndLinkedBooksAlone)
{
    QTemporaryDir dir;
    const QByteArray original = qb::test::readAll(qb::test::fixturePath(u"fixtures/wordbooks/hanzi1.xml"_s));
    const QString readOnly = dir.filePath(u"hanzi1.xml"_s);
    const QString target = dir.filePath(u"real.xml"_s);
    const QString link = dir.filePath(u"hanzi2.xml"_s);
    qb::test::writeAll(readOnly, original);
    qb::test::writeAll(target, original);
    // The link must exist for the second book to test anything. Both files start with the
    // fixture's bytes.
    ASSERT_TRUE(QFile::link(target, link));
    // Read-only by its permission bits, which holds for root too.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // Both runs end with code 1, and the checks after the loop show that neither the read-only
    // file nor the link's target was written.
    for (const QString &book : { readOnly, link }) {
        EXPECT_EQ(runTool({ u"update"_s, book, u"0"_s, u"1"_s, u"TestTotal"_s }).exitCode, 1)
            << book.toStdString();
    }
    EXPECT_EQ(qb::test::readAll(readOnly), original);
    EXPECT_EQ(qb::test::readAll(target), original);
}

TEST(UpdateCommand, PrintsEveryAttributeOfTheWordWhateverTheirOrder)
{
    // Names out of order, beyond ASCII and one written twice (XML forbids it,
    // the reader lets it through): the later value is the one printed.
    QTemporaryDir dir;
    const QString book = dir.filePath(u"hanzi1.xml"_s);
    // The word element is built by hand: English first, then a999 down to a0, so the names arrive
    // in descending order.
    QByteArray word = "<lesson101_1 English=\"YQ==\"";
    for (int i = 999; i >= 0; --i)
        word += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    word += " \xC3\xA9t\xC3\xA9=\"summer\" a5=\"again\"/>";
    qb::test::writeAll(book, "<hanzi>" + word + "</hanzi>");

    const ToolRun run = runTool({ u"update"_s, book, u"0"_s, u"1"_s, u"Fav"_s });
    ASSERT_EQ(run.exitCode, 0);
    const QJsonObject attributes = run.json.value(u"attributes"_s).toObject();
    // 1003 counts English, a0 to a999, été and the Fav the run adds. a5 is written twice but
    // counted once.
    EXPECT_EQ(attributes.size(), 1000 + 3);
    EXPECT_EQ(attributes.value(u"a0"_s).toString(), u"0"_s);
    EXPECT_EQ(attributes.value(u"a999"_s).toString(), u"999"_s);
    EXPECT_EQ(attributes.value(u"a5"_s).toString(), u"again"_s);
    EXPECT_EQ(attributes.value(u"été"_s).toString(), u"summer"_s);
    // Fav was absent, so the pair sets it to the given 1.
    EXPECT_EQ(attributes.value(u"Fav"_s).toString(), u"1"_s);
}

// As a drill does it: a read-only shipped book stays as it is and the change
// lands in the user's copy, in XDG_DATA_HOME or the folder --records names.
TEST(UpdateCommand, ChangesTheUsersCopyOfAReadOnlyBook)
{
    QTemporaryDir dir;
    const QByteArray original = qb::test::readAll(qb::test::fixturePath(u"fixtures/wordbooks/hanzi1.xml"_s));
    const QString book = dir.filePath(u"Data/pq/xml/hanzi1.xml"_s);
    qb::test::writeAll(book, original);
    ASSERT_TRUE(QFile::setPermissions(book, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    // The variable is saved here and restored right after the runs, so later tests in this process
    // see it as before.
    const bool hadHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray previousHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(u"home"_s)));
    const ToolRun first = runTool({ u"update"_s, book, u"0"_s, u"1"_s, u"TestTotal"_s });
    const ToolRun second = runTool({ u"update"_s, book, u"0"_s, u"1"_s, u"TestTotal"_s });
    const ToolRun strict = runTool({ u"update"_s, u"--no-records"_s, book, u"0"_s, u"1"_s, u"TestTotal"_s });
    const ToolRun named = runTool(
        { u"update"_s, u"--records"_s, dir.filePath(u"child"_s), book, u"0"_s, u"1"_s, u"TestTotal"_s });
    if (hadHome)
        qputenv("XDG_DATA_HOME", previousHome);
    else
        qunsetenv("XDG_DATA_HOME");

    // The copy keeps the book's path below Data, pq/xml/hanzi1.xml, under quillbrook in
    // XDG_DATA_HOME.
    const QString copy = dir.filePath(u"home/quillbrook/pq/xml/hanzi1.xml"_s);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.json.value(u"file"_s).toString(), copy);
    EXPECT_EQ(first.json.value(u"attributes"_s).toObject().value(u"TestTotal"_s).toString(), u"4"_s);
    // The second run reads the copy the first one wrote, so TestTotal goes from 4 to 5 rather than
    // 3 to 4 again.
    EXPECT_EQ(second.json.value(u"attributes"_s).toObject().value(u"TestTotal"_s).toString(), u"5"_s);
    // --no-records allows no copy, so the read-only book cannot be changed and the run exits 1.
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_EQ(named.exitCode, 0);
    // A --records folder takes the pq/xml path directly, without quillbrook, and starts again from
    // the shipped book's 3.
    EXPECT_EQ(named.json.value(u"file"_s).toString(), dir.filePath(u"child/pq/xml/hanzi1.xml"_s));
    EXPECT_EQ(named.json.value(u"attributes"_s).toObject().value(u"TestTotal"_s).toString(), u"4"_s);
    EXPECT_EQ(qb::test::readAll(book), original);
    // No temporary or hidden file is left beside the shipped book.
    EXPECT_EQ(QDir(dir.filePath(u"Data/pq/xml"_s)).entryList(QDir::Files | QDir::Hidden),
        QStringList { u"hanzi1.xml"_s });
}

// Without pairs the command only shows the record, from the file the
// program reads: a read-only book gets no user copy for a mere look, and
// once it has one, the copy is what is shown.
TEST(UpdateCommand, WithoutPairsShowsTheRecordAndMakesNoCopy)
{
    QTemporaryDir dir;
    const QByteArray original = qb::test::readAll(qb::test::fixturePath(u"fixtures/wordbooks/hanzi1.xml"_s));
    const QString book = dir.filePath(u"Data/pq/xml/hanzi1.xml"_s);
    qb::test::writeAll(book, original);
    ASSERT_TRUE(QFile::setPermissions(book, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QString records = dir.filePath(u"child"_s);
    const QString copy = records + u"/pq/xml/hanzi1.xml"_s;

    const ToolRun look = runTool({ u"update"_s, u"--records"_s, records, book, u"0"_s });
    EXPECT_EQ(look.exitCode, 0);
    // With no copy yet, a look reports the shipped file itself.
    EXPECT_EQ(look.json.value(u"file"_s).toString(), book);
    EXPECT_EQ(look.json.value(u"attributes"_s).toObject().value(u"TestTotal"_s).toString(), u"3"_s);
    // The records folder is not even created for a look.
    EXPECT_FALSE(QFileInfo::exists(records));
    // A comment and a position past the end are no words.
    for (const QString &position : { u"1"_s, u"6"_s })
        EXPECT_EQ(runTool({ u"update"_s, u"--records"_s, records, book, position }).exitCode, 1);
    // Failed looks create nothing either.
    EXPECT_FALSE(QFileInfo::exists(records));

    ASSERT_EQ(
        runTool({ u"update"_s, u"--records"_s, records, book, u"0"_s, u"1"_s, u"TestTotal"_s }).exitCode, 0);
    const ToolRun again = runTool({ u"update"_s, u"--records"_s, records, book, u"0"_s });
    // Once the update has made a copy, the look reads the copy and its 4.
    EXPECT_EQ(again.json.value(u"file"_s).toString(), copy);
    EXPECT_EQ(again.json.value(u"attributes"_s).toObject().value(u"TestTotal"_s).toString(), u"4"_s);
    EXPECT_EQ(qb::test::readAll(book), original);
}
