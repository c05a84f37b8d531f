/*
 * These tests drive the audio engine mostly through its Null backend. There, advance(n) mixes n
 * output frames at 44100 Hz without a device, and setKeepOutput lets takeOutput return the mixed
 * interleaved stereo samples. Fixture WAV files are written into a temporary directory. A created
 * handle is at least 45, and 0 means failure, with lastError giving the reason. Positions are byte
 * offsets into the decoded stream: 4 bytes per frame for 16-bit stereo and 2 for mono. The
 * System-backend tests depend on the SDL_AUDIODRIVER environment variable, and the start test sets
 * it back to dummy when it finishes.
 */
#include "fifo.h"
#include "sound/audioengine.h"
#include "sound/audioinput.h"
#include "sound/inflate.h"
#include "soundtest.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qb;
using namespace qb::test;

namespace
{

// Each test gets its own temporary directory and a started Null engine that keeps its output for
// takeOutput.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(engine.init());
        engine.setKeepOutput(true);
    }
    QString wav(const QString &name, int rate, int channels, const QVector<qint16> &samples)
    {
        const QString path = dir.filePath(name);
        writeWav(path, rate, channels, samples);
        return path;
    }

    QTemporaryDir dir;
    AudioEngine engine { AudioEngine::Backend::Null };
};

} // namespace

TEST(AudioEngineStart, ReportsVersion24AndStartsWithoutAnyDevice)
{
    // Only the upper 16 bits of the version are compared.
    EXPECT_EQ(AudioEngine::version() >> 16, 516u);

    // No audio driver at all: start goes on, playback fails quietly.
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    {
        // Every call on the failed engine is made anyway, to show it returns failure or 0 rather
        // than crashing. Handle 0 is used because creation returned it.
        AudioEngine engine(AudioEngine::Backend::System);
        EXPECT_FALSE(engine.recordInit());
        EXPECT_FALSE(engine.init());
        EXPECT_EQ(engine.streamCreateFile(fixturePath(u"fixtures/sound/word.mp3"_s)), 0u);
        EXPECT_FALSE(engine.play(0));
        EXPECT_TRUE(engine.recordInputName(0).isNull());
        engine.streamFree(0);
        engine.free();
    }
    // Later System-backend tests in the same process need the dummy driver again.
    qputenv("SDL_AUDIODRIVER", "dummy");
}

TEST_F(EngineTest, HandlesAreNeverBelow45AndBadHandlesAreHarmless)
{
    const QString path = wav(u"a.wav"_s, 44100, 2, constant(100, 1));
    const AudioHandle a = engine.streamCreateFile(path);
    const AudioHandle b = engine.streamCreateFile(path);
    // Handles never collide with small numbers, and opening the same file twice still gives two
    // distinct handles.
    EXPECT_GE(a, 45u);
    EXPECT_GE(b, 45u);
    EXPECT_NE(a, b);
    EXPECT_EQ(engine.lastError(), AudioError::Ok);

    // Handle 0 and an unknown number are both rejected. Queries report stopped and position -1
    // instead of failing hard.
    EXPECT_FALSE(engine.streamFree(0));
    EXPECT_FALSE(engine.play(12345));
    EXPECT_EQ(engine.lastError(), AudioError::Handle);
    EXPECT_EQ(engine.isActive(0), ChannelStopped);
    EXPECT_EQ(engine.getPosition(0), -1);

    EXPECT_EQ(engine.streamCreateFile(dir.filePath(u"missing.mp3"_s)), 0u);
    EXPECT_EQ(engine.lastError(), AudioError::FileOpen);
    const QString junk = dir.filePath(u"junk.mp3"_s);
    writeAll(junk, QByteArray(5000, 'x'));
    EXPECT_EQ(engine.streamCreateFile(junk), 0u);
    // Random bytes under an .mp3 name are refused, but the test does not fix which error code is
    // set.
    EXPECT_NE(engine.lastError(), AudioError::Ok);
    EXPECT_EQ(engine.streamCreateMemory(QByteArray()), 0u);
}

TEST_F(EngineTest, AFifoOrDeviceInPlaceOfARecordingIsRefusedWithoutBlocking)
{
    const Fifo fifo(u"Unit 1.mp3"_s);
    ASSERT_TRUE(fifo.made);
    // The handle starts at 1, so reading 0 afterwards proves the call ran and failed rather than
    // never returning.
    AudioHandle handle = 1;
    // returnsWithin checks that opening a fifo, which has no writer, does not block. Both the
    // engine and InflateFile must refuse it.
    EXPECT_TRUE(fifo.returnsWithin([&] { handle = engine.streamCreateFile(fifo.path); }));
    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(engine.lastError(), AudioError::FileOpen);
    bool inflated = true;
    QByteArray out;
    EXPECT_TRUE(fifo.returnsWithin([&] { inflated = InflateFile(fifo.path, out); }));
    EXPECT_FALSE(inflated);
    // /dev/zero never ends, and it is refused as a recording as well.
    EXPECT_EQ(engine.streamCreateFile(u"/dev/zero"_s), 0u);
    EXPECT_FALSE(InflateFile(u"/dev/zero"_s, out));
}

TEST_F(EngineTest, PlaysTheDecodedSamplesAndCountsBytePositions)
{
    const auto signal = markedSignal(44100);
    const AudioHandle h = engine.streamCreateFile(wav(u"m.wav"_s, 44100, 2, signal));
    // At 44100 Hz stereo, 0.5 s is 22050 frames × 4 bytes = 88200 bytes.
    EXPECT_EQ(engine.seconds2Bytes(h, 0.5), 22050 * 4);
    EXPECT_DOUBLE_EQ(engine.bytes2Seconds(h, 22050 * 4), 0.5);
    // Byte 4000 is frame 1000. Advancing 2000 frames moves the position to frame 3000, byte 12000.
    // The output holds 4000 samples, which are signal samples 2000 to 5999.
    ASSERT_TRUE(engine.setPosition(h, 1000 * 4));
    ASSERT_TRUE(engine.play(h));
    EXPECT_EQ(engine.isActive(h), ChannelPlaying);
    engine.advance(2000);
    EXPECT_EQ(engine.getPosition(h), 3000 * 4);
    const auto out = engine.takeOutput();
    ASSERT_EQ(out.size(), 4000);
    EXPECT_EQ(out, signal.mid(2000, 4000));

    // Played to its end: stopped, at the end.
    engine.advance(44100);
    EXPECT_EQ(engine.isActive(h), ChannelStopped);
    EXPECT_EQ(engine.getPosition(h), 44100 * 4);
    // The end of the stream, 44100 frames, is a valid position, but one frame past it fails with
    // AudioError::Position.
    EXPECT_FALSE(engine.setPosition(h, 44101 * 4));
    EXPECT_EQ(engine.lastError(), AudioError::Position);
}

TEST_F(EngineTest, MixesStreamsThatPlayAtOnce)
{
    // Stream a holds one second of 1000 on both channels. Stream b is mono: 300 frames of 500.
    const AudioHandle a = engine.streamCreateFile(wav(u"a.wav"_s, 44100, 2, constant(44100, 1000)));
    // A mono stream sounds on both sides.
    const AudioHandle b = engine.streamCreateFile(wav(u"b.wav"_s, 44100, 1, constant(300, 500, 1)));
    engine.play(a);
    engine.play(b);
    engine.advance(400);
    const auto out = engine.takeOutput();
    // Samples 0 to 599 are b's 300 frames on both channels, so they hold 1000 + 500. After that
    // only a sounds.
    EXPECT_EQ(out[0], 1500);
    EXPECT_EQ(out[599], 1500);
    EXPECT_EQ(out[600], 1000);
    EXPECT_EQ(engine.isActive(b), ChannelStopped);
    EXPECT_EQ(engine.isActive(a), ChannelPlaying);
}

TEST_F(EngineTest, PauseHoldsThePositionAndPlayResumes)
{
    const auto signal = markedSignal(44100);
    const AudioHandle h = engine.streamCreateFile(wav(u"m.wav"_s, 44100, 2, signal));
    engine.play(h);
    engine.advance(1000);
    ASSERT_TRUE(engine.pause(h));
    EXPECT_EQ(engine.isActive(h), ChannelPaused);
    // Pausing an already paused channel returns false.
    EXPECT_FALSE(engine.pause(h));
    engine.advance(1000);
    // While paused, the position holds at frame 1000 and the mixer outputs 2000 zero samples.
    EXPECT_EQ(engine.getPosition(h), 1000 * 4);
    ASSERT_TRUE(engine.play(h));
    EXPECT_EQ(engine.isActive(h), ChannelPlaying);
    engine.advance(1000);
    const auto out = engine.takeOutput();
    EXPECT_EQ(out.mid(0, 2000), signal.mid(0, 2000));
    EXPECT_EQ(out.mid(2000, 2000), QVector<qint16>(2000, 0));
    // After resuming, playback continues from frame 1000, so output samples 4000 onward are signal
    // samples 2000 onward.
    EXPECT_EQ(out.mid(4000, 2000), signal.mid(2000, 2000));

    // Restart plays from the beginning; stop keeps the position.
    engine.play(h, true);
    engine.advance(10);
    EXPECT_EQ(engine.getPosition(h), 10 * 4);
    engine.stop(h);
    EXPECT_EQ(engine.isActive(h), ChannelStopped);
    EXPECT_EQ(engine.getPosition(h), 10 * 4);
}

TEST_F(EngineTest, FrequencyChangesSpeedAndPitchTogether)
{
    // 441 Hz for 4 s at 44100 Hz.
    const AudioHandle h = engine.streamCreateFile(wav(u"s.wav"_s, 44100, 2, sine(4 * 44100, 44100, 441)));
    float f = 0;
    ASSERT_TRUE(engine.getAttribute(h, AudioAttribute::Frequency, f));
    EXPECT_EQ(f, 44100.0f);
    engine.play(h);
    engine.advance(44100);
    EXPECT_EQ(engine.getPosition(h), 44100 * 4);
    // Raising Frequency by 1.21 makes each output second consume 1.21 s of the recording, 53361
    // source frames.
    ASSERT_TRUE(engine.setAttribute(h, AudioAttribute::Frequency, 44100 * 1.21f));
    engine.getAttribute(h, AudioAttribute::Frequency, f);
    EXPECT_FLOAT_EQ(f, 44100 * 1.21f);
    engine.advance(44100);
    // One second of output took 1.21 s of the recording...
    EXPECT_NEAR(engine.getPosition(h) / 4, 44100 + 1.21 * 44100, 64);
    const auto out = engine.takeOutput();
    // ...and its tone rose from 441 Hz to 533.6 Hz.
    EXPECT_NEAR(zeroCrossings(out, 0, 44100), 2 * 441, 2);
    EXPECT_NEAR(zeroCrossings(out, 44100 + 1000, 43100), 2 * 441 * 1.21 * 43100 / 44100.0, 3);

    // A 22050 Hz recording plays at its own speed.
    const AudioHandle low = engine.streamCreateFile(wav(u"l.wav"_s, 22050, 1, sine(22050, 22050, 441, 1)));
    engine.getAttribute(low, AudioAttribute::Frequency, f);
    EXPECT_EQ(f, 22050.0f);
    // h is stopped so that only the 22050 Hz stream sounds in the next output.
    engine.stop(h);
    engine.play(low);
    engine.advance(22050);
    // 22050 output frames at 44100 Hz are half a second, which is 11025 source frames at 2 bytes
    // each. The tone stays 441 Hz, so 21000 frames give about 420 crossings.
    EXPECT_NEAR(engine.getPosition(low) / 2, 11025, 32);
    const auto lowOut = engine.takeOutput();
    EXPECT_NEAR(zeroCrossings(lowOut, 1000, 21000), 2 * 441 * 21000 / 44100.0, 3);
}

TEST_F(EngineTest, OpensMp3FromMemoryAndStartsAnywhere)
{
    const QByteArray mp3 = readAll(fixturePath(u"fixtures/sound/word.mp3"_s));
    AudioHandle h = engine.streamCreateMemory(mp3);
    ASSERT_GE(h, 45u);
    float f = 0;
    engine.getAttribute(h, AudioAttribute::Frequency, f);
    EXPECT_EQ(f, 22050.0f);
    const qint64 middle = engine.seconds2Bytes(h, 0.3);
    ASSERT_TRUE(engine.setPosition(h, middle));
    engine.play(h);
    engine.advance(4410);
    // 4410 output frames are 0.1 s, which is 2205 frames of the 22050 Hz mono recording at 2 bytes
    // each.
    EXPECT_NEAR(engine.getPosition(h), middle + 2205 * 2, 64);
    const auto out = engine.takeOutput();
    int loud = 0;
    for (qint16 s : out)
        loud = std::max(loud, std::abs(int(s)));
    EXPECT_GT(loud, 1000); // the middle of a spoken word is not silence
}

TEST(AudioInputs, TypesFollowTheDeviceName)
{
    struct Case {
        QString name;
        quint32 type;
        QString text;
    };
    const Case cases[] = {
        { u"Built-in Audio Analog Stereo"_s, AudioInput::TypeMic, u"麦克风;话筒"_s },
        { u"sof-hda-dsp Digital Microphone"_s, AudioInput::TypeMic, u"麦克风;话筒"_s },
        { u"Monitor of Built-in Audio Analog Stereo"_s, AudioInput::TypeWave, u"wave/pcm"_s },
        { u"USB Audio Line In"_s, AudioInput::TypeLine, u"线路输入"_s },
        { u"Built-in Audio Digital Stereo (IEC958)"_s, AudioInput::TypeDigital, u"digital"_s },
    };
    // The type is decided from the device name alone. The text ignores the Off flag, so an input
    // reads the same whether it is on or off.
    for (const auto &c : cases) {
        EXPECT_EQ(InputTypeFromName(c.name), c.type) << c.name.toStdString();
        EXPECT_EQ(InputTypeText(c.type | AudioInput::Off), c.text);
    }
    EXPECT_EQ(InputTypeText(0), u"未知录音设备"_s);
    // Both the empty type and an unrecognised value fall back to the unknown-device text.
    EXPECT_EQ(InputTypeText(0x0B000000), u"未知录音设备"_s);
}

TEST(AudioInputs, OneInputRecordsAndTheCallbackGetsTheSamples)
{
    AudioEngine engine(AudioEngine::Backend::Null);
    engine.setNullInputs({ u"Mic"_s, u"Monitor of Speakers"_s });
    ASSERT_TRUE(engine.recordInit());
    EXPECT_EQ(engine.recordInputName(1), u"Monitor of Speakers"_s);
    // Index 2 is past the two configured inputs: its name is null and setting it fails.
    EXPECT_TRUE(engine.recordInputName(2).isNull());
    float volume = 0;
    // The first input starts on at volume 1.0. The monitor input starts off and is classed as a
    // wave input.
    EXPECT_EQ(engine.recordGetInput(0, &volume), qint64(AudioInput::TypeMic));
    EXPECT_EQ(volume, 1.0f);
    EXPECT_EQ(engine.recordGetInput(1, nullptr), qint64(AudioInput::Off | AudioInput::TypeWave));
    EXPECT_FALSE(engine.recordSetInput(2, AudioInput::Off, -1));

    ASSERT_TRUE(engine.recordSetInput(1, AudioInput::On, 0.5f));
    // Switching input 1 on turns input 0 off, so only one input records at a time.
    EXPECT_EQ(engine.recordGetInput(0, nullptr) & AudioInput::Off, AudioInput::Off);

    QByteArray got;
    int blocks = 0;
    const AudioHandle rec = engine.recordStart(44100, 2, [&](AudioHandle, const char *data, int length) {
        got.append(data, length);
        return ++blocks < 3; // the callback stops the recording after three blocks
    });
    ASSERT_GE(rec, 45u);
    EXPECT_EQ(engine.isActive(rec), ChannelPlaying);
    const auto signal = constant(44100, 1000);
    ASSERT_TRUE(engine.feedCapture(signal.constData(), 44100));
    EXPECT_EQ(blocks, 3);
    // The samples come in blocks of 441 stereo frames, 1764 bytes each. Returning false from the
    // third block stops the recording, and the rest of the fed samples are dropped.
    EXPECT_EQ(got.size(), 3 * 441 * 4);
    // Each recorded sample is the fed value 1000 scaled by the input volume of 0.5.
    EXPECT_EQ(reinterpret_cast<const qint16 *>(got.constData())[5], 500); // volume 0.5
    EXPECT_EQ(engine.isActive(rec), ChannelStopped);
    // stop still succeeds on a recording that the callback has already stopped.
    EXPECT_TRUE(engine.stop(rec));
}

TEST(AudioEngineSdl, TheDummyDriverPlaysAndRecords)
{
    // CTest runs with SDL_AUDIODRIVER=dummy: real devices in real time.
    AudioEngine engine(AudioEngine::Backend::System);
    // With the dummy driver, recording can start before playback. Its first input is named and
    // classed as a microphone.
    ASSERT_TRUE(engine.recordInit());
    ASSERT_FALSE(engine.recordInputName(0).isEmpty());
    EXPECT_EQ(InputTypeText(quint32(engine.recordGetInput(0, nullptr))), u"麦克风;话筒"_s);
    ASSERT_TRUE(engine.init());
    EXPECT_FALSE(engine.init()); // a second start fails quietly
    const AudioHandle h = engine.streamCreateFile(fixturePath(u"fixtures/sound/word.mp3"_s));
    ASSERT_GE(h, 45u);
    EXPECT_TRUE(engine.play(h));
    const AudioHandle rec = engine.recordStart(44100, 2, [](AudioHandle, const char *, int) { return true; });
    ASSERT_GE(rec, 45u);
    EXPECT_EQ(engine.isActive(rec), ChannelPlaying);
    EXPECT_TRUE(engine.stop(rec));
    EXPECT_EQ(engine.isActive(rec), ChannelStopped);
    engine.recordFree();
    engine.free();
    // After free, the engine refuses new streams until it is started again.
    EXPECT_EQ(engine.streamCreateFile(fixturePath(u"fixtures/sound/word.mp3"_s)), 0u);
}
