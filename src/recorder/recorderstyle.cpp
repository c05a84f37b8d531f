/*
 * Defines the three recorder presets. wordStudy starts from wordTable and changes only a few
 * things: the panel name, hidden input controls, a length limit taken from the prompt width, a
 * timer that stops on an empty tick, no save-failure report, and a whole panel that hides when
 * unusable. pointReading starts from the struct defaults.
 */
#include "recorderstyle.h"

using namespace Qt::StringLiterals;

namespace qb
{

RecorderStyle RecorderStyle::wordTable()
{
    RecorderStyle s;
    s.panelName = u"pnl_rec"_s;
    s.recordCaption = u"开始录音"_s;
    s.playCaption = u"播放录音"_s;
    s.initialPrompt = u"可点击“开始录音”，进行发音对比。"_s;
    s.notRecordedMessage
        = u"请先点击左侧的“开始录音”按钮，录制您的单词发音！\r\r\r录完自己的单词发音后，可进行播放与保存！"_s;
    // Ten 100 ms ticks a second at one bar pixel per tick: 372 − 2 = 370 pixels is 37.0 s.
    s.timerIntervalMs = 100;
    s.ticksPerSecond = 10;
    s.lengthLimit = LengthLimit::BevelWidth;
    s.bevelWidth = 372; // about 37 s of recording
    s.saveTitle = u"Save WAV..."_s;
    s.reportSaveFailure = true;
    s.whenUnusable = WhenUnusable::HideButtonsHint;
    s.releaseOnDestroy = true;
    return s;
}

RecorderStyle RecorderStyle::wordStudy()
{
    RecorderStyle s = wordTable();
    s.panelName = u"pnlrec"_s;
    s.showInputControls = false;
    s.lengthLimit = LengthLimit::PromptWidth;
    s.promptWidth = 300;
    s.emptyTickStopsTimer = true;
    s.reportSaveFailure = false;
    s.whenUnusable = WhenUnusable::HideAll;
    return s;
}

RecorderStyle RecorderStyle::pointReading()
{
    RecorderStyle s;
    s.panelName = u"pnlrec"_s;
    s.recordCaption = u"录音"_s;
    s.playCaption = u"播放"_s;
    s.initialPrompt = u"点击“录音”，进行发音对比。"_s;
    s.notRecordedMessage
        = u"请先点击左侧的“录音”按钮，录制你的句子发音！\r\r\r录完自己的发音后，可进行播放与保存！"_s;
    // One tick a second here, so the 238-pixel bar allows 238 s of recording.
    s.timerIntervalMs = 1000;
    s.ticksPerSecond = 1;
    s.lengthLimit = LengthLimit::BevelWidth;
    s.bevelWidth = 240; // fits the 262-pixel side panel
    s.saveTitle = u"保存录音"_s;
    s.reportSaveFailure = true;
    s.whenUnusable = WhenUnusable::HideAll;
    s.releaseOnDestroy = false;
    return s;
}

} // namespace qb
