#pragma once

#include <QRandomGenerator>
#include <QStringList>

namespace qb
{

/// The word-order sentence pool: three lists of equal length.
struct SentencePool {
    QStringList english; ///< LccjEnglish
    QStringList chinese; ///< LccjChinese
    QStringList times; ///< LccjTimes, "[m:ss.xx]"
};

/// Whether a decoded timing-file line may give a word-order sentence: 25 to
/// 119 characters, no "...", "√" or "]Unit" after its first character, no
/// double space, fewer than three "。" and three "！", and no numbering mark
/// "1.", "2.", "3." in its text (after the time tag, whose digits are no
/// numbering).
bool isSentenceCandidate(const QString &line);

/// Draws `lines` (decoded timing-file lines) in random order and keeps the
/// candidates whose English part ends a sentence (holds ".", "?" or "!") and
/// is not yet in the pool in any letter case.
SentencePool buildSentencePool(QStringList lines, QRandomGenerator &random);

} // namespace qb
