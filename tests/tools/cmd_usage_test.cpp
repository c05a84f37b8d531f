#include "toolrun.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using qb::test::runTool;
using qb::test::ToolRun;

// Asked for, the list of commands goes to standard output with success;
// without a command, or with an unknown one, it explains the mistake on
// standard error.
TEST(Usage, HelpAskedForSucceedsAMistakeFails)
{
    for (const QString &asked : { u"--help"_s, u"-h"_s, u"help"_s }) {
        const ToolRun run = runTool({ asked });
        EXPECT_EQ(run.exitCode, 0) << asked.toStdString();
        EXPECT_TRUE(run.output.startsWith("usage: quillbrook-content COMMAND")) << asked.toStdString();
        EXPECT_TRUE(run.output.contains("\n  update [--records DIR | --no-records] WORDBOOK POSITION"));
        EXPECT_TRUE(run.errors.isEmpty()) << run.errors.constData();
    }

    const ToolRun none = runTool({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.output.isEmpty());
    EXPECT_TRUE(none.errors.startsWith("usage: quillbrook-content COMMAND"));

    const ToolRun unknown = runTool({ u"chek"_s, u"Data"_s });
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.output.isEmpty());
    EXPECT_TRUE(unknown.errors.startsWith("error: unknown command \"chek\"\nusage:"))
        << unknown.errors.constData();
}
