#pragma once

#include <QString>
#include <functional>

namespace qb
{

/// How the recorder differs between the three windows that carry it.
struct RecorderStyle {
    enum class LengthLimit { BevelWidth, PromptWidth };
    enum class WhenUnusable {
        HideAll, ///< the whole panel goes
        HideButtonsHint, ///< inputs and buttons go; lPos says how to hear the words
    };

    QString panelName;
    bool showInputControls = true;
    QString recordCaption;
    QString playCaption;
    QString initialPrompt;
    QString notRecordedMessage;
    int timerIntervalMs = 100;
    int ticksPerSecond = 10; ///< elapsed time shown = ticks / this
    LengthLimit lengthLimit = LengthLimit::BevelWidth;
    int bevelWidth = 372; ///< `Bevel1` width; the bar stops at width − 2
    int promptWidth = 300; ///< `lPos` width
    bool emptyTickStopsTimer = false;
    QString saveTitle;
    bool reportSaveFailure = true;
    WhenUnusable whenUnusable = WhenUnusable::HideAll;
    /// Releases the capture device and stops the output when the window goes.
    bool releaseOnDestroy = false;
    /// Runs when a recording is about to start (word study stops its sentence).
    std::function<void()> beforeRecording;

    /// The word table's recorder.
    static RecorderStyle wordTable();
    /// The word detail study's recorder.
    static RecorderStyle wordStudy();
    /// The point-reading window's recorder.
    static RecorderStyle pointReading();
};

} // namespace qb
