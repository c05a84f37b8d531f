#include "content/contents.h"
#include "content/lrcfile.h"
#include "content/unittiming.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace
{

void readAsUnitTiming(const QStringList &lines)
{
    for (const QString &label : { u"P"_s, u"W"_s, u""_s }) {
        const qb::TimingHeader header = qb::readTimingHeader(lines, label);
        for (const qb::TimingPart &part : header.parts) {
            const qb::SentenceRange range = qb::readSentenceLines(lines, part.first, part.last);
            if (range.sentences.size() > std::max<qsizetype>(part.last - part.first + 1, 0))
                __builtin_trap();
        }
        qb::readSentenceLines(lines, header.firstSentenceLine, lines.size() - 1);
    }
    qb::lookupPageUnits(lines, u"4-5"_s);
    for (const QString &line : lines)
        qb::withLineBreaks(line);
}

} // namespace

// The line decoder and the unit timing reader, on the input as a stored file
// and, so that the marks are easy to reach, as decoded text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qb::LrcLines file = qb::decodeLrcLines(bytes);
    readAsUnitTiming(file.lines);
    readAsUnitTiming(QString::fromUtf8(bytes).split(u'\n'));
    return 0;
}
