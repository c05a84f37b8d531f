#include "wordbookdocument.h"

#include "contenterror.h"
#include "fileread.h"
#include "safesave.h"
#include "xmlattribute.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <cstring>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// The full parse, minus everything that would change bytes on a round trip:
// entity expansion, line-end and attribute white-space conversion. Fragment
// mode keeps the white space between the top-level nodes; the document is
// checked to be a single-element document afterwards.
constexpr unsigned ParseOptions = (pugi::parse_full | pugi::parse_ws_pcdata | pugi::parse_fragment)
    & ~(pugi::parse_escapes | pugi::parse_eol | pugi::parse_wconv_attribute);

// Values are kept in their written form, so they are written as they are.
constexpr unsigned SaveOptions = pugi::format_raw | pugi::format_no_escapes | pugi::format_no_declaration;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isBlank(const char *text)
{
    for (; *text; ++text)
        if (!isXmlSpace(*text))
            return false;
    return true;
}

bool startsWithBom(const QByteArray &b)
{
    return b.startsWith("\xEF\xBB\xBF") || b.startsWith("\xFE\xFF") || b.startsWith("\xFF\xFE");
}

/// pugixml stops at a NUL character and would drop whatever follows it on
/// the next save; XML has no NUL, so such a file is refused instead.
bool containsNul(const QByteArray &b, pugi::xml_encoding encoding)
{
    int unit = 1;
    if (encoding == pugi::encoding_utf16_le || encoding == pugi::encoding_utf16_be)
        unit = 2;
    else if (encoding == pugi::encoding_utf32_le || encoding == pugi::encoding_utf32_be)
        unit = 4;
    const char *data = b.constData();
    if (unit == 1)
        return std::memchr(data, 0, size_t(b.size())) != nullptr;
    for (qsizetype i = 0; i + unit <= b.size(); i += unit) {
        bool zero = true;
        for (int k = 0; k < unit; ++k)
            zero = zero && data[i + k] == 0;
        if (zero)
            return true;
    }
    return false;
}

bool isUnicodeEncoding(pugi::xml_encoding e)
{
    return e == pugi::encoding_utf8 || e == pugi::encoding_utf16_le || e == pugi::encoding_utf16_be
        || e == pugi::encoding_utf32_le || e == pugi::encoding_utf32_be;
}

/// Attribute values are written between double quotes. A value read from
/// single quotes may hold a double quote, and a lenient parse may let a "<"
/// through: both are escaped so that the saved file is well-formed.
void escapeQuotes(pugi::xml_attribute attr)
{
    const char *value = attr.value();
    const char *p = value;
    while (*p && *p != '"' && *p != '<')
        ++p;
    if (!*p)
        return;
    std::string fixed;
    for (const char *p = value; *p; ++p) {
        if (*p == '"')
            fixed += "&quot;";
        else if (*p == '<')
            fixed += "&lt;";
        else
            fixed += *p;
    }
    attr.set_value(fixed.c_str());
}

void escapeQuotesInTree(pugi::xml_node top)
{
    // Iterative walk: nesting depth is up to the file.
    pugi::xml_node node = top;
    while (node) {
        for (pugi::xml_attribute attr = node.first_attribute(); attr; attr = attr.next_attribute())
            escapeQuotes(attr);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling())
            node = node.parent();
        if (node)
            node = node.next_sibling();
    }
}

/// The bytes of a file in another encoding as UTF-8, the form pugixml parses
/// it in; nullopt for an encoding that needs no conversion.
std::optional<QByteArray> asUtf8(const QByteArray &bytes, pugi::xml_encoding encoding)
{
    std::optional<QStringConverter::Encoding> from;
    switch (encoding) {
    case pugi::encoding_utf16_le:
        from = QStringConverter::Utf16LE;
        break;
    case pugi::encoding_utf16_be:
        from = QStringConverter::Utf16BE;
        break;
    case pugi::encoding_utf32_le:
        from = QStringConverter::Utf32LE;
        break;
    case pugi::encoding_utf32_be:
        from = QStringConverter::Utf32BE;
        break;
    case pugi::encoding_latin1:
        return QString::fromLatin1(bytes).toUtf8();
    default:
        return std::nullopt;
    }
    QStringDecoder decode(*from);
    return QString(decode(bytes)).toUtf8();
}

/// pugixml writes every empty element in one form. Each element that the
/// file writes as "<w></w>" gets an empty text child instead, which pugixml
/// writes as exactly that, so that a save keeps every element's own form.
/// `source` holds the bytes the document was parsed from, which
/// offset_debug counts in.
void markEmptyPairs(pugi::xml_document &doc, const QByteArray &source)
{
    const char *const begin = source.constData();
    const char *const end = begin + source.size();
    // Iterative walk: nesting depth is up to the file.
    pugi::xml_node node = doc.first_child();
    while (node) {
        pugi::xml_node next = node.first_child();
        if (!next && node.type() == pugi::node_element) {
            const ptrdiff_t at = node.offset_debug();
            if (at >= 0 && at < end - begin) {
                // The start tag ends at the first '>' outside a quoted value.
                const char *p = begin + at;
                char quote = 0;
                for (; p < end; ++p) {
                    if (quote) {
                        if (*p == quote)
                            quote = 0;
                    } else if (*p == '"' || *p == '\'') {
                        quote = *p;
                    } else if (*p == '>') {
                        break;
                    }
                }
                if (p < end && p[-1] != '/')
                    node.append_child(pugi::node_pcdata);
            }
        }
        if (!next) {
            next = node;
            while (next && !next.next_sibling())
                next = next.parent();
            if (next)
                next = next.next_sibling();
        }
        node = next;
    }
}

class ByteWriter : public pugi::xml_writer
{
public:
    QByteArray bytes;
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), qsizetype(size));
    }
};

} // namespace

void WordBookDocument::clear()
{
    m_doc.reset();
    m_path.clear();
    m_encoding = pugi::encoding_utf8;
    m_bom = false;
    m_asciiOnly = false;
}

void WordBookDocument::load(const QString &path)
{
    clear();
    const std::optional<QByteArray> bytes = readFileCapped(path, MaxXmlFileBytes);
    if (!bytes) {
        const QFileInfo info(path);
        QString reason = u"the file cannot be read"_s;
        if (!info.exists())
            reason = u"the file does not exist"_s;
        else if (info.size() > MaxXmlFileBytes)
            reason = u"the file is larger than %1 bytes"_s.arg(MaxXmlFileBytes);
        throw ContentError(u"%1: %2"_s.arg(path, reason));
    }
    loadBytes(*bytes, path);
}

void WordBookDocument::loadBytes(const QByteArray &bytes, const QString &path)
{
    clear();
    auto refuse = [&](const QString &reason) {
        clear();
        throw ContentError(u"%1: not a word book: %2"_s.arg(path, reason));
    };
    if (bytes.size() > MaxXmlFileBytes)
        refuse(u"larger than %1 bytes"_s.arg(MaxXmlFileBytes));

    const pugi::xml_parse_result result
        = m_doc.load_buffer(bytes.constData(), size_t(bytes.size()), ParseOptions);
    if (!result) {
        // A line is what an editor shows; the offset counts in the file's
        // own bytes only when pugixml did not convert them.
        QString where = u"byte %1"_s.arg(result.offset);
        if (result.encoding == pugi::encoding_utf8 && result.offset >= 0 && result.offset <= bytes.size())
            where = u"line %1 (%2)"_s.arg(bytes.first(qsizetype(result.offset)).count('\n') + 1).arg(where);
        refuse(u"%1 at %2"_s.arg(QString::fromUtf8(result.description()), where));
    }
    if (containsNul(bytes, result.encoding))
        refuse(u"the file holds a NUL character"_s);
    // Element forms are read from the parsed bytes, so a converted file is
    // parsed again from a UTF-8 copy that stays at hand.
    const std::optional<QByteArray> converted = asUtf8(bytes, result.encoding);
    if (converted) {
        const pugi::xml_parse_result again = m_doc.load_buffer(
            converted->constData(), size_t(converted->size()), ParseOptions, pugi::encoding_utf8);
        if (!again)
            refuse(u"%1 at byte %2"_s.arg(QString::fromUtf8(again.description())).arg(again.offset));
    }

    int elements = 0;
    for (pugi::xml_node node = m_doc.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element)
            ++elements;
        else if (node.type() == pugi::node_cdata
            || (node.type() == pugi::node_pcdata && !isBlank(node.value())))
            refuse(u"text outside the document element"_s);
    }
    if (elements != 1)
        refuse(elements == 0 ? u"no document element"_s : u"more than one document element"_s);

    markEmptyPairs(m_doc, converted ? *converted : bytes);
    escapeQuotesInTree(m_doc);
    m_path = path;
    m_encoding = result.encoding;
    m_bom = startsWithBom(bytes) || bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4));
    // A file that declares an encoding we cannot write gets every new
    // non-ASCII character as a character reference.
    const pugi::xml_node decl
        = m_doc.first_child().type() == pugi::node_declaration ? m_doc.first_child() : pugi::xml_node();
    const QString declared = QString::fromUtf8(decl.attribute("encoding").value());
    m_asciiOnly = !isUnicodeEncoding(m_encoding)
        || !(declared.isEmpty() || declared.startsWith(u"utf"_s, Qt::CaseInsensitive));
}

QByteArray WordBookDocument::toBytes() const
{
    ByteWriter writer;
    const unsigned options = SaveOptions | (m_bom ? pugi::format_write_bom : 0u);
    m_doc.save(writer, "", options, m_encoding);
    return writer.bytes;
}

void WordBookDocument::save() const
{
    if (!isLoaded())
        throw ContentError(u"%1: no word book is loaded"_s.arg(m_path));
    const QByteArray bytes = toBytes();
    // A book that grew past the cap could never be opened again.
    if (bytes.size() > MaxXmlFileBytes)
        throw ContentError(
            u"%1: the word book would be larger than %2 bytes"_s.arg(m_path).arg(MaxXmlFileBytes));
    saveFileSafely(m_path, bytes);
}

bool WordBookDocument::takesPosition(pugi::xml_node node)
{
    return !(node.type() == pugi::node_pcdata && isBlank(node.value()));
}

pugi::xml_node WordBookDocument::nodeAt(int position) const
{
    if (position < 0)
        return {};
    int index = 0;
    for (pugi::xml_node node = documentElement().first_child(); node; node = node.next_sibling()) {
        if (!takesPosition(node))
            continue;
        if (index++ == position)
            return node;
    }
    return {};
}

QString WordBookDocument::attribute(pugi::xml_node element, const char *name)
{
    const pugi::xml_attribute attr = element.attribute(name);
    return attr ? xml::attributeText(attr.value()) : QString();
}

void WordBookDocument::setAttribute(int position, const QString &name, const QString &value)
{
    pugi::xml_node node = nodeAt(position);
    if (node.type() != pugi::node_element)
        throw ContentError(u"%1: no word at position %2"_s.arg(m_path).arg(position));
    if (!xml::isXmlName(name))
        throw ContentError(u"%1: \"%2\" is not an attribute name"_s.arg(m_path, name));
    std::string written;
    try {
        written = xml::writtenAttribute(value, m_asciiOnly);
    } catch (const ContentError &e) {
        throw ContentError(u"%1: %2"_s.arg(m_path, e.message()));
    }
    const QByteArray key = name.toUtf8();
    pugi::xml_attribute attr = node.attribute(key.constData());
    if (!attr)
        attr = node.append_attribute(key.constData());
    attr.set_value(written.c_str());
}

} // namespace qb
