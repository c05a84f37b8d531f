/*
 * Reads a "minutes:seconds" time into a number of seconds; any text that does not fit gives
 * nothing.
 */
#include "sentencetime.h"

#include <cmath>

namespace qb
{

std::optional<double> sentenceSeconds(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype colon = t.indexOf(u':');
    // A missing colon, or a colon with no minutes before it, is rejected.
    if (colon <= 0)
        return std::nullopt;
    bool ok = false;
    const int minutes = t.left(colon).toInt(&ok, 10);
    if (!ok || minutes < 0)
        return std::nullopt;
    const QString rest = t.mid(colon + 1);
    if (rest.isEmpty() || rest.front().isSpace())
        return std::nullopt;
    const double seconds = rest.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    return minutes * 60.0 + seconds;
}

} // namespace qb
