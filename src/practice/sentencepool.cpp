/*
 * Builds the word-order sentence pool from decoded timing-file lines. Lines are drawn in random
 * order and filtered by isSentenceCandidate. The English between "]" and "＠" must hold sentence
 * punctuation and be new to the pool in any letter case. Each kept line appends to all three lists
 * at once, so the lists stay the same length and index-aligned.
 */
#include "sentencepool.h"

#include "content/lrcfile.h"

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// The search starts at index 1, so a mark that opens the line is not counted.
bool occursAfterFirst(const QString &line, QStringView mark) { return line.indexOf(mark, 1) >= 0; }

} // namespace

bool isSentenceCandidate(const QString &line)
{
    if (line.size() <= 24 || line.size() >= 120)
        return false;
    if (occursAfterFirst(line, u"...") || occursAfterFirst(line, u"√") || occursAfterFirst(line, u"]Unit"))
        return false;
    if (line.contains(u"  "))
        return false;
    // The numbering check looks only after the first "]", so digits in the time tag do not count.
    const QString text = textAfter(line, u"]");
    for (QStringView numbering : { u"1.", u"2.", u"3." })
        if (text.contains(numbering))
            return false;
    return line.count(u'。') < 3 && line.count(u'！') < 3;
}

SentencePool buildSentencePool(QStringList lines, QRandomGenerator &random)
{
    SentencePool pool;
    while (!lines.isEmpty()) {
        // Each line is taken out once at a random index, so every line is tried exactly once.
        const QString line = lines.takeAt(random.bounded(lines.size()));
        if (!isSentenceCandidate(line))
            continue;
        QString english = textBetween(line, u"]", u"＠");
        // Ideographic spaces become plain spaces before the punctuation and duplicate checks, and
        // the pool stores the changed text.
        english.replace(u'　', u' ');
        if (!english.contains(u'.') && !english.contains(u'?') && !english.contains(u'!'))
            continue;
        // The first line drawn of a case-insensitive duplicate is kept; later ones are skipped.
        if (pool.english.contains(english, Qt::CaseInsensitive))
            continue;
        // The time text is rebuilt with its brackets, taken from the first "[" to the first "]".
        pool.times.append(u"["_s + textBetween(line, u"[", u"]") + u"]"_s);
        pool.english.append(english);
        pool.chinese.append(textAfter(line, u"＠"));
    }
    return pool;
}

} // namespace qb
