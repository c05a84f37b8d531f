/*
 * Checks the sentence pool: isSentenceCandidate judges one time-tagged line, and buildSentencePool
 * turns a list of lines into parallel english, chinese and times lists. The pool tests seed a
 * QRandomGenerator for each run, so any failure names a seed that repeats it, and they assert only
 * what holds for every seed.
 */
#include "practice/sentencepool.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SentencePool, CandidateFilters)
{
    // The length limit applies to the whole line: time tag, English, the ＠ mark and the
    // translation. With 107 letters the line is 9 + 107 + 1 + 2 = 119 characters and stays; with
    // 108 it reaches 120 and is dropped.
    const struct {
        QString line;
        bool kept;
    } cases[] = {
        { u"[0:12.40]Let's go to school.＠我们去上学吧。"_s, true },
        // Length: more than 24 and fewer than 120 characters.
        { u"[0:01.00]Hi, Tom.＠嗨，汤姆。"_s, false },
        { u"[0:01.00]"_s + QString(107, u'a') + u".＠一"_s, true },
        { u"[0:01.00]"_s + QString(108, u'a') + u".＠一"_s, false },
        // "...", "√" and "]Unit" count only after the first character.
        { u"[0:12.40]Look at the cat... It's fat.＠看那只猫。"_s, false },
        { u"[0:12.40]Read and tick √ the right one.＠读一读。"_s, false },
        { u"[0:12.40]Unit 1 Hello! Welcome back.＠第一单元"_s, false },
        { u"√[0:12.40]Read and tick the right one.＠读一读。"_s, true },
        // Numbering marks are looked for after the time tag only: "[0:12.40]"
        // holds "2." but is no numbering.
        { u"[0:12.40]Where is my ruler, Sarah?＠我的尺子在哪？"_s, true },
        { u"[0:13.00]1. Where is my ruler, Sarah?＠我的尺子在哪？"_s, false },
        { u"[0:13.00]Question 3. Is it a pen?＠这是钢笔吗？"_s, false },
        { u"[0:13.00]Where is  my ruler, Sarah?＠我的尺子在哪？"_s, false },
        // Fewer than three full stops and exclamation marks (full-width).
        { u"[0:13.00]Good morning, Miss White.＠早上好。怀特小姐。你好。"_s, false },
        { u"[0:13.00]Good morning, Miss White.＠早上好！怀特小姐！你好！"_s, false },
        { u"[0:13.00]Good morning, Miss White.＠早上好。怀特小姐！"_s, true },
    };
    for (const auto &c : cases)
        EXPECT_EQ(qb::isSentenceCandidate(c.line), c.kept) << c.line.toStdString();
}

TEST(SentencePool, KeepsSentencesOnceAndSplitsTheirParts)
{
    // Only two of these seven lines survive: the three Nice variants differ in case alone, the
    // classroom line has no end mark, and the last two lack the translation mark or any text.
    const QStringList lines = {
        u"[0:01.00]Nice　to meet you, Sarah.＠很高兴见到你，萨拉。"_s,
        u"[0:05.00]NICE TO MEET YOU, SARAH.＠重复"_s,
        u"[0:07.00]Nice to meet you, sarah.＠重复"_s,
        u"[0:09.00]This is my new classroom＠这是我的新教室"_s, // no ".", "?" or "!"
        u"[0:11.00]How many books do you have?＠你有多少本书？"_s,
        u"[0:13.00]This line has no translation mark."_s,
        QString(),
    };
    for (quint32 seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        QRandomGenerator random(seed);
        const qb::SentencePool pool = qb::buildSentencePool(lines, random);
        ASSERT_EQ(pool.english.size(), 2);
        ASSERT_EQ(pool.chinese.size(), 2);
        ASSERT_EQ(pool.times.size(), 2);
        // Pool order follows the seed, so the sentence is looked up rather than assumed at index
        // 0; its time and translation share that index.
        const qsizetype books = pool.english.indexOf(u"How many books do you have?"_s);
        ASSERT_GE(books, 0);
        EXPECT_EQ(pool.times[books], u"[0:11.00]"_s);
        EXPECT_EQ(pool.chinese[books], u"你有多少本书？"_s);
        const qsizetype nice = 1 - books;
        // Ideographic spaces become plain ones; one of the case variants stays.
        EXPECT_EQ(pool.english[nice].toLower(), u"nice to meet you, sarah."_s);
    }
}

TEST(SentencePool, DrawsInRandomOrder)
{
    QStringList lines;
    for (int i = 0; i < 6; ++i)
        lines << u"[0:0%1.00]Sentence number %2 is here.＠句子"_s.arg(i).arg(QChar(u'a' + i));
    QSet<QString> firsts;
    for (quint32 seed = 1; seed <= 40; ++seed) {
        QRandomGenerator random(seed);
        const qb::SentencePool pool = qb::buildSentencePool(lines, random);
        ASSERT_EQ(pool.english.size(), 6);
        firsts.insert(pool.english.first());
    }
    // Across 40 seeds more than three different sentences come first, which a fixed order could
    // never give.
    EXPECT_GT(firsts.size(), 3);
}
