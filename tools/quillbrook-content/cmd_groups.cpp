/*
 * Loads a word book and splits its word count into N memorising groups. Each group's caption,
 * range and count are printed as JSON, with the English of its first and last word.
 */
#include "command.h"

#include "content/contenterror.h"
#include "content/textnumber.h"
#include "content/wordbookdocument.h"
#include "practice/bookwords.h"
#include "practice/memorisinggroups.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace
{

/// The memorising groups of a whole word book.
int runGroups(const QStringList &args)
{
    if (args.size() != 2)
        return qb::tool::fail(u"usage: groups WORDBOOK N"_s);
    const std::optional<int> n = qb::parseInteger(args[1]);
    // A parse failure and a value below 1 get the same message, so both "0" and "three" are
    // refused.
    if (!n || *n < 1)
        return qb::tool::fail(u"N must be a whole number of groups, at least 1"_s);
    qb::WordBookDocument book;
    // Only ContentError is turned into a failure here; other exceptions pass on.
    try {
        book.load(args[0]);
    } catch (const qb::ContentError &e) {
        return qb::tool::fail(e.message());
    }
    const int words = qb::bookWordCount(book);
    QJsonArray groups;
    for (const qb::MemorisingGroup &g : qb::memorisingGroups(words, *n)) {
        // The first and last words are looked up by index in the book, using the group's first and
        // last().
        groups.append(QJsonObject { { u"caption"_s, g.caption }, { u"first"_s, g.first }, { u"end"_s, g.end },
            { u"count"_s, g.count }, { u"firstWord"_s, qb::bookWord(book, g.first).english },
            { u"lastWord"_s, qb::bookWord(book, g.last()).english } });
    }
    qb::tool::printJson(QJsonObject { { u"wordBook"_s, args[0] }, { u"words"_s, words },
        { u"groupsAsked"_s, *n }, { u"groups"_s, groups } });
    return 0;
}

qb::tool::Registration reg({ u"groups"_s, u"WORDBOOK N"_s, runGroups });

} // namespace
