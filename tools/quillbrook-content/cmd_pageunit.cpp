/*
 * Reads a contents file and prints as JSON the current and previous unit that lookupPageUnits
 * finds for one page label. An unreadable file fails with its read error.
 */
#include "command.h"

#include "content/contents.h"
#include "content/lrcfile.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace
{

/// Prints the current and previous unit of a page label by a contents file.
int runPageUnit(const QStringList &args)
{
    if (args.size() != 2)
        return qb::tool::fail(u"usage: page-unit CONTENTS_LRC PAGE_LABEL"_s);
    const qb::LrcLines file = qb::readLrcFile(args[0]);
    if (!file.ok())
        return qb::tool::fail(args[0] + u": "_s + file.errorText());
    // The lookup works only on the decoded lines, not on the file.
    const qb::PageUnits units = qb::lookupPageUnits(file.lines, args[1]);
    qb::tool::printJson(QJsonObject {
        { u"page"_s, args[1] }, { u"current"_s, units.current }, { u"previous"_s, units.previous } });
    return 0;
}

qb::tool::Registration reg({ u"page-unit"_s, u"CONTENTS_LRC PAGE_LABEL"_s, runPageUnit });

} // namespace
