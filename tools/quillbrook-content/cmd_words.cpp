/*
 * Serves the words command: it reads one unit's word lists from a word book by unit key and prints
 * all eight as a JSON object keyed by their field names. A content error while reading ends
 * instead with its message and exit 2.
 */
#include "command.h"

#include "content/wordbook.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace
{

/// The eight unit lists the main window would hold after selecting the unit.
int runWords(const QStringList &args)
{
    if (args.size() != 2)
        return qb::tool::fail(u"usage: words WORDBOOK UNITKEY"_s);
    // Declared outside the try so the lists outlive it; the default value is replaced only if
    // ReadUnitWords returns normally.
    qb::UnitWords w;
    try {
        w = qb::ReadUnitWords(args[0], args[1]);
    } catch (const qb::ContentError &e) {
        return qb::tool::fail(e.message());
    }
    qb::tool::printJson(QJsonObject {
        { u"UnitEnglish"_s, QJsonArray::fromStringList(w.UnitEnglish) },
        { u"UnitChinese"_s, QJsonArray::fromStringList(w.UnitChinese) },
        { u"UnitInfo"_s, QJsonArray::fromStringList(w.UnitInfo) },
        { u"UnitFav"_s, QJsonArray::fromStringList(w.UnitFav) },
        { u"UnitTestRight"_s, QJsonArray::fromStringList(w.UnitTestRight) },
        { u"UnitTestTotal"_s, QJsonArray::fromStringList(w.UnitTestTotal) },
        { u"UnitYinbiao"_s, QJsonArray::fromStringList(w.UnitYinbiao) },
        { u"UnitNodeIndex"_s, QJsonArray::fromStringList(w.UnitNodeIndex) },
    });
    return 0;
}

} // namespace

static qb::tool::Registration reg({ u"words"_s, u"WORDBOOK UNITKEY"_s, runWords });
