#include "command.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace qb::tool {

std::vector<Command> &commands()
{
    static std::vector<Command> all;
    return all;
}

void printJson(const QJsonValue &value)
{
    QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    const QByteArray bytes = doc.toJson(QJsonDocument::Indented);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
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
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    auto &all = qb::tool::commands();
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    if (!args.isEmpty()) {
        const QString name = args.takeFirst();
        for (const auto &command : all)
            if (command.name == name)
                return command.run(args);
    }
    QTextStream err(stderr);
    err << "usage: quillbrook-content COMMAND ARGS...\n";
    for (const auto &command : all)
        err << "  " << command.name << ' ' << command.usage << '\n';
    return 2;
}
