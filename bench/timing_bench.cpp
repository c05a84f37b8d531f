/*
 * Measures two content readers on files generated into a temporary folder: a unit timing file
 * read, split by its "P" header into parts and cut into sentence lines, and a page region file
 * loaded as one spread's regions. Each benchmark writes its file once before timing, and each
 * timed iteration repeats the whole read. An iteration whose count differs from what the generated
 * lines should give is reported as an error instead of a timing.
 */
#include "content/lrcfile.h"
#include "content/spread.h"
#include "content/storedtext.h"
#include "content/unittiming.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace
{

QString writeLrc(const QTemporaryDir &dir, const QString &name, const QStringList &lines)
{
    // Each line goes through EncodeStoredText and toLatin1 and ends with CRLF. A failed or short
    // write aborts the run, so no benchmark ever times a broken file.
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += qb::EncodeStoredText(line).toLatin1() + "\r\n";
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

// A 400-line unit timing file (label "P") read, decoded and cut into its
// parts and sentence lines.
void BM_UnitTimingFile(benchmark::State &state)
{
    QTemporaryDir dir;
    // The first line is the header that readTimingHeader reads. The other 399 lines are sentence
    // lines.
    QStringList lines { u"40,140,260"_s };
    for (int i = 1; i < 400; ++i) {
        lines.append(
            u"[%1:%2.25]Sentence number %3 of the lesson text, read aloud.＠第%3句课文，朗读。"_s.arg(i / 60)
                .arg(i % 60, 2, 10, QChar(u'0'))
                .arg(i));
    }
    const QString path = writeLrc(dir, u"Unit 1.lrc"_s, lines);
    for (auto _ : state) {
        const qb::LrcLines file = qb::readLrcFile(path);
        const qb::TimingHeader header = qb::readTimingHeader(file.lines, u"P"_s);
        qsizetype count = 0;
        for (const qb::TimingPart &part : header.parts)
            count += qb::readSentenceLines(file.lines, part.first, part.last).sentences.size();
        // 398 is the total the parts of this file are expected to give across all of them.
        if (count != 398)
            state.SkipWithError("unexpected sentence count");
        // Keeps the counting loop from being optimised away.
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_UnitTimingFile)->Unit(benchmark::kMillisecond);

// One spread's regions from a 300-line page region file, all on that spread
// (the worst case), at the scale of a 1280 x 900 view.
void BM_SpreadRegions(benchmark::State &state)
{
    QTemporaryDir dir;
    QStringList lines;
    for (int i = 0; i < 300; ++i) {
        // Lays the regions on a grid of three columns. x cycles 40, 540 and 1040, and y moves down
        // 11 per row of three. For example, i = 299 lands at x = 1040, y = 30 + 99 * 11 = 1119.
        const int x = 40 + (i % 3) * 500;
        const int y = 30 + (i / 3) * 11;
        // i % 4 cycles four line shapes. Only case 0 carries a time pair; for example, i = 52
        // gives "[0:02.40,0:04.05]".
        switch (i % 4) {
        case 0:
            lines.append(
                u"｛6-7,%1,%2,480,40,3｝Good morning, Miss Green.[0:%3.40,0:%4.05]＠早上好，格林小姐。"_s
                    .arg(x)
                    .arg(y)
                    .arg(i % 50, 2, 10, QChar(u'0'))
                    .arg(i % 50 + 2, 2, 10, QChar(u'0')));
            break;
        case 1:
            lines.append(u"｛6-7,%1,%2,140,52,3｝pencil＠铅笔"_s.arg(x).arg(y));
            break;
        case 2:
            lines.append(u"｛6-7,%1,%2,150,50,1｝ruler"_s.arg(x).arg(y));
            break;
        default:
            lines.append(
                u"｛6-7,%1,%2,260,40,4｝Tips＠“Good morning”用于上午见面时。#13 下午见面说“Good afternoon”。"_s
                    .arg(x)
                    .arg(y));
        }
    }
    const QString path = writeLrc(dir, u"Unit 1.lrc"_s, lines);
    for (auto _ : state) {
        // Every generated line carries the label "6-7", so all 300 must come back as regions of
        // this spread.
        const qb::SpreadRegions spread = qb::loadSpreadRegions(u"6-7"_s, QString(), path, 79, QPoint(8, 0));
        if (spread.regions.size() != 300)
            state.SkipWithError("unexpected region count");
        benchmark::DoNotOptimize(spread.regions.data());
    }
}
BENCHMARK(BM_SpreadRegions)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
