#include "command.h"
#include "recordsoption.h"

#include "content/contenterror.h"
#include "content/wordbook.h"
#include "content/wordbookstore.h"
#include "content/xmlattribute.h"

#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

bool isDecimal(const QString &text)
{
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

/// The attributes of `element` as JSON; a repeated name keeps its last value.
/// QJsonObject inserts in sorted order, which is cheap only at the end, so
/// the names are sorted first: one word may carry a great many attributes.
QJsonObject attributesOf(pugi::xml_node element)
{
    std::vector<std::pair<QString, QString>> all;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        all.emplace_back(QString::fromUtf8(a.name()), qb::xml::attributeText(a.value()));
    std::stable_sort(all.begin(), all.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    QJsonObject attributes;
    for (auto &[name, value] : all)
        attributes.insert(name, value);
    return attributes;
}

int failUpdate(const QString &text)
{
    qb::tool::fail(text);
    return 1;
}

/// One record update through the word book store, as a drill makes it (a
/// read-only book is changed in the user's copy); prints the word's
/// attributes as saved and the file they were saved in. Without pairs it
/// only prints them, from the file the program reads. Exit 1 when the
/// update failed (the book is then unchanged), 2 on usage errors.
int runUpdate(const QStringList &given)
{
    QStringList args = given;
    const std::optional<QString> records = qb::tool::takeRecordsOption(args);
    if (!records)
        return 2;
    if (args.size() < 2 || args.size() > 6 || args.size() % 2 != 0 || !isDecimal(args[1]))
        return qb::tool::fail(u"usage: update %1 WORDBOOK POSITION [VALUE NAME]... (at most two pairs)"_s.arg(
            QLatin1StringView(qb::tool::RecordsUsage)));
    const QString &path = args[0];
    const int position = args[1].toInt();
    const QString value1 = args.value(2), name1 = args.value(3);
    const QString value2 = args.value(4), name2 = args.value(5);

    qb::WordBookStore store(*records);
    QString element, savedIn;
    QJsonObject attributes;
    const auto show = [&](const qb::WordBookDocument &doc) {
        const pugi::xml_node word = doc.nodeAt(position);
        element = QString::fromUtf8(word.name());
        savedIn = doc.path();
        attributes = attributesOf(word);
    };
    if (args.size() == 2) {
        // Nothing to change: the record as the program reads it, without
        // making a user copy of a read-only book for a mere look.
        try {
            const qb::WordBookDocument doc = store.load(path);
            if (doc.nodeAt(position).type() != pugi::node_element)
                return failUpdate(u"%1: no word at position %2"_s.arg(path).arg(position));
            show(doc);
        } catch (const qb::ContentError &e) {
            return failUpdate(e.message());
        }
    } else if (!store.modify(path, [&](qb::WordBookDocument &doc) {
                   qb::applyRecordPairs(doc, position, value1, name1, value2, name2);
                   show(doc);
               })) {
        return failUpdate(store.lastError());
    }

    qb::tool::printJson(QJsonObject {
        { u"position"_s, position },
        { u"element"_s, element },
        { u"attributes"_s, attributes },
        { u"file"_s, savedIn },
    });
    std::fflush(stdout);
    return 0;
}

} // namespace

static qb::tool::Registration reg(
    { u"update"_s, u"[--records DIR | --no-records] WORDBOOK POSITION [VALUE NAME]..."_s, runUpdate });
