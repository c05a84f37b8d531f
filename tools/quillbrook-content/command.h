#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>
#include <functional>
#include <vector>

namespace qb::tool
{

/// One sub-command of quillbrook-content. `run` receives the arguments after
/// the command name and returns the process exit code.
struct Command {
    QString name;
    QString usage;
    std::function<int(const QStringList &args)> run;
    /// Commands that draw pictures need a (headless) GUI application.
    bool needsGui = false;
};

std::vector<Command> &commands();

/// Registers a command at static-initialisation time; one per command file.
struct Registration {
    explicit Registration(Command command) { commands().push_back(std::move(command)); }
};

/// Prints a JSON value (object or array) to standard output, indented.
void printJson(const QJsonValue &value);

/// 1-based line numbers of 0-based line indices, as JSON.
QJsonArray lineNumbers(const QList<qsizetype> &indices);

/// Prints "error: <text>" to standard error and returns 2 (usage or I/O error).
int fail(const QString &text);

} // namespace qb::tool
