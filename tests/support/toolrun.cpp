/*
 * Runs the built quillbrook-content with the given arguments for up to 60 seconds and returns its
 * exit code, both raw output streams and standard output parsed as a JSON object, which is empty
 * when the output does not parse.
 */
#include "toolrun.h"

#include "testsupport.h"

#include <QJsonDocument>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace qb::test
{

ToolRun runTool(const QStringList &args)
{
    QProcess process;
    process.start(binDir() + u"/quillbrook-content"_s, args);
    process.waitForFinished(60000);
    const QByteArray output = process.readAllStandardOutput();
    return { process.exitCode(), QJsonDocument::fromJson(output).object(), output,
        process.readAllStandardError() };
}

} // namespace qb::test
