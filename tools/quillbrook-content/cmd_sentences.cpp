#include "command.h"

#include "content/lrcfile.h"
#include "practice/sentencetable.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace
{

/// The sentence practice table of a unit timing file, in file order. Exit 1
/// when a time cannot be read (the unit then has no practice sentences).
int runSentences(const QStringList &args)
{
    if (args.size() != 1)
        return qb::tool::fail(u"usage: sentences UNIT_LRC"_s);
    const qb::LrcLines file = qb::readLrcFile(args[0]);
    if (!file.ok())
        return qb::tool::fail(args[0] + u": "_s + file.errorText());
    const qb::SentenceTable table = qb::readSentenceTable(file.lines);
    QJsonArray sentences;
    for (const qb::PracticeSentence &s : table.sentences) {
        sentences.append(QJsonObject { { u"line"_s, double(s.line + 1) }, { u"english"_s, s.english },
            { u"chinese"_s, s.chinese }, { u"start"_s, s.start }, { u"end"_s, s.end } });
    }
    qb::tool::printJson(QJsonObject { { u"file"_s, args[0] }, { u"sentences"_s, sentences },
        { u"stoppedAtLine"_s, table.stoppedAt < 0 ? QJsonValue() : QJsonValue(double(table.stoppedAt + 1)) },
        { u"undecodableLines"_s, qb::tool::lineNumbers(file.undecodable) } });
    return table.stoppedAt < 0 ? 0 : 1;
}

qb::tool::Registration reg({ u"sentences"_s, u"UNIT_LRC"_s, runSentences });

} // namespace
