// What the child waits for in point-reading: a spread appearing (picture
// decode, scale and regions) at full-HD scale, and a sentence click reaching
// the first mixed audio buffer from a 5-minute unit recording.
#include "content/contentpaths.h"
#include "content/ini.h"
#include "content/settings.h"
#include "content/storedtext.h"
#include "reading/pagemodel.h"
#include "reading/sentenceplayback.h"
#include "sound/audioengine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sys/resource.h>
#include <zlib.h>

using namespace Qt::StringLiterals;
using namespace qb;

namespace
{

// The same name is the folder under Lesson and the volume that openModel opens, so the two must
// stay equal.
const QString Volume = u"一年级上册"_s;

// Parent folders are created first, and any open or short-write failure aborts, so no benchmark
// runs on a partly written textbook.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        std::abort();
}

// Each line is encoded as stored text, taken as Latin-1 bytes and ended with CRLF.
QByteArray encodeLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += EncodeStoredText(line).toLatin1() + "\r\n";
    return bytes;
}

/// A volume whose spreads are full-size JPEG pages with 60 regions each, and
/// whose unit recording is a 5-minute MP3 stored zlib-compressed.
struct Textbook {
    QTemporaryDir dir;
    EditionSettings settings;

    Textbook()
    {
        settings.CurEdition = u"PQ"_s;
        settings.BookPages.fill(20);
        // The catalogue's page1 lists the spreads; pictures and regions are written only for 2-3
        // and 4-5.
        settings.ini = IniFile::parse(u"[Book]\r\npage1=目录,2-3,4-5,6-7\r\n"_s.toUtf8());
        const QString lesson = dir.path() + u"/Data/PQ/Lesson/"_s + Volume;
        writeFile(lesson + u"/Lesson/目录.lrc"_s, encodeLines({ u"｛目录,1,1,1,1,0｝<2-3>Unit 1＠"_s }));
        QStringList regions;
        // The list is not cleared between labels, so the unit file gets 120 regions. Region i sits
        // at x 100 or 900 (even or odd i) and y 20 + (i / 2) × 36, for example i = 59 gives (900,
        // 1064). Its times are 10 + i to 11 + i seconds.
        for (const QString &label : { u"2-3"_s, u"4-5"_s }) {
            for (int i = 0; i < 60; ++i)
                regions.append(u"｛%1,%2,%3,500,40,3｝Sentence %4.[0:%5.0,0:%6.0]＠句子的翻译"_s.arg(label)
                                   .arg(100 + (i % 2) * 800)
                                   .arg(20 + (i / 2) * 36)
                                   .arg(i)
                                   .arg(10 + i)
                                   .arg(11 + i));
            writePage(lesson + u"/picture/"_s + label + u".jpg"_s);
        }
        writeFile(lesson + u"/Lesson/Unit 1.lrc"_s, encodeLines(regions));
        writeRecording(lesson + u"/Lesson/Unit 1.mp3"_s);
    }

    /// A page of printed-looking detail, so the JPEG is as heavy as a scan.
    static void writePage(const QString &path)
    {
        // Red and green follow a gradient, and blue is noise from a fixed seed, so every run
        // writes the same picture and the JPEG cannot compress it away.
        QImage page(1600, 1134, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < page.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(page.scanLine(y));
            for (int x = 0; x < page.width(); ++x)
                line[x] = qRgb((x * 3 + y) & 0xff, (y * 2) & 0xff, int(random.bounded(256)));
        }
        QDir().mkpath(QFileInfo(path).path());
        if (!page.save(path, "JPG", 85))
            std::abort();
    }

    // sox synthesises a 300-second stereo 44.1 kHz sweep as WAV and lame encodes it at 128 kbit/s;
    // if either tool fails, the run aborts. The MP3 is then stored zlib-compressed at level 6.
    void writeRecording(const QString &path)
    {
        const QString wav = dir.filePath(u"unit.wav"_s);
        const QString mp3 = dir.filePath(u"unit.mp3"_s);
        if (QProcess::execute(u"sox"_s,
                { u"-n"_s, u"-r"_s, u"44100"_s, u"-c"_s, u"2"_s, wav, u"synth"_s, u"300"_s, u"sine"_s,
                    u"200-2000"_s })
                != 0
            || QProcess::execute(u"lame"_s, { u"--quiet"_s, u"-b"_s, u"128"_s, wav, mp3 }) != 0)
            std::abort();
        QFile in(mp3);
        if (!in.open(QIODevice::ReadOnly))
            std::abort();
        const QByteArray plain = in.readAll();
        // compressBound gives the worst-case size for the buffer; compress2 writes the real size
        // back, and the buffer is cut to it.
        uLongf size = compressBound(uLong(plain.size()));
        QByteArray packed(qsizetype(size), Qt::Uninitialized);
        compress2(reinterpret_cast<Bytef *>(packed.data()), &size,
            reinterpret_cast<const Bytef *>(plain.constData()), uLong(plain.size()), 6);
        packed.resize(qsizetype(size));
        writeFile(path, packed);
    }
};

// The textbook is built once, on the first call; main calls this before any benchmark runs, so
// sox, lame and the JPEG encoding stay out of every timed loop.
Textbook &textbook()
{
    static Textbook book;
    return book;
}

// A scale of 0 keeps the scale that fit() chose for the view; any other value replaces it.
PageModel openModel(int scale)
{
    PageModel model(ContentRoot(textbook().dir.path()), textbook().settings);
    // The view of a 1920 × 1080 screen beside the side panel.
    model.setViewSize(QSize(1621, 1080));
    model.fit();
    if (scale)
        model.setScale(scale);
    model.openVolume(1, Volume);
    return model;
}

void BM_SelectSpreadFullHd(benchmark::State &state)
{
    PageModel model = openModel(0);
    int column = 1;
    for (auto _ : state) {
        // Alternating between columns 1 and 2 makes every iteration select a different cell from
        // the one before.
        model.selectCell(column, 0);
        benchmark::DoNotOptimize(model.picture().constBits());
        column = column == 1 ? 2 : 1;
    }
    state.counters["regions"] = double(model.regions().size());
    // The counters report the last selection's regions and the scale that fit() gave the full-HD
    // view.
    state.counters["scale"] = model.scale();
}
BENCHMARK(BM_SelectSpreadFullHd)->Unit(benchmark::kMillisecond);

void BM_SelectSpreadAt200(benchmark::State &state)
{
    PageModel model = openModel(200);
    int column = 1;
    for (auto _ : state) {
        model.selectCell(column, 0);
        benchmark::DoNotOptimize(model.picture().constBits());
        column = column == 1 ? 2 : 1;
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes; it is the process's peak so far, so it includes the
    // benchmarks that ran earlier.
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_SelectSpreadAt200)->Unit(benchmark::kMillisecond);

void BM_SentenceClickToFirstBuffer(benchmark::State &state)
{
    PageModel model = openModel(0);
    model.selectCell(1, 0);
    AudioEngine engine(AudioEngine::Backend::Null);
    if (!engine.init())
        std::abort();
    QByteArray shared;
    // The shared buffer lives outside the loop, so it carries over from one iteration to the next.
    SentencePlayback playback(engine, &shared);
    // A sentence four minutes into the recording: the far end of a unit.
    const TimePair times { 240.0, 243.0 };
    const QString recording = model.recordingFor(model.regions().first());
    for (auto _ : state) {
        // A failed play marks the error, but the loop continues.
        if (!playback.playSentence(recording, times))
            state.SkipWithError("the sentence did not play");
        // 441 frames is 10 ms at the recording's 44.1 kHz.
        engine.advance(441);
    }
}
BENCHMARK(BM_SentenceClickToFirstBuffer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Builds the textbook before the benchmarks start, keeping its cost out of their timings.
    textbook();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
