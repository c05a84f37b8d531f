#pragma once

#include "content/unittiming.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace qb
{

/// One of the four part buttons of the lesson text ("首　页", "课文 A",
/// "课文 B", "课文 C"; "Unit 1 (第1单元)" and "Unit 2 (第2单元)" in the
/// places of the last two). `part.hint` is the part's first line (1-based),
/// `part.tag` the line after its last; a tag below 3 stands for the whole file.
struct LessonTextButton {
    QString caption;
    int width = 90;
    bool visible = false;
    TimingPart part;
};

/// The part buttons for a unit timing file and the button whose part is
/// built first. Without a header (other labels, or one that cannot be read)
/// no button is shown and button 0 carries the whole file.
struct LessonTextParts {
    std::array<LessonTextButton, 4> buttons;
    int first = 0;
};

/// The buttons before the file is read: which ones the edition label shows.
LessonTextParts lessonTextButtons(const QString &rcLabel);
/// The buttons once the timing file's lines are known.
LessonTextParts readLessonTextParts(const QStringList &lines, const QString &rcLabel);

/// The status line shown while a part is built.
QString lessonTextStatus(const TimingPart &part, qsizetype lineCount);

/// The rows of one part: every line with English text, in file order.
struct LessonTextPart {
    QList<SentenceLine> rows;
    /// Start of the part's first line and end of its last (seconds).
    double partStart = 0;
    double partEnd = 0;
    /// The 0-based line whose time could not be read, or -1 when the part
    /// was read whole. The rows above it stand; "本篇连读" then ends with the last row.
    qsizetype stoppedAt = -1;
    /// The progress bar's maximum for the part.
    int progressMaximum = 0;
};

LessonTextPart readLessonTextPart(const QStringList &lines, const TimingPart &part);

} // namespace qb
