/*
 * Converts between attribute values as a word book writes them and the text they stand for, and
 * checks attribute names. attributeText decodes references and normalises white space the way an
 * XML parser does; writtenAttribute escapes text for writing, optionally as pure ASCII; isXmlName
 * applies the XML name rules. The two directions fit together: tabs and line breaks are written as
 * character references, which attributeText decodes back into those characters, whereas literal
 * ones would be read back as spaces.
 */
#include "xmlattribute.h"

#include "contenterror.h"

#include <QList>
#include <cstring>

using namespace Qt::StringLiterals;

namespace qb::xml
{

namespace
{

// One code point as 1 to 4 UTF-8 bytes; e.g. U+00E9 gives 0xC0|3 and 0x80|0x29, i.e. C3 A9.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The XML 1.0 Char ranges: surrogates, U+FFFE, U+FFFF and the control characters other than tab,
// LF and CR are excluded.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

/// The character a reference between '&' and ';' stands for, or 0.
char32_t referenceValue(std::string_view ref)
{
    if (ref == "lt")
        return '<';
    if (ref == "gt")
        return '>';
    if (ref == "amp")
        return '&';
    if (ref == "quot")
        return '"';
    if (ref == "apos")
        return '\'';
    // Any other named entity returns 0, so the caller copies it as written.
    if (ref.size() < 2 || ref[0] != '#')
        return 0;
    // Only a lower-case 'x' marks hex, as XML requires; "&#X41;" is therefore left as written.
    const bool hex = ref[1] == 'x';
    std::string_view digits = ref.substr(hex ? 2 : 1);
    if (digits.empty())
        return 0;
    char32_t value = 0;
    for (char d : digits) {
        int v;
        if (d >= '0' && d <= '9')
            v = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
            v = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
            v = d - 'A' + 10;
        else
            return 0;
        value = value * (hex ? 16 : 10) + char32_t(v);
        // Checked after each digit, so a long digit run stops before char32_t can overflow.
        if (value > 0x10FFFF)
            return 0;
    }
    // "#65" and "#x41" both give 'A'; "#0" or "#xD800" give 0 and stay as written.
    return isXmlChar(value) ? value : 0;
}

bool isNameStart(char32_t c)
{
    return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
        || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
        || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D)
        || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
        || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

} // namespace

QString attributeText(const char *written)
{
    // Nothing to decode or normalise: the bytes are converted as they are.
    if (!std::strpbrk(written, "&\r\n\t"))
        return QString::fromUtf8(written);
    std::string out;
    for (const char *p = written; *p; ++p) {
        const char c = *p;
        // A CR LF pair is one line break and becomes one space.
        if (c == '\r') {
            if (p[1] == '\n')
                ++p;
            out += ' ';
        } else if (c == '\n' || c == '\t') {
            out += ' ';
        } else if (c == '&') {
            const char *end = p + 1;
            // The scan stops at ';', another '&', the end, or 12 bytes past the '&'. "&amp;"
            // becomes '&'; "&nbsp;" is unknown, so only its '&' is copied here and the rest
            // follows as plain characters.
            while (*end && *end != ';' && *end != '&' && end - p < 12)
                ++end;
            const char32_t value = *end == ';' ? referenceValue(std::string_view(p + 1, end)) : 0;
            if (value == 0) {
                out += c;
                continue;
            }
            appendUtf8(out, value);
            // Leaves p on the ';', which the loop's ++p steps past.
            p = end;
        } else {
            out += c;
        }
    }
    return QString::fromStdString(out);
}

std::string writtenAttribute(QStringView text, bool asciiOnly)
{
    std::string out;
    out.reserve(size_t(text.size()));
    // Iterated as code points, so a surrogate pair becomes one character: with asciiOnly, U+1F600
    // is written as "&#128512;" rather than two references.
    const QList<uint> chars = text.toUcs4();
    for (const uint u : chars) {
        const char32_t c = u;
        // toUcs4 passes lone surrogates through as themselves.
        if (!isXmlChar(c) || (c >= 0xD800 && c <= 0xDFFF))
            throw ContentError(u"the value \"%1\" holds a character a word book cannot store"_s.arg(text));
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // Tab, LF and CR are written as references so that attributeText gives them back instead
        // of spaces.
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            // Example: with asciiOnly, 'é' (U+00E9) is written as "&#233;".
            if (c >= 0x80 && asciiOnly)
                out += "&#" + std::to_string(unsigned(c)) + ';';
            else
                appendUtf8(out, c);
        }
    }
    return out;
}

bool isXmlName(QStringView name)
{
    const QList<uint> chars = name.toUcs4();
    // "1x" fails here; "x-1" passes, since '-' and digits are name characters after the first.
    if (chars.isEmpty() || !isNameStart(chars.front()))
        return false;
    for (const uint c : chars)
        if (!isNameChar(c))
            return false;
    return true;
}

} // namespace qb::xml
