#include "content/contents.h"
#include "content/ini.h"
#include "content/lrcfile.h"
#include "content/settings.h"
#include "content/spread.h"
#include "reading/pagestrip.h"

#include <QByteArrayView>
#include <QSet>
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

// Spreads built per input: enough to reach every branch, few enough that a
// 1 MB region file stays quick.
constexpr int MaxSpreads = 8;

void buildSpread(const qb::EditionSettings &s, const QString &label, const QStringList &regionLines)
{
    // Sized as the page model sizes it for a window and at full size.
    const QSize base(s.BookWidth, s.BookHeight);
    for (const int scale : { qb::fitScale(QSize(1280, 900), base), 100 }) {
        const QSize picture = qb::scaledPictureSize(base, scale);
        const int left = (1280 - picture.width()) / 2;
        const qb::PageUnits units = qb::lookupPageUnits(regionLines, label);
        const QStringList previous = units.previous.isEmpty() ? QStringList() : regionLines;
        const qb::SpreadRegions spread
            = qb::buildSpreadRegions(label, previous, regionLines, scale, QPoint(left >= 1 ? left : 0, 0));
        require(spread.regions.size() <= qb::MaxSpreadRegions);
    }
}

void readSettings(QByteArrayView ini, const QStringList &regionLines)
{
    const qb::SettingsLoad load = qb::deriveEditionSettings(qb::IniFile::parse(ini));
    if (load.error != qb::SettingsError::None)
        return;
    const qb::EditionSettings &s = load.settings;
    QSet<QString> built;
    for (int volume = 1; volume <= 12; ++volume) {
        const int pages = s.BookPages[size_t(volume - 1)];
        require(pages >= 0 && pages <= qb::MaxBookPages);
        const qb::PageStrip strip(pages, s.pageLabels(volume));
        require(strip.rows() == (pages + 10) / 8);
        for (int row = 0; row < strip.rows(); ++row) {
            for (int column = 0; column < qb::PageStrip::Columns; ++column) {
                const QString label = strip.label(column, row);
                strip.lastPageReached(column, row);
                if (label.isEmpty() || built.size() >= MaxSpreads || built.contains(label))
                    continue;
                built.insert(label);
                // A link to a label finds a cell that shows it.
                const qb::PageStrip::Cell cell = strip.find(label);
                require(cell.found() && strip.label(cell.column, cell.row) == label);
                buildSpread(s, label, regionLines);
            }
        }
    }
}

} // namespace

// The settings file, the page strip each volume gets from it and the spreads
// its labels open. The input is the settings file, then after a NUL byte the
// region file that serves as contents and page regions (stored or decoded).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QByteArrayView ini = split < 0 ? bytes : bytes.first(split);
    const QByteArrayView regions = split < 0 ? QByteArrayView() : bytes.sliced(split + 1);
    readSettings(ini, qb::decodeLrcLines(regions).lines);
    readSettings(ini, QString::fromUtf8(regions).split(u'\n'));
    return 0;
}
