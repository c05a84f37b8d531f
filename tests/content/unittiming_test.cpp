#include "content/unittiming.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

/// A header and then sentence lines, one second apart, up to `count` lines in all.
QStringList unitFile(const QString &header, int count)
{
    QStringList lines { header };
    for (int i = 2; i <= count; ++i)
        lines.append(u"[0:%1.00]Line %1.＠第%1行"_s.arg(i));
    return lines;
}

struct Range {
    QString name;
    qsizetype first, last; // 1-based lines, as the parts are described
};

void expectParts(const qb::TimingHeader &header, const std::vector<Range> &expected)
{
    ASSERT_EQ(header.parts.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const qb::TimingPart &part = header.parts[qsizetype(i)];
        EXPECT_EQ(part.name, expected[i].name);
        EXPECT_EQ(part.first + 1, expected[i].first) << expected[i].name.toStdString();
        EXPECT_EQ(part.last + 1, expected[i].last) << expected[i].name.toStdString();
    }
}

} // namespace

TEST(TimingHeader, LabelPGivesFourPartsAndLeavesTheLastLineOut)
{
    const QStringList lines = unitFile(u"5,14,23"_s, 30);
    for (const QString &label : { u"P"_s, u"p"_s }) {
        const qb::TimingHeader header = qb::readTimingHeader(lines, label);
        EXPECT_EQ(header.form, qb::TimingHeaderForm::Parts);
        EXPECT_TRUE(header.readable);
        EXPECT_EQ(header.firstSentenceLine, 1);
        expectParts(header,
            { { u"首　页"_s, 2, 4 }, { u"课文 A"_s, 5, 13 }, { u"课文 B"_s, 14, 22 },
                { u"课文 C"_s, 23, 29 } });
    }
    // The part buttons carry the header's own numbers (the status line counts with them).
    const qb::TimingHeader header = qb::readTimingHeader(lines, u"P"_s);
    EXPECT_EQ(header.parts[1].tag - header.parts[1].hint - 2, 7);
}

TEST(TimingHeader, LabelWithWGivesTwoUnits)
{
    const QStringList lines = unitFile(u"12"_s, 20);
    for (const QString &label : { u"W"_s, u"w"_s, u"W1Q"_s, u"PW"_s }) {
        const qb::TimingHeader header = qb::readTimingHeader(lines, label);
        EXPECT_EQ(header.form, qb::TimingHeaderForm::Units) << label.toStdString();
        expectParts(header, { { u"Unit 1 (第1单元)"_s, 2, 11 }, { u"Unit 2 (第2单元)"_s, 12, 19 } });
    }
}

TEST(TimingHeader, OtherLabelsAndUnreadableHeadersShowTheWholeFile)
{
    struct Case {
        QString header, label;
        qb::TimingHeaderForm form;
    };
    const Case cases[] = {
        { u"5,14,23"_s, u""_s, qb::TimingHeaderForm::None },
        { u"5,14,23"_s, u"PX"_s, qb::TimingHeaderForm::None },
        { u"5,14"_s, u"P"_s, qb::TimingHeaderForm::Parts },
        { u"5,x,23"_s, u"P"_s, qb::TimingHeaderForm::Parts },
        { u"12,13"_s, u"W"_s, qb::TimingHeaderForm::Units },
        { u"[0:01.00]Hello＠你好"_s, u"W"_s, qb::TimingHeaderForm::Units },
    };
    for (const Case &c : cases) {
        const QStringList lines = unitFile(c.header, 6);
        const qb::TimingHeader header = qb::readTimingHeader(lines, c.label);
        EXPECT_EQ(header.form, c.form) << c.header.toStdString();
        EXPECT_TRUE(header.parts.isEmpty()) << c.header.toStdString();
        EXPECT_EQ(header.firstSentenceLine, 0) << c.header.toStdString();
        EXPECT_EQ(header.readable, c.form == qb::TimingHeaderForm::None);

        // A header read as a sentence line has no time: the reader stops at once.
        const qb::SentenceRange range
            = qb::readSentenceLines(lines, header.firstSentenceLine, lines.size() - 1);
        if (c.header.startsWith(u'[')) {
            EXPECT_EQ(range.sentences.size(), 6);
            EXPECT_EQ(range.stoppedAt, -1);
        } else {
            EXPECT_TRUE(range.sentences.isEmpty());
            EXPECT_EQ(range.stoppedAt, 0);
        }
    }
}

TEST(TimingHeader, PartRangesStayInsideTheFile)
{
    // A tag below 3 stands for the whole file; ranges past the end are cut.
    const QStringList lines = unitFile(u"2,5,40"_s, 10);
    const qb::TimingHeader header = qb::readTimingHeader(lines, u"P"_s);
    expectParts(header,
        { { u"首　页"_s, 1, 10 }, { u"课文 A"_s, 2, 4 }, { u"课文 B"_s, 5, 10 }, { u"课文 C"_s, 40, 9 } });
    EXPECT_TRUE(
        qb::readSentenceLines(lines, header.parts[3].first, header.parts[3].last).sentences.isEmpty());
}

TEST(SentenceLines, TimesTextsHeadingsAndEnds)
{
    const QStringList lines {
        u"5,14,23"_s,
        u"[0:01.00]★Part A Let's talk＠A部分 对话"_s,
        u"[0:12.40]Good morning, Miss Green.＠早上好，格林小姐。"_s,
        u"[0:15.05]No translation here"_s,
        u"[1:07.25]Bye.＠再见。"_s,
    };
    const qb::SentenceRange range = qb::readSentenceLines(lines, 1, lines.size() - 1);
    EXPECT_EQ(range.stoppedAt, -1);
    ASSERT_EQ(range.sentences.size(), 4);

    const qb::SentenceLine &heading = range.sentences[0];
    EXPECT_EQ(heading.line, 1);
    EXPECT_EQ(heading.time, u"0:01.00"_s);
    EXPECT_TRUE(heading.heading);
    EXPECT_EQ(heading.english, u"★Part A Let's talk"_s);
    EXPECT_EQ(heading.chinese, u"A部分 对话"_s);
    EXPECT_DOUBLE_EQ(heading.start, 1.0);
    EXPECT_DOUBLE_EQ(heading.end, 12.4);

    EXPECT_FALSE(range.sentences[1].heading);
    EXPECT_EQ(range.sentences[1].english, u"Good morning, Miss Green."_s);
    EXPECT_DOUBLE_EQ(range.sentences[1].end, 15.05);

    EXPECT_EQ(range.sentences[2].english, u"No translation here"_s);
    EXPECT_EQ(range.sentences[2].chinese, u""_s);

    // The last line of the file plays to the end of the recording.
    EXPECT_DOUBLE_EQ(range.sentences[3].start, 67.25);
    EXPECT_DOUBLE_EQ(range.sentences[3].end, 0.0);

    // A part's last line ends where the next line of the file begins.
    const qb::SentenceRange part = qb::readSentenceLines(lines, 1, 2);
    ASSERT_EQ(part.sentences.size(), 2);
    EXPECT_DOUBLE_EQ(part.sentences[1].end, 15.05);
}

TEST(SentenceLines, AnUnreadableTimeStopsTheReaderThere)
{
    const QStringList lines {
        u"[0:01]One＠一"_s,
        u"[0:02]Two＠二"_s,
        u"[0:03]Three＠三"_s,
        u"[0-04]Four＠四"_s,
        u"[0:05]Five＠五"_s,
    };
    const qb::SentenceRange range = qb::readSentenceLines(lines, 0, lines.size() - 1);
    EXPECT_EQ(range.stoppedAt, 3);
    // "Three" would end at the unreadable time, so it is not taken either.
    ASSERT_EQ(range.sentences.size(), 2);
    EXPECT_EQ(range.sentences[1].english, u"Two"_s);

    // Lines after the bad one read on their own.
    EXPECT_EQ(qb::readSentenceLines(lines, 4, 4).sentences.size(), 1);
    // An empty line has no time either.
    EXPECT_EQ(qb::readSentenceLines({ u"[0:01]a"_s, u""_s }, 0, 1).stoppedAt, 1);
    EXPECT_TRUE(qb::readSentenceLines({}, 0, 5).sentences.isEmpty());
    EXPECT_TRUE(qb::readSentenceLines(lines, -3, -1).sentences.isEmpty());
}
