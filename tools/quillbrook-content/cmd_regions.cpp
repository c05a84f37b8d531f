/*
 * Loads one page label's regions from a region file, and optionally from a previous unit's region
 * file. The spread is built at scale 100 with the picture at 0,0. Each region's source, line,
 * bounds, kind, style and click action are printed as JSON. Two switches turn the style and action
 * enums into words. When a previous file is given, the output also says whether it was used and
 * which of its lines were passed over.
 */
#include "command.h"

#include "content/spread.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace
{

QString styleName(qb::PointingStyle style)
{
    switch (style) {
    case qb::PointingStyle::PlainFrame:
        return u"plain frame"_s;
    case qb::PointingStyle::NoteBox:
        return u"note box"_s;
    case qb::PointingStyle::TranslationBox:
        return u"translation box"_s;
    case qb::PointingStyle::ExplanationPrompt:
        return u"explanation prompt"_s;
    // Breaking here lets None and any value not named share the final return.
    case qb::PointingStyle::None:
        break;
    }
    return u"none"_s;
}

QString actionName(qb::ClickAction action)
{
    switch (action) {
    case qb::ClickAction::GoToPage:
        return u"go to page"_s;
    case qb::ClickAction::PlayWord:
        return u"play word"_s;
    case qb::ClickAction::PlaySentence:
        return u"play sentence"_s;
    case qb::ClickAction::ShowExplanation:
        return u"show explanation"_s;
    // Same fallback as styleName: None and unnamed values give "none".
    case qb::ClickAction::None:
        break;
    }
    return u"none"_s;
}

/// Prints the regions a spread gets, in build order, at scale 100 with the
/// picture at 0,0; line numbers are 1-based.
int runRegions(const QStringList &args)
{
    if (args.size() != 2 && args.size() != 3)
        return qb::tool::fail(u"usage: regions REGION_LRC PAGE_LABEL [PREVIOUS_REGION_LRC]"_s);
    const QString previousFile = args.value(2);
    // The order here is label, previous file, then region file, which differs from the command
    // line.
    const qb::SpreadRegions spread = qb::loadSpreadRegions(args[1], previousFile, args[0], 100, QPoint(0, 0));
    if (spread.error != qb::LrcError::None) {
        // An LrcLines holding only the error is built so that its errorText wording is reused for
        // the spread's error.
        qb::LrcLines failed;
        failed.error = spread.error;
        return qb::tool::fail(spread.errorFile + u": "_s + failed.errorText());
    }

    QJsonArray regions;
    for (const qb::Region &r : spread.regions) {
        const bool previous = r.source == qb::RegionSource::PreviousUnit;
        // Lines are stored 0-based and printed 1-based, so a region from a file's third line shows
        // 3.
        regions.append(QJsonObject {
            { u"number"_s, r.number },
            { u"source"_s, previous ? u"previous"_s : u"current"_s },
            { u"line"_s, double(r.line + 1) },
            { u"bounds"_s, QJsonArray { r.bounds.x(), r.bounds.y(), r.bounds.width(), r.bounds.height() } },
            { u"type"_s, r.type },
            { u"kind"_s, qb::regionKindName(r.kind) },
            { u"value"_s, r.value },
            { u"note"_s, r.note },
            { u"style"_s, styleName(r.style) },
            { u"action"_s, actionName(r.action) },
        });
    }
    QJsonObject out { { u"page"_s, args[1] }, { u"file"_s, args[0] }, { u"regions"_s, regions },
        { u"passedOverLines"_s, qb::tool::lineNumbers(spread.passedOverCurrent) },
        { u"overCap"_s, spread.overCap } };
    // These fields appear only when a third argument is given. An empty third argument also leaves
    // them out.
    if (!previousFile.isEmpty()) {
        out.insert(u"previousFile"_s, previousFile);
        out.insert(u"previousUsed"_s, spread.previousUsed);
        out.insert(u"previousPassedOverLines"_s, qb::tool::lineNumbers(spread.passedOverPrevious));
    }
    qb::tool::printJson(out);
    return 0;
}

qb::tool::Registration reg({ u"regions"_s, u"REGION_LRC PAGE_LABEL [PREVIOUS_REGION_LRC]"_s, runRegions });

} // namespace
