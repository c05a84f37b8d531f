/*
 * Checks how edition settings come from INI text and from a content folder. It covers the
 * Book/page list, the grade key built from RCLabel and GBegin, page sizes with their defaults,
 * per-volume page labels, the error kinds and their messages, and the fixed list of edition codes.
 * Most tests go through derive, which parses bytes with IniFile::parse and passes the result to
 * deriveEditionSettings. LoadsFromTheContentFolder instead lets loadEditionSettings find and read
 * a file under DATA/SysTxt.
 */
#include "content/contentpaths.h"
#include "content/editions.h"
#include "content/settings.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::IniFile;
using qb::SettingsError;

namespace
{

// Twelve page counts, the fewest Book/page accepts; other tests put BasicSet keys before it or
// label keys after it, which then fall in the Book section.
const QByteArray TwelvePages = "[Book]\npage=10,20,30,40,50,60,70,80,90,100,110,120\n";

// Parses and derives in one step, so each case can be written as a single INI text.
qb::SettingsLoad derive(const QByteArray &ini) { return qb::deriveEditionSettings(IniFile::parse(ini)); }

} // namespace

// With only a page list, every other key takes its default: edition PQ, label P with begin 5,
// grade 3 from book 5, and a 1600 x 1134 page.
TEST(EditionSettings, DefaultsGiveAGradeThreeEditionInPQ)
{
    const qb::SettingsLoad load = derive(TwelvePages);
    ASSERT_EQ(load.error, SettingsError::None);
    const qb::EditionSettings &s = load.settings;
    EXPECT_EQ(s.CurEdition, u"PQ"_s);
    EXPECT_EQ(s.CurRCLabel, u"P"_s);
    EXPECT_EQ(s.CurGBegin, u"5"_s);
    EXPECT_EQ(s.GradeStart, u"3"_s);
    EXPECT_EQ(s.FirstBookNo, 5);
    EXPECT_EQ(s.BookWidth, 1600);
    EXPECT_EQ(s.BookHeight, 1134);
    EXPECT_EQ(s.BookPages[0], 10);
    EXPECT_EQ(s.BookPages[11], 120);
}

TEST(EditionSettings, GradeKeyIsUpperCasedLabelAndBegin)
{
    struct Case {
        QString rcLabel;
        QString gBegin;
        QString gradeStart;
        int firstBookNo;
    };
    // Label and begin are joined and upper-cased before the lookup, so "w" + "1q" becomes W1Q and
    // gives grade 1. "W" + " 1Q" keeps its space, matches nothing and falls back to grade 3 from
    // book 5, as the empty pair does.
    const Case cases[] = {
        { u"w"_s, u"1q"_s, u"1"_s, 1 },
        { u"W"_s, u"1Q"_s, u"1"_s, 1 },
        { u"b"_s, u"Q"_s, u"1"_s, 1 },
        { u"X"_s, u"q"_s, u"1"_s, 1 },
        { u"P"_s, u"Q"_s, u"3"_s, 5 },
        { u"W"_s, u"3Q"_s, u"3"_s, 5 },
        { u"W1"_s, u"Q"_s, u"1"_s, 1 }, // only the joined key counts
        { u"W"_s, u" 1Q"_s, u"3"_s, 5 },
        { u""_s, u""_s, u"3"_s, 5 },
    };
    for (const Case &c : cases) {
        const qb::GradeStartValues v = qb::deriveGradeStart(c.rcLabel, c.gBegin);
        EXPECT_EQ(v.GradeStart, c.gradeStart) << c.rcLabel.toStdString() << '+' << c.gBegin.toStdString();
        EXPECT_EQ(v.FirstBookNo, c.firstBookNo) << c.rcLabel.toStdString() << '+' << c.gBegin.toStdString();
    }

    // The same rule inside a full derive: the grade follows the joined key, while CurRCLabel is
    // stored as written.
    const qb::SettingsLoad load = derive("[BasicSet]\nRCLabel=w\nGBegin=1q\nBanBen=W1Q\n" + TwelvePages);
    ASSERT_EQ(load.error, SettingsError::None);
    EXPECT_EQ(load.settings.GradeStart, u"1"_s);
    EXPECT_EQ(load.settings.CurRCLabel, u"w"_s); // the value itself keeps its case
}

TEST(EditionSettings, BookPageNeedsTwelveStrictIntegers)
{
    struct Case {
        QByteArray page;
        SettingsError error;
    };
    // At least twelve items are needed and only the first twelve are parsed. A trailing empty
    // item, a decimal or a letter among those twelve makes the list unreadable, as does an empty
    // value.
    const Case cases[] = {
        { "1,2,3,4,5,6,7,8,9,10,11,12", SettingsError::None },
        { "1,2,3,4,5,6,7,8,9,10,11,12,13,14", SettingsError::None },
        { "1,2,3,4,5,6,7,8,9,10,11,12,not a number", SettingsError::None }, // item 13 is never read
        { "1,2,3,4,5,6,7,8,9,10,11", SettingsError::Unreadable },
        { "1,2,3,4,5,6,7,8,9,10,11,", SettingsError::Unreadable },
        { "1,2,3,4,5,6,7,8,9,10,11,1.5", SettingsError::Unreadable },
        { "1,2,3,4,5,6,x,8,9,10,11,12", SettingsError::Unreadable },
        { "", SettingsError::Unreadable },
    };
    for (const Case &c : cases) {
        const qb::SettingsLoad load = derive("[Book]\npage=" + c.page + "\n");
        EXPECT_EQ(load.error, c.error) << c.page.toStdString();
    }
    // With a thirteenth item the twelfth still sits at index 11, so extra items do not shift the
    // list.
    const qb::SettingsLoad thirteen = derive("[Book]\npage=1,2,3,4,5,6,7,8,9,10,11,12,13\n");
    EXPECT_EQ(thirteen.settings.BookPages[11], 12);

    // A text with no Book section fails the same way as a bad page list.
    EXPECT_EQ(derive("[BasicSet]\nBanBen=PQ\n").error, SettingsError::Unreadable);
}

TEST(EditionSettings, PageCountsRunFromZeroTo2000)
{
    struct Case {
        QByteArray last;
        SettingsError error;
    };
    // Each count must lie in 0..2000. 2147483647 fits an int but is out of range, 2147483648 does
    // not fit an int at all, and both give Unreadable.
    const Case cases[] = {
        { "0", SettingsError::None }, // a volume the build has no pages for
        { "2000", SettingsError::None }, { "2001", SettingsError::Unreadable },
        { "-1", SettingsError::Unreadable }, { "2147483647", SettingsError::Unreadable },
        { "2147483648", SettingsError::Unreadable }, // not even an int
    };
    for (const Case &c : cases) {
        const qb::SettingsLoad load
            = derive("[BasicSet]\nBanBen=PQ\n[Book]\npage=1,2,3,4,5,6,7,8,9,10,11," + c.last + "\n");
        EXPECT_EQ(load.error, c.error) << c.last.toStdString();
        if (c.error != SettingsError::None) {
            // The value is named, on the line of the key, for the content tool.
            EXPECT_TRUE(load.problem.contains(u"item 12 \""_s + QString::fromLatin1(c.last) + u'"'))
                << load.problem.toStdString();
            EXPECT_EQ(load.problemLine, 4);
        }
    }
}

TEST(EditionSettings, EmptyBanBenEndsTheProgramWithItsOwnMessage)
{
    // An empty BanBen has its own error kind, checked only after the page list has been read
    // successfully.
    const qb::SettingsLoad load = derive("[BasicSet]\nBanBen=\n" + TwelvePages);
    EXPECT_EQ(load.error, SettingsError::EmptyEdition);
    const qb::ErrorMessage m = qb::settingsErrorMessage(load.error);
    EXPECT_EQ(m.text, u"无法载入软件核心文件。"_s);
    EXPECT_EQ(m.caption, u"请重新安装软件或联系客服"_s);

    // A bad page list is reported first: it belongs to the step before.
    EXPECT_EQ(derive("[BasicSet]\nBanBen=\n[Book]\npage=1\n").error, SettingsError::Unreadable);
    // The Unreadable text uses bare CR characters as its line breaks.
    const qb::ErrorMessage unreadable = qb::settingsErrorMessage(SettingsError::Unreadable);
    EXPECT_EQ(unreadable.caption, u"程序错误！"_s);
    EXPECT_EQ(unreadable.text, u"无法载入软件所需资源！\r\r请重新安装软件，或联系客服"_s);
}

TEST(EditionSettings, BadPageSizesFallBackEachToItsDefault)
{
    // Each size falls back on its own: the width is not a number and keeps 1600, while the height,
    // written in upper case, is still read as 900, so key names match regardless of case.
    const qb::SettingsLoad load = derive("[BasicSet]\nibook_Width=wide\nIBOOK_HEIGHT=900\n" + TwelvePages);
    ASSERT_EQ(load.error, SettingsError::None);
    EXPECT_EQ(load.settings.BookWidth, 1600);
    EXPECT_EQ(load.settings.BookHeight, 900);
    // A decimal width and an empty height both leave their defaults.
    const qb::SettingsLoad both = derive("[BasicSet]\nibook_Width=1.5\nibook_height=\n" + TwelvePages);
    EXPECT_EQ(both.settings.BookWidth, 1600);
    EXPECT_EQ(both.settings.BookHeight, 1134);
}

TEST(EditionSettings, KeepsThePageLabelsOfEachVolume)
{
    // Label keys follow the page list in the Book section, their names match regardless of case
    // and their values split at commas. A volume without a key gives an empty list.
    const qb::SettingsLoad load = derive(TwelvePages + "page1=目录,1-2,3-4\nPAGE12=目录\n");
    ASSERT_EQ(load.error, SettingsError::None);
    EXPECT_EQ(load.settings.pageLabels(1), (QStringList { u"目录"_s, u"1-2"_s, u"3-4"_s }));
    EXPECT_EQ(load.settings.pageLabels(12), QStringList { u"目录"_s });
    EXPECT_TRUE(load.settings.pageLabels(2).isEmpty());
}

TEST(EditionSettings, LoadsFromTheContentFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qb::ContentRoot root(dir.path());

    // No settings file: the text keys take their defaults, but Book/page fails.
    EXPECT_EQ(qb::loadEditionSettings(root, u"PQ"_s).error, SettingsError::Unreadable);

    // The file name is Set plus the edition code; it is written with a UTF-8 BOM and CR LF line
    // ends, both of which the loader must accept.
    qb::test::writeAll(dir.filePath(u"DATA/SysTxt/SetW1Q.ini"_s),
        "\xEF\xBB\xBF[BasicSet]\r\nRCLabel=w\r\nGBegin=1q\r\nBanBen=W1Q\r\n[Book]\r\n"
        "page=1,2,3,4,5,6,7,8,9,10,11,12\r\n");
    const qb::SettingsLoad load = qb::loadEditionSettings(root, u"W1Q"_s);
    ASSERT_EQ(load.error, SettingsError::None);
    EXPECT_EQ(load.settings.CurEdition, u"W1Q"_s);
    EXPECT_EQ(load.settings.FirstBookNo, 1);

    // A code that is not a plain name reads no file outside Data/systxt, even
    // where joining the texts would reach one.
    qb::test::writeAll(dir.filePath(u"DATA/Set.ini"_s), "[Book]\npage=1,2,3,4,5,6,7,8,9,10,11,12\n");
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"DATA/SysTxt/Set"_s));
    ASSERT_TRUE(QFile::exists(dir.filePath(u"DATA/SysTxt/Set/../../Set.ini"_s)));
    EXPECT_EQ(qb::loadEditionSettings(root, u"/../../Set"_s).error, SettingsError::Unreadable);
}

TEST(Editions, ListsTheTenCodesInOrder)
{
    // The list is fixed in count and order, and editionPosition must return each code's index in
    // it.
    const QStringList codes
        = { u"PQ"_s, u"RQ"_s, u"W3Q"_s, u"W1Q"_s, u"HQ"_s, u"SQ"_s, u"JQ"_s, u"MQ"_s, u"YQ"_s, u"GQ"_s };
    const auto all = qb::editions();
    ASSERT_EQ(all.size(), size_t(codes.size()));
    for (qsizetype i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(all[size_t(i)].code, codes[i]);
        EXPECT_EQ(qb::editionPosition(codes[i]), i);
    }
    EXPECT_EQ(all[0].label, u"人民教育出版社(PEP)"_s);
    EXPECT_EQ(all[3].label, u"外语教学与研究出版社（1年级起）"_s);
    // The lookup is case-sensitive: lower-case pq is not found and gives -1.
    EXPECT_EQ(qb::editionPosition(u"pq"), -1);
}
