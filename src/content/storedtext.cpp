/*
 * Converts stored texts, Base64 of UTF-8, to QString and back, and derives a recording's file name
 * from its text. Both decoders run the same lenient Base64 decoding, over UTF-16 units or raw
 * bytes, and then a strict UTF-8 check. When that check fails, they return the input instead.
 */
#include "storedtext.h"

#include <QStringDecoder>
#include <array>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Built at compile time: each Base64 character maps to its 6-bit value, every other byte to -1.
constexpr std::array<signed char, 256> makeAlphabet()
{
    std::array<signed char, 256> table {};
    for (auto &v : table)
        v = -1;
    const char *chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(chars[i])] = static_cast<signed char>(i);
    return table;
}

constexpr auto alphabet = makeAlphabet();

/// Base64 decoding that skips every character outside the alphabet; a
/// trailing group of one character carries no whole byte and is dropped.
template<typename Char>
QByteArray decodeLenient(const Char *data, qsizetype size)
{
    QByteArray out;
    out.reserve(size * 3 / 4 + 3);
    quint32 bits = 0;
    int count = 0;
    for (qsizetype i = 0; i < size; ++i) {
        // Unsigned so that bytes from 0x80 up index the table instead of going negative; UTF-16
        // units above 0xFF are skipped.
        const auto c = static_cast<std::make_unsigned_t<Char>>(data[i]);
        if (c > 0xFF)
            continue;
        const int v = alphabet[c];
        if (v < 0)
            continue;
        bits = (bits << 6) | quint32(v);
        if (++count == 4) {
            out.append(char(bits >> 16));
            out.append(char(bits >> 8));
            out.append(char(bits));
            bits = 0;
            count = 0;
        }
    }
    // Leftover bits of an unfinished group: two characters hold 12 bits and give one byte, three
    // hold 18 bits and give two. For "QQ==" the bits are 1040 with count 2, and 1040 >> 4 is 65,
    // the byte 'A'.
    if (count == 2) {
        out.append(char(bits >> 4));
    } else if (count == 3) {
        out.append(char(bits >> 10));
        out.append(char(bits >> 2));
    }
    return out;
}

bool toUtf8Strict(const QByteArray &bytes, QString &out)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

QString DecodeStoredText(const QString &stored)
{
    if (stored.isEmpty())
        return stored;
    QString text;
    // A non-empty value with no Base64 character, such as "==", decodes to zero bytes, which are
    // valid UTF-8, so the result is empty rather than the value.
    if (!toUtf8Strict(decodeLenient(stored.utf16(), stored.size()), text))
        return stored;
    return text;
}

QString DecodeStoredLine(QByteArrayView stored)
{
    if (stored.isEmpty())
        return {};
    QString text;
    if (!toUtf8Strict(decodeLenient(stored.data(), stored.size()), text))
        return QString::fromLatin1(stored);
    return text;
}

QString EncodeStoredText(const QString &text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

QString SoundName(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString t = text;
    // Each replacement applies wherever the fragment occurs, before encoding.
    t.replace(u"ě"_s, u"(e)"_s);
    t.replace(u"昨天"_s, u"昨 天"_s);
    t.replace(u"你是"_s, u"你 是"_s);
    t.replace(u"蜜蜂"_s, u"蜜 蜂"_s);

    // Base64 with a CR LF pair after every 76 output characters, as the
    // recordings were named.
    const QByteArray b64 = t.toUtf8().toBase64();
    QString name;
    name.reserve(b64.size() + b64.size() / 76 * 6);
    // A Base64 text of 100 characters gives 76 characters, "(#13)" and the last 24; one of exactly
    // 76 characters gets no marker.
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        if (i > 0)
            name += u"(#13)"_s;
        name += QString::fromLatin1(b64.mid(i, 76));
    }
    // Replaced after the split, so each '/' counted as one character towards the 76.
    name.replace(u'/', u"(z)"_s);
    return name;
}

} // namespace qb
