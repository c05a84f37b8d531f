#pragma once

#include "recorder/recorderstyle.h"
#include "sound/audioengine.h"
#include "sound/recordingbuffer.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace qb
{

class Dialogs;

/// The voice recorder panel of the word table, the word detail study and the
/// point-reading window: the child records their own voice, plays it back
/// and may save it as a WAV file. The windows differ only in their style.
class VoiceRecorder : public QWidget
{
    Q_OBJECT
public:
    /// `recordAvailable` is the main window's `RecordAvailable`.
    VoiceRecorder(AudioEngine &engine, Dialogs &dialogs, RecorderStyle style, bool recordAvailable,
        QWidget *parent = nullptr);
    ~VoiceRecorder() override;

    /// False when there is no input to record from (the panel is hidden).
    bool usable() const { return m_usable; }
    /// True when the input's type text reads "未知录音设备".
    bool unknownInput() const;
    bool isRecording() const;
    const RecorderStyle &style() const { return m_style; }
    const RecordingBuffer &buffer() const { return m_buffer; }
    /// The widest `lblprogro` may grow before the recording stops by itself.
    int lengthLimit() const;

    void StartRecording();
    void StopRecording();
    void UpdateInputInfo();
    /// The window closes: the progress timer stops and a recording ends.
    void closeRecorder();
    /// Back to the initial prompt, stopping a recording first (word study
    /// does this for every word it shows).
    void resetDisplay();

    QComboBox *ComboBox1;
    QSlider *TrackBar1;
    QLabel *lblsoundinfo;
    QLabel *lblsound;
    QPushButton *bRecord;
    QPushButton *bPlay;
    QPushButton *bSave;
    QLabel *lPos;
    QFrame *Bevel1;
    QLabel *lblprogro;
    QTimer *PosTimer;
    int PosTimerTag = 0;

    AudioHandle RecChannel = 0;
    AudioHandle RecPlayChannel = 0;

public Q_SLOTS:
    void bRecordClick();
    void bPlayClick();
    void bSaveClick();
    void PosTimerTimer();
    void ComboBox1Change();
    void TrackBar1Change(int position);

private:
    void enumerateInputs();
    void makeUnusable(bool enumerationFailed);
    void setBarWidth(int width);

    AudioEngine &m_engine;
    Dialogs &m_dialogs;
    RecorderStyle m_style;
    RecordingBuffer m_buffer;
    QWidget *m_inputControls;
    bool m_usable = true;
};

} // namespace qb
