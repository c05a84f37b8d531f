/*
 * Applies every answer rule of the named window to one typed text and its answer. For each judging
 * way it prints whether they match and both texts as that rule normalises them.
 */
#include "command.h"

#include "practice/answerjudge.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace
{

/// Every judgement a window makes of one typed text, with both texts as
/// they are compared.
int runJudge(const QStringList &args)
{
    const QString usage = u"usage: judge dictation|spelling|newword|memorising TYPED ANSWER"_s;
    if (args.size() != 3)
        return qb::tool::fail(usage);
    // An unknown window name gets the same usage line as a wrong argument count.
    const std::optional<qb::AnswerWindow> window = qb::answerWindowFromName(args[0]);
    if (!window)
        return qb::tool::fail(usage);
    QJsonObject ways;
    for (const qb::AnswerRule &rule : qb::answerRules(*window)) {
        // Keys are way names, so if two rules share a way, the later rule's result replaces the
        // earlier one.
        ways.insert(qb::judgeWayName(rule.way),
            QJsonObject { { u"right"_s, qb::answerMatches(rule, args[1], args[2]) },
                { u"typed"_s, qb::normaliseTyped(rule, args[1]) },
                { u"answer"_s, qb::normaliseAnswer(rule, args[2]) } });
    }
    qb::tool::printJson(QJsonObject {
        { u"kind"_s, args[0] }, { u"typed"_s, args[1] }, { u"answer"_s, args[2] }, { u"ways"_s, ways } });
    return 0;
}

qb::tool::Registration reg({ u"judge"_s, u"KIND TYPED ANSWER"_s, runJudge });

} // namespace
