/*
 * Drives playback over the null audio engine, which renders only when a test calls advance and
 * keeps the mixed interleaved samples for takeOutput, so checks read exact sample values. Fixture
 * WAVs go into each test's temporary folder. Segments are run by runSegment, which calls checkStop
 * after each 10 ms advance in place of the player's timer.
 */
#include "scripteddialogs.h"
#include "sound/feedbacksounds.h"
#include "sound/inflate.h"
#include "sound/segmentplayer.h"
#include "sound/sharedsound.h"
#include "soundtest.h"
#include "testsupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qb;
using namespace qb::test;

namespace
{

class PlaybackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(engine.init());
        engine.setKeepOutput(true);
    }
    QString wav(const QString &name, const QVector<qint16> &samples, int rate = 44100, int channels = 2)
    {
        const QString path = dir.filePath(name);
        writeWav(path, rate, channels, samples);
        return path;
    }

    QTemporaryDir dir;
    AudioEngine engine { AudioEngine::Backend::Null };
};

/// Runs the null device in 10 ms ticks, firing the segment's stop check after
/// each as its timer would, until the timer stops or `maxTicks` passed.
int runSegment(AudioEngine &engine, SegmentPlayer &player, int maxTicks)
{
    int ticks = 0;
    while (player.FTimer.isActive() && ticks < maxTicks) {
        // 441 frames are 10 ms at 44100 Hz, the same as the segment timer's interval, so each tick
        // stands for one timer firing.
        engine.advance(441);
        player.checkStop();
        ++ticks;
    }
    return ticks;
}

} // namespace

TEST_F(PlaybackTest, ASecondWordCutsOffTheFirstButAKeyClickDoesNot)
{
    ScriptedDialogs dialogs;
    // Constant levels of 1000, 2000 and 300 make each sound recognizable in the mix; the click
    // lasts only 441 frames, one advance.
    const QString first = wav(u"first.wav"_s, constant(44100, 1000));
    const QString second = wav(u"second.wav"_s, constant(44100, 2000));
    const QString click = wav(u"tip.wav"_s, constant(441, 300));

    SharedSound shared(engine);
    shared.PlaySoundFile(first);
    const AudioHandle firstHandle = shared.SoundHandle;
    engine.advance(441);

    AudioHandle keyClickHandle = 0;
    // The click goes through its own handle, not the shared one, which is why the first word keeps
    // playing below.
    PlayKeyClick(engine, keyClickHandle, click);
    engine.advance(441);
    EXPECT_EQ(engine.isActive(firstHandle), ChannelPlaying);

    shared.PlaySoundFile(second);
    engine.advance(441);
    EXPECT_EQ(engine.isActive(firstHandle), ChannelStopped);

    // Each advance of 441 stereo frames adds 882 samples. Index 10 of the second advance holds the
    // word plus the click, 1000 + 300. Index 10 of the third holds only the second word, since the
    // click has ended and the first word was cut.
    const auto out = engine.takeOutput();
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[882 + 10], 1300); // the click sounds over the word
    EXPECT_EQ(out[2 * 882 + 10], 2000); // the second word alone
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(PlaybackTest, AMissingSoundIsSilentAndTheNextOnePlays)
{
    ScriptedDialogs dialogs;
    SharedSound shared(engine);
    shared.PlaySoundFile(wav(u"a.wav"_s, constant(44100, 1000)));
    shared.PlaySoundFile(dir.filePath(u"missing.mp3"_s));
    EXPECT_EQ(shared.SoundHandle, 0u);
    engine.advance(100);
    EXPECT_EQ(engine.takeOutput(), QVector<qint16>(200, 0)); // the missing one also cut the last off

    shared.PlaySoundFile(fixturePath(u"fixtures/sound/word.mp3"_s));
    EXPECT_GE(shared.SoundHandle, 45u);
    EXPECT_EQ(engine.isActive(shared.SoundHandle), ChannelPlaying);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    shared.release();
    EXPECT_EQ(shared.SoundHandle, 0u);
}

TEST(FeedbackSounds, NamesAndRandomChoices)
{
    QList<int> bounds;
    int next = 0;
    // The injected generator records each bound and returns next, so both the chosen name and the
    // range asked for are checked: right draws below 6, wrong below 8, think below 4.
    FeedbackSounds sounds([&](int bound) {
        bounds.append(bound);
        return next;
    });
    next = 5;
    EXPECT_EQ(sounds.right(), u"right_5.mp3"_s);
    next = 7;
    EXPECT_EQ(sounds.wrong(), u"wrong_7.mp3"_s);
    next = 3;
    EXPECT_EQ(sounds.think(), u"think3.mp3"_s);
    EXPECT_EQ(bounds, (QList<int> { 6, 8, 4 }));

    EXPECT_EQ(FeedbackSounds::toolbarPrompt(u"kwxx"_s), u"kwxx.mp3"_s);
    EXPECT_TRUE(FeedbackSounds::toolbarPrompt(QString()).isEmpty());
    EXPECT_EQ(FeedbackSounds::letterMissed(), u"wrong.WAV"_s);

    // The global generator covers every choice.
    FeedbackSounds real;
    QSet<QString> seen;
    // The bound of 8 seen above is the count of distinct names the 400 draws are expected to
    // reach.
    for (int i = 0; i < 400; ++i)
        seen.insert(real.wrong());
    EXPECT_EQ(seen.size(), 8);
}

TEST_F(PlaybackTest, SegmentRangeRules)
{
    const auto signal = markedSignal(6 * 44100);
    const QString path = wav(u"six.wav"_s, signal);
    struct Case {
        double start, end;
        bool plays;
        qint64 fromFrame, toFrame; // what is heard; toFrame -1: to the end
    };
    // End 0 plays to the end of the recording; frames are seconds times 44100, so 2.5 s ends at
    // 110250. Nothing plays for 0/0, an end at or before the start, a negative start, or a start
    // past the 6 s recording.
    const Case cases[] = {
        { 0, 0, false, 0, 0 }, { 0, 2.5, true, 0, 110250 }, { 3, 0, true, 132300, -1 },
        { 1, 2, true, 44100, 88200 }, { 4, 2, false, 0, 0 }, { 2, 2, false, 0, 0 }, { -1, 2, false, 0, 0 },
        { 7, 0, false, 0, 0 }, // starts past the end of the recording
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "/" << c.end);
        SegmentPlayer player(engine, SegmentPlayer::Source::File);
        engine.takeOutput();
        EXPECT_EQ(player.PlaySegment(path, c.start, c.end), c.plays);
        EXPECT_EQ(player.FTimer.isActive(), c.plays);
        if (!c.plays)
            continue;
        EXPECT_EQ(player.FTimer.interval(), 10);
        EXPECT_TRUE(player.FStopFlag);
        // FStart is in bytes, four per 16-bit stereo frame: a start of 1 s is 44100 × 4 = 176400.
        EXPECT_EQ(player.FStart, c.fromFrame * 4);
        // 700 ticks are 7 s, longer than any case, so a stop that never comes ends the loop
        // instead of hanging.
        const int ticks = runSegment(engine, player, 700);
        const auto out = engine.takeOutput();
        if (c.toFrame < 0) {
            // To the end: the stream stops by itself, the timer has nothing to stop.
            EXPECT_EQ(player.FEnd, 0);
            EXPECT_EQ(engine.isActive(player.FHandle), ChannelStopped);
            EXPECT_EQ(out.mid(0, (signal.size() - c.fromFrame * 2)), signal.mid(c.fromFrame * 2));
            continue;
        }
        // The stop check fires in the tick that reaches the end.
        EXPECT_FALSE(player.FTimer.isActive());
        EXPECT_EQ(engine.isActive(player.FHandle), ChannelStopped);
        const qint64 frames = c.toFrame - c.fromFrame;
        // Ticks round up because the check only sees the end in the tick that passes it: 1 to 2 s
        // is 44100 frames, (44100 + 440) / 441 = 100 ticks; 0 to 2.5 s is 110250 frames, exactly
        // 250.
        EXPECT_EQ(ticks, (frames + 440) / 441);
        EXPECT_EQ(out.mid(0, frames * 2), signal.mid(c.fromFrame * 2, frames * 2));
        // The stream may run past FEnd by less than one tick, 441 frames of 4 bytes.
        EXPECT_GE(engine.getPosition(player.FHandle), player.FEnd);
        EXPECT_LT(engine.getPosition(player.FHandle), player.FEnd + 441 * 4);
    }
    EXPECT_FALSE(
        SegmentPlayer(engine, SegmentPlayer::Source::File).PlaySegment(dir.filePath(u"no.wav"_s), 0, 1));
}

TEST_F(PlaybackTest, CompressedSegmentsPlayFromTheSharedStream)
{
    const auto signal = markedSignal(3 * 44100);
    const QString plain = wav(u"unit.wav"_s, signal);
    const QString packed = dir.filePath(u"unit.mp3"_s);
    // The zlib payload is a plain WAV, not an MP3, so the decoded samples equal the written
    // signal.
    writeAll(packed, zlibCompress(readAll(plain)));

    // Stale content shows that the player replaces the stream with the whole inflated file.
    QByteArray sharedStream("left over");
    SegmentPlayer player(engine, SegmentPlayer::Source::Compressed, &sharedStream);
    ASSERT_TRUE(player.PlaySegment(packed, 1, 1.5));
    EXPECT_EQ(sharedStream, readAll(plain));
    const AudioHandle first = player.FHandle;
    runSegment(engine, player, 100);
    // 1 s to 1.5 s is 22050 frames starting at frame 44100, which is sample 88200.
    EXPECT_EQ(engine.takeOutput().mid(0, 22050 * 2), signal.mid(44100 * 2, 22050 * 2));

    // The next segment replaces the last stream.
    ASSERT_TRUE(player.PlaySegment(packed, 0.5, 0));
    EXPECT_NE(player.FHandle, first);
    EXPECT_EQ(engine.isActive(first), ChannelStopped);

    // The plain file is not zlib data: nothing plays.
    EXPECT_FALSE(player.PlaySegment(plain, 1, 2));

    // A real unit recording: an MP3 inside.
    ASSERT_TRUE(player.PlaySegment(fixturePath(u"fixtures/sound/unit.mp3.z"_s), 1.0, 2.0));
    // One second of recording takes at least 100 ten-millisecond ticks; 200 bounds the loop.
    EXPECT_GE(runSegment(engine, player, 200), 100);
    EXPECT_FALSE(player.FTimer.isActive());
}

TEST_F(PlaybackTest, ASecondSentenceOfTheSameUnitPlaysFromTheKeptRecording)
{
    const QString packed = dir.filePath(u"unit.mp3"_s);
    const QString plain = wav(u"unit.wav"_s, constant(2 * 44100, 1000));
    writeAll(packed, zlibCompress(readAll(plain)));
    const QDateTime written = QFileInfo(packed).lastModified();

    QByteArray sharedStream;
    SegmentPlayer player(engine, SegmentPlayer::Source::Compressed, &sharedStream);
    ASSERT_TRUE(player.PlaySegment(packed, 0.5, 1));
    // Equal data pointers show the kept buffer was reused rather than inflated again.
    const char *inflated = sharedStream.constData();
    ASSERT_TRUE(player.PlaySegment(packed, 1, 1.5));
    EXPECT_EQ(sharedStream.constData(), inflated) << "inflated again";

    // Another player of the same unit (the lesson window beside point-reading) shares it.
    QByteArray otherStream;
    SegmentPlayer other(engine, SegmentPlayer::Source::Compressed, &otherStream);
    ASSERT_TRUE(other.PlaySegment(packed, 0.5, 1));
    // The same data pointer in the other player's stream means both players hold one inflated
    // buffer.
    EXPECT_EQ(otherStream.constData(), inflated);
    engine.stop(other.FHandle);

    // A file changed on disk is inflated again.
    struct Change {
        const char *what;
        int frames;
        qint16 value;
        int secondsLater;
    };
    // Each change alters the size or the modification time relative to the first write, and each
    // must cause the file to be inflated again.
    const Change changes[] = {
        { "same size, newer", 2 * 44100, 2000, 10 },
        { "same size, older", 2 * 44100, 3000, -3600 },
        { "longer, same time", 3 * 44100, 4000, 0 },
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        const QString changed = wav(u"changed.wav"_s, constant(change.frames, change.value));
        writeAll(packed, zlibCompress(readAll(changed)));
        QFile file(packed);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(written.addSecs(change.secondsLater), QFileDevice::FileModificationTime));
        file.close();
        ASSERT_TRUE(player.PlaySegment(packed, 1, 1.5));
        EXPECT_EQ(sharedStream, readAll(changed));
        engine.takeOutput();
        engine.advance(441);
        // The first sample after one advance shows the new recording's level, not the kept one's.
        EXPECT_EQ(engine.takeOutput().value(0), change.value);
    }

    // Another unit replaces the kept recording: the old one is freed.
    QByteArray before = sharedStream;
    other.PlaySegment(plain, 1, 1.5); // not zlib data: plays nothing, keeps nothing
    EXPECT_TRUE(SegmentPlayer::inflatedRecordingPath().isEmpty());
    const QString next = dir.filePath(u"next.mp3"_s);
    writeAll(next, zlibCompress(readAll(plain)));
    ASSERT_TRUE(player.PlaySegment(next, 0.5, 1));
    EXPECT_EQ(SegmentPlayer::inflatedRecordingPath(), QFileInfo(next).absoluteFilePath());
    // Once the next unit has replaced both the stream and the kept recording, the copy taken
    // before must be the only reference left to the old bytes.
    EXPECT_FALSE(before.data_ptr()->isShared()) << "the old recording is still held";
}

TEST_F(PlaybackTest, TheSpeedFactorSetsEachNewSegmentsFrequency)
{
    const QString path = wav(u"tone.wav"_s, sine(4 * 44100, 44100, 441));
    SegmentPlayer player(engine, SegmentPlayer::Source::File);
    player.setSpeedFactor(1.1f * 1.1f);
    ASSERT_TRUE(player.PlaySegment(path, 0, 2.42));
    float f = 0;
    engine.getAttribute(player.FHandle, AudioAttribute::Frequency, f);
    // The speed factor scales the playback frequency: 44100 × 1.21 = 53361 Hz.
    EXPECT_FLOAT_EQ(f, 44100 * 1.21f);
    const int ticks = runSegment(engine, player, 400);
    // 2.42 s of the recording at 1.21 times its speed last 2 s.
    EXPECT_NEAR(ticks, 200, 1);
    const auto out = engine.takeOutput();
    // From frame 1000 on, 80000 output frames of the tone at 1.21 times its pitch cross zero 2 ×
    // 441 × 1.21 × 80000 / 44100 ≈ 1936 times.
    EXPECT_NEAR(zeroCrossings(out, 1000, 80000), 2 * 441 * 1.21 * 80000 / 44100.0, 3);
}

TEST(Inflate, RefusesOutputPastTheCapAndKeepsWhatATruncatedStreamGave)
{
    QTemporaryDir dir;
    const QByteArray data = QByteArray(200000, 'a') + QByteArray(100000, 'b');
    const QByteArray packed = zlibCompress(data);
    const QString path = dir.filePath(u"x.z"_s);
    writeAll(path, packed);

    QByteArray out("old");
    EXPECT_TRUE(InflateFile(path, out));
    EXPECT_EQ(out, data);

    EXPECT_FALSE(InflateFile(path, out, 100000));
    // A refused stream leaves out empty, holding neither the earlier data nor a part of this one.
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(InflateFile(path, out, data.size())); // exactly at the cap is fine

    // Half the compressed bytes still give a success, with a nonempty prefix of the data.
    writeAll(path, packed.left(packed.size() / 2));
    EXPECT_TRUE(InflateFile(path, out));
    EXPECT_GT(out.size(), 0);
    EXPECT_TRUE(data.startsWith(out));

    writeAll(path, QByteArray(1000, 'x'));
    EXPECT_FALSE(InflateFile(path, out));
    EXPECT_FALSE(InflateFile(dir.filePath(u"missing"_s), out));
}
