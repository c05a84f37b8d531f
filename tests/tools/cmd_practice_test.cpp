/*
 * Tests the content tool's practice commands through runTool, judging by the printed JSON and the
 * exit code. sentences lists a timing file's usable sentences with their line and times, and stops
 * at the first unreadable time; groups splits a word book into captioned groups; judge reports,
 * for each way of answering in a window kind, whether an answer counts as right. Missing files,
 * missing arguments and bad values are expected to end with exit code 2.
 */
#include "../content/lrcfixture.h"
#include "content/storedtext.h"
#include "testsupport.h"
#include "toolrun.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

using qb::test::runTool;
using qb::test::ToolRun;

} // namespace

TEST(PracticeCommands, SentencesInFileOrder)
{
    QTemporaryDir dir;
    const QString unit = dir.filePath(u"Unit 1.lrc"_s);
    qb::test::writeAll(unit,
        qb::test::encodeLrc({
            u"3,4,5"_s,
            u"[0:01.00]Listen and repeat.＠听并跟读。"_s,
            u"[0:03.00]Hello, I'm Tom.＠你好，我是汤姆。"_s,
            u"[0:05.00]Unit 1 Hello＠第一单元"_s,
            u"[0:06.60]Nice to meet you.＠很高兴见到你。"_s,
            u"[0:08.20]Goodbye, Miss White.＠再见，怀特小姐。"_s,
        }));
    const ToolRun run = runTool({ u"sentences"_s, unit });
    EXPECT_EQ(run.exitCode, 0);
    const QJsonArray sentences = run.json.value(u"sentences"_s).toArray();
    ASSERT_EQ(sentences.size(), 2);
    const QJsonObject first = sentences[0].toObject();
    EXPECT_EQ(first.value(u"line"_s).toInt(), 3);
    EXPECT_EQ(first.value(u"english"_s).toString(), u"Hello, I'm Tom."_s);
    EXPECT_EQ(first.value(u"chinese"_s).toString(), u"你好，我是汤姆。"_s);
    EXPECT_DOUBLE_EQ(first.value(u"start"_s).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(first.value(u"end"_s).toDouble(), 5.0);
    // "Nice to meet you." lasts 1.6 s; the last line ends at 0.
    EXPECT_EQ(sentences[1].toObject().value(u"english"_s).toString(), u"Goodbye, Miss White."_s);
    EXPECT_DOUBLE_EQ(sentences[1].toObject().value(u"end"_s).toDouble(), 0.0);
    EXPECT_TRUE(run.json.value(u"stoppedAtLine"_s).isNull());

    qb::test::writeAll(unit,
        qb::test::encodeLrc({ u"header"_s, u"[0:01.00]Hello, I'm Tom.＠你好，我是汤姆。"_s,
            u"[0:x]Nice to meet you.＠很高兴见到你。"_s }));
    const ToolRun stopped = runTool({ u"sentences"_s, unit });
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(stopped.json.value(u"stoppedAtLine"_s).toInt(), 3);
    EXPECT_TRUE(stopped.json.value(u"sentences"_s).toArray().isEmpty());

    EXPECT_EQ(runTool({ u"sentences"_s, dir.filePath(u"missing.lrc"_s) }).exitCode, 2);
    EXPECT_EQ(runTool({ u"sentences"_s }).exitCode, 2);
}

TEST(PracticeCommands, GroupsOfAWordBook)
{
    QTemporaryDir dir;
    const QString book = dir.filePath(u"hanzi1.xml"_s);
    QByteArray xml = "<?xml version=\"1.0\"?>\n<words>\n";
    // 23 words, lesson101_1 to lesson101_23, each with English wordN.
    for (int i = 1; i <= 23; ++i)
        xml += "  <lesson101_" + QByteArray::number(i) + " English=\""
            + qb::EncodeStoredText(u"word%1"_s.arg(i)).toLatin1() + "\"/>\n";
    qb::test::writeAll(book, xml + "</words>\n");

    // 23 words in 5 groups make four groups of 4 words (1-4, 5-8, 9-12, 13-16) and a last group of
    // 7 (17-23), whose end 24 is one past its last word.
    const ToolRun run = runTool({ u"groups"_s, book, u"5"_s });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.json.value(u"words"_s).toInt(), 23);
    const QJsonArray groups = run.json.value(u"groups"_s).toArray();
    ASSERT_EQ(groups.size(), 5);
    const QJsonObject last = groups[4].toObject();
    EXPECT_EQ(last.value(u"caption"_s).toString(), u"第5组"_s);
    EXPECT_EQ(last.value(u"first"_s).toInt(), 17);
    EXPECT_EQ(last.value(u"end"_s).toInt(), 24);
    EXPECT_EQ(last.value(u"count"_s).toInt(), 7);
    EXPECT_EQ(last.value(u"firstWord"_s).toString(), u"word17"_s);
    EXPECT_EQ(last.value(u"lastWord"_s).toString(), u"word23"_s);
    EXPECT_EQ(groups[1].toObject().value(u"firstWord"_s).toString(), u"word5"_s);

    // One group gets the caption for the whole book; asking for 30 groups from 23 words gives 23
    // groups.
    const ToolRun whole = runTool({ u"groups"_s, book, u"1"_s });
    ASSERT_EQ(whole.json.value(u"groups"_s).toArray().size(), 1);
    EXPECT_EQ(whole.json.value(u"groups"_s).toArray()[0].toObject().value(u"caption"_s).toString(),
        u"本册全部单词"_s);
    EXPECT_EQ(runTool({ u"groups"_s, book, u"30"_s }).json.value(u"groups"_s).toArray().size(), 23);

    // A group count of 0, a count that is not a number, and a missing book each end with exit code
    // 2.
    EXPECT_EQ(runTool({ u"groups"_s, book, u"0"_s }).exitCode, 2);
    EXPECT_EQ(runTool({ u"groups"_s, book, u"five"_s }).exitCode, 2);
    EXPECT_EQ(runTool({ u"groups"_s, dir.filePath(u"missing.xml"_s), u"5"_s }).exitCode, 2);
}

TEST(PracticeCommands, JudgeEveryWayOfAWindow)
{
    // For each window kind, the ways of answering that the tool must report for typing "what's
    // this" against the answer "What's this?", and whether each way is right; the tool may report
    // no other ways.
    const struct {
        const char *kind;
        QStringList rightWays;
        QStringList wrongWays;
    } cases[] = {
        { "dictation", {}, { u"resultList"_s } },
        { "spelling", { u"enter"_s, u"button"_s }, { u"keyRelease"_s } },
        { "newword", { u"enter"_s }, { u"keyRelease"_s, u"button"_s } },
        { "memorising", { u"enter"_s }, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const ToolRun run
            = runTool({ u"judge"_s, QString::fromLatin1(c.kind), u"what's this"_s, u"What's this?"_s });
        EXPECT_EQ(run.exitCode, 0);
        const QJsonObject ways = run.json.value(u"ways"_s).toObject();
        EXPECT_EQ(ways.size(), c.rightWays.size() + c.wrongWays.size());
        for (const QString &way : c.rightWays)
            EXPECT_TRUE(ways.value(way).toObject().value(u"right"_s).toBool()) << way.toStdString();
        for (const QString &way : c.wrongWays) {
            ASSERT_TRUE(ways.contains(way)) << way.toStdString();
            EXPECT_FALSE(ways.value(way).toObject().value(u"right"_s).toBool()) << way.toStdString();
        }
    }
    // Typed " What’s this " becomes "whats this", trimmed and lower-cased with the curly
    // apostrophe dropped, while the answer becomes "what's this", lower-cased with the question
    // mark dropped.
    const ToolRun memorising
        = runTool({ u"judge"_s, u"memorising"_s, u" What’s this "_s, u"What's this?"_s });
    const QJsonObject enter = memorising.json.value(u"ways"_s).toObject().value(u"enter"_s).toObject();
    EXPECT_EQ(enter.value(u"typed"_s).toString(), u"whats this"_s);
    EXPECT_EQ(enter.value(u"answer"_s).toString(), u"what's this"_s);

    // An unknown window kind and a missing answer each end with exit code 2.
    EXPECT_EQ(runTool({ u"judge"_s, u"typing"_s, u"a"_s, u"a"_s }).exitCode, 2);
    EXPECT_EQ(runTool({ u"judge"_s, u"spelling"_s, u"a"_s }).exitCode, 2);
}
