/*
 * Turns a unit timing file's lines into the lesson text's part buttons and the rows of one part.
 * readLessonTextParts() reads the timing header to decide which buttons carry which part, and
 * falls back to button 0 holding the whole file. lessonTextStatus() and readLessonTextPart() then
 * take one button's TimingPart, where a tag below 3 means the whole file. readLessonTextPart()
 * keeps the lines that have English text and moves the part's end back when reading stopped early.
 */
#include "lessontext.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// All numeric fields but the last are 0, so the part reads as the whole file; the last field gets
// lineCount − 1, which is −1 for an empty file.
TimingPart wholeFile(qsizetype lineCount) { return { QString(), 0, 0, 0, lineCount - 1 }; }

// The check ignores case and looks anywhere in the label, so a label containing a lowercase "w"
// counts as well.
bool hasUnits(const QString &rcLabel) { return rcLabel.toUpper().contains(u'W'); }

} // namespace

LessonTextParts lessonTextButtons(const QString &rcLabel)
{
    LessonTextParts parts;
    const char16_t *captions[] = { u"首　页", u"课文 A", u"课文 B", u"课文 C" };
    for (int i = 0; i < 4; ++i)
        parts.buttons[i].caption = QString::fromUtf16(captions[i]);
    // Unit editions relabel the last two buttons, widen them from 90 to 150 and show them.
    if (hasUnits(rcLabel)) {
        parts.buttons[2].caption = u"Unit 1 (第1单元)"_s;
        parts.buttons[3].caption = u"Unit 2 (第2单元)"_s;
        parts.buttons[2].width = parts.buttons[3].width = 150;
        parts.buttons[2].visible = parts.buttons[3].visible = true;
    }
    return parts;
}

LessonTextParts readLessonTextParts(const QStringList &lines, const QString &rcLabel)
{
    LessonTextParts parts = lessonTextButtons(rcLabel);
    const TimingHeader header = readTimingHeader(lines, rcLabel);
    // Every button is hidden first, including the unit buttons that lessonTextButtons() showed;
    // only buttons that receive a part from the header are shown again.
    for (LessonTextButton &b : parts.buttons)
        b.visible = false;
    if (header.form == TimingHeaderForm::None || !header.readable) {
        parts.buttons[0].part = wholeFile(lines.size());
        parts.first = 0;
        return parts;
    }
    // Units fill the last two buttons; the four parts fill all four.
    const int offset = header.form == TimingHeaderForm::Units ? 2 : 0;
    // `offset + i < 4` caps the count, so a Units header with three parts fills only buttons 2 and
    // 3.
    for (qsizetype i = 0; i < header.parts.size() && offset + i < 4; ++i) {
        LessonTextButton &b = parts.buttons[offset + i];
        b.part = header.parts[i];
        b.visible = true;
    }
    parts.first = offset;
    return parts;
}

QString lessonTextStatus(const TimingPart &part, qsizetype lineCount)
{
    const QString opening = u"正在生成本单元的句子内容，请稍后……\r\r　　"_s;
    if (part.tag < 3)
        return opening + u"本单元共有句子数："_s + QString::number(lineCount) + u"个"_s;
    // The count is tag − hint − 2; for example, a hint of 5 and a tag of 20 give 13 sentences.
    return opening + u"当前部分共有句子数："_s + QString::number(part.tag - part.hint - 2) + u"个"_s;
}

LessonTextPart readLessonTextPart(const QStringList &lines, const TimingPart &part)
{
    LessonTextPart result;
    const qsizetype first = part.tag < 3 ? 0 : part.first;
    const qsizetype last = part.tag < 3 ? lines.size() - 1 : part.last;
    const qsizetype maximum = part.tag < 3 ? lines.size() : last - first;
    // The maximum is clamped into int range, so a part whose last line comes before its first gets
    // 0.
    result.progressMaximum = int(std::clamp<qsizetype>(maximum, 0, std::numeric_limits<int>::max()));

    SentenceRange range = readSentenceLines(lines, first, last);
    result.stoppedAt = range.stoppedAt;
    if (!range.sentences.isEmpty()) {
        result.partStart = range.sentences.first().start;
        result.partEnd = range.sentences.last().end;
    }
    result.rows.reserve(range.sentences.size());
    // The sentences are moved out of `range`, and lines with no English are dropped, so there can
    // be fewer rows than sentences read.
    for (SentenceLine &s : range.sentences)
        if (!s.english.isEmpty())
            result.rows.append(std::move(s));
    // A part cut short ends with its last row.
    if (result.stoppedAt >= 0)
        result.partEnd = result.rows.isEmpty() ? result.partStart : result.rows.last().end;
    return result;
}

} // namespace qb
