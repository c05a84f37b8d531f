// Speed of the sound paths a child notices: the delay from clicking a sentence
// to its first sound, and what playing costs the machine.
#include "sound/audioengine.h"
#include "sound/inflate.h"
#include "sound/segmentplayer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <zlib.h>

using namespace Qt::StringLiterals;

namespace
{

/// A 5-minute unit recording as the content folder stores it: a 44100 Hz stereo
/// MP3, zlib-compressed. Built once with sox and lame.
struct Recordings {
    QTemporaryDir dir;
    QString unit; ///< compressed
    QByteArray mp3; ///< the same recording, plain
    QByteArray wordMp3; ///< 22050 Hz mono, as the word recordings are

    Recordings()
    {
        const QString wav = dir.filePath(u"unit.wav"_s);
        run(u"sox"_s,
            { u"-n"_s, u"-r"_s, u"44100"_s, u"-c"_s, u"2"_s, wav, u"synth"_s, u"300"_s, u"sine"_s,
                u"200-2000"_s, u"sine"_s, u"330"_s, u"tremolo"_s, u"3"_s });
        run(u"lame"_s, { u"--quiet"_s, u"-b"_s, u"128"_s, wav, dir.filePath(u"unit.mp3"_s) });
        mp3 = readFile(dir.filePath(u"unit.mp3"_s));
        uLongf size = compressBound(uLong(mp3.size()));
        QByteArray packed(qsizetype(size), Qt::Uninitialized);
        compress2(reinterpret_cast<Bytef *>(packed.data()), &size,
            reinterpret_cast<const Bytef *>(mp3.constData()), uLong(mp3.size()), 6);
        packed.resize(qsizetype(size));
        unit = dir.filePath(u"unit.mp3.z"_s);
        QFile out(unit);
        if (!out.open(QIODevice::WriteOnly) || out.write(packed) != packed.size())
            std::abort();

        const QString word = dir.filePath(u"word.wav"_s);
        run(u"sox"_s,
            { u"-n"_s, u"-r"_s, u"22050"_s, u"-c"_s, u"1"_s, word, u"synth"_s, u"30"_s, u"sine"_s,
                u"200-2000"_s });
        run(u"lame"_s, { u"--quiet"_s, u"-b"_s, u"32"_s, word, dir.filePath(u"word.mp3"_s) });
        wordMp3 = readFile(dir.filePath(u"word.mp3"_s));
    }
    static void run(const QString &program, const QStringList &args)
    {
        if (QProcess::execute(program, args) != 0)
            std::abort();
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        return f.readAll();
    }
};

Recordings &recordings()
{
    static Recordings r;
    return r;
}

// A click on a sentence of a unit not played before: inflate the whole
// recording, open it from memory, seek to a sentence in the middle and mix its
// first 10 ms.
void BM_SentenceClickToFirstBuffer(benchmark::State &state)
{
    const QString unit = recordings().unit;
    qb::AudioEngine engine(qb::AudioEngine::Backend::Null);
    engine.init();
    QByteArray sharedStream;
    qb::SegmentPlayer player(engine, qb::SegmentPlayer::Source::Compressed, &sharedStream);
    for (auto _ : state) {
        qb::SegmentPlayer::dropInflatedRecording();
        if (!player.PlaySegment(unit, 150.0, 153.5))
            state.SkipWithError("segment did not play");
        engine.advance(441);
    }
    state.counters["inflated_MiB"] = double(sharedStream.size()) / (1024 * 1024);
}
BENCHMARK(BM_SentenceClickToFirstBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The next click in the same unit: the recording is kept inflated.
void BM_RepeatedSentenceClickToFirstBuffer(benchmark::State &state)
{
    const QString unit = recordings().unit;
    qb::AudioEngine engine(qb::AudioEngine::Backend::Null);
    engine.init();
    QByteArray sharedStream;
    qb::SegmentPlayer player(engine, qb::SegmentPlayer::Source::Compressed, &sharedStream);
    player.PlaySegment(unit, 10.0, 13.5);
    bool there = false;
    for (auto _ : state) {
        there = !there;
        if (!player.PlaySegment(unit, there ? 150.0 : 60.0, there ? 153.5 : 63.5))
            state.SkipWithError("segment did not play");
        engine.advance(441);
    }
}
BENCHMARK(BM_RepeatedSentenceClickToFirstBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of a click, to see where its time goes.
void BM_ClickPart_Inflate(benchmark::State &state)
{
    QByteArray sharedStream;
    for (auto _ : state)
        qb::InflateFile(recordings().unit, sharedStream);
}
BENCHMARK(BM_ClickPart_Inflate)->Unit(benchmark::kMillisecond);

void BM_ClickPart_OpenFromMemory(benchmark::State &state)
{
    qb::AudioEngine engine(qb::AudioEngine::Backend::Null);
    engine.init();
    for (auto _ : state)
        engine.streamFree(engine.streamCreateMemory(recordings().mp3));
}
BENCHMARK(BM_ClickPart_OpenFromMemory)->Unit(benchmark::kMillisecond);

void BM_ClickPart_SeekToTheMiddle(benchmark::State &state)
{
    qb::AudioEngine engine(qb::AudioEngine::Backend::Null);
    engine.init();
    const qb::AudioHandle h = engine.streamCreateMemory(recordings().mp3);
    bool there = false;
    for (auto _ : state) {
        there = !there;
        engine.setPosition(h, engine.seconds2Bytes(h, there ? 150.0 : 10.0));
    }
}
BENCHMARK(BM_ClickPart_SeekToTheMiddle)->Unit(benchmark::kMillisecond);

// Mixer time for one second of one playing stream; the time per iteration in
// ms divided by 10 is the share of one core in percent.
void mixOneSecond(benchmark::State &state, const QByteArray &mp3, float speed)
{
    qb::AudioEngine engine(qb::AudioEngine::Backend::Null);
    engine.init();
    const qb::AudioHandle h = engine.streamCreateMemory(mp3);
    float f = 0;
    engine.getAttribute(h, qb::AudioAttribute::Frequency, f);
    engine.setAttribute(h, qb::AudioAttribute::Frequency, f * speed);
    engine.play(h);
    for (auto _ : state) {
        engine.advance(qb::AudioEngine::OutputRate);
        if (engine.isActive(h) != qb::ChannelPlaying)
            engine.play(h, true);
    }
}

void BM_MixOneSecond_UnitMp3(benchmark::State &state) { mixOneSecond(state, recordings().mp3, 1.0f); }
BENCHMARK(BM_MixOneSecond_UnitMp3)->Unit(benchmark::kMillisecond);

void BM_MixOneSecond_UnitMp3_Faster(benchmark::State &state) { mixOneSecond(state, recordings().mp3, 1.21f); }
BENCHMARK(BM_MixOneSecond_UnitMp3_Faster)->Unit(benchmark::kMillisecond);

void BM_MixOneSecond_WordMp3_22kMono(benchmark::State &state)
{
    mixOneSecond(state, recordings().wordMp3, 1.0f);
}
BENCHMARK(BM_MixOneSecond_WordMp3_22kMono)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    recordings();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
