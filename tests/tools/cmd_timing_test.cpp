/*
 * Runs the content tool's timing, page-unit and regions commands on LRC files written into a
 * temporary folder with encodeLrc, and checks each run's exit code and printed JSON. The timing
 * test reads one unit file twice, once with a header form and once without, then asks for a
 * missing file. The regions test writes a contents file, a starter file and a unit file that share
 * the spread "4-5", so the previous unit's file can add regions of its own.
 */
#include "../content/lrcfixture.h"
#include "testsupport.h"
#include "toolrun.h"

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

} // namespace

TEST(TimingCommands, UnitTimingFileWithPartsAndAStop)
{
    QTemporaryDir dir;
    const QString unit = dir.filePath(u"Unit 1.lrc"_s);
    qb::test::writeAll(unit,
        qb::test::encodeLrc({
            u"3,4,5"_s,
            u"[0:01.00]★Part A Let's talk＠A部分 对话"_s,
            u"[0:12.40]Good morning, Miss Green.＠早上好，格林小姐。"_s,
            u"[0:15.05]Bye.＠再见。"_s,
            u"[0:17.00]Last.＠最后。"_s,
        }));
    const ToolRun run = runTool({ u"timing"_s, unit, u"p"_s });
    EXPECT_EQ(run.exitCode, 0);
    const QJsonArray parts = run.json.value(u"parts"_s).toArray();
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0].toObject().value(u"name"_s).toString(), u"首　页"_s);
    EXPECT_EQ(parts[0].toObject().value(u"lastLine"_s).toInt(), 2);
    EXPECT_EQ(parts[3].toObject().value(u"name"_s).toString(), u"课文 C"_s);
    EXPECT_EQ(parts[3].toObject().value(u"firstLine"_s).toInt(), 5);
    EXPECT_EQ(parts[3].toObject().value(u"lastLine"_s).toInt(), 4);

    const QJsonArray sentences = run.json.value(u"sentences"_s).toArray();
    ASSERT_EQ(sentences.size(), 4);
    const QJsonObject first = sentences[0].toObject();
    EXPECT_EQ(first.value(u"line"_s).toInt(), 2);
    EXPECT_TRUE(first.value(u"heading"_s).toBool());
    EXPECT_EQ(first.value(u"english"_s).toString(), u"★Part A Let's talk"_s);
    EXPECT_EQ(first.value(u"chinese"_s).toString(), u"A部分 对话"_s);
    EXPECT_DOUBLE_EQ(first.value(u"start"_s).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(first.value(u"end"_s).toDouble(), 12.4);
    // The last sentence has no later time to end at, so its end reads 0.
    EXPECT_DOUBLE_EQ(sentences[3].toObject().value(u"end"_s).toDouble(), 0.0);
    EXPECT_TRUE(run.json.value(u"stoppedAtLine"_s).isNull());

    // Without a header form the header line is a sentence line without a time.
    const ToolRun other = runTool({ u"timing"_s, unit, u"X"_s });
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_EQ(other.json.value(u"stoppedAtLine"_s).toInt(), 1);
    EXPECT_TRUE(other.json.value(u"sentences"_s).toArray().isEmpty());

    // A file that cannot be read gives exit code 2, apart from the 1 of a stopped run.
    EXPECT_EQ(runTool({ u"timing"_s, dir.filePath(u"missing.lrc"_s), u"P"_s }).exitCode, 2);
}

TEST(TimingCommands, RegionsOfASpreadAndItsUnits)
{
    QTemporaryDir dir;
    const QString contents = dir.filePath(u"目录.lrc"_s);
    const QString starter = dir.filePath(u"Starter.lrc"_s);
    const QString unit = dir.filePath(u"Unit 1.lrc"_s);
    qb::test::writeAll(contents,
        qb::test::encodeLrc(
            { u"｛目录,420,530,600,44,0｝<S1-S2>Starter＠"_s, u"｛目录,420,580,600,44,0｝<4-5>Unit 1＠"_s }));
    qb::test::writeAll(
        starter, qb::test::encodeLrc({ u"｛4-5,212,388,530,46,3｝Hi.[0:12.40,0:15.05]＠嗨。"_s }));
    qb::test::writeAll(unit,
        qb::test::encodeLrc(
            { u"｛4-5,1,2,3,4,3｝pen＠钢笔"_s, u"｛4-5,1,2,3｝short"_s, u"｛4-5,1,2,3,4,1｝desk＠书桌"_s }));

    const ToolRun pageUnit = runTool({ u"page-unit"_s, contents, u"4-5"_s });
    EXPECT_EQ(pageUnit.exitCode, 0);
    EXPECT_EQ(pageUnit.json.value(u"current"_s).toString(), u"Unit 1"_s);
    EXPECT_EQ(pageUnit.json.value(u"previous"_s).toString(), u"Starter"_s);

    const ToolRun run = runTool({ u"regions"_s, unit, u"4-5"_s, starter });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.json.value(u"previousUsed"_s).toBool());
    EXPECT_EQ(run.json.value(u"passedOverLines"_s).toArray(), QJsonArray { 2 });
    const QJsonArray regions = run.json.value(u"regions"_s).toArray();
    ASSERT_EQ(regions.size(), 3);
    const QJsonObject sentence = regions[0].toObject();
    EXPECT_EQ(sentence.value(u"number"_s).toInt(), 1);
    EXPECT_EQ(sentence.value(u"source"_s).toString(), u"previous"_s);
    // The bounds are the four numbers after the spread in the starter's line, and its region comes
    // first as number 1.
    EXPECT_EQ(sentence.value(u"bounds"_s).toArray(), (QJsonArray { 212, 388, 530, 46 }));
    EXPECT_EQ(sentence.value(u"kind"_s).toString(), u"sentence"_s);
    // The starter region's value is only its timing bracket, without "Hi." or the text after ＠.
    EXPECT_EQ(sentence.value(u"value"_s).toString(), u"[0:12.40,0:15.05]"_s);
    const QJsonObject pen = regions[1].toObject();
    EXPECT_EQ(pen.value(u"kind"_s).toString(), u"word"_s);
    EXPECT_EQ(pen.value(u"value"_s).toString(), u"pen"_s);
    EXPECT_EQ(pen.value(u"note"_s).toString(), u"钢笔"_s);
    EXPECT_EQ(regions[2].toObject().value(u"number"_s).toInt(), 3);
    // For pen the text after ＠ went to note, while desk, whose last field is 1 where pen's is 3,
    // keeps the whole "desk＠书桌" as its value.
    EXPECT_EQ(regions[2].toObject().value(u"value"_s).toString(), u"desk＠书桌"_s);
}
