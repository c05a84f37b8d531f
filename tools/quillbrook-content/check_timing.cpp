#include "check_timing.h"

#include "check_report.h"

#include "content/lrcfile.h"
#include "content/regions.h"
#include "content/spread.h"
#include "content/unittiming.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace qb::tool
{

namespace
{

/// Reads a timing file and reports what keeps readers from using it as
/// written; nothing when the file cannot be read at all.
std::optional<LrcLines> readReported(CheckReport &report, const QString &path)
{
    LrcLines file = readLrcFile(path);
    if (!file.ok()) {
        const int line = file.error == LrcError::LineTooLong ? int(file.errorLine + 1) : 0;
        report.error(path, line, u"cannot be read: "_s + file.errorText());
        return std::nullopt;
    }
    for (qsizetype i : file.undecodable) {
        report.error(
            path, int(i + 1), u"stored line is not Base64 of UTF-8 text: the readers show it as stored"_s);
    }
    return file;
}

QString headerForm(TimingHeaderForm form)
{
    return form == TimingHeaderForm::Parts ? u"three line numbers a,b,c"_s : u"one line number"_s;
}

} // namespace

void checkUnitTimingFile(CheckReport &report, const QString &path, const QString &rcLabel)
{
    const std::optional<LrcLines> file = readReported(report, path);
    if (!file)
        return;
    const QStringList &lines = file->lines;
    const TimingHeader header = readTimingHeader(lines, rcLabel);
    qsizetype first = header.firstSentenceLine;
    if (!header.readable) {
        report.error(path, 1,
            u"header \"%1\" cannot be read for RCLabel \"%2\" (%3 expected): no part buttons, and "
            "lesson text study stops at this line"_s.arg(lines.value(0), rcLabel, headerForm(header.form)));
        first = 1; // the header error covers line 1
    }
    // Each reader stops at the first unreadable time; report every one so
    // that an author can fix them in one go. A reader starting anywhere at or
    // after `first` stops at the next such line, so these are all of them.
    for (qsizetype i = first; i < lines.size(); ++i) {
        if (sentenceLineTime(lines[i]))
            continue;
        report.error(path, int(i + 1),
            u"time \"%1\" cannot be read: lesson text study and sentence practice stop at this line"_s.arg(
                textBetween(lines[i], u"[", u"]")));
    }
}

std::optional<QStringList> checkRegionFile(CheckReport &report, const QString &path)
{
    std::optional<LrcLines> file = readReported(report, path);
    if (!file)
        return std::nullopt;
    QHash<QString, int> perSpread;
    for (qsizetype i = 0; i < file->lines.size(); ++i) {
        const QString &line = file->lines[i];
        const int lineNo = int(i + 1);
        if (line.isEmpty())
            continue;
        const std::optional<RegionLine> region = readRegionLine(line);
        if (!region) {
            report.warning(path, lineNo, u"region line passed over: "_s + regionHeadProblem(line));
            continue;
        }
        if (region->kind == RegionKind::Other) {
            report.warning(path, lineNo,
                u"region type \"%1\" is not 0 to 4: the region is placed but does nothing"_s.arg(
                    region->head.type));
        } else if (region->kind == RegionKind::Sentence && !readTimePair(region->value)) {
            report.error(path, lineNo,
                u"time pair %1 cannot be read: clicking the sentence plays nothing"_s.arg(region->value));
        }
        if (++perSpread[region->head.label] == MaxSpreadRegions + 1) {
            report.warning(path, lineNo,
                u"spread \"%1\" has more than %2 regions: this one and later ones are not shown"_s
                    .arg(region->head.label)
                    .arg(MaxSpreadRegions));
        }
    }
    return std::move(file->lines);
}

} // namespace qb::tool
