/*
 * Builds the recorder panel and runs its record, play and save cycle against the audio engine.
 * bRecordClick either stops a live capture, or resets the bar and calls StartRecording, whose
 * callback appends captured bytes to m_buffer. StopRecording then finishes the WAV header and
 * opens a memory stream over the buffer for playback. PosTimerTimer drives both the recording bar,
 * which grows until lengthLimit, and the playback percentage. The record button's caption doubles
 * as the recording flag, and the initial prompt as the sign that nothing has been recorded.
 */
#include "voicerecorder.h"
#include "session/dialogs.h"
#include "sound/audioinput.h"
#include "sound/filesave.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// isRecording compares bRecord's text with this caption, so the caption must change only when
// capture really starts or stops.
const QString StopCaption = u"停止"_s;
const QString VolumePrefix = u"录音音量："_s;

// Sets the object name and returns the widget, so each child is created and named in one
// expression.
template<typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

VoiceRecorder::VoiceRecorder(
    AudioEngine &engine, Dialogs &dialogs, RecorderStyle style, bool recordAvailable, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_dialogs(dialogs)
    , m_style(std::move(style))
{
    setObjectName(m_style.panelName);

    m_inputControls = new QWidget(this);
    ComboBox1 = named(new QComboBox(m_inputControls), u"ComboBox1"_s);
    TrackBar1 = named(new QSlider(Qt::Horizontal, m_inputControls), u"TrackBar1"_s);
    // The slider is in percent; UpdateInputInfo maps the engine's 0–1 volume onto it.
    TrackBar1->setRange(0, 100);
    TrackBar1->setValue(50);
    lblsoundinfo = named(new QLabel(m_inputControls), u"lblsoundinfo"_s);
    lblsound = named(new QLabel(VolumePrefix + u"50"_s, m_inputControls), u"lblsound"_s);
    auto *inputs = new QVBoxLayout(m_inputControls);
    inputs->setContentsMargins(0, 0, 0, 0);
    inputs->addWidget(ComboBox1);
    inputs->addWidget(lblsoundinfo);
    inputs->addWidget(TrackBar1);
    inputs->addWidget(lblsound);
    m_inputControls->setVisible(m_style.showInputControls);

    bRecord = named(new QPushButton(m_style.recordCaption, this), u"bRecord"_s);
    bPlay = named(new QPushButton(m_style.playCaption, this), u"bPlay"_s);
    bSave = named(new QPushButton(u"保存"_s, this), u"bSave"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bRecord);
    buttons->addWidget(bPlay);
    buttons->addWidget(bSave);

    // The red bar grows one pixel per progress tick inside the sunken box.
    Bevel1 = named(new QFrame(this), u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    // In BevelWidth styles the recording limit is this width less the two frame pixels.
    Bevel1->setFixedSize(m_style.bevelWidth, 14);
    lblprogro = named(new QLabel(Bevel1), u"lblprogro"_s);
    lblprogro->setAutoFillBackground(true);
    lblprogro->setStyleSheet(u"background-color: red;"_s);
    setBarWidth(0);

    lPos = named(new QLabel(m_style.initialPrompt, this), u"lPos"_s);
    lPos->setFixedWidth(m_style.promptWidth);
    lPos->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_inputControls);
    layout->addLayout(buttons);
    layout->addWidget(Bevel1);
    layout->addWidget(lPos);

    PosTimer = new QTimer(this);
    PosTimer->setObjectName(u"PosTimer"_s);
    PosTimer->setInterval(m_style.timerIntervalMs);

    connect(bRecord, &QPushButton::clicked, this, &VoiceRecorder::bRecordClick);
    connect(bPlay, &QPushButton::clicked, this, &VoiceRecorder::bPlayClick);
    connect(bSave, &QPushButton::clicked, this, &VoiceRecorder::bSaveClick);
    connect(PosTimer, &QTimer::timeout, this, &VoiceRecorder::PosTimerTimer);
    connect(ComboBox1, &QComboBox::activated, this, &VoiceRecorder::ComboBox1Change);

    // Without recording, inputs are never listed, and makeUnusable(false) leaves lPos showing the
    // initial prompt.
    if (!recordAvailable) {
        makeUnusable(false);
    } else {
        enumerateInputs();
    }
    // Connected last: setting up the inputs must not write their volume back.
    connect(TrackBar1, &QSlider::valueChanged, this, &VoiceRecorder::TrackBar1Change);
}

VoiceRecorder::~VoiceRecorder()
{
    PosTimer->stop();
    // The capture thread writes into m_buffer: it must be stopped first.
    if (RecChannel != 0 && m_engine.isActive(RecChannel) != ChannelStopped)
        m_engine.stop(RecChannel);
    // The playback stream is freed whether or not one was made; RecPlayChannel stays 0 when
    // nothing was recorded.
    m_engine.streamFree(RecPlayChannel);
    if (m_style.releaseOnDestroy) {
        m_engine.recordFree();
        m_engine.stopOutput();
    }
}

void VoiceRecorder::enumerateInputs()
{
    // Inputs are listed by index until the engine returns a null name.
    for (int i = 0;; ++i) {
        const QString name = m_engine.recordInputName(i);
        if (name.isNull())
            break;
        ComboBox1->addItem(name);
    }
    if (ComboBox1->count() == 0) {
        makeUnusable(true);
        return;
    }
    // The last input that is switched on ends up selected.
    for (int i = 0; i < ComboBox1->count(); ++i) {
        // A negative value means the input could not be read, and that input is skipped.
        const qint64 flags = m_engine.recordGetInput(i, nullptr);
        if (flags >= 0 && !(flags & AudioInput::Off))
            ComboBox1->setCurrentIndex(i);
    }
    // Switches every input off and the chosen one on, and fills the type label that unknownInput
    // then reads.
    ComboBox1Change();
    if (m_style.whenUnusable == RecorderStyle::WhenUnusable::HideButtonsHint && unknownInput())
        makeUnusable(true);
}

void VoiceRecorder::makeUnusable(bool enumerationFailed)
{
    m_usable = false;
    // HideAll removes the whole panel; otherwise only the controls go, and lPos stays for the
    // hint.
    if (m_style.whenUnusable == RecorderStyle::WhenUnusable::HideAll) {
        hide();
        return;
    }
    m_inputControls->hide();
    bRecord->hide();
    bPlay->hide();
    bSave->hide();
    if (enumerationFailed)
        lPos->setText(u"可点击上面的单词，朗读单词。"_s);
}

bool VoiceRecorder::unknownInput() const
{
    return lblsoundinfo->text() == InputTypeText(AudioInput::TypeUndefined);
}

bool VoiceRecorder::isRecording() const { return bRecord->text() == StopCaption; }

int VoiceRecorder::lengthLimit() const
{
    // Example: the word table's 372-pixel bevel gives 370; word study gives lPos's fixed 300.
    return m_style.lengthLimit == RecorderStyle::LengthLimit::BevelWidth ? Bevel1->width() - 2
                                                                         : lPos->width();
}

// The bar sits at (1,1), two pixels shorter than the frame, so a 14-pixel box holds a 12-pixel
// bar.
void VoiceRecorder::setBarWidth(int width) { lblprogro->setGeometry(1, 1, width, Bevel1->height() - 2); }

void VoiceRecorder::ComboBox1Change()
{
    // The empty loop turns off each input in turn and ends when recordSetInput returns false.
    for (int i = 0; m_engine.recordSetInput(i, AudioInput::Off, -1); ++i) { }
    m_engine.recordSetInput(ComboBox1->currentIndex(), AudioInput::On, -1);
    UpdateInputInfo();
}

void VoiceRecorder::UpdateInputInfo()
{
    float volume = 0;
    const qint64 flags = m_engine.recordGetInput(ComboBox1->currentIndex(), &volume);
    // After a failed read the slider keeps its value, and the type label shows the TypeMask text.
    if (flags >= 0)
        TrackBar1->setValue(int(std::lround(volume * 100)));
    // Set here as well because setValue emits nothing when the value is unchanged.
    lblsound->setText(VolumePrefix + QString::number(TrackBar1->value()));
    lblsoundinfo->setText(InputTypeText(flags >= 0 ? quint32(flags) : AudioInput::TypeMask));
}

void VoiceRecorder::TrackBar1Change(int position)
{
    // The slider position becomes a 0–1 volume; 75 gives 0.75.
    m_engine.recordSetInput(ComboBox1->currentIndex(), 0, float(position) / 100);
    lblsound->setText(VolumePrefix + QString::number(position));
}

void VoiceRecorder::bRecordClick()
{
    // A capture channel that is still running means this click is Stop.
    if (RecChannel != 0 && m_engine.isActive(RecChannel) != ChannelStopped) {
        PosTimer->stop();
        StopRecording();
        return;
    }
    if (m_style.beforeRecording)
        m_style.beforeRecording();
    // The bar and the tick count restart before every recording.
    setBarWidth(0);
    PosTimerTag = 0;
    StartRecording();
    // Progress runs only for a recording that really started.
    if (isRecording())
        PosTimer->start();
}

void VoiceRecorder::StartRecording()
{
    // With no input selected nothing starts, the caption stays, and the check above keeps the
    // timer off.
    if (ComboBox1->currentIndex() < 0)
        return;
    // A previous recording and its playback stream are dropped before the buffer is reused.
    if (!m_buffer.isEmpty()) {
        m_engine.streamFree(RecPlayChannel);
        RecPlayChannel = 0;
        m_buffer.clear();
    }
    m_buffer.writeHeader();
    RecordingBuffer *buffer = &m_buffer;
    RecChannel = m_engine.recordStart(44100, 2, [buffer](AudioHandle, const char *data, int length) {
        buffer->append(data, length);
        return true;
    });
    // On failure the buffer is cleared again, so PosTimerTimer's empty-buffer branch applies.
    if (RecChannel != 0) {
        bRecord->setText(StopCaption);
        bPlay->setEnabled(false);
        bSave->setEnabled(false);
    } else {
        m_dialogs.error(this, QString(), u"不能录音，请检查您的声卡设备或相关驱动是否正确安装!"_s);
        m_buffer.clear();
    }
}

void VoiceRecorder::StopRecording()
{
    m_engine.stop(RecChannel);
    bRecord->setText(m_style.recordCaption);
    // The header is patched only after the capture has stopped, so no bytes arrive after it.
    m_buffer.patchHeader();
    RecPlayChannel = m_engine.streamCreateMemory(m_buffer.bytes());
    // If the stream cannot be made, play and save stay disabled from StartRecording.
    if (RecPlayChannel != 0) {
        bPlay->setEnabled(true);
        bSave->setEnabled(true);
    } else {
        m_dialogs.error(this, QString(), u"不能创建录音，请检查您的声卡设备或相关驱动是否正确安装!"_s);
    }
}

void VoiceRecorder::PosTimerTimer()
{
    const qint64 size = m_buffer.size();
    // An empty buffer means nothing was recorded; only word study stops the timer then.
    if (size == 0) {
        if (m_style.emptyTickStopsTimer) {
            PosTimer->stop();
            PosTimerTag = 0;
        }
        return;
    }
    // Not recording means the timer is running for playback.
    if (!isRecording()) {
        const qint64 position = m_engine.getPosition(RecPlayChannel);
        // A negative position means the engine reported none, and the tick is skipped.
        if (position < 0)
            return;
        // The size counts the header, so a finished playback shows 99.
        lPos->setText(u"播放进度：%1%"_s.arg(position * 100 / size));
        // Example: size 10100 and position 10000 give 1000000 / 10100 = 99, so 99% is the finished
        // state.
        if (lPos->text() == u"播放进度：99%"_s) {
            lPos->setText(u"播放进度：100%"_s);
            PosTimer->stop();
        }
    } else if (lblprogro->width() < lengthLimit()) {
        ++PosTimerTag;
        const double elapsed = double(PosTimerTag) / m_style.ticksPerSecond;
        lPos->setText(u"录音用时："_s + QString::number(elapsed, 'f', 1) + u"秒"_s);
        setBarWidth(lblprogro->width() + 1);
    } else {
        // The bar is full, so the recording ends by itself.
        StopRecording();
        PosTimer->stop();
        PosTimerTag = 0;
    }
}

void VoiceRecorder::bPlayClick()
{
    // If the prompt still shows its initial text, nothing has been recorded since the last reset.
    if (lPos->text() == m_style.initialPrompt) {
        m_dialogs.information(this, u"播放说明！"_s, m_style.notRecordedMessage);
        return;
    }
    // The timer starts only if playback started, and it then reports the percentage.
    if (m_engine.play(RecPlayChannel, true))
        PosTimer->start();
}

void VoiceRecorder::bSaveClick()
{
    if (lPos->text() == m_style.initialPrompt) {
        m_dialogs.information(this, u"保存说明！"_s, m_style.notRecordedMessage);
        return;
    }
    const QString path
        = m_dialogs.saveFileName(this, m_style.saveTitle, u"WAV files (*.wav);;All files (*.*)"_s, u"wav"_s);
    // An empty path means the user cancelled the dialog.
    if (path.isEmpty())
        return;
    // Written beside the chosen file and renamed over it, so that a failed
    // save never leaves a cut-off recording in place of the one there.
    QString why;
    if (saveFileReplacing(path, m_buffer.bytes(), why))
        return;
    // Word study keeps quiet about a failed save; the other styles show the path and the reason.
    if (m_style.reportSaveFailure)
        m_dialogs.error(this, QString(), u"Cannot create file \"%1\". %2"_s.arg(path, why));
}

void VoiceRecorder::closeRecorder()
{
    PosTimer->stop();
    PosTimerTag = 0;
    // Unlike resetDisplay, this leaves the prompt and the bar as they are.
    if (RecChannel != 0 && m_engine.isActive(RecChannel) != ChannelStopped)
        StopRecording();
}

void VoiceRecorder::resetDisplay()
{
    if (RecChannel != 0 && m_engine.isActive(RecChannel) != ChannelStopped)
        StopRecording();
    PosTimer->stop();
    PosTimerTag = 0;
    setBarWidth(0);
    lPos->setText(m_style.initialPrompt);
    bRecord->setText(m_style.recordCaption);
    // Play and save are enabled even with nothing recorded; the initial prompt sends their clicks
    // to the explanation message.
    bPlay->setEnabled(true);
    bSave->setEnabled(true);
}

} // namespace qb
