#pragma once

#include <QString>
#include <QStringList>

namespace qb
{

/// Interval of the dictation timer for each entry of the interval list, in
/// list order; 0 (the last entry, "手动") means the words advance only by hand.
int dictationIntervalMs(int listIndex);
/// The entries of the interval list, in order.
const QStringList &dictationIntervalNames();
/// "15秒", the entry the list starts with.
constexpr int DefaultDictationInterval = 3;

/// Whether a typed answer counts as the word: leading and trailing white space
/// is ignored and so is the letter case of A to Z, but of nothing else, so an
/// accented or full-width letter is a different letter.
bool dictationAnswerRight(const QString &typed, const QString &english);

} // namespace qb
