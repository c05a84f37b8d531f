/*
 * Tests the voice recorder panel against a null audio engine, which the fixture opens for playback
 * and recording next to a temporary directory. Each test builds a VoiceRecorder, clicks its
 * buttons and calls PosTimerTimer by hand in place of real timer ticks. Captured sound enters
 * through feedCapture and playback time moves only through advanceSeconds, so the progress texts
 * come out the same on every run. ScriptedDialogs hands out save-file names and records each
 * message box, so a test can check both the bytes written and what the user is told. FailingSaveIo
 * swaps one hook of the shared fileSaveIo table for the length of a single save.
 */
#include "recorder/voicerecorder.h"
#include "scripteddialogs.h"
#include "sound/audioinput.h"
#include "sound/filesave.h"
#include "soundtest.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace qb;
using namespace qb::test;

namespace
{

class RecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary directory holds every file the tests save, so a failed creation here makes
        // the file checks meaningless.
        ASSERT_TRUE(dir.isValid());
        // Recording needs the engine started first; recordInit on an engine that was never
        // initialised is not what these tests exercise.
        ASSERT_TRUE(engine.init());
        ASSERT_TRUE(engine.recordInit());
    }

    // WAV header fields are little-endian on any host, so these read them by byte offset; the
    // caller must leave 4 (or 2) bytes after the offset.
    quint32 le32(const QByteArray &b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
    quint16 le16(const QByteArray &b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

    QTemporaryDir dir;
    // The Null backend plays and records nothing itself; the tests push capture data in and
    // advance its clock by hand.
    AudioEngine engine { AudioEngine::Backend::Null };
    // Shared with every recorder built in a test, so boxes and saveNames carry over unless a test
    // clears them.
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(RecorderTest, RecordsAKnownSignalAndSavesItAsWav)
{
    // The last argument is the flag that decides whether the save button is offered; true keeps
    // the full panel.
    VoiceRecorder rec(engine, dialogs, RecorderStyle::wordTable(), true);
    EXPECT_TRUE(rec.usable());
    EXPECT_EQ(rec.objectName(), u"pnl_rec"_s);
    ASSERT_EQ(rec.ComboBox1->count(), 1);
    EXPECT_EQ(rec.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(rec.lblsoundinfo->text(), u"麦克风;话筒"_s);
    // The slider starts at 100, which the volume label mirrors as its number.
    EXPECT_EQ(rec.TrackBar1->value(), 100);
    EXPECT_EQ(rec.lblsound->text(), u"录音音量：100"_s);
    EXPECT_EQ(rec.lPos->text(), u"可点击“开始录音”，进行发音对比。"_s);
    // A 100 ms tick is why ten manual ticks below read as 1.0 seconds.
    EXPECT_EQ(rec.PosTimer->interval(), 100);

    // Starting a recording turns the record button into a stop button and disables play until
    // something has been recorded.
    rec.bRecord->click();
    ASSERT_TRUE(rec.isRecording());
    EXPECT_EQ(rec.bRecord->text(), u"停止"_s);
    EXPECT_FALSE(rec.bPlay->isEnabled());
    EXPECT_TRUE(rec.PosTimer->isActive());

    // The marked signal makes the saved samples recognisable, so the data chunk can be compared
    // byte for byte with what was fed.
    const auto signal = markedSignal(44100 + 123);
    ASSERT_TRUE(engine.feedCapture(signal.constData(), 44100 + 123));
    // Ten ticks of 100 ms give the 1.0-second reading, and the progress label grows to a width of
    // 10 over the same ticks.
    for (int i = 0; i < 10; ++i)
        rec.PosTimerTimer();
    EXPECT_EQ(rec.lPos->text(), u"录音用时：1.0秒"_s);
    EXPECT_EQ(rec.lblprogro->width(), 10);

    // The second click on the same button stops recording, enables play and save, and stops the
    // timer.
    rec.bRecord->click();
    EXPECT_FALSE(rec.isRecording());
    EXPECT_EQ(rec.bRecord->text(), u"开始录音"_s);
    EXPECT_TRUE(rec.bPlay->isEnabled());
    EXPECT_TRUE(rec.bSave->isEnabled());
    EXPECT_FALSE(rec.PosTimer->isActive());

    const QString path = dir.filePath(u"me.wav"_s);
    // The scripted dialog answers the save prompt with this path, so no real file dialog opens.
    dialogs.saveNames = { path };
    rec.bSave->click();
    EXPECT_EQ(dialogs.saveTitles, QStringList { u"Save WAV..."_s });
    EXPECT_TRUE(dialogs.boxes.isEmpty());

    const QByteArray file = readAll(path);
    // A 44-byte header followed by two bytes per fed value; anything else means samples were lost
    // or padded.
    ASSERT_EQ(file.size(), 44 + signal.size() * 2);
    EXPECT_EQ(file.left(4), "RIFF");
    // The RIFF size counts everything after its own 8 bytes, here file.size() - 8.
    EXPECT_EQ(le32(file, 4), quint32(file.size() - 8));
    EXPECT_EQ(file.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(file, 16), 16u);
    // Format 1 is uncompressed PCM, and the header declares 2 channels.
    EXPECT_EQ(le16(file, 20), 1);
    EXPECT_EQ(le16(file, 22), 2);
    EXPECT_EQ(le32(file, 24), 44100u);
    // Byte rate = 44100 samples/s × 2 channels × 2 bytes = 176400, and the block align of 4 is 2
    // channels × 2 bytes.
    EXPECT_EQ(le32(file, 28), 176400u);
    EXPECT_EQ(le16(file, 32), 4);
    EXPECT_EQ(le16(file, 34), 16);
    EXPECT_EQ(file.mid(36, 4), "data");
    // The data chunk size is the file size less the 44-byte header.
    EXPECT_EQ(le32(file, 40), quint32(file.size() - 44));
    EXPECT_EQ(
        file.mid(44), QByteArray(reinterpret_cast<const char *>(signal.constData()), signal.size() * 2));

    // Playing it back runs the progress up to 100% and stops the timer.
    engine.setKeepOutput(true);
    // Kept output lets the test read back what playback sent to the engine.
    rec.bPlay->click();
    EXPECT_TRUE(rec.PosTimer->isActive());
    // Half a second into a recording that runs a little over one second reads 49%, not 50%, so the
    // percentage is rounded down.
    engine.advanceSeconds(0.5);
    rec.PosTimerTimer();
    EXPECT_EQ(rec.lPos->text(), u"播放进度：49%"_s);
    // A further 0.6 s passes the end; the label reaches 100% and the same tick stops the timer.
    engine.advanceSeconds(0.6);
    rec.PosTimerTimer();
    EXPECT_EQ(rec.lPos->text(), u"播放进度：100%"_s);
    EXPECT_FALSE(rec.PosTimer->isActive());
    EXPECT_EQ(engine.takeOutput().mid(0, signal.size()), signal);

    // A new recording discards the last one.
    rec.bRecord->click();
    // Only a 44-byte header remains, so the earlier samples are dropped as soon as recording
    // restarts.
    EXPECT_EQ(rec.buffer().size(), 44);
    rec.bRecord->click();
}

namespace
{

/// Makes one system call of the save fail with EIO (or ENOSPC for write)
/// while it lives.
class FailingSaveIo
{
public:
    // Write fails with ENOSPC, as a full disk would; Fsync and Close fail with EIO.
    enum Step { Write, Fsync, Close };
    // The whole hook table is copied before any entry is replaced, so the destructor can put every
    // hook back.
    explicit FailingSaveIo(Step step)
        : m_saved(fileSaveIo())
    {
        FileSaveIo &io = fileSaveIo();
        if (step == Write)
            io.write = [](int, const void *, size_t) -> ssize_t { return errno = ENOSPC, -1; };
        if (step == Fsync)
            io.fsync = [](int) { return errno = EIO, -1; };
        if (step == Close)
            io.close = [](int fd) { return ::close(fd), errno = EIO, -1; };
    }
    // Restoring on scope exit keeps the replaced hook from leaking into later saves or tests.
    ~FailingSaveIo() { fileSaveIo() = m_saved; }

private:
    FileSaveIo m_saved;
};

} // namespace

TEST_F(RecorderTest, AFailedSaveKeepsTheOldFileAndIsReported)
{
    struct Case {
        const char *name;
        FailingSaveIo::Step step;
        int error;
    };
    // One case per system call of the save, each with the errno that the message box must quote.
    const Case cases[] = {
        { "full disk", FailingSaveIo::Write, ENOSPC },
        { "sync fails", FailingSaveIo::Fsync, EIO },
        // Some file systems report a lost write only when the file is closed.
        { "close fails", FailingSaveIo::Close, EIO },
    };
    VoiceRecorder rec(engine, dialogs, RecorderStyle::wordTable(), true);
    rec.bRecord->click();
    // 4410 values of a constant level, then one tick, give a short recording to save.
    const auto signal = constant(4410, 100);
    ASSERT_TRUE(engine.feedCapture(signal.constData(), 4410));
    rec.PosTimerTimer();
    rec.bRecord->click();
    const QString path = dir.filePath(u"me.wav"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The old content is written afresh on each pass, so every case starts from a file that a
        // failed save must leave alone.
        writeAll(path, "the recording saved yesterday");
        dialogs.boxes.clear();
        dialogs.saveNames = { path };
        {
            // The fault lives only inside this block, around the one click that saves.
            const FailingSaveIo failing(c.step);
            rec.bSave->click();
        }
        // The earlier file must survive every failed save unchanged.
        EXPECT_EQ(readAll(path), "the recording saved yesterday");
        // Hidden files are listed too, so no other file, temporary or not, may remain beside
        // me.wav after the failure.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"me.wav"_s });
        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_EQ(dialogs.boxes[0].icon, BoxIcon::Error);
        // The message quotes the path and the system's text for the errno the failing call set.
        EXPECT_EQ(dialogs.boxes[0].text,
            u"Cannot create file \"%1\". %2"_s.arg(path, QString::fromLocal8Bit(std::strerror(c.error))));
    }

    // Without a fault the file is replaced; a link the child saves over
    // keeps pointing at the file it named.
    const QString real = dir.filePath(u"real.wav"_s);
    writeAll(real, "old");
    const QString link = dir.filePath(u"link.wav"_s);
    // real.wav is reached through a symbolic link to check that saving over a link writes to its
    // target.
    ASSERT_TRUE(QFile::link(real, link));
    dialogs.boxes.clear();
    dialogs.saveNames = { link };
    rec.bSave->click();
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    // The link itself is still a link after the save, and the target now holds the recorded
    // buffer's bytes.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), rec.buffer().bytes());
}

TEST_F(RecorderTest, TheLengthLimitStopsTheRecording)
{
    VoiceRecorder rec(engine, dialogs, RecorderStyle::wordTable(), true);
    // 370 ticks of 100 ms make the 37-second limit checked below.
    ASSERT_EQ(rec.lengthLimit(), 370);
    rec.bRecord->click();
    const auto signal = constant(4410, 100);
    engine.feedCapture(signal.constData(), 4410);
    // After exactly 370 ticks recording is still on; the limit takes effect on the following tick.
    for (int i = 0; i < 370; ++i)
        rec.PosTimerTimer();
    EXPECT_TRUE(rec.isRecording());
    EXPECT_EQ(rec.lPos->text(), u"录音用时：37.0秒"_s);
    // The 371st tick stops recording, stops the timer and resets PosTimerTag to 0, while the label
    // keeps showing 37.0 seconds.
    rec.PosTimerTimer();
    EXPECT_FALSE(rec.isRecording());
    EXPECT_FALSE(rec.PosTimer->isActive());
    EXPECT_EQ(rec.PosTimerTag, 0);
    EXPECT_EQ(rec.lPos->text(), u"录音用时：37.0秒"_s);
    EXPECT_TRUE(rec.bPlay->isEnabled());
    // With recording stopped the engine refuses further capture data.
    EXPECT_FALSE(engine.feedCapture(signal.constData(), 4410)); // nothing records any more
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(RecorderTest, PointReadingCountsWholeSeconds)
{
    bool stopped = false;
    RecorderStyle style = RecorderStyle::pointReading();
    // The style's beforeRecording hook runs when recording starts; the flag shows that it was
    // called.
    style.beforeRecording = [&] { stopped = true; };
    VoiceRecorder rec(engine, dialogs, style, true);
    // Point reading ticks once a second, so two ticks read 2.0 seconds.
    EXPECT_EQ(rec.PosTimer->interval(), 1000);
    rec.bRecord->click();
    EXPECT_TRUE(stopped);
    rec.PosTimerTimer();
    rec.PosTimerTimer();
    EXPECT_EQ(rec.lPos->text(), u"录音用时：2.0秒"_s);
    // Closing the recorder also stops a recording in progress and puts back the style's record
    // caption.
    rec.closeRecorder();
    EXPECT_FALSE(rec.isRecording());
    EXPECT_EQ(rec.bRecord->text(), u"录音"_s);
}

TEST_F(RecorderTest, PlayAndSaveBeforeRecordingExplainThemselves)
{
    struct Case {
        RecorderStyle style;
        QString message;
    };
    const QString wordMessage
        = u"请先点击左侧的“开始录音”按钮，录制您的单词发音！\r\r\r录完自己的单词发音后，可进行播放与保存！"_s;
    // Both word styles share one explanation; point reading names its own record button and asks
    // for a sentence.
    const Case cases[] = {
        { RecorderStyle::wordTable(), wordMessage },
        { RecorderStyle::wordStudy(), wordMessage },
        { RecorderStyle::pointReading(),
            u"请先点击左侧的“录音”按钮，录制你的句子发音！\r\r\r录完自己的发音后，可进行播放与保存！"_s },
    };
    for (const auto &c : cases) {
        dialogs.boxes.clear();
        // A fresh recorder per style has an empty buffer, so play and save each only explain
        // themselves.
        VoiceRecorder rec(engine, dialogs, c.style, true);
        EXPECT_EQ(rec.bPlay->text(), c.style.playCaption);
        rec.bPlay->click();
        rec.bSave->click();
        // One box for play and one for save, in click order; neither starts the timer nor opens a
        // save dialog.
        ASSERT_EQ(dialogs.boxes.size(), 2);
        EXPECT_EQ(dialogs.boxes[0].caption, u"播放说明！"_s);
        EXPECT_EQ(dialogs.boxes[0].text, c.message);
        EXPECT_EQ(dialogs.boxes[0].icon, BoxIcon::Information);
        EXPECT_EQ(dialogs.boxes[1].caption, u"保存说明！"_s);
        EXPECT_FALSE(rec.PosTimer->isActive());
        EXPECT_TRUE(dialogs.saveTitles.isEmpty());
    }
}

TEST_F(RecorderTest, AnEmptyBufferStopsOnlyWordStudysTimer)
{
    VoiceRecorder table(engine, dialogs, RecorderStyle::wordTable(), true);
    VoiceRecorder study(engine, dialogs, RecorderStyle::wordStudy(), true);
    for (VoiceRecorder *rec : { &table, &study }) {
        // Tag 4 with an empty buffer is the state under test; only the word-study style stops its
        // timer on it.
        rec->PosTimer->start();
        rec->PosTimerTag = 4;
        rec->PosTimerTimer();
    }
    EXPECT_TRUE(table.PosTimer->isActive());
    EXPECT_FALSE(study.PosTimer->isActive());
    EXPECT_EQ(study.PosTimerTag, 0);
    // In word study the progress label's width equals the length limit, and the input list is not
    // shown.
    EXPECT_EQ(study.lengthLimit(), study.lPos->width());
    EXPECT_FALSE(study.ComboBox1->isVisibleTo(&study));
}

TEST_F(RecorderTest, VolumeAndInputChoiceReachTheEngine)
{
    // The fixture's engine releases recording so that a second engine with two named inputs can
    // take it.
    engine.recordFree();
    AudioEngine two(AudioEngine::Backend::Null);
    two.setNullInputs({ u"Mic"_s, u"Monitor of Speakers"_s });
    ASSERT_TRUE(two.recordInit());
    VoiceRecorder rec(two, dialogs, RecorderStyle::wordTable(), true);
    rec.ComboBox1->setCurrentIndex(1);
    // Called directly, since setting the index from code is not enough here to run the change
    // handler.
    rec.ComboBox1Change();
    EXPECT_EQ(rec.lblsoundinfo->text(), u"wave/pcm"_s);
    // Choosing input 1 switches input 0 off, and the info label shows a fixed text for it.
    EXPECT_EQ(two.recordGetInput(0, nullptr) & AudioInput::Off, AudioInput::Off);
    rec.TrackBar1->setValue(30);
    float volume = 0;
    two.recordGetInput(1, &volume);
    // The slider value maps onto the engine volume as value / 100, so 30 becomes 0.3.
    EXPECT_FLOAT_EQ(volume, 0.3f);
    EXPECT_EQ(rec.lblsound->text(), u"录音音量：30"_s);
}

TEST(RecorderWithoutInput, IsHidden)
{
    ScriptedDialogs dialogs;
    AudioEngine engine(AudioEngine::Backend::Null);
    // An empty input list makes recordInit fail, which is the flag the recorders below receive.
    engine.setNullInputs({});
    ASSERT_TRUE(engine.init());
    const bool recordAvailable = engine.recordInit();
    EXPECT_FALSE(recordAvailable);

    // The word-study and point-reading styles hide the whole panel when recording is unavailable.
    for (const auto &style : { RecorderStyle::wordStudy(), RecorderStyle::pointReading() }) {
        VoiceRecorder rec(engine, dialogs, style, recordAvailable);
        EXPECT_FALSE(rec.usable());
        EXPECT_TRUE(rec.isHidden());
    }
    // The word table keeps its prompt line and explains what still works when
    // the inputs cannot be listed.
    VoiceRecorder table(engine, dialogs, RecorderStyle::wordTable(), true);
    EXPECT_FALSE(table.usable());
    EXPECT_TRUE(table.bRecord->isHidden());
    EXPECT_TRUE(table.bPlay->isHidden());
    EXPECT_FALSE(table.ComboBox1->isVisibleTo(&table));
    EXPECT_TRUE(table.lPos->isVisibleTo(&table));
    EXPECT_EQ(table.lPos->text(), u"可点击上面的单词，朗读单词。"_s);

    // With the flag false the save button is hidden while the prompt stays the recording one.
    VoiceRecorder flagOff(engine, dialogs, RecorderStyle::wordTable(), false);
    EXPECT_TRUE(flagOff.bSave->isHidden());
    EXPECT_EQ(flagOff.lPos->text(), u"可点击“开始录音”，进行发音对比。"_s);
}
