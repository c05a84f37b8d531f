#include "unittiming.h"

#include "lrcfile.h"
#include "textnumber.h"

#include <algorithm>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

TimingPart makePart(const QString &name, int hint, int tag, qsizetype lineCount)
{
    TimingPart part { name, hint, tag, 0, lineCount - 1 };
    if (tag >= 3) {
        part.first = std::max<qsizetype>(qsizetype(hint) - 1, 0);
        part.last = std::min<qsizetype>(qsizetype(tag) - 2, lineCount - 1);
    }
    return part;
}

} // namespace

std::optional<double> sentenceLineTime(const QString &line)
{
    return readTime(textBetween(line, u"[", u"]"));
}

TimingHeader readTimingHeader(const QStringList &lines, const QString &rcLabel)
{
    TimingHeader header;
    const QString label = rcLabel.toUpper();
    if (label.contains(u'W'))
        header.form = TimingHeaderForm::Units;
    else if (label == u"P")
        header.form = TimingHeaderForm::Parts;
    else
        return header;

    // The last part's tag is the line count, held as an int, so a longer list is clamped to
    // INT_MAX.
    const auto count = int(std::min<qsizetype>(lines.size(), std::numeric_limits<int>::max()));
    const QString first = lines.value(0);
    if (header.form == TimingHeaderForm::Units) {
        const std::optional<int> n = parseInteger(first);
        if (n) {
            header.parts = { makePart(u"Unit 1 (第1单元)"_s, 2, *n, lines.size()),
                makePart(u"Unit 2 (第2单元)"_s, *n, count, lines.size()) };
        }
    } else {
        const QStringList fields = first.split(u',');
        std::optional<int> a, b, c;
        if (fields.size() >= 3) {
            a = parseInteger(fields[0]);
            b = parseInteger(fields[1]);
            c = parseInteger(fields[2]);
        }
        // All three fields must read as integers; any fields after the third are ignored.
        if (a && b && c) {
            header.parts = { makePart(u"首　页"_s, 2, *a, lines.size()),
                makePart(u"课文 A"_s, *a, *b, lines.size()), makePart(u"课文 B"_s, *b, *c, lines.size()),
                makePart(u"课文 C"_s, *c, count, lines.size()) };
        }
    }
    header.readable = !header.parts.isEmpty();
    header.firstSentenceLine = header.readable ? 1 : 0;
    return header;
}

SentenceRange readSentenceLines(const QStringList &lines, qsizetype first, qsizetype last)
{
    SentenceRange range;
    first = std::max<qsizetype>(first, 0);
    last = std::min<qsizetype>(last, lines.size() - 1);
    if (first > last)
        return range;
    range.sentences.reserve(last - first + 1);

    // The start of each line is the end of the one before, so read each time once.
    std::optional<double> start = sentenceLineTime(lines[first]);
    for (qsizetype i = first; i <= last; ++i) {
        if (!start) {
            range.stoppedAt = i;
            return range;
        }
        std::optional<double> next = 0.0;
        if (i + 1 < lines.size()) {
            next = sentenceLineTime(lines[i + 1]);
            if (!next) {
                range.stoppedAt = i + 1;
                return range;
            }
        }
        const QString &line = lines[i];
        SentenceLine s;
        s.line = i;
        s.time = textBetween(line, u"[", u"]");
        // Without "＠", everything after "]" counts as English.
        s.english = line.contains(u"＠") ? textBetween(line, u"]", u"＠") : textAfter(line, u"]");
        s.chinese = textAfter(line, u"＠");
        s.heading = line.contains(u"★");
        s.start = *start;
        s.end = *next;
        range.sentences.append(std::move(s));
        start = next;
    }
    return range;
}

} // namespace qb
