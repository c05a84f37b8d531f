#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace qb
{

/// One sentence of a unit recording that sentence practice can ask about.
struct PracticeSentence {
    QString english;
    QString chinese;
    double start = 0; ///< seconds into the unit recording
    double end = 0; ///< seconds; 0 on the file's last line: to the end
    qsizetype line = 0; ///< 0-based line of the timing file
};

/// The usable sentences of a unit timing file, in file order.
struct SentenceTable {
    QList<PracticeSentence> sentences;
    /// 0-based line whose time could not be read, or -1. Reading stops there
    /// and the unit has no practice sentences at all: `sentences` is empty.
    qsizetype stoppedAt = -1;
};

/// Whether a sentence from `start` to `end` (seconds) is of a length worth a
/// question: |end - start| rounds to less than 13 s and to at least 1.70 s,
/// halves to even (12.5 s is kept, 13 s and 1.6 s are not). The last line's
/// end is 0, so its start is taken as its length.
bool isPracticeLength(double start, double end);

/// Whether a line's texts can make a question: both present, the English
/// longer than 8 characters, not beginning with "Listen", and one of ".",
/// "!", ",", "?", "？" occurring first after its fifth character ("Hello,
/// I'm Tom." has its comma sixth; "Unit 1 Hello" has no mark).
bool isPracticeText(const QString &english, const QString &chinese);

/// The sentence table of a unit timing file's decoded lines. The first line
/// is never a sentence; each line ends where the next begins.
SentenceTable readSentenceTable(const QStringList &lines);

/// The sentences in random order: as many times as there are sentences, one
/// is taken at a uniformly random index of those left.
QList<PracticeSentence> shuffleSentences(QList<PracticeSentence> sentences, QRandomGenerator &random);

/// Where `word` stands as a whole word in `sentence`, or -1. Only its first
/// occurrence counts (case-sensitive); it must begin the sentence or follow
/// a space, ",", ".", "!" or "?", and end the sentence, be followed by a
/// space, ",", ".", "!", "?" or "'", or be followed by one last character
/// that is no letter or digit (a closing "？"). "apple" is no whole word in
/// "I like apples."; "Tom" is one in "Tom's bag is red.". An empty word is
/// never found.
qsizetype wholeWordAt(const QString &sentence, const QString &word);

/// The sentence with the word at `position` replaced by a gap: the text
/// before it unchanged, " ______ ", then the rest trimmed.
QString gapSentence(const QString &sentence, qsizetype position, const QString &word);

/// Outcome of looking for a word-gap question.
struct WordGap {
    enum class Outcome {
        Found,
        Failed, // build the other kind of question instead
        Abandoned, // too many misses: draw the question kind again
    };
    Outcome outcome = Outcome::Failed;
    qsizetype row = -1; ///< the sentence asked about
    QString word; ///< the right answer
    QString shown; ///< the sentence with its gap
};

/// Draws words from `words` and walks `table` from its first row for one
/// that holds the word as a whole word. A row without the word counts a
/// miss (199 misses abandon the question); after the last row another word
/// is drawn. A word found but not whole in the last row fails the question.
/// Fails at once on an empty table or word list.
WordGap findWordGap(const QList<PracticeSentence> &table, const QStringList &words, QRandomGenerator &random);

} // namespace qb
