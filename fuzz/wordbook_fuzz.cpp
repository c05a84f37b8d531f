// Any bytes as a word book: the load never crashes, the readers run on
// whatever loads, an update changes nothing but its own element, and a saved
// book reads back and saves to the same bytes.
#include "content/wordbook.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace
{

/// Whether `after` is `before` with `inserted` put in at one place, inside a
/// start tag (the attribute goes last, before "/>" or ">").
bool insertedOnce(const QByteArray &before, const QByteArray &after, QByteArrayView inserted)
{
    if (after.size() != before.size() + inserted.size())
        return false;
    qsizetype at = 0;
    while (at < before.size() && before[at] == after[at])
        ++at;
    // With repeats the first difference may fall inside the insertion; the
    // insertion is where removing it gives back `before`.
    for (qsizetype start = std::max<qsizetype>(0, at - inserted.size()); start <= at; ++start) {
        if (QByteArrayView(after).sliced(start, inserted.size()) != inserted)
            continue;
        if (QByteArrayView(after).first(start) == QByteArrayView(before).first(start)
            && QByteArrayView(after).sliced(start + inserted.size()) == QByteArrayView(before).sliced(start))
            return before.mid(start).startsWith(">") || before.mid(start).startsWith("/>");
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    qb::WordBookDocument doc;
    try {
        doc.loadBytes(bytes, u"fuzz.xml"_s);
    } catch (const qb::ContentError &) {
        return 0;
    }
    // An update touches its own element only: the save after setting a new
    // attribute is the save before it with that one attribute inserted
    // (compared in 8-bit files; UTF-16 and UTF-32 ones hold NUL bytes).
    const QByteArray before = doc.toBytes();
    for (int position = 0; position < 3 && !before.contains('\0'); ++position) {
        const pugi::xml_node element = doc.nodeAt(position);
        if (element.type() != pugi::node_element || element.attribute("QbFuzzMark"))
            continue;
        doc.setAttribute(position, u"QbFuzzMark"_s, u"1"_s);
        if (!insertedOnce(before, doc.toBytes(), " QbFuzzMark=\"1\""))
            std::abort();
        break;
    }
    for (const QString &key : { u"lesson101"_s, u"lesson1"_s, u"l"_s })
        qb::unitWordsOf(doc, key);
    qb::attributeListOf(doc, u"lesson"_s, u"juzi1"_s);
    for (int position = 0; position < 3; ++position) {
        try {
            qb::examplesOf(doc, position);
            // A record change as the drills make it.
            doc.setAttribute(position, u"TestTotal"_s, u"1"_s);
            doc.setAttribute(position, u"Fav"_s, u"1 & <\"生词\">"_s);
        } catch (const qb::ContentError &) {
        }
    }

    const QByteArray once = doc.toBytes();
    qb::WordBookDocument again;
    try {
        again.loadBytes(once, u"fuzz.xml"_s);
    } catch (const qb::ContentError &) {
        std::abort(); // a saved book must load again
    }
    if (again.toBytes() != once)
        std::abort(); // and save to the same bytes
    return 0;
}
