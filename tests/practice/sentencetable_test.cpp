/*
 * Tests the sentence table: the length and text rules that decide whether a timed line becomes a
 * sentence, readSentenceTable which applies them to a timing file, shuffleSentences, and the
 * word-gap helpers that find a whole word, blank it out and pick a row for a word-gap question.
 * The random helpers take a seeded QRandomGenerator, so equal seeds must give equal results.
 */
#include "practice/sentencetable.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SentenceTable, LengthRules)
{
    // The length is rounded to hundredths, then to whole seconds with halves going to even, and
    // kept from 1.70 s to 12 s: 12.5 s rounds down to 12 and stays, while 13.5 s rounds up to 14
    // and goes.
    const struct {
        double start;
        double end;
        bool kept;
    } cases[] = {
        { 3.0, 4.6, false }, // 1.6 s
        { 3.0, 4.7, true }, // 1.70 s
        { 3.0, 4.695, true }, // 169.5 hundredths round to 170 (even)
        { 3.0, 4.685, false }, // 168.5 round to 168
        { 5.3, 17.8, true }, // 12.5 s rounds to 12, even if the binary times say 12.500000000000002
        { 2.1, 14.6, true }, { 0.0, 12.51, false }, { 1.0, 14.0, false }, // 13 s
        { 4.0, 17.5, false }, // 13.5 rounds to 14
        // The last line ends at 0: its start is its length.
        { 12.5, 0.0, true }, { 12.6, 0.0, false }, { 1.0, 0.0, false },
        { 20.0, 10.0, true }, // a time running backwards counts by its size
    };
    for (const auto &c : cases)
        EXPECT_EQ(qb::isPracticeLength(c.start, c.end), c.kept) << c.start << " to " << c.end;
}

TEST(SentenceTable, TextRules)
{
    // Two cases mark the size limit: Hi, Sam! with 8 characters is dropped and Hi, Sam!! with 9 is
    // kept; an empty English or Chinese side drops the line.
    const struct {
        const char16_t *english;
        const char16_t *chinese;
        bool kept;
    } cases[] = {
        { u"Hello, I'm Tom.", u"你好，我是汤姆。", true }, // comma sixth
        { u"Listen and repeat.", u"听并跟读。", false }, { u"Listening is fun.", u"听很有趣。", false },
        { u"Unit 1 Hello", u"第一单元", false },
        { u"Hi. Nice to meet you", u"嗨。很高兴见到你", false }, // "." only as third character
        { u"Hi, Sam!", u"嗨，萨姆！", false }, // 8 characters
        { u"Hi, Sam!!", u"嗨，萨姆！", true }, { u"What's this\uff1f", u"这是什么？", true },
        { u"Good morning!", u"", false }, { u"", u"早上好！", false },
        { u"Hi. Hello. Hello", u"你好", false }, // its first "." stands third
    };
    for (const auto &c : cases) {
        EXPECT_EQ(qb::isPracticeText(QString::fromUtf16(c.english), QString::fromUtf16(c.chinese)), c.kept)
            << QString::fromUtf16(c.english).toStdString();
    }
}

TEST(SentenceTable, ReadsUsableLinesInFileOrder)
{
    // The first entry is the header and is never read as a sentence; every other line ends where
    // the next one starts, so each line's length comes from its neighbour's time.
    const QStringList lines = {
        u"[0:00.00]First line is never a sentence.＠第一行"_s,
        u"[0:01.00]Listen and repeat.＠听并跟读。"_s,
        u"[0:03.00]Hello, I'm Tom.＠你好，我是汤姆。"_s,
        u"[0:05.00]Unit 1 Hello＠第一单元"_s,
        u"[0:06.90]Nice to meet you.＠很高兴见到你。"_s,
        u"[0:08.60]Too short, this one.＠太短了。"_s,
        u"[0:10.20]No translation mark here."_s,
        u"[0:12.00]Goodbye, Miss White.＠再见，怀特小姐。"_s,
    };
    const qb::SentenceTable table = qb::readSentenceTable(lines);
    // stoppedAt stays -1 when every line was read.
    EXPECT_EQ(table.stoppedAt, -1);
    ASSERT_EQ(table.sentences.size(), 3);
    EXPECT_EQ(table.sentences[0].english, u"Hello, I'm Tom."_s);
    EXPECT_EQ(table.sentences[0].chinese, u"你好，我是汤姆。"_s);
    EXPECT_DOUBLE_EQ(table.sentences[0].start, 3.0);
    // The end comes from the next line's time, 0:05.00, even though that line is itself dropped.
    EXPECT_DOUBLE_EQ(table.sentences[0].end, 5.0);
    // line is the index in the list, with the header at 0.
    EXPECT_EQ(table.sentences[0].line, 2);
    // Nice to meet you lasts 8.60 - 6.90 = 1.70 s, the shortest length kept, while Too short lasts
    // 1.60 s.
    EXPECT_EQ(table.sentences[1].english, u"Nice to meet you."_s);
    // The last line ends at 0 and is 12 s long by its start.
    EXPECT_EQ(table.sentences[2].english, u"Goodbye, Miss White."_s);
    EXPECT_DOUBLE_EQ(table.sentences[2].end, 0.0);
    EXPECT_EQ(table.sentences[2].line, 7);
}

TEST(SentenceTable, OnlyTooShortOrTooLongLinesGiveNoSentence)
{
    const QStringList lines = {
        u"3,4,5"_s,
        u"[0:01.00]Good morning, Miss Green.＠早上好，格林小姐。"_s,
        u"[0:02.60]Good afternoon, Mr Li.＠下午好，李老师。"_s,
        u"[0:15.60]How are you today?＠你今天好吗？"_s,
    };
    const qb::SentenceTable table = qb::readSentenceTable(lines);
    EXPECT_EQ(table.stoppedAt, -1);
    EXPECT_TRUE(table.sentences.isEmpty()); // 1.6 s, 13 s, and the last one starts at 15.6 s
}

TEST(SentenceTable, AnUnreadableTimeLeavesNoSentences)
{
    const QStringList lines = {
        u"header"_s,
        u"[0:01.00]Good morning, Miss Green.＠早上好，格林小姐。"_s,
        u"[0:04.00]Good afternoon, Mr Li.＠下午好，李老师。"_s,
        u"[0:x]How are you today?＠你今天好吗？"_s,
        u"[0:09.00]Fine, thank you.＠很好，谢谢。"_s,
    };
    const qb::SentenceTable table = qb::readSentenceTable(lines);
    // An unreadable time stops reading at its index and discards the sentences already read, not
    // only those after it.
    EXPECT_EQ(table.stoppedAt, 3);
    EXPECT_TRUE(table.sentences.isEmpty());
    // No lines, or a header alone, also give an empty table.
    EXPECT_TRUE(qb::readSentenceTable({}).sentences.isEmpty());
    EXPECT_TRUE(qb::readSentenceTable({ u"only a header"_s }).sentences.isEmpty());
}

TEST(SentenceTable, ShuffleKeepsEverySentenceAndFollowsTheSeed)
{
    QList<qb::PracticeSentence> sentences;
    for (int i = 0; i < 8; ++i)
        sentences.append({ u"Sentence %1 here."_s.arg(i), u"句子"_s, double(i), double(i + 2), i + 1 });
    QSet<QString> firsts;
    for (quint32 seed = 1; seed <= 30; ++seed) {
        QRandomGenerator a(seed), b(seed);
        const QList<qb::PracticeSentence> shuffled = qb::shuffleSentences(sentences, a);
        ASSERT_EQ(shuffled.size(), sentences.size());
        QSet<QString> seen;
        for (const qb::PracticeSentence &s : shuffled)
            seen.insert(s.english);
        EXPECT_EQ(seen.size(), sentences.size());
        // A second generator with the same seed must put the same sentence first.
        EXPECT_EQ(qb::shuffleSentences(sentences, b).first().english, shuffled.first().english);
        firsts.insert(shuffled.first().english);
    }
    // More than four of the eight sentences come first across 30 seeds.
    EXPECT_GT(firsts.size(), 4);
}

TEST(WordGap, WholeWords)
{
    // A match counts only at the word's first occurrence, compared case-sensitively, with no
    // letter before it and a non-letter or the end after it; the result is its index or -1.
    const struct {
        const char16_t *sentence;
        const char16_t *word;
        qsizetype at;
    } cases[] = {
        { u"I like apples.", u"apple", -1 },
        { u"Look, I like apples", u"apple", -1 }, // a last letter is no closing mark
        { u"Tom's bag is red.", u"Tom", 0 },
        { u"Hello, I'm Tom.", u"Tom", 11 },
        { u"Look, it's Tom", u"Tom", 11 }, // the word ends the sentence
        { u"What's this\uff1f", u"this", 7 },
        { u"Hello,Tom!", u"Tom", 6 },
        { u"I see a cat.", u"a", 6 },
        { u"This is it.", u"is", -1 }, // only the first occurrence counts
        { u"Tomorrow Tom goes.", u"Tom", -1 },
        { u"tom's bag is red.", u"Tom", -1 },
        { u"I like red apples.", u"red", 7 },
        { u"I like red.", u"", -1 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(qb::wholeWordAt(QString::fromUtf16(c.sentence), QString::fromUtf16(c.word)), c.at)
            << QString::fromUtf16(c.sentence).toStdString() << " / "
            << QString::fromUtf16(c.word).toStdString();
    }
}

TEST(WordGap, GapText)
{
    // The word is replaced by a space, six underscores and a space, so a gap that follows a space
    // shows two spaces before the underscores.
    EXPECT_EQ(qb::gapSentence(u"Tom's bag is red."_s, 0, u"Tom"_s), u" ______ 's bag is red."_s);
    EXPECT_EQ(qb::gapSentence(u"I like red apples."_s, 7, u"red"_s), u"I like  ______ apples."_s);
    EXPECT_EQ(qb::gapSentence(u"Look, it's Tom"_s, 11, u"Tom"_s), u"Look, it's  ______ "_s);
}

namespace
{

// Builds rows with fixed Chinese text and times and with line numbers from 1, for tests that look
// only at the English.
QList<qb::PracticeSentence> rows(const QStringList &english)
{
    QList<qb::PracticeSentence> table;
    for (const QString &e : english)
        table.append({ e, u"中文"_s, 1.0, 3.0, table.size() + 1 });
    return table;
}

} // namespace

TEST(WordGap, FindsFailsOrAbandons)
{
    using Outcome = qb::WordGap::Outcome;
    // Found gives the row holding the word whole; a word found only inside another word in the
    // last row fails, a word present in no row, or an empty one, is abandoned, and no rows or no
    // words also fail.
    const struct {
        const char *name;
        QStringList table;
        QStringList words;
        Outcome outcome;
        qsizetype row;
    } cases[] = {
        { "found", { u"I like apples."_s, u"Hello, I'm Tom."_s }, { u"Tom"_s }, Outcome::Found, 1 },
        { "not whole in an earlier row", { u"I like apples."_s, u"An apple, please."_s }, { u"apple"_s },
            Outcome::Found, 1 },
        { "not whole in the last row", { u"Hello, I'm Tom."_s, u"I like apples."_s }, { u"apple"_s },
            Outcome::Failed, -1 },
        { "never there", { u"Hello, I'm Tom."_s, u"I like apples."_s, u"Goodbye, Tom."_s }, { u"zebra"_s },
            Outcome::Abandoned, -1 },
        { "empty word never there", { u"Hello, I'm Tom."_s }, { QString() }, Outcome::Abandoned, -1 },
        { "no rows", {}, { u"Tom"_s }, Outcome::Failed, -1 },
        { "no words", { u"Hello, I'm Tom."_s }, {}, Outcome::Failed, -1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fixed seed makes the choice of word and row repeat.
        QRandomGenerator random(1);
        const qb::WordGap gap = qb::findWordGap(rows(c.table), c.words, random);
        EXPECT_EQ(gap.outcome, c.outcome);
        EXPECT_EQ(gap.row, c.row);
    }
}

TEST(WordGap, FoundGapNamesWordAndSentence)
{
    const QList<qb::PracticeSentence> table = rows({ u"Hello, I'm Tom."_s, u"I like red apples."_s });
    for (quint32 seed = 1; seed <= 20; ++seed) {
        QRandomGenerator random(seed);
        // zebra is never found, so every seed must settle on red in row 1 or Tom in row 0, each
        // with its own gapped text.
        const qb::WordGap gap = qb::findWordGap(table, { u"zebra"_s, u"red"_s, u"Tom"_s }, random);
        ASSERT_EQ(gap.outcome, qb::WordGap::Outcome::Found);
        if (gap.word == u"red"_s) {
            EXPECT_EQ(gap.row, 1);
            EXPECT_EQ(gap.shown, u"I like  ______ apples."_s);
        } else {
            ASSERT_EQ(gap.word, u"Tom"_s);
            EXPECT_EQ(gap.row, 0);
            EXPECT_EQ(gap.shown, u"Hello, I'm  ______ ."_s);
        }
    }
}
