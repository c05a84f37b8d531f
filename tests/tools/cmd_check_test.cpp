/*
 * Tests the content tool's check command end to end. Fixture writes a small content tree into a
 * temporary folder that checks clean: settings for every edition naming the shared folder PQ, a
 * catalogue with one volume and one unit, a word book, timing, region and contents files, page
 * pictures, and the demo movies under their shipped names. Each test damages, moves or extends
 * part of that tree, runs the built tool through Fixture::check, and reads the problems, summary
 * and folder from its JSON output. A problem is matched by its file, line, severity and part of
 * its message. Each case also expects exit code 1 when its problem is an error and 0 when it is
 * only a warning.
 */
#include "content/editions.h"
#include "content/storedtext.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

const QString Volume = u"三年级上册"_s;
// Lesson folder of the first volume inside PQ, the folder that every edition's BanBen names; the
// timing, region, contents, recording and picture paths below all hang off it.
const QString Lesson = u"Data/PQ/Lesson/三年级上册/"_s;
// Unit 1's timing file; the unit's text from the catalogue plus .lrc gives its name, and a second
// catalogue unit with no such file is reported as unwritten.
const QString Timing = Lesson + u"original/Unit 1.lrc"_s;
const QString Regions = Lesson + u"Lesson/Unit 1.lrc"_s;
const QString Contents = Lesson + u"Lesson/目录.lrc"_s;
// Catalogue of the shared folder; its volume and unit text are used as folder and file names,
// which is why unsafe text there is an error.
const QString Catalogue = u"Data/PQ/xml/unit.xml"_s;
// Settings of edition PQ alone; most settings cases rewrite only this file and leave the other
// editions' files as they were.
const QString Settings = u"Data/systxt/SetPQ.ini"_s;

// Encodes each line and ends each one with CRLF, so item n of the list becomes line n of the file
// the check reports on, counting from 1.
QByteArray stored(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines)
        out += qb::EncodeStoredText(line).toLatin1() + "\r\n";
    return out;
}

/// Settings as every edition of the fixture has them; line 6 is Book/page,
/// line 7 Book/page1, line 2 BanBen.
QByteArray settings(const QString &banBen = u"PQ"_s, const QString &rcLabel = u"P"_s,
    const QString &pages = u"4,0,0,0,0,0,0,0,0,0,0,0"_s)
{
    // With the defaults every edition names folder PQ and has twelve page counts, the first one 4;
    // page1 gives volume 1 the labels 目录 and 2-3, whose pictures the fixture writes.
    return (u"[BasicSet]\r\nBanBen=%1\r\nRCLabel=%2\r\nGBegin=Q\r\n[Book]\r\npage=%3\r\npage1=目录,2-3\r\n"_s)
        .arg(banBen, rcLabel, pages)
        .toUtf8();
}

QByteArray catalogue(const QString &volume = Volume, const QString &unit = u"Unit 1"_s)
{
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tree>\n"
            "  <book text=\"Book\" ImageIndex=\"0\" SelectedIndex=\"0\">\n"
            "    <volume text=\"%1\" ImageIndex=\"1\" SelectedIndex=\"1\">\n"
            "      <unit text=\"%2\" ImageIndex=\"2\" SelectedIndex=\"2\"/>\n"
            "    </volume>\n  </book>\n</tree>\n"_s)
        .arg(volume, unit)
        .toUtf8();
}

// A header line and then timed lines, each split into English and Chinese by ＠. The
// no-practice-sentence case shows that none of these lines counts as a usable practice sentence on
// its own.
const QStringList TimingLines
    = { u"3,4,5"_s, u"[0:00.50]★Unit 1 Hello＠第一单元"_s, u"[0:01.00]Hello!＠你好！"_s,
          u"[0:02.50]Hi, I'm Sam.＠嗨，我是萨姆。"_s, u"[0:04.00]Goodbye.＠再见。"_s };
/// Four lines that sentence practice can ask about, after TimingLines.
const QStringList PracticeLines = { u"[0:05.00]Good morning, Miss White.＠早上好，怀特小姐。"_s,
    u"[0:07.00]Nice to meet you, Sam.＠很高兴见到你，萨姆。"_s,
    u"[0:09.00]How are you today?＠你今天好吗？"_s, u"[0:11.00]Fine, thank you.＠很好，谢谢。"_s };

/// A word book whose unit 1 holds these words, English and Chinese.
QByteArray wordBook(const QList<QPair<QString, QString>> &words)
{
    // The words all go into one element name, in list order; the check's messages count positions
    // from 0, so position 1 is the second pair.
    QByteArray xml = "<?xml version=\"1.0\"?>\n<words>";
    for (const auto &[english, chinese] : words) {
        xml += "<lesson101_1 English=\"" + qb::EncodeStoredText(english).toLatin1() + "\" Chinese=\""
            + qb::EncodeStoredText(chinese).toLatin1() + "\"/>";
    }
    return xml + "</words>\n";
}

// Four distinct English texts and four distinct meanings, the fewest that avoid the "fewer than
// four distinct" warning that three produce.
const QList<QPair<QString, QString>> Words
    = { { u"hello"_s, u"你好"_s }, { u"cat"_s, u"猫"_s }, { u"dog"_s, u"狗"_s }, { u"pen"_s, u"钢笔"_s } };

/// The shipped movies as the content build names them in Data/systxt.
const QList<QPair<QString, QString>> Movies = { { u"kwxx.qml"_s, u"kwxx.dat"_s },
    { u"sysdcxx.qml"_s, u"sysdcxx.dat"_s }, { u"sysdclx.qml"_s, u"sysdclx.dat"_s },
    { u"regll.qml"_s, u"regll.txt"_s }, { u"regjy.qml"_s, u"regjy.txt"_s },
    { u"regbq.qml"_s, u"regbq.txt"_s }, { u"regty.qml"_s, u"regty.txt"_s }, { u"dhrz.qml"_s, u"dhrz.txt"_s },
    { u"zm.qml"_s, u"zm.dat"_s }, { u"yb.qml"_s, u"yb.dat"_s } };
// Browsing movie under its shipped name; the QML cases overwrite it with broken source.
const QString Browse = u"Data/systxt/regll.txt"_s;

/// A small content folder that passes clean: ten editions sharing the
/// folder PQ, one volume with one unit, the files point-reading opens, and
/// the shipped movies with their shared parts.
class Fixture
{
public:
    Fixture()
    {
        // Every edition gets the same settings naming PQ, so the clean run counts ten editions but
        // one folder.
        for (const qb::Edition &e : qb::editions())
            put(u"Data/systxt/Set"_s + e.code + u".ini"_s, settings());
        put(Catalogue, catalogue());
        put(u"Data/PQ/xml/hanzi1.xml"_s, wordBook(Words));
        // The header and short lines plus the four practice sentences, enough to avoid both
        // practice-sentence warnings.
        put(Timing, stored(TimingLines + PracticeLines));
        put(Lesson + u"Lesson/Unit 1.mp3"_s, "recording");
        // Two regions on page 2-3, one whose text carries a start and end time and one plain word;
        // the region cases replace these lines.
        put(Regions,
            stored({ u"｛2-3,212,388,530,46,3｝Hello![0:01.00,0:02.50]＠你好！"_s,
                u"｛2-3,960,700,140,52,1｝hello"_s }));
        // One picture for each label that page1 lists for volume 1.
        for (const QString &label : { u"目录"_s, u"2-3"_s })
            put(Lesson + u"picture/"_s + label + u".jpg"_s, "picture");
        // All eight volumes get a contents file; the check calls the eighth name here volume 8
        // when its contents file is missing.
        const QStringList volumes = { u"三年级上册"_s, u"三年级下册"_s, u"四年级上册"_s, u"四年级下册"_s,
            u"五年级上册"_s, u"五年级下册"_s, u"六年级上册"_s, u"六年级下册"_s };
        // Volumes not written yet have an empty contents page.
        for (const QString &v : volumes)
            put(u"Data/PQ/Lesson/"_s + v + u"/Lesson/目录.lrc"_s, QByteArray());
        put(Contents, stored({ u"｛目录,420,530,600,44,0｝<2-3>Unit 1＠"_s }));
        // Movies are taken from the demo folder next to tests, so a change to a demo movie also
        // changes what the clean run must accept.
        const QDir movies(qb::test::fixturePath(u"../demo/movies"_s));
        for (const QString &file : movies.entryList({ u"*.qml"_s }, QDir::Files)) {
            QString target = file;
            for (const auto &[source, name] : Movies)
                if (source == file)
                    target = name;
            put(u"Data/systxt/"_s + target, qb::test::readAll(movies.filePath(file)));
        }
    }

    // Paths are relative to the temporary folder; writeAll makes the parent folders and throws if
    // the write fails.
    void put(const QString &relative, const QByteArray &bytes) { qb::test::writeAll(path(relative), bytes); }
    // ASSERT_TRUE in a void member leaves only this function when it fails; the calling test goes
    // on, but the failure is recorded and names the path.
    void remove(const QString &relative)
    {
        ASSERT_TRUE(QFile::remove(path(relative))) << relative.toStdString();
    }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    struct Run {
        int exitCode = -1;
        QJsonArray problems;
        QJsonObject summary;
        QString folder; ///< the folder the check says it read
    };

    // Options go after "check" and before the folder, which is resolved inside the temporary
    // folder. Output that is not a JSON object leaves problems, summary and folder empty.
    Run check(const QString &folder = u"Data"_s, const QStringList &options = {}) const
    {
        QProcess process;
        process.start(qb::test::binDir() + u"/quillbrook-content"_s,
            QStringList { u"check"_s } + options + QStringList { path(folder) });
        process.waitForFinished(60000);
        const QJsonObject out = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        return { process.exitCode(), out.value(u"problems"_s).toArray(), out.value(u"summary"_s).toObject(),
            out.value(u"folder"_s).toString() };
    }

private:
    // Removed together with the Fixture, so each test or case starts from a fresh tree.
    QTemporaryDir m_dir;
};

// Indented JSON of every problem, streamed into failure messages so that a failed expectation
// shows everything the check reported.
QString describe(const QJsonArray &problems) { return QString::fromUtf8(QJsonDocument(problems).toJson()); }

} // namespace

// Ten editions that all name PQ count as one folder, so the shared content is checked once and not
// ten times.
TEST(CheckCommand, CleanFolderPassesAndSharedFolderIsCheckedOnce)
{
    const Fixture fixture;
    const Fixture::Run run = fixture.check();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.problems.isEmpty()) << describe(run.problems).toStdString();
    EXPECT_EQ(run.summary.value(u"editions"_s).toInt(), 10);
    EXPECT_EQ(run.summary.value(u"folders"_s).toInt(), 1);
    EXPECT_EQ(run.summary.value(u"units"_s).toInt(), 1);
    EXPECT_EQ(run.summary.value(u"errors"_s).toInt(), 0);
    EXPECT_EQ(run.summary.value(u"movies"_s).toInt(), 10);
}

TEST(CheckCommand, ReadsTheFolderItIsGivenWhateverItsName)
{
    const Fixture fixture;
    // Renaming Data to Data2 and then adding a near-empty Data beside it shows that the check
    // reads the path it is given and does not fall back to a folder called Data.
    ASSERT_TRUE(QDir().rename(fixture.path(u"Data"_s), fixture.path(u"Data2"_s)));
    // A "Data" beside it that would fail.
    ASSERT_TRUE(QDir().mkpath(fixture.path(u"Data/systxt"_s)));
    const Fixture::Run run = fixture.check(u"Data2"_s);
    EXPECT_EQ(run.folder, fixture.path(u"Data2"_s));
    EXPECT_EQ(run.exitCode, 0) << describe(run.problems).toStdString();
    EXPECT_EQ(run.summary.value(u"units"_s).toInt(), 1);
    EXPECT_EQ(run.summary.value(u"movies"_s).toInt(), 10);
    // The near-empty Data is then named as the folder read and fails with exit code 1.
    const Fixture::Run empty = fixture.check();
    EXPECT_EQ(empty.folder, fixture.path(u"Data"_s));
    EXPECT_EQ(empty.exitCode, 1);
}

// One fault: breakIt damages a fresh Fixture, and the check must then report a problem on file,
// relative to the temporary folder, and on line, where 0 is used for a file as a whole, such as a
// missing one, with this severity and a message that contains messagePart.
struct BrokenCase {
    const char *name;
    std::function<void(Fixture &)> breakIt;
    QString file;
    int line;
    const char *severity;
    QString messagePart;
};

TEST(CheckCommand, ReportsEachFaultWithFileAndLine)
{
    // Replaces line n of the timing file, counting from 1 as the check does, and re-encodes every
    // line, so a case's expected line is n itself.
    const auto line = [](int n, const QString &text) {
        QStringList lines = TimingLines + PracticeLines;
        lines[n - 1] = text;
        return stored(lines);
    };
    const BrokenCase cases[] = {
        { "eleven page counts",
            [](Fixture &f) { f.put(Settings, settings(u"PQ"_s, u"P"_s, u"1,2,3,4,5,6,7,8,9,10,11"_s)); },
            Settings, 6, "error", u"11 items"_s },
        { "page count not an integer",
            [](Fixture &f) { f.put(Settings, settings(u"PQ"_s, u"P"_s, u"4,0,x,0,0,0,0,0,0,0,0,0"_s)); },
            Settings, 6, "error", u"item 3 \"x\""_s },
        { "page count beyond the limit",
            [](Fixture &f) {
                // 2147483647 still fits an int yet lies outside 0 to 2000, so the range check
                // itself must reject it; this does not rely on a parse failure.
                f.put(Settings, settings(u"PQ"_s, u"P"_s, u"4,0,0,0,0,0,0,0,0,0,0,2147483647"_s));
            },
            Settings, 6, "error", u"item 12 \"2147483647\" is not a page count from 0 to 2000"_s },
        { "empty BanBen", [](Fixture &f) { f.put(Settings, settings(QString())); }, Settings, 2, "error",
            u"BanBen is empty"_s },
        { "BanBen outside the folder", [](Fixture &f) { f.put(Settings, settings(u"../PQ"_s)); }, Settings, 2,
            "error", u"not a plain folder name"_s },
        { "catalogue attribute",
            [](Fixture &f) {
                f.put(Catalogue,
                    catalogue().replace("<unit text=\"Unit 1\" ImageIndex=\"2\"",
                        "<unit text=\"Unit 1\" ImageIndex=\"two\""));
            },
            Catalogue, 5, "error", u"ImageIndex"_s },
        { "page width not an integer",
            [](Fixture &f) {
                f.put(Settings, settings().replace("GBegin=Q\r\n", "GBegin=Q\r\nibook_Width=wide\r\n"));
            },
            Settings, 5, "warning", u"ibook_Width is not an integer"_s },
        { "image index outside the list",
            [](Fixture &f) { f.put(Catalogue, catalogue().replace("ImageIndex=\"2\"", "ImageIndex=\"7\"")); },
            Catalogue, 5, "warning", u"image index 7"_s },
        { "catalogue not XML", [](Fixture &f) { f.put(Catalogue, "<tree><book"); }, Catalogue, 0, "error",
            u"cannot be read"_s },
        { "unit on level two",
            [](Fixture &f) {
                f.put(Catalogue,
                    catalogue().replace("<volume text=\"三年级上册\" ImageIndex=\"1\" SelectedIndex=\"1\">",
                        "<volume text=\"x\" ImageIndex=\"1\" SelectedIndex=\"1\"/><volume "
                        "text=\"三年级上册\" ImageIndex=\"1\" SelectedIndex=\"1\">"));
            },
            Catalogue, 4, "error", u"units must be on level three"_s },
        { "unsafe unit text", [](Fixture &f) { f.put(Catalogue, catalogue(Volume, u"../Unit 1"_s)); },
            Catalogue, 5, "error", u"not a plain file name"_s },
        { "unsafe volume text", [](Fixture &f) { f.put(Catalogue, catalogue(u"a\\b"_s)); }, Catalogue, 4,
            "error", u"not a plain file name"_s },
        { "undecodable timing line",
            [&](Fixture &f) {
                QByteArray bytes = line(3, u"[0:01.00]Hello!"_s);
                bytes.replace(
                    qb::EncodeStoredText(u"[0:01.00]Hello!"_s).toLatin1(), "[0:01.00]Hello! ＠你好");
                f.put(Timing, bytes);
            },
            Timing, 3, "error", u"not Base64"_s },
        { "unreadable time", [&](Fixture &f) { f.put(Timing, line(4, u"[0:x]Hi.＠嗨。"_s)); }, Timing, 4,
            "error", u"time \"0:x\" cannot be read"_s },
        { "unreadable header", [&](Fixture &f) { f.put(Timing, line(1, u"3,4"_s)); }, Timing, 1, "error",
            u"header \"3,4\" cannot be read"_s },
        { "header form of a second edition sharing the folder",
            [](Fixture &f) { f.put(u"Data/systxt/SetW1Q.ini"_s, settings(u"PQ"_s, u"W"_s)); }, Timing, 1,
            "error", u"RCLabel \"W\""_s },
        { "missing timing file", [](Fixture &f) { f.remove(Timing); }, Timing, 0, "error", u"timing file"_s },
        { "missing recording", [](Fixture &f) { f.remove(Lesson + u"Lesson/Unit 1.mp3"_s); },
            Lesson + u"Lesson/Unit 1.mp3"_s, 0, "error", u"recording"_s },
        { "word book not XML", [](Fixture &f) { f.put(u"Data/PQ/xml/hanzi1.xml"_s, "<words"); },
            u"Data/PQ/xml/hanzi1.xml"_s, 0, "error", u"word book of volume"_s },
        { "unit with more words than are read",
            [](Fixture &f) {
                // 2001 word elements, one more than the 2000 that are read, give a warning about
                // the extra word and not an error.
                QByteArray xml = "<words>";
                for (int i = 0; i <= 2000; ++i)
                    xml += "<lesson101_1 English=\"YQ==\"/>";
                f.put(u"Data/PQ/xml/hanzi1.xml"_s, xml + "</words>");
            },
            u"Data/PQ/xml/hanzi1.xml"_s, 0, "warning",
            u"unit \"Unit 1\" has 2001 words: only the first 2000"_s },
        { "missing contents file",
            [](Fixture &f) { f.remove(u"Data/PQ/Lesson/六年级下册/Lesson/目录.lrc"_s); },
            u"Data/PQ/Lesson/六年级下册/Lesson/目录.lrc"_s, 0, "error", u"contents file of volume 8"_s },
        { "contents link without region file", [](Fixture &f) { f.remove(Regions); }, Contents, 1, "error",
            u"no page region file"_s },
        { "sentence region without times",
            [](Fixture &f) { f.put(Regions, stored({ u"｛2-3,1,2,3,4,2｝Hello![0:01.00]＠你好！"_s })); },
            Regions, 1, "error", u"plays nothing"_s },
        { "region head with four fields",
            [](Fixture &f) {
                f.put(Regions, stored({ u"｛2-3,1,2,3,4,1｝hello"_s, u"｛2-3,1,2,3｝pen"_s }));
            },
            Regions, 2, "warning", u"fewer than five fields"_s },
        { "region bound not an integer",
            [](Fixture &f) {
                f.put(Regions, stored({ u"｛2-3,1,2,3,4,1｝hello"_s, u"｛2-3,1,2.5,3,4,1｝pen"_s }));
            },
            Regions, 2, "warning", u"not an integer"_s },
        { "page label without picture", [](Fixture &f) { f.remove(Lesson + u"picture/2-3.jpg"_s); }, Settings,
            7, "warning", u"\"2-3\" of volume 1 has no picture"_s },
        { "edition without settings file", [](Fixture &f) { f.remove(u"Data/systxt/SetGQ.ini"_s); },
            u"Data/systxt/SetGQ.ini"_s, 0, "warning", u"教育科学出版社"_s },
        { "default catalogue broken, edition elsewhere",
            [](Fixture &f) {
                // After PQ is moved to Main and every edition is pointed at it, put recreates
                // Data/PQ holding only a catalogue whose unit lacks SelectedIndex; that problem is
                // reported as a warning, not an error.
                QDir(f.path(u"Data"_s)).rename(u"PQ"_s, u"Main"_s);
                for (const qb::Edition &e : qb::editions())
                    f.put(u"Data/systxt/Set"_s + e.code + u".ini"_s, settings(u"Main"_s));
                f.put(Catalogue, catalogue().replace(" SelectedIndex=\"2\"/>", "/>"));
            },
            Catalogue, 5, "warning", u"SelectedIndex"_s },
        { "missing movie", [](Fixture &f) { f.remove(u"Data/systxt/sysdclx.dat"_s); },
            u"Data/systxt/sysdclx.dat"_s, 0, "error", u"movie is missing"_s },
        { "movie with a syntax error",
            [](Fixture &f) { f.put(Browse, "import QtQuick\n\nItem {\n    width: 860\n    height: (\n}\n"); },
            Browse, 6, "error", u"QML: "_s },
        { "movie using a part that is not there",
            [](Fixture &f) { f.put(Browse, "import QtQuick\n\nItem {\n    MovieBalloon {}\n}\n"); }, Browse,
            4, "error", u"MovieBalloon is not a type"_s },
        { "broken shared part reported on the part",
            [](Fixture &f) {
                f.put(u"Data/systxt/MovieStars.qml"_s,
                    "import QtQuick\n\nItem {\n    property int count: \"many\"\n}\n");
            },
            u"Data/systxt/MovieStars.qml"_s, 4, "error", u"QML: "_s },
        { "movie root not visual", [](Fixture &f) { f.put(Browse, "import QtQml\n\nQtObject {\n}\n"); },
            Browse, 1, "error", u"not a visual item"_s },
        { "no practice sentence", [](Fixture &f) { f.put(Timing, stored(TimingLines)); }, Timing, 0,
            "warning", u"no usable practice sentence"_s },
        { "three practice sentences",
            [](Fixture &f) { f.put(Timing, stored(TimingLines + PracticeLines.mid(1))); }, Timing, 0,
            "warning", u"fewer than four usable practice sentences (3)"_s },
        { "three distinct words",
            [](Fixture &f) {
                // Four entries but only three distinct English texts, because the first word is
                // repeated.
                f.put(u"Data/PQ/xml/hanzi1.xml"_s, wordBook(Words.mid(0, 3) + Words.mid(0, 1)));
            },
            u"Data/PQ/xml/hanzi1.xml"_s, 0, "warning", u"fewer than four distinct words or meanings (3)"_s },
        { "three distinct meanings",
            [](Fixture &f) {
                // kitten repeats the meaning of cat, so there are four distinct English texts but
                // only three distinct meanings.
                f.put(u"Data/PQ/xml/hanzi1.xml"_s, wordBook(Words.mid(0, 3) << QPair(u"kitten"_s, u"猫"_s)));
            },
            u"Data/PQ/xml/hanzi1.xml"_s, 0, "warning", u"fewer than four distinct words or meanings (3)"_s },
        { "word without English text",
            [](Fixture &f) {
                // %%% does not decode, so the word at position 1 has empty English and is named ""
                // in the message; this is a warning.
                f.put(u"Data/PQ/xml/hanzi1.xml"_s,
                    wordBook(Words).replace("English=\"Y2F0\"", "English=\"%%%\""));
            },
            u"Data/PQ/xml/hanzi1.xml"_s, 0, "warning",
            u"word \"\" (position 1) of unit \"Unit 1\" has no English"_s },
        { "counter that is no number",
            [](Fixture &f) {
                // Counters are added to the word at position 2; a TestRight that is not a whole
                // number is a warning.
                f.put(u"Data/PQ/xml/hanzi1.xml"_s,
                    wordBook(Words).replace(
                        "English=\"ZG9n\"", "English=\"ZG9n\" TestTotal=\"3\" TestRight=\"x1\""));
            },
            u"Data/PQ/xml/hanzi1.xml"_s, 0, "warning",
            u"word \"dog\" (position 2) of unit \"Unit 1\": TestRight \"x1\" is not a whole number"_s },
        { "unit not written yet",
            [](Fixture &f) {
                f.put(Catalogue,
                    catalogue().replace("<unit text=\"Unit 1\" ImageIndex=\"2\" SelectedIndex=\"2\"/>",
                        "<unit text=\"Unit 1\" ImageIndex=\"2\" SelectedIndex=\"2\"/>\n"
                        "      <unit text=\"Unit 2\" ImageIndex=\"2\" SelectedIndex=\"2\"/>"));
            },
            Catalogue, 6, "warning",
            u"unit \"Unit 2\" of volume \"三年级上册\" has no words, timing file"_s },
        { "unit without words", [](Fixture &f) { f.put(u"Data/PQ/xml/hanzi1.xml"_s, wordBook({})); },
            u"Data/PQ/xml/hanzi1.xml"_s, 0, "warning", u"has no words"_s },
        { "binding failing while the movie starts",
            [](Fixture &f) {
                f.put(Browse,
                    "import QtQuick\n\nItem {\n    property var host: null\n    width: host.width\n}\n");
            },
            Browse, 5, "warning", u"QML: "_s },
    };

    // Each case builds its own Fixture, so no damage carries over from one case into the next.
    for (const BrokenCase &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fixture;
        c.breakIt(fixture);
        const Fixture::Run run = fixture.check();
        const bool isError = QByteArrayView(c.severity) == "error";
        bool found = false;
        for (const QJsonValue &v : run.problems) {
            const QJsonObject p = v.toObject();
            // Other problems may be reported as well; the case passes as long as any one problem
            // matches all four fields.
            found = found
                || (p.value(u"file"_s).toString() == c.file && p.value(u"line"_s).toInt() == c.line
                    && p.value(u"severity"_s).toString() == QLatin1StringView(c.severity)
                    && p.value(u"message"_s).toString().contains(c.messagePart));
        }
        EXPECT_TRUE(found) << describe(run.problems).toStdString();
        // Warnings alone pass; any error fails the check.
        EXPECT_EQ(run.exitCode, isError ? 1 : 0) << describe(run.problems).toStdString();
    }
}

TEST(CheckCommand, AFileListsItsFirstTwentyProblemsAndCountsTheRest)
{
    Fixture fixture;
    QStringList lines = TimingLines;
    for (int i = 0; i < 30; ++i)
        lines.append(u"[x]Hello!＠你好！"_s);
    fixture.put(Timing, stored(lines));
    const Fixture::Run run = fixture.check();
    QList<int> listed;
    QString last;
    for (const QJsonValue &v : run.problems) {
        if (v.toObject().value(u"file"_s).toString() != Timing)
            continue;
        listed.append(v.toObject().value(u"line"_s).toInt());
        last = v.toObject().value(u"message"_s).toString();
    }
    ASSERT_EQ(listed.size(), 21) << describe(run.problems).toStdString();
    EXPECT_EQ(listed.first(), 6);
    EXPECT_EQ(listed[19], 25);
    EXPECT_EQ(listed.last(), 0);
    // The 30 bad lines, and the warning that no practice sentence is left.
    EXPECT_EQ(last, u"and 11 more"_s);
    // Counted problems still count.
    EXPECT_EQ(run.summary.value(u"errors"_s).toInt(), 30);
    EXPECT_EQ(run.exitCode, 1);
}

TEST(CheckCommand, EveryUnreadableTimeIsReportedNotOnlyTheFirst)
{
    Fixture fixture;
    QStringList lines = TimingLines + PracticeLines;
    lines[2] = u"[x]Hello!＠你好！"_s;
    lines[4] = u"Goodbye.＠再见。"_s;
    fixture.put(Timing, stored(lines));
    const Fixture::Run run = fixture.check();
    QList<int> reported;
    for (const QJsonValue &v : run.problems) {
        const QJsonObject p = v.toObject();
        if (p.value(u"file"_s).toString() == Timing && p.value(u"severity"_s).toString() == u"error"_s)
            reported.append(p.value(u"line"_s).toInt());
    }
    EXPECT_EQ(reported, QList<int>({ 3, 5 })) << describe(run.problems).toStdString();
}

// A read-only content folder whose user copy a parent inspects: the check
// reads the copy, as the program does, and names it.
TEST(CheckCommand, ReadsTheUsersCopyOfAReadOnlyWordBook)
{
    Fixture fixture;
    const QString xml = fixture.path(u"Data/PQ/xml"_s);
    QTemporaryDir records;
    const QString copy = records.filePath(u"PQ/xml/hanzi1.xml"_s);
    // The user copy is not well-formed XML because its word element is never closed, so reading it
    // yields a "cannot be read" problem on the copy.
    qb::test::writeAll(copy, "<words><lesson101_1 English=\"aGk=\"></words>\n");
    // Removing write permission from the shipped xml folder makes the check turn to the user's
    // copy under --records.
    ASSERT_TRUE(QFile::setPermissions(xml, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    const Fixture::Run inspected = fixture.check(u"Data"_s, { u"--records"_s, records.path() });
    const Fixture::Run strict = fixture.check(u"Data"_s, { u"--no-records"_s });
    // Write permission is restored before any expectation runs, so the portable run sees a
    // writable folder and the temporary folder can still be removed.
    ASSERT_TRUE(
        QFile::setPermissions(xml, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const Fixture::Run portable = fixture.check(u"Data"_s, { u"--records"_s, records.path() });

    EXPECT_EQ(inspected.exitCode, 1);
    // recordCopies names each user copy that the check read in place of a shipped file.
    EXPECT_EQ(inspected.summary.value(u"recordCopies"_s).toArray(), QJsonArray { copy });
    bool named = false;
    for (const QJsonValue &v : inspected.problems)
        named = named
            || (v.toObject().value(u"file"_s).toString().endsWith(u"PQ/xml/hanzi1.xml"_s)
                && v.toObject().value(u"message"_s).toString().contains(u"cannot be read"_s));
    EXPECT_TRUE(named) << describe(inspected.problems).toStdString();
    // Without the copies, or once the folder is writable again, the shipped book is read.
    for (const Fixture::Run &run : { strict, portable }) {
        EXPECT_EQ(run.exitCode, 0) << describe(run.problems).toStdString();
        EXPECT_TRUE(run.summary.value(u"recordCopies"_s).toArray().isEmpty());
    }
}
