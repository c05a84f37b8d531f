/*
 * Parses the lines of page region files. The head is cut between "｛" and "｝", with comma-separated
 * position, size and type fields. The type field chooses a RegionKind and the marks between which
 * the value and note are cut. pointingStyle and clickAction map a parsed region to how it is shown
 * and what a click does, and readTimePair reads the "[start,end]" value of a sentence.
 */
#include "regions.h"

#include "lrcfile.h"
#include "textnumber.h"

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// A type-3 pair shorter than this cannot hold two times: the line is a word.
constexpr qsizetype MinPairLength = 6;

} // namespace

std::optional<RegionHead> readRegionHead(QStringView line)
{
    // The fields run from the line's first comma to the first "｝". Example "｛A,10,20,30,40,2｝"
    // gives parts 10, 20, 30, 40 and 2; a sixth or later field is ignored.
    const QString fields = textBetween(line, u",", u"｝");
    const QList<QStringView> parts = QStringView(fields).split(u',');
    // The field count is checked before any integer is read; regionHeadProblem repeats this check
    // to say which rule failed.
    if (parts.size() < 5)
        return std::nullopt;
    const std::optional<int> x = parseInteger(parts[0]);
    const std::optional<int> y = parseInteger(parts[1]);
    const std::optional<int> w = parseInteger(parts[2]);
    const std::optional<int> h = parseInteger(parts[3]);
    if (!x || !y || !w || !h)
        return std::nullopt;
    return RegionHead { textBetween(line, u"｛", u","), *x, *y, *w, *h, parts[4].toString() };
}

QString regionHeadProblem(QStringView line)
{
    // The cut is redone only after parsing fails, using the same marks as readRegionHead, so both
    // agree on the fields.
    if (readRegionHead(line))
        return {};
    const QString fields = textBetween(line, u",", u"｝");
    if (QStringView(fields).split(u',').size() < 5)
        return u"the head has fewer than five fields"_s;
    return u"x, y, w or h is not an integer"_s;
}

std::optional<RegionLine> readRegionLine(QStringView line)
{
    std::optional<RegionHead> head = readRegionHead(line);
    if (!head)
        return std::nullopt;
    RegionLine region;
    region.head = std::move(*head);
    const QString &type = region.head.type;
    // Types are compared as exact text, so any other type, such as "5" or " 1", leaves kind, value
    // and note at RegionLine's defaults.
    if (type == u"0") {
        region.kind = RegionKind::Link;
        region.value = textBetween(line, u"<", u">");
        region.note = textBetween(line, u">", u"＠");
    } else if (type == u"1") {
        region.kind = RegionKind::Word;
        region.value = textAfter(line, u"｝");
    } else if (type == u"2") {
        region.kind = RegionKind::Sentence;
        // The brackets are put back so the value keeps the "[start,end]" form that readTimePair
        // expects.
        region.value = u'[' + textBetween(line, u"[", u"]") + u']';
        region.note = textAfter(line, u"＠");
    } else if (type == u"3") {
        const QString pair = textBetween(line, u"[", u"]");
        region.note = textAfter(line, u"＠");
        // Example: "[0:01.5,0:03]" holds an 11-character pair and is a sentence. "[ab]" holds 2
        // characters, so the text between "｝" and "＠" becomes a word, or an inert region when that
        // text is empty.
        if (pair.size() >= MinPairLength) {
            region.kind = RegionKind::Sentence;
            region.value = u'[' + pair + u']';
        } else {
            region.value = textBetween(line, u"｝", u"＠");
            region.kind = region.value.isEmpty() ? RegionKind::Inert : RegionKind::Word;
        }
    } else if (type == u"4") {
        region.kind = RegionKind::Explanation;
        region.value = textAfter(line, u"＠");
    }
    return region;
}

PointingStyle pointingStyle(const RegionLine &region, bool fromPreviousUnit)
{
    switch (region.kind) {
    case RegionKind::Link:
        // The same link is boxed with its note when it comes from the previous unit, and framed
        // plainly otherwise.
        return fromPreviousUnit ? PointingStyle::NoteBox : PointingStyle::PlainFrame;
    case RegionKind::Word:
        // Type-3 words show a translation box, while type-1 words are only framed.
        return region.head.type == u"3" ? PointingStyle::TranslationBox : PointingStyle::PlainFrame;
    case RegionKind::Sentence:
        return region.head.type == u"3" ? PointingStyle::TranslationBox : PointingStyle::NoteBox;
    case RegionKind::Inert:
        return PointingStyle::TranslationBox;
    case RegionKind::Explanation:
        return PointingStyle::ExplanationPrompt;
    case RegionKind::Other:
        break;
    }
    // Other, and any value outside the enumerators, shows nothing.
    return PointingStyle::None;
}

ClickAction clickAction(RegionKind kind)
{
    switch (kind) {
    case RegionKind::Link:
        return ClickAction::GoToPage;
    case RegionKind::Word:
        return ClickAction::PlayWord;
    case RegionKind::Sentence:
        return ClickAction::PlaySentence;
    case RegionKind::Explanation:
        return ClickAction::ShowExplanation;
    case RegionKind::Inert:
    case RegionKind::Other:
        break;
    }
    // Inert and Other regions do nothing when clicked.
    return ClickAction::None;
}

QString regionKindName(RegionKind kind)
{
    switch (kind) {
    case RegionKind::Link:
        return u"link"_s;
    case RegionKind::Word:
        return u"word"_s;
    case RegionKind::Sentence:
        return u"sentence"_s;
    case RegionKind::Inert:
        return u"inert"_s;
    case RegionKind::Explanation:
        return u"explanation"_s;
    case RegionKind::Other:
        break;
    }
    return u"other"_s;
}

std::optional<TimePair> readTimePair(QStringView value)
{
    // The first comma ends the start time and begins the end time. Example "[1:00,1:05]" gives 60
    // and 65. With "[1:00,1:05,x]" the end text "1:05,x" is not a number, so the pair is refused.
    const std::optional<double> start = readTime(textBetween(value, u"[", u","));
    const std::optional<double> end = readTime(textBetween(value, u",", u"]"));
    if (!start || !end)
        return std::nullopt;
    return TimePair { *start, *end };
}

} // namespace qb
