/*
 * Tests for the timing file readers. textBetween and textAfter cut lines at marks, readTime and
 * pageSortNumber turn labels into numbers, and withLineBreaks expands break marks. decodeLrcLines
 * and readLrcFile turn a stored file into readable lines under size caps. Stored lines are built
 * with EncodeStoredText or encodeLrc. The last test sends random input through the header,
 * sentence, spread and contents readers to check that they return on anything.
 */
#include "content/contents.h"
#include "content/fileread.h"
#include "content/lrcfile.h"
#include "content/spread.h"
#include "content/unittiming.h"
#include "lrcfixture.h"
#include "testsupport.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TextBetween, CutsWithTheFirstOccurrenceOfEachMark)
{
    struct Case {
        QString line, a, b, between, after;
    };
    // textAfter gives the rest of the line after the first A, or empty when A is missing.
    // textBetween gives empty when either mark is missing or when B comes first.
    const Case cases[] = {
        { u"[0:12.40]Good morning.＠早上好。"_s, u"["_s, u"]"_s, u"0:12.40"_s,
            u"0:12.40]Good morning.＠早上好。"_s },
        { u"]Good＠早"_s, u"]"_s, u"＠"_s, u"Good"_s, u"Good＠早"_s },
        // B is searched from the start of the line, not after A.
        { u"x]y[z]"_s, u"["_s, u"]"_s, u""_s, u"z]"_s },
        { u"a,b,c"_s, u","_s, u","_s, u""_s, u"b,c"_s },
        { u"no marks"_s, u"["_s, u"]"_s, u""_s, u""_s },
        { u"[open"_s, u"["_s, u"]"_s, u""_s, u"open"_s },
        { u"[]"_s, u"["_s, u"]"_s, u""_s, u"]"_s },
        { u"<6-7>Unit 2＠"_s, u">"_s, u"＠"_s, u"Unit 2"_s, u"Unit 2＠"_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(qb::textBetween(c.line, c.a, c.b), c.between) << c.line.toStdString();
        EXPECT_EQ(qb::textAfter(c.line, c.a), c.after) << c.line.toStdString();
    }
}

TEST(ReadTime, MinutesAndDecimalSeconds)
{
    struct Case {
        QString text;
        std::optional<double> seconds;
    };
    // The part before the colon is whole minutes and the part after it is seconds, with a decimal
    // point allowed: 1:07.25 is 60 + 7.25 = 67.25. Non-finite values such as inf and nan are
    // refused.
    const Case cases[] = {
        { u"1:07.25"_s, 67.25 },
        { u"0:12.40"_s, 12.4 },
        { u"0:00"_s, 0.0 },
        { u"10:0.5"_s, 600.5 },
        { u"0:1:2"_s, std::nullopt }, // seconds "1:2" are no number
        { u"12.5"_s, std::nullopt }, // no ":"
        { u""_s, std::nullopt },
        { u":5"_s, std::nullopt },
        { u"a:5"_s, std::nullopt },
        { u"1:"_s, std::nullopt },
        { u"1:x"_s, std::nullopt },
        { u"1:2,5"_s, std::nullopt }, // decimal point only
        { u"0:inf"_s, std::nullopt },
        { u"0:nan"_s, std::nullopt },
    };
    for (const Case &c : cases) {
        const std::optional<double> t = qb::readTime(c.text);
        ASSERT_EQ(t.has_value(), c.seconds.has_value()) << c.text.toStdString();
        if (t) {
            EXPECT_DOUBLE_EQ(*t, *c.seconds) << c.text.toStdString();
        }
    }
}

TEST(PageSortNumber, StarterPagesSortBeforePageOne)
{
    struct Case {
        QString label;
        std::optional<int> number;
    };
    // As the cases show, the number before any hyphen is the sort number, and an S prefix lowers
    // it by 50. So S3 gives 3 - 50 = -47 and S12 gives -38, which puts starter pages before page
    // 1.
    const Case cases[] = {
        { u"S3-S4"_s, -47 },
        { u"S1-S2"_s, -49 },
        { u"12-13"_s, 12 },
        { u"1-2"_s, 1 },
        { u"7"_s, 7 },
        { u"S12"_s, -38 },
        { u"目录"_s, std::nullopt },
        { u""_s, std::nullopt },
        { u"S-1"_s, std::nullopt },
        { u"x-1"_s, std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(qb::pageSortNumber(c.label), c.number) << c.label.toStdString();
    EXPECT_LT(*qb::pageSortNumber(u"S3-S4"_s), *qb::pageSortNumber(u"1-2"_s));
}

TEST(WithLineBreaks, HashThirteenBlankBreaksTheLine)
{
    // Only #13 followed by a blank is a break, and the blank is removed with it; #13B stays as
    // written.
    EXPECT_EQ(qb::withLineBreaks(u"A#13 B"_s), u"A\nB"_s);
    EXPECT_EQ(qb::withLineBreaks(u"A#13 B#13 C"_s).split(u'\n'), QStringList({ u"A"_s, u"B"_s, u"C"_s }));
    EXPECT_EQ(qb::withLineBreaks(u"A#13B"_s), u"A#13B"_s);
}

TEST(DecodeLrcLines, DecodesEveryLineAndKeepsUndecodableOnes)
{
    // CR LF, LF and CR all end a line; an empty line stays; a final break adds nothing.
    const QByteArray bytes = qb::EncodeStoredText(u"[0:01.00]★Part A＠A部分"_s).toLatin1() + "\r\n"
        + qb::EncodeStoredText(u"one"_s).toLatin1() + "\n\n" + "/w==" + "\r" + "5p\t2l==" + "\r\n";
    // ok() means no error. lines holds the text line by line, and undecodable holds the zero-based
    // indexes of lines kept in stored form.
    const qb::LrcLines file = qb::decodeLrcLines(bytes);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file.lines, QStringList({ u"[0:01.00]★Part A＠A部分"_s, u"one"_s, u""_s, u"/w=="_s, u"来"_s }));
    // "/w==" decodes to a byte that is no UTF-8: the stored line is used.
    EXPECT_EQ(file.undecodable, QList<qsizetype> { 3 });
}

TEST(DecodeLrcLines, RefusesFilesAndLinesOverTheCaps)
{
    QByteArray atCap(qb::MaxTimingLineBytes, 'A');
    // A line of exactly MaxTimingLineBytes is accepted.
    EXPECT_TRUE(qb::decodeLrcLines("YWJj\n" + atCap).ok());

    // One byte more on the second line gives LineTooLong with errorLine 1, counted from zero. No
    // lines are returned at all, not even the valid first one.
    const qb::LrcLines longLine = qb::decodeLrcLines("YWJj\r\n" + atCap + "A\r\nYWJj");
    EXPECT_EQ(longLine.error, qb::LrcError::LineTooLong);
    EXPECT_EQ(longLine.errorLine, 1);
    EXPECT_TRUE(longLine.lines.isEmpty());

    // The whole input is MaxTimingFileBytes + 1 newline bytes, so the file cap applies before any
    // line is split.
    const QByteArray huge(qb::MaxTimingFileBytes + 1, '\n');
    EXPECT_EQ(qb::decodeLrcLines(huge).error, qb::LrcError::FileTooLarge);

    QTemporaryDir dir;
    const QString big = dir.filePath(u"big.lrc"_s);
    qb::test::writeAll(big, huge);
    EXPECT_EQ(qb::readLrcFile(big).error, qb::LrcError::FileTooLarge);
    // A missing file and a folder both report CannotOpen rather than an empty file.
    EXPECT_EQ(qb::readLrcFile(dir.filePath(u"missing.lrc"_s)).error, qb::LrcError::CannotOpen);
    EXPECT_EQ(qb::readLrcFile(dir.path()).error, qb::LrcError::CannotOpen);

    const QString small = dir.filePath(u"unit.lrc"_s);
    qb::test::writeAll(small, qb::test::encodeLrc({ u"5,14,23"_s, u"[0:12.40]Good morning.＠早上好。"_s }));
    EXPECT_EQ(
        qb::readLrcFile(small).lines, QStringList({ u"5,14,23"_s, u"[0:12.40]Good morning.＠早上好。"_s }));
}

TEST(TimingReaders, GarbageNeverCrashes)
{
    // Random bytes, and random lines made of the marks the readers cut at.
    const QString marks = u"｛｝,[]:＠<>★-S0123456789.#13 目录4-5"_s;
    // The fixed seed keeps the 400 rounds repeatable. Even rounds use up to 1999 random bytes. Odd
    // rounds use up to 39 lines, each starting with a full-width brace and 4-5 and followed by
    // random marks, stored with encodeLrc.
    QRandomGenerator rng(20261213);
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes;
        if (round % 2 == 0) {
            bytes.resize(int(rng.bounded(2000)));
            for (char &c : bytes)
                c = char(rng.bounded(256));
        } else {
            QStringList lines;
            for (int n = int(rng.bounded(40)); n > 0; --n) {
                QString line = u"｛4-5,"_s;
                for (int k = int(rng.bounded(60)); k > 0; --k)
                    line += marks[int(rng.bounded(int(marks.size())))];
                lines.append(line);
            }
            bytes = qb::test::encodeLrc(lines);
        }
        const qb::LrcLines file = qb::decodeLrcLines(bytes);
        for (const QString &label : { u"P"_s, u"W"_s, u""_s }) {
            const qb::TimingHeader header = qb::readTimingHeader(file.lines, label);
            for (const qb::TimingPart &part : header.parts)
                qb::readSentenceLines(file.lines, part.first, part.last);
            // With no decoded lines this asks for the range 0 to -1, so the empty range is
            // exercised too.
            qb::readSentenceLines(file.lines, 0, file.lines.size() - 1);
        }
        const qb::SpreadRegions spread
            = qb::buildSpreadRegions(u"4-5"_s, file.lines, file.lines, 79, QPoint(8, 0));
        // Apart from returning, the only property checked is that the regions stay within
        // MaxSpreadRegions.
        EXPECT_LE(spread.regions.size(), qb::MaxSpreadRegions);
        for (const qb::Region &region : spread.regions)
            qb::readTimePair(region.value);
        qb::lookupPageUnits(file.lines, u"4-5"_s);
    }
}
