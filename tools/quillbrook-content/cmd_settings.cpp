/*
 * Serves the settings command: it loads one edition's settings from a data folder and prints them
 * as a single JSON object, or prints the error caption and text instead. runSettings builds a
 * ContentRoot from the data folder, asks loadEditionSettings for the code, and on success passes
 * the result to settingsJson, which flattens the fields and gathers page labels for volumes 1 to
 * 12.
 */
#include "command.h"

#include "content/contentpaths.h"
#include "content/settings.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace
{

QJsonObject settingsJson(const qb::EditionSettings &s)
{
    QJsonArray pages;
    for (int n : s.BookPages)
        pages.append(n);
    QJsonObject labels;
    // Only volumes 1 to 12 are probed. A volume with an empty label list gets no key, so the keys
    // are volume numbers as strings, such as "3".
    for (int volume = 1; volume <= 12; ++volume) {
        const QStringList list = s.pageLabels(volume);
        if (!list.isEmpty())
            labels.insert(QString::number(volume), QJsonArray::fromStringList(list));
    }
    return QJsonObject {
        { u"CurEdition"_s, s.CurEdition },
        { u"CurRCLabel"_s, s.CurRCLabel },
        { u"CurGBegin"_s, s.CurGBegin },
        { u"BookPages"_s, pages },
        { u"BookWidth"_s, s.BookWidth },
        { u"BookHeight"_s, s.BookHeight },
        { u"GradeStart"_s, s.GradeStart },
        { u"FirstBookNo"_s, s.FirstBookNo },
        { u"pageLabels"_s, labels },
    };
}

/// Prints what the program derives from Set<CODE>.ini, or the message it
/// would end with (exit code 1).
int runSettings(const QStringList &args)
{
    if (args.size() != 2)
        return qb::tool::fail(u"usage: settings DATA_DIR CODE"_s);
    const qb::ContentRoot root = qb::ContentRoot::fromDataDir(args[0]);
    const QString &code = args[1];
    const qb::SettingsLoad load = qb::loadEditionSettings(root, code);
    // The settings file path goes into the output before the outcome is known, so a failed load
    // still shows which file was looked for.
    QJsonObject out { { u"code"_s, code }, { u"settingsFile"_s, root.settingsFile(code) } };
    if (load.error != qb::SettingsError::None) {
        const qb::ErrorMessage message = qb::settingsErrorMessage(load.error);
        out.insert(
            u"error"_s, QJsonObject { { u"caption"_s, message.caption }, { u"text"_s, message.text } });
        qb::tool::printJson(out);
        // Exit 1 marks a load error, which keeps it apart from fail's 2 for a usage error.
        return 1;
    }
    out.insert(u"settings"_s, settingsJson(load.settings));
    qb::tool::printJson(out);
    return 0;
}

} // namespace

static qb::tool::Registration reg({ u"settings"_s, u"DATA_DIR CODE"_s, runSettings });
