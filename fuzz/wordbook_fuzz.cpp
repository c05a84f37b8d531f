// Any bytes as a word book: the load never crashes, the readers run on
// whatever loads, and a saved book reads back and saves to the same bytes.
#include "content/wordbook.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    qb::WordBookDocument doc;
    try {
        doc.loadBytes(bytes, u"fuzz.xml"_s);
    } catch (const qb::ContentError &) {
        return 0;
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
