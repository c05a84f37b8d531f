// Heard as a user would, without speakers: SDL's disk driver writes what the
// device would play to a file, in real time, and the file is compared with
// what sox makes of the same recordings.
#include "sound/inflate.h"
#include "sound/segmentplayer.h"
#include "sound/sharedsound.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sndfile.h>

using namespace Qt::StringLiterals;
using namespace qb;
using namespace qb::test;

namespace
{

constexpr int Rate = 44100;

std::vector<float> readMono(const QString &path)
{
    SF_INFO info {};
    SNDFILE *f = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!f)
        return {};
    std::vector<float> all(size_t(info.frames) * size_t(info.channels));
    sf_readf_float(f, all.data(), info.frames);
    sf_close(f);
    std::vector<float> mono(size_t(info.frames));
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = all[i * size_t(info.channels)];
    return mono;
}

/// Without the (near) silence before and after.
std::vector<float> trimmed(const std::vector<float> &x)
{
    const auto loud = [](float v) { return std::abs(v) > 2.0f / 32768; };
    const auto first = std::find_if(x.begin(), x.end(), loud);
    const auto last = std::find_if(x.rbegin(), x.rend(), loud).base();
    return first < last ? std::vector<float>(first, last) : std::vector<float>();
}

/// The left channel of the disk driver's output.
std::vector<float> heard(const QString &rawPath)
{
    const QByteArray raw = readAll(rawPath);
    const auto *s = reinterpret_cast<const qint16 *>(raw.constData());
    std::vector<float> out(size_t(raw.size() / 4));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = s[2 * i] / 32768.0f;
    return trimmed(out);
}

double correlation(const std::vector<float> &a, const std::vector<float> &ref, qsizetype offset)
{
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const qsizetype j = offset + qsizetype(i);
        const double b = j >= 0 && j < qsizetype(ref.size()) ? ref[size_t(j)] : 0.0;
        ab += a[i] * b;
        aa += double(a[i]) * a[i];
        bb += b * b;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

struct Match {
    qsizetype offset = 0;
    double correlation = 0;
};

/// Where `part` lies in `ref`: coarse search on block energies, then sample-exact.
Match locate(const std::vector<float> &part, const std::vector<float> &ref)
{
    constexpr int Block = 64;
    auto envelope = [](const std::vector<float> &x) {
        std::vector<float> e(x.size() / Block);
        for (size_t b = 0; b < e.size(); ++b)
            for (int i = 0; i < Block; ++i)
                e[b] += std::abs(x[b * Block + size_t(i)]);
        return e;
    };
    const auto pe = envelope(part), re = envelope(ref);
    qsizetype bestBlock = 0;
    double best = -1;
    for (qsizetype o = -qsizetype(pe.size()) / 2; o < qsizetype(re.size()); ++o) {
        const double c = correlation(pe, re, o);
        if (c > best)
            best = c, bestBlock = o;
    }
    Match m { 0, -1 };
    for (qsizetype o = bestBlock * Block - 2 * Block; o <= bestBlock * Block + 2 * Block; ++o) {
        const double c = correlation(part, ref, o);
        if (c > m.correlation)
            m = { o, c };
    }
    return m;
}

bool run(const QString &program, const QStringList &args) { return QProcess::execute(program, args) == 0; }

class DiskDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(u"sox"_s).isEmpty()
            || QStandardPaths::findExecutable(u"lame"_s).isEmpty())
            GTEST_SKIP() << "sox and lame are needed for the reference";
        ASSERT_TRUE(dir.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
    }
    void TearDown() override { qputenv("SDL_AUDIODRIVER", "dummy"); }

    /// A fresh engine on the disk driver, writing to `name`.
    std::unique_ptr<AudioEngine> diskEngine(const QString &name)
    {
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir.filePath(name)));
        auto engine = std::make_unique<AudioEngine>(AudioEngine::Backend::System);
        return engine->init() ? std::move(engine) : nullptr;
    }
    static void waitWhilePlaying(AudioEngine &engine, AudioHandle h, SegmentPlayer *player = nullptr)
    {
        QElapsedTimer t;
        t.start();
        while (engine.isActive(h) == ChannelPlaying && t.elapsed() < 15000) {
            QThread::msleep(5);
            if (player)
                player->checkStop();
        }
        QThread::msleep(100); // let the last buffers reach the file
    }
    /// Decodes an MP3 with lame and resamples it with sox (optionally faster).
    std::vector<float> reference(const QString &mp3, const QString &name, double speed = 1.0)
    {
        const QString decoded = dir.filePath(name + u".decoded.wav"_s);
        const QString ref = dir.filePath(name + u".ref.wav"_s);
        EXPECT_TRUE(run(u"lame"_s, { u"--quiet"_s, u"--decode"_s, mp3, decoded }));
        QStringList args { decoded, u"-r"_s, u"44100"_s, ref };
        if (speed != 1.0)
            args << u"speed"_s << QString::number(speed);
        EXPECT_TRUE(run(u"sox"_s, args));
        return readMono(ref);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DiskDriverTest, AWordAndSentenceSegmentsLandInTheOutputAtTheRightSpeed)
{
    // The word, through the shared handle.
    const QString word = fixturePath(u"fixtures/sound/word.mp3"_s);
    {
        auto engine = diskEngine(u"word.raw"_s);
        ASSERT_TRUE(engine) << "SDL disk driver unavailable";
        SharedSound shared(*engine);
        shared.PlaySoundFile(word);
        ASSERT_GE(shared.SoundHandle, 45u);
        waitWhilePlaying(*engine, shared.SoundHandle);
    }
    const auto wordRef = reference(word, u"word"_s);
    const auto wordHeard = heard(dir.filePath(u"word.raw"_s));
    const Match w = locate(wordHeard, wordRef);
    EXPECT_GT(w.correlation, 0.95);
    EXPECT_NEAR(double(wordHeard.size()), double(trimmed(wordRef).size()), 0.08 * Rate);

    // The unit recording, inflated and played from memory: a sentence at its
    // own speed, then the same after two speed-ups of 10%.
    const QString packed = fixturePath(u"fixtures/sound/unit.mp3.z"_s);
    QByteArray mp3;
    ASSERT_TRUE(InflateFile(packed, mp3));
    const QString unitMp3 = dir.filePath(u"unit.mp3"_s);
    writeAll(unitMp3, mp3);
    const auto unitRef = reference(unitMp3, u"unit"_s);
    const auto fastRef = reference(unitMp3, u"fast"_s, 1.21);

    struct Case {
        QString name;
        float factor;
        const std::vector<float> *ref;
        const std::vector<float> *wrongRef;
    };
    const double start = 1.2, end = 3.0;
    for (const Case &c : { Case { u"normal"_s, 1.0f, &unitRef, &fastRef },
             Case { u"fast"_s, 1.1f * 1.1f, &fastRef, &unitRef } }) {
        SCOPED_TRACE(c.name.toStdString());
        {
            auto engine = diskEngine(c.name + u".raw"_s);
            ASSERT_TRUE(engine);
            QByteArray sharedStream;
            SegmentPlayer player(*engine, SegmentPlayer::Source::Compressed, &sharedStream);
            player.setSpeedFactor(c.factor);
            ASSERT_TRUE(player.PlaySegment(packed, start, end));
            waitWhilePlaying(*engine, player.FHandle, &player);
            EXPECT_FALSE(player.FTimer.isActive());
        }
        const double speed = c.factor;
        const auto got = heard(dir.filePath(c.name + u".raw"_s));
        const Match m = locate(got, *c.ref);
        EXPECT_GT(m.correlation, 0.95);
        // It starts where the sentence starts, in the reference's time...
        EXPECT_NEAR(m.offset / double(Rate), start / speed, 0.08);
        // ...and lasts the segment's length at that speed, up to some ticks more.
        const double seconds = got.size() / double(Rate);
        EXPECT_GT(seconds, (end - start) / speed - 0.08);
        EXPECT_LT(seconds, (end - start) / speed + 0.4);
        // At the other speed the samples do not match.
        EXPECT_LT(locate(got, *c.wrongRef).correlation, 0.6);
    }
}
