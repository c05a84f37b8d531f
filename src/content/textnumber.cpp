#include "textnumber.h"

namespace qb
{

namespace
{

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= u'0' && u <= u'9')
        v = u - u'0';
    else if (u >= u'a' && u <= u'f')
        v = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        v = u - u'A' + 10;
    return v < base ? v : -1;
}

} // namespace

std::optional<int> parseInteger(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    QStringView t = text.sliced(begin, end - begin);

    bool negative = false;
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) {
        negative = t[0] == u'-';
        t = t.sliced(1);
    }
    // Decimal only: "$10" or "0x10" in a content file is a typing slip, not a number.
    constexpr int base = 10;
    if (t.isEmpty())
        return std::nullopt;

    // The magnitude may reach 2^31 only for a negative value (INT_MIN).
    constexpr qint64 limit = qint64(1) << 31;
    qint64 value = 0;
    for (QChar c : t) {
        const int d = digitValue(c, base);
        if (d < 0)
            return std::nullopt;
        value = value * base + d;
        if (value > limit)
            return std::nullopt;
    }
    if (!negative && value == limit)
        return std::nullopt;
    return int(negative ? -value : value);
}

} // namespace qb
