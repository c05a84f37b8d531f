/*
 * Holds the command registry, the shared output helpers and the entry point of quillbrook-content.
 * Each command file adds a Command to the static vector through Registration during static
 * initialisation. main builds a GUI application only when the named command needs one, sorts the
 * commands by name, and runs the one matching the first argument, returning its exit code. Any
 * other first argument, or none, prints the usage list.
 */
#include "command.h"
#include "common/quietmessages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace qb::tool
{

std::vector<Command> &commands()
{
    // A function-local static exists before its first use, so a Registration in any file can push
    // into it whatever the order of static initialisation.
    static std::vector<Command> all;
    return all;
}

void printJson(const QJsonValue &value)
{
    // Any value that is not an array is treated as an object; for a scalar, toObject gives an
    // empty object.
    QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    const QByteArray bytes = doc.toJson(QJsonDocument::Indented);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

QJsonArray lineNumbers(const QList<qsizetype> &indices)
{
    QJsonArray out;
    // Index 4 becomes 5; the numbers are stored as doubles, which is how QJsonValue holds them.
    for (qsizetype i : indices)
        out.append(double(i + 1));
    return out;
}

int fail(const QString &text)
{
    const QByteArray bytes = (QStringLiteral("error: ") + text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    return 2;
}

} // namespace qb::tool

int main(int argc, char **argv)
{
    // --version is answered before any Qt application exists, so it needs no display.
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("quillbrook-content %s\n", QB_VERSION);
        return 0;
    }
    qb::dropHarmlessQtWarnings();
    auto &all = qb::tool::commands();
    bool gui = false;
    // gui becomes true only when the first argument names a command that has needsGui set.
    for (const auto &command : all)
        gui = gui || (argc > 1 && command.needsGui && command.name == QString::fromLocal8Bit(argv[1]));
    // With no platform and no X11 or Wayland display set, the offscreen platform lets GUI commands
    // run headless.
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(
        gui ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv));
    QStringList args = app->arguments().mid(1);
    // Sorting makes the usage list alphabetical; the lookup below is a linear scan in that order.
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    QString name;
    if (!args.isEmpty()) {
        name = args.takeFirst();
        for (const auto &command : all)
            if (command.name == name)
                return command.run(args);
    }
    // Asked for, the usage is the answer; otherwise it explains a mistake.
    const bool asked = name == QLatin1StringView("--help") || name == QLatin1StringView("-h")
        || name == QLatin1StringView("help");
    QTextStream out(asked ? stdout : stderr);
    if (!asked && !name.isEmpty())
        out << "error: unknown command \"" << name << "\"\n";
    out << "usage: quillbrook-content COMMAND ARGS...\n";
    for (const auto &command : all)
        out << "  " << command.name << ' ' << command.usage << '\n';
    // Only an explicit help request exits 0. A missing or unknown command exits 2, the same as
    // fail.
    return asked ? 0 : 2;
}
