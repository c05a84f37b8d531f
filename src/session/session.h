#pragma once

#include "content/contentpaths.h"
#include "content/settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qb
{

/// The study session: the values every window reads, under the names every
/// window knows them by. The main window owns one and hands it to the windows
/// it creates, with the Services; a window under test gets one of its own.
///
/// The edition settings (CurEdition, CurRCLabel, CurGBegin, BookPages,
/// BookWidth, BookHeight, GradeStart, FirstBookNo and the settings file) come
/// from the base, filled by loadbanben.
struct Session : EditionSettings {
    /// The program folder and every content path below it.
    ContentRoot root;
    /// `UrlRoot`: "file:///" + UrlRoot + a path below the program folder is a movie URL.
    QString UrlRoot;

    // The selected unit (catalogue).
    int CurBookNo = 0;
    int CurUnitNo = 0;
    QString UnitKey; ///< "lesson" + CurBookNo + CurUnitNo as two digits
    QString WordBookPath;
    QString CourseTitle;
    QString UnitTitle;
    QString LessonBase;
    QString LrcBase;

    // The selected unit's words: equal length, entry i of each is one word.
    QStringList UnitEnglish;
    QStringList UnitChinese;
    QStringList UnitInfo;
    QStringList UnitFav;
    QStringList UnitTestRight;
    QStringList UnitTestTotal;
    QStringList UnitYinbiao;
    QStringList UnitNodeIndex;

    /// Scratch buffer lent to the windows that inflate unit recordings.
    QByteArray SharedStream;
    bool RecordAvailable = false;
    bool FirstLoad = true;

    // Movie drill state.
    QString ReadChinese = QStringLiteral("0");
    QString QuickMode = QStringLiteral("0");
    int AutoNewWord = 0;
    int WordIndex = 0;
    QStringList DistractorLetters;
    /// Keyboard dictation answers.
    QStringList TypedAnswers;

    /// Volume chosen for comprehensive training.
    int TrainBookNo = 0;
    QString TrainBookName;

    // Word-order sentence pool (equal length).
    QStringList LccjEnglish;
    QStringList LccjChinese;
    QStringList LccjTimes;

    /// Replaces the edition values after a settings load.
    void applySettings(const EditionSettings &settings) { static_cast<EditionSettings &>(*this) = settings; }
};

} // namespace qb
