#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace qb
{

/// One letter-filling question: a word with one character hidden and four
/// letter choices, the hidden one among them.
struct LetterQuestion {
    QString shown; ///< the word with the hidden character replaced by "__"
    QString answer; ///< the hidden character
    QStringList distractors; ///< three letters, in the order drawn
    QStringList slots; ///< txta … txtd
    int keySlot = 0; ///< 0 … 3, the slot holding the answer
    QString key() const { return QString(QChar(u'a' + keySlot)); }
};

/// Hides one character of `word` at a uniformly random position and draws
/// three lower-case letters that differ from it and from each other (an
/// upper-case answer may meet its own lower-case letter).
LetterQuestion makeLetterQuestion(const QString &word, QRandomGenerator &random);

/// Three distractors drawn uniformly from `pool` (entries counted as often as
/// they occur), each different from `key` and from those drawn before it.
/// Where the pool has no such text left the distractor is empty: the movie
/// then shows fewer choices rather than two equal ones.
QStringList drawDistractors(const QStringList &pool, const QString &key, QRandomGenerator &random);

/// The four choices with the key in slot `slot` (0 … 3), the distractors
/// around it as the drill has always ordered them.
QStringList placeChoices(const QString &key, const QStringList &distractors, int slot);

} // namespace qb
