/*
 * Reads a unit timing file into practice sentences and builds gap questions from them.
 * readSentenceTable keeps only the lines whose texts and length pass the two filters, and any
 * unreadable time leaves the table empty. shuffleSentences reorders the rows. findWordGap draws
 * words until one stands whole in some row, and wholeWordAt and gapSentence find and blank that
 * word.
 */
#include "sentencetable.h"

#include "content/unittiming.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Misses start at 1, so the 199th miss brings the count to 200 and abandons the search.
constexpr int MaxGapMisses = 200;

/// Nearest whole number, halves to even. The value is first taken to the
/// millionth, so that a length of 12.5 s computed as 12.500000000000002
/// from two binary times still counts as a half.
double roundHalfEven(double value)
{
    // 1.695 * 100 computed as 169.49999999999997 becomes 169.5 here, which nearbyint then takes to
    // 170 under the default round-to-nearest-even mode.
    const double cleaned = std::round(value * 1e6) / 1e6;
    return std::nearbyint(cleaned);
}

bool isGapBoundary(QChar c) { return c == u' ' || c == u',' || c == u'.' || c == u'!' || c == u'?'; }

} // namespace

bool isPracticeLength(double start, double end)
{
    const double length = end - start;
    // The absolute value handles the last line, whose end of 0 makes the length negative. 12.5 s
    // rounds to 12 and is kept; 13.5 s rounds to 14 and is not.
    return std::abs(roundHalfEven(length)) < 13 && std::abs(roundHalfEven(length * 100)) >= 170;
}

bool isPracticeText(const QString &english, const QString &chinese)
{
    if (english.isEmpty() || chinese.isEmpty() || english.size() <= 8 || english.startsWith(u"Listen"))
        return false;
    // The first occurrence of each mark is checked separately; any one at index 5 or later
    // suffices.
    for (QStringView mark : { u".", u"!", u",", u"?", u"？" })
        if (english.indexOf(mark) >= 5)
            return true;
    return false;
}

SentenceTable readSentenceTable(const QStringList &lines)
{
    SentenceTable table;
    const SentenceRange range = readSentenceLines(lines, 1, lines.size() - 1);
    // One unreadable time discards every sentence of the unit, including those read before it.
    if (range.stoppedAt >= 0) {
        table.stoppedAt = range.stoppedAt;
        return table;
    }
    for (const SentenceLine &s : range.sentences) {
        if (isPracticeText(s.english, s.chinese) && isPracticeLength(s.start, s.end))
            table.sentences.append({ s.english, s.chinese, s.start, s.end, s.line });
    }
    return table;
}

QList<PracticeSentence> shuffleSentences(QList<PracticeSentence> sentences, QRandomGenerator &random)
{
    QList<PracticeSentence> shuffled;
    shuffled.reserve(sentences.size());
    while (!sentences.isEmpty())
        shuffled.append(sentences.takeAt(qsizetype(random.bounded(quint32(sentences.size())))));
    return shuffled;
}

qsizetype wholeWordAt(const QString &sentence, const QString &word)
{
    if (word.isEmpty())
        return -1;
    const qsizetype at = sentence.indexOf(word);
    // Only the first occurrence is tried; a later whole occurrence is not searched for.
    if (at < 0 || (at > 0 && !isGapBoundary(sentence[at - 1])))
        return -1;
    const qsizetype after = at + word.size();
    const qsizetype following = sentence.size() - after;
    if (following == 0)
        return at;
    const QChar next = sentence[after];
    // The apostrophe case lets "Tom" match in "Tom's".
    if (isGapBoundary(next) || next == u'\'')
        return at;
    // One closing mark after the word, such as a full-width question mark.
    return following == 1 && !next.isLetterOrNumber() ? at : -1;
}

QString gapSentence(const QString &sentence, qsizetype position, const QString &word)
{
    return sentence.left(position) + u" ______ "_s + sentence.mid(position + word.size()).trimmed();
}

WordGap findWordGap(const QList<PracticeSentence> &table, const QStringList &words, QRandomGenerator &random)
{
    WordGap gap;
    if (table.isEmpty() || words.isEmpty())
        return gap;
    int misses = 1;
    // Each pass over the table either ends the search or misses in its
    // last row, so the miss count ends it at the latest.
    for (;;) {
        const QString word = words[qsizetype(random.bounded(quint32(words.size())))];
        for (qsizetype row = 0; row < table.size(); ++row) {
            const QString &english = table[row].english;
            // A row holding the word only inside another word is no miss; the search just moves on
            // unless that row is the last.
            if (word.isEmpty() || !english.contains(word)) {
                if (++misses >= MaxGapMisses) {
                    gap.outcome = WordGap::Outcome::Abandoned;
                    return gap;
                }
                continue;
            }
            const qsizetype at = wholeWordAt(english, word);
            if (at >= 0) {
                gap.outcome = WordGap::Outcome::Found;
                gap.row = row;
                gap.word = word;
                gap.shown = gapSentence(english, at, word);
                return gap;
            }
            // Failure needs the last row to hold the word but not as a whole word; a last row
            // without the word counts a miss and starts another draw.
            if (row == table.size() - 1)
                return gap; // Failed
        }
    }
}

} // namespace qb
