#include "content/lrcfile.h"
#include "content/unittiming.h"

#include <QByteArrayView>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace
{

void require(bool ok)
{
    if (!ok)
        __builtin_trap();
}

/// What every reader relies on: sentences are the consecutive lines from the
/// range's start, each ending where the next line starts, and a stop lies
/// where the range allows it.
void checkRange(const QStringList &lines, const qb::SentenceRange &range, qsizetype first, qsizetype last)
{
    first = std::max<qsizetype>(first, 0);
    last = std::min<qsizetype>(last, lines.size() - 1);
    qsizetype expected = first;
    for (const qb::SentenceLine &s : range.sentences) {
        require(s.line == expected++ && s.line <= last);
        require(std::isfinite(s.start) && std::isfinite(s.end));
        require(s.start == *qb::sentenceLineTime(lines[s.line]));
        require(s.line + 1 < lines.size() ? s.end == *qb::sentenceLineTime(lines[s.line + 1]) : s.end == 0);
    }
    if (range.stoppedAt < 0) {
        require(range.sentences.size() == std::max<qsizetype>(last - first + 1, 0));
        return;
    }
    require(range.stoppedAt >= first && range.stoppedAt <= last + 1 && range.stoppedAt < lines.size());
    require(!qb::sentenceLineTime(lines[range.stoppedAt]));
    // The sentence before an unreadable time is not taken: its end is unknown.
    require(range.sentences.size() == std::max<qsizetype>(range.stoppedAt - first - 1, 0));
}

void readUnit(const QStringList &lines)
{
    for (const QString &label : { u"P"_s, u"w"_s, u"W3"_s, u""_s }) {
        const qb::TimingHeader header = qb::readTimingHeader(lines, label);
        if (header.form == qb::TimingHeaderForm::None)
            require(header.parts.isEmpty() && header.readable);
        else
            require(header.readable == !header.parts.isEmpty());
        require(header.firstSentenceLine == (header.parts.isEmpty() ? 0 : 1));
        for (const qb::TimingPart &part : header.parts) {
            // A part button shows lines inside the file, or nothing.
            require(part.first >= 0 && part.last <= lines.size() - 1);
            checkRange(lines, qb::readSentenceLines(lines, part.first, part.last), part.first, part.last);
        }
        const qsizetype first = header.firstSentenceLine;
        checkRange(lines, qb::readSentenceLines(lines, first, lines.size() - 1), first, lines.size() - 1);
    }
}

} // namespace

// The unit timing reader as lesson text study and sentence practice use it:
// the header's parts, each part's range and the whole file after the header,
// on the input as a stored file and, so that headers and times are easy to
// reach, as decoded text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qb::LrcLines file = qb::decodeLrcLines(bytes);
    readUnit(file.lines);
    readUnit(QString::fromUtf8(bytes).split(u'\n'));
    return 0;
}
