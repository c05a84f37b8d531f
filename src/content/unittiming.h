#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qb
{

/// One part of a unit's lesson text as the header of its timing file sets it
/// out. `hint` and `tag` are the header's numbers as the part buttons carry
/// them: the 1-based first line and the 1-based line after the last.
struct TimingPart {
    QString name;
    int hint = 0;
    int tag = 0;
    /// The 0-based lines the part shows, inclusive and inside the file; empty
    /// when first > last. A tag below 3 stands for the whole file.
    qsizetype first = 0;
    qsizetype last = -1;
};

/// How line 1 of a unit timing file is read, by the edition label.
enum class TimingHeaderForm {
    None, // any other label: line 1 is a sentence line
    Parts, // label "P": a,b,c -> "首　页", "课文 A", "课文 B", "课文 C"
    Units, // label containing "W": n -> "Unit 1 (第1单元)", "Unit 2 (第2单元)"
};

struct TimingHeader {
    TimingHeaderForm form = TimingHeaderForm::None;
    /// False when the label asks for a header that line 1 does not hold;
    /// readers then show the whole file, line 1 included, without parts.
    bool readable = true;
    QList<TimingPart> parts;
    /// 0-based index of the first line that is not the header.
    qsizetype firstSentenceLine = 0;
};

/// The header of a unit timing file for the edition label `rcLabel`
/// (compared upper-cased).
TimingHeader readTimingHeader(const QStringList &lines, const QString &rcLabel);

/// One sentence line: "[" time "]" English "＠" Chinese.
struct SentenceLine {
    qsizetype line = 0; // 0-based index in the file
    QString time; // the text between "[" and "]"
    QString english;
    QString chinese;
    bool heading = false; // the line holds "★"
    double start = 0;
    /// The next line's time; 0 (to the end of the recording) on the file's last line.
    double end = 0;
};

struct SentenceRange {
    QList<SentenceLine> sentences;
    /// 0-based index of the line whose time could not be read, or -1. The
    /// reader stops there; the sentence before it is not taken either, as its
    /// end is that unreadable time.
    qsizetype stoppedAt = -1;
};

/// The time of a sentence line: the text between "[" and "]" read by
/// readTime(). Nothing when it cannot be read, which stops the readers.
std::optional<double> sentenceLineTime(const QString &line);

/// Reads the sentence lines first..last (0-based, inclusive; clamped to the
/// file). End times come from the line after each, even beyond `last`.
SentenceRange readSentenceLines(const QStringList &lines, qsizetype first, qsizetype last);

} // namespace qb
