// The fuzz input drives a generator of word books as careful writers make
// them (empty elements written both ways, nested and text content, comments,
// processing instructions, CDATA, in UTF-8, Latin-1 and UTF-16). Such a book
// saves to its own bytes, and a record update changes only the bytes of that
// record's attribute: every other element stays byte for byte.
#include "content/wordbook.h"

#include <QByteArray>
#include <QList>
#include <QStringEncoder>
#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace
{

class Input
{
public:
    Input(const uint8_t *data, size_t size)
        : m_p(data)
        , m_end(data + size)
    {
    }
    unsigned next(unsigned range) { return m_p < m_end ? unsigned(*m_p++) % range : 0; }

private:
    const uint8_t *m_p;
    const uint8_t *m_end;
};

/// One node that takes a position, with what an update of it must change.
struct Item {
    bool element = false;
    qsizetype tagEnd = 0; ///< where "/>" or ">" closes the start tag
    qsizetype totalAt = -1; ///< where the TestTotal value is written, if any
    int total = 0;
};

struct Book {
    QByteArray bytes; ///< ASCII (but for a UTF-8 byte order mark), before encoding
    QList<Item> items;
    bool utf16 = false;

    QByteArray encoded(const QByteArray &ascii) const
    {
        if (!utf16)
            return ascii;
        return QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)
            .encode(QString::fromLatin1(ascii));
    }
};

void addElement(Input &in, Book &book, int depth)
{
    QByteArray &b = book.bytes;
    Item item;
    item.element = true;
    const QByteArray name = "lesson1" + QByteArray::number(in.next(30)) + char('a' + in.next(26));
    b += '<' + name;
    static const char *const pool[] = { "English=\"YXBwbGU=\"", "Fav=\"1\"", "Chinese=\"\"",
        "yinbiao=\"a &amp; b\"", "juzi1=\"x/>y\"", "note=\"&#233;>\"", "TestTotal" };
    bool used[std::size(pool)] = {};
    for (unsigned n = in.next(4); n > 0; --n) {
        const unsigned k = in.next(std::size(pool));
        if (used[k])
            continue;
        used[k] = true;
        b += ' ';
        if (QByteArrayView(pool[k]) == "TestTotal") {
            item.total = int(in.next(256));
            b += "TestTotal=\"";
            item.totalAt = b.size();
            b += QByteArray::number(item.total) + '"';
        } else {
            b += pool[k];
        }
    }
    item.tagEnd = b.size();
    switch (in.next(depth > 0 ? 2 : 4)) {
    case 0:
        b += "/>";
        break;
    case 1:
        b += "></" + name + '>';
        break;
    case 2:
        b += '>';
        for (unsigned n = 1 + in.next(2); n > 0; --n) {
            Book inner;
            addElement(in, inner, depth + 1);
            b += inner.bytes;
        }
        b += "</" + name + '>';
        break;
    default:
        b += "> a text </" + name + '>';
        break;
    }
    book.items.append(item);
}

Book generate(Input &in)
{
    Book book;
    QByteArray &b = book.bytes;
    static const char *const prologs[]
        = { "", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", "<?xml version=\"1.0\"?>\n<!-- book -->\n",
              "\xEF\xBB\xBF", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n",
              "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n" };
    const unsigned prolog = in.next(std::size(prologs));
    book.utf16 = prolog == std::size(prologs) - 1;
    b += prologs[prolog];
    static const char *const spaces[] = { "", "\n", "\r\n\t", " " };
    const unsigned count = in.next(16);
    if (count == 0 && in.next(2)) {
        b += "<hanzi/>";
        return book;
    }
    b += "<hanzi>";
    for (unsigned i = 0; i < count; ++i) {
        b += spaces[in.next(std::size(spaces))];
        switch (in.next(8)) {
        case 5:
            b += "<!-- note -->";
            book.items.append(Item());
            break;
        case 6:
            b += "<?pi x?>";
            book.items.append(Item());
            break;
        case 7:
            b += "<![CDATA[a<b]]>";
            book.items.append(Item());
            break;
        default:
            addElement(in, book, 0);
        }
    }
    b += spaces[in.next(std::size(spaces))];
    b += "</hanzi>";
    b += spaces[in.next(std::size(spaces))];
    return book;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const Book book = generate(in);
    qb::WordBookDocument doc;
    try {
        doc.loadBytes(book.encoded(book.bytes), u"fuzz.xml"_s);
    } catch (const qb::ContentError &) {
        std::abort(); // a well-formed book must load
    }
    if (doc.toBytes() != book.encoded(book.bytes))
        std::abort(); // and save as it was
    if (book.items.isEmpty())
        return 0;

    const int position = int(in.next(unsigned(book.items.size())));
    const Item &item = book.items[position];
    QByteArray expected = book.bytes;
    if (item.totalAt >= 0)
        expected.replace(
            item.totalAt, QByteArray::number(item.total).size(), QByteArray::number(item.total + 1));
    else if (item.element)
        expected.insert(item.tagEnd, " TestTotal=\"1\"");
    try {
        qb::applyRecordPairs(doc, position, u"1"_s, u"TestTotal"_s);
        if (!item.element)
            std::abort(); // only a word element takes a record
    } catch (const qb::ContentError &) {
        if (item.element)
            std::abort();
    }
    if (doc.toBytes() != book.encoded(expected))
        std::abort(); // only the record's own attribute changed
    return 0;
}
