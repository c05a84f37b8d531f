#include "command.h"

#include "content/storedtext.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

// Registers the soundname command, which prints TEXT beside the name qb::SoundName gives it; a
// wrong argument count exits 2.
static qb::tool::Registration reg(
    { u"soundname"_s, u"TEXT"_s, [](const QStringList &args) {
         if (args.size() != 1)
             return qb::tool::fail(u"usage: soundname TEXT"_s);
         qb::tool::printJson(QJsonObject { { u"text"_s, args[0] }, { u"name"_s, qb::SoundName(args[0]) } });
         return 0;
     } });
