#include "content/lrcfile.h"
#include "content/spread.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace
{

void buildSpreads(const QStringList &lines)
{
    // The first line's label, so that matching lines are easy to reach.
    QString label = qb::textBetween(lines.value(0), u"｛", u",");
    if (label.isEmpty())
        label = u"4-5"_s;
    const qsizetype half = lines.size() / 2;
    for (int scale : { 100, 79 }) {
        const qb::SpreadRegions spread
            = qb::buildSpreadRegions(label, lines.first(half), lines.sliced(half), scale, QPoint(8, 0));
        if (spread.regions.size() > qb::MaxSpreadRegions)
            __builtin_trap();
        for (const qb::Region &region : spread.regions) {
            if (region.kind == qb::RegionKind::Sentence)
                qb::readTimePair(region.value);
            qb::withLineBreaks(region.note);
        }
    }
}

} // namespace

// The region parser and the spread build, on the input as a stored file and
// as decoded text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    buildSpreads(qb::decodeLrcLines(bytes).lines);
    buildSpreads(QString::fromUtf8(bytes).split(u'\n'));
    return 0;
}
