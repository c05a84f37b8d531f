/*
 * Reads contents files, whose lines link a page label to the unit that begins there, and finds
 * which unit a page label belongs to. readContentsLinks turns each line into a link with the
 * shared textBetween cutting rule. lookupPageUnits walks the lines once and compares the page sort
 * numbers of neighbouring lines to place labels that no link names.
 */
#include "contents.h"

#include "lrcfile.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// The page label between the first "<" and the first ">" of the line; empty when either mark is
// missing.
QString linkTarget(const QString &line) { return textBetween(line, u"<", u">"); }

QString linkUnit(const QString &line) { return textBetween(line, u">", u"＠"); }

} // namespace

QList<ContentsLink> readContentsLinks(const QStringList &lines)
{
    QList<ContentsLink> links;
    links.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        links.append({ i, linkTarget(lines[i]), linkUnit(lines[i]) });
    return links;
}

PageUnits lookupPageUnits(const QStringList &contentsLines, const QString &pageLabel)
{
    const QStringView contents(ContentsLabel);
    if (pageLabel == contents)
        return { contents.toString(), {} };

    const std::optional<int> page = pageSortNumber(pageLabel);
    const qsizetype count = contentsLines.size();
    // Each line's sort number serves as the upper bound of the line before.
    std::optional<int> next = count > 0 ? pageSortNumber(linkTarget(contentsLines[0])) : std::nullopt;
    // `next` is carried forward so each line's sort number is computed once. Example: lines
    // "<4-5>A＠" and "<8-9>B＠" with label "6-7": at i=0 here=4 and next=8, and 4<6<8 gives unit A.
    for (qsizetype i = 0; i < count; ++i) {
        const QString target = linkTarget(contentsLines[i]);
        const std::optional<int> here = next;
        next = i + 1 < count ? pageSortNumber(linkTarget(contentsLines[i + 1])) : std::nullopt;
        if (target == pageLabel) {
            PageUnits units { linkUnit(contentsLines[i]), {} };
            // A previous unit is reported only on the spread that a link names, and only when a
            // line exists before it.
            if (i > 0)
                units.previous = linkUnit(contentsLines[i - 1]);
            return units;
        }
        // Strict comparisons: a label before the first link, or one equal to a neighbour's number
        // without matching its label, falls through to the end.
        if (page && here && next && *here < *page && *page < *next)
            return { linkUnit(contentsLines[i]), {} };
    }
    // No lines gives an empty current unit.
    return { count > 0 ? linkUnit(contentsLines.last()) : QString(), {} };
}

} // namespace qb
