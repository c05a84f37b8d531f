#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

namespace qb::test
{

/// One run of the content tool: its exit code and the JSON object it printed.
struct ToolRun {
    int exitCode = -1;
    QJsonObject json;
    QByteArray output; // standard output as printed
    QByteArray errors; // standard error
};

/// Runs quillbrook-content from the build with `args`.
ToolRun runTool(const QStringList &args);

} // namespace qb::test
