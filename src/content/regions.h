#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace qb
{

/// What a page region line makes of its region.
enum class RegionKind {
    Link, // type 0: go to a page
    Word, // type 1, or type 3 without a time pair
    Sentence, // type 2, or type 3 with a time pair
    Inert, // type 3 without a time pair and without a word
    Explanation, // type 4
    Other, // any other type: placed and shown, nothing else
};

/// How a region shows that the pointer is over it.
enum class PointingStyle {
    None,
    PlainFrame,
    NoteBox,
    TranslationBox, // dotted frame with the translation box
    ExplanationPrompt,
};

enum class ClickAction {
    None,
    GoToPage,
    PlayWord,
    PlaySentence,
    ShowExplanation,
};

/// "｛" label "," x "," y "," w "," h "," type "｝"; the numbers are in pixels
/// of the page picture at its base size.
struct RegionHead {
    QString label;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    QString type; // compared as text with "0" to "4"
};

/// The head of a page region line; nothing when the head has fewer than five
/// fields or x, y, w or h is no integer (such lines are passed over).
std::optional<RegionHead> readRegionHead(QStringView line);

/// Why readRegionHead passes a line over, in English for content authors;
/// empty when the head can be read.
QString regionHeadProblem(QStringView line);

struct RegionLine {
    RegionHead head;
    RegionKind kind = RegionKind::Other;
    /// Link: target page label; word: the word; sentence: "[" pair "]";
    /// explanation: the explanation; otherwise empty.
    QString value;
    /// Link: unit name; sentence and type-3 word or inert: the note or
    /// translation; otherwise empty.
    QString note;
};

/// A whole page region line by the type table; nothing when its head cannot
/// be read. A payload without the marks its type needs gives empty values.
std::optional<RegionLine> readRegionLine(QStringView line);

/// A type-0 link shows its unit name in a note box when it came from the
/// previous unit's file.
PointingStyle pointingStyle(const RegionLine &region, bool fromPreviousUnit);
ClickAction clickAction(RegionKind kind);

/// Lower-case English name of a kind, for tools ("link", "word", ...).
QString regionKindName(RegionKind kind);

struct TimePair {
    double start = 0;
    double end = 0;
};

/// The times of a sentence value "[" start "," end "]"; nothing when either
/// cannot be read.
std::optional<TimePair> readTimePair(QStringView value);

} // namespace qb
