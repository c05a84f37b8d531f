/*
 * Tests for IniFile, which parses INI text into sections of key and value pairs looked up in any
 * letter case. Also tests parseInteger, the whole-integer check used for integer reads. parse
 * works on bytes in memory, and load adds reading from disk under a byte cap. A missing section or
 * key, or a value that is no whole integer, gives the caller's default rather than an error.
 */
#include "content/fileread.h"
#include "content/ini.h"
#include "content/textnumber.h"

#include "testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace Qt::StringLiterals;
using qb::IniFile;

TEST(IniFile, MatchesSectionsAndKeysInAnyCaseAcrossLineEndingsAndBom)
{
    // The text starts with a UTF-8 byte order mark and mixes CR LF and LF endings; the mark must
    // not become part of the first section name.
    const IniFile ini = IniFile::parse("\xEF\xBB\xBF[basicset]\r\n"
                                       "  BANBEN = W1Q \r\n"
                                       "; BanBen=commented\n"
                                       "rclabel=\"w\"\n"
                                       "empty=\n"
                                       "[Book]\n"
                                       "Page=1,2\n"
                                       "page=ignored second occurrence\n"
                                       "名字=中文\n");
    // Spaces around key and value are trimmed, so " W1Q " reads as W1Q.
    EXPECT_EQ(ini.readString(u"BasicSet", u"BanBen", u"PQ"_s), u"W1Q"_s);
    // Surrounding double quotes are removed from the value.
    EXPECT_EQ(ini.readString(u"BASICSET", u"RCLabel", u"P"_s), u"w"_s);
    // An empty value is still a value: the default x is not used, and contains reports the key.
    EXPECT_EQ(ini.readString(u"BasicSet", u"empty", u"x"_s), u""_s);
    EXPECT_TRUE(ini.contains(u"basicset", u"EMPTY"));
    // Of two keys that differ only in case, the first one counts.
    EXPECT_EQ(ini.readString(u"book", u"PAGE", {}), u"1,2"_s);
    EXPECT_EQ(ini.readString(u"Book", u"名字", {}), u"中文"_s);
    // Keys of one section are not visible in another.
    EXPECT_EQ(ini.readString(u"Book", u"BanBen", u"PQ"_s), u"PQ"_s);
    EXPECT_FALSE(ini.contains(u"BasicSet", u"page"));
}

TEST(IniFile, IgnoresLinesOutsideSectionsAndWithoutKeys)
{
    // "[broken" lacks its closing bracket, so it opens no section and the key after it belongs to
    // none.
    const IniFile ini = IniFile::parse("key=before any section\n"
                                       "[broken\n"
                                       "key=under a broken header\n"
                                       "[S]\n"
                                       "no equals sign\n"
                                       "=no key\n"
                                       "k=a=b\n");
    EXPECT_FALSE(ini.contains(u"", u"key"));
    EXPECT_FALSE(ini.contains(u"broken", u"key"));
    // The value starts after the first equals sign, so any later ones stay in it.
    EXPECT_EQ(ini.readString(u"S", u"k", {}), u"a=b"_s);
    // An empty key name matches nothing, not even the line "=no key".
    EXPECT_EQ(ini.readString(u"S", u"", u"d"_s), u"d"_s);
}

TEST(IniFile, IntegerReadFallsBackToTheDefault)
{
    // hex, trailing letters, empty and out-of-range values all fall back to 7, the default passed
    // in.
    const IniFile ini = IniFile::parse("[S]\nw=1200\nneg=-3\nhex=0x10\nbad=12px\nempty=\nhuge=99999999999\n");
    struct Case {
        const char16_t *key;
        int expected;
    };
    const Case cases[] = {
        { u"w", 1200 },
        { u"neg", -3 },
        { u"hex", 7 },
        { u"bad", 7 },
        { u"empty", 7 },
        { u"huge", 7 },
        { u"missing", 7 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.readInteger(u"S", QStringView(c.key), 7), c.expected)
            << QString::fromUtf16(c.key).toStdString();
}

TEST(ParseInteger, AcceptsOnlyWholeIntegers)
{
    // Surrounding spaces and a leading plus are accepted; a leading zero still means decimal, so
    // "010" is 10.
    EXPECT_EQ(qb::parseInteger(u" 42 "), 42);
    EXPECT_EQ(qb::parseInteger(u"+5"), 5);
    EXPECT_EQ(qb::parseInteger(u"-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(qb::parseInteger(u"2147483647"), std::numeric_limits<int>::max());
    EXPECT_EQ(qb::parseInteger(u"010"), 10);
    // Refuses one past the int maximum, hex and dollar prefixes, inner spaces, decimals and
    // full-width digits.
    for (const char16_t *bad :
        { u"", u" ", u"-", u"1.5", u"1 2", u"2147483648", u"0x", u"0x10", u"$1F", u"abc", u"１２" })
        EXPECT_FALSE(qb::parseInteger(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(IniFile, LoadTreatsMissingAsEmptyAndOversizedAsUnreadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A missing file loads as an empty IniFile rather than failing, so every read gives its
    // default.
    const std::optional<IniFile> missing = IniFile::load(dir.filePath(u"none.ini"_s));
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->contains(u"BasicSet", u"BanBen"));

    QByteArray big = "[BasicSet]\nBanBen=PQ\n";
    // The file is the 21-byte header plus MaxIniFileBytes semicolons, which puts it over the cap,
    // so load gives no IniFile at all.
    big.append(QByteArray(qb::MaxIniFileBytes, ';'));
    qb::test::writeAll(dir.filePath(u"big.ini"_s), big);
    EXPECT_FALSE(IniFile::load(dir.filePath(u"big.ini"_s)).has_value());

    // A folder where the file should be cannot be read either.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.ini"_s));
    EXPECT_FALSE(IniFile::load(dir.filePath(u"folder.ini"_s)).has_value());
}

TEST(IniFile, SurvivesGarbage)
{
    // Seed 1234 keeps the 500 rounds repeatable. Even rounds draw from an alphabet of brackets,
    // separators, quotes, UTF-8 fragments, NUL and 0xFF, and odd rounds use any byte. Lengths run
    // from 0 to 1020.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> byte(0, 255);
    const char alphabet[] = "[]=;\r\n \"'abcAB\xEF\xBB\xBF\xC3\xA9\x00\xFF";
    for (int round = 0; round < 500; ++round) {
        QByteArray bytes;
        const int length = byte(random) * 4;
        for (int i = 0; i < length; ++i)
            bytes.append(
                round % 2 ? char(byte(random)) : alphabet[size_t(byte(random)) % (sizeof alphabet - 1)]);
        const IniFile ini = IniFile::parse(bytes);
        // Whatever the text, reads answer with a value or the default.
        EXPECT_EQ(ini.readInteger(u"no such section", u"key", -9), -9);
        // The result is ignored; this read only has to return.
        ini.readString(u"a", u"b", {});
    }
}
