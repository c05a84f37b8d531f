/*
 * Tests the settings command, which prints the values derived from one edition's settings file in
 * a content folder, or the error caption and text the program would end with, and the soundname
 * command, which prints the name derived for a recording.
 */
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

TEST(SettingsCommand, PrintsTheDerivedValuesOrTheMessageTheProgramEndsWith)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // W1Q lists 13 page counts, yet the output holds 12; GradeStart 1 comes from GBegin 1q, and
    // BookWidth is 1600 although the file sets no width.
    qb::test::writeAll(dir.filePath(u"Data/systxt/SetW1Q.ini"_s),
        "[BasicSet]\r\nRCLabel=w\r\nGBegin=1q\r\nBanBen=W1Q\r\n[Book]\r\n"
        "page=1,2,3,4,5,6,7,8,9,10,11,12,13\r\npage1=目录,1-2\r\n");
    qb::test::writeAll(dir.filePath(u"Data/systxt/SetPQ.ini"_s), "[Book]\npage=1,2,3,4,5,6,7,8,9,10,11\n");

    const ToolRun ok = runTool({ u"settings"_s, dir.filePath(u"Data"_s), u"W1Q"_s });
    EXPECT_EQ(ok.exitCode, 0);
    const QJsonObject s = ok.json.value(u"settings"_s).toObject();
    EXPECT_EQ(s.value(u"CurEdition"_s).toString(), u"W1Q"_s);
    EXPECT_EQ(s.value(u"GradeStart"_s).toString(), u"1"_s);
    EXPECT_EQ(s.value(u"FirstBookNo"_s).toInt(), 1);
    EXPECT_EQ(s.value(u"BookPages"_s).toArray().size(), 12);
    EXPECT_EQ(s.value(u"BookWidth"_s).toInt(), 1600);
    EXPECT_EQ(s.value(u"pageLabels"_s).toObject().value(u"1"_s).toArray().at(0).toString(), u"目录"_s);

    // Eleven page counts, one fewer than twelve, end with the fixed resource error and exit code
    // 1.
    const ToolRun eleven = runTool({ u"settings"_s, dir.filePath(u"Data"_s), u"PQ"_s });
    EXPECT_EQ(eleven.exitCode, 1);
    const QJsonObject error = eleven.json.value(u"error"_s).toObject();
    EXPECT_EQ(error.value(u"caption"_s).toString(), u"程序错误！"_s);
    EXPECT_EQ(error.value(u"text"_s).toString(), u"无法载入软件所需资源！\r\r请重新安装软件，或联系客服"_s);
}

TEST(SoundnameCommand, PrintsTheRecordingName)
{
    const ToolRun run = runTool({ u"soundname"_s, u"abc"_s });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.json.value(u"name"_s).toString(), u"YWJj"_s);
}
