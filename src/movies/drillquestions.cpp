/*
 * Builds the drill questions from a QRandomGenerator the caller passes in, so a seeded generator
 * yields a fixed sequence. makeLetterQuestion hides one letter and places it among three random
 * letters; drawDistractors and placeChoices are separate steps for choices taken from a list of
 * texts.
 */
#include "drillquestions.h"

using namespace Qt::StringLiterals;

namespace qb
{

LetterQuestion makeLetterQuestion(const QString &word, QRandomGenerator &random)
{
    LetterQuestion q;
    if (word.isEmpty()) {
        q.shown = u"__"_s;
    } else {
        // bounded(n) gives 0 … n-1, so for "cat" position 1 yields answer "a" and shown "c__t".
        const int position = int(random.bounded(quint32(word.size())));
        q.answer = word.mid(position, 1);
        q.shown = word.left(position) + u"__"_s + word.mid(position + 1);
    }

    static const QString letters = u"abcdefghijklmnopqrstuvwxyz"_s;
    // The alphabet always has at least 23 letters left that differ from the answer and the letters
    // already drawn, so this loop ends.
    while (q.distractors.size() < 3) {
        const QString letter = letters.mid(int(random.bounded(quint32(letters.size()))), 1);
        if (letter != q.answer && !q.distractors.contains(letter))
            q.distractors.append(letter);
    }

    q.keySlot = int(random.bounded(4u));
    qsizetype next = 0;
    // next advances only on the other slots, so keySlot 2 gives d0, d1, answer, d2.
    for (int slot = 0; slot < 4; ++slot)
        q.slots.append(slot == q.keySlot ? q.answer : q.distractors.at(next++));
    return q;
}

QStringList drawDistractors(const QStringList &pool, const QString &key, QRandomGenerator &random)
{
    // Drawing from the entries still allowed is the same as drawing from the
    // whole list until one fits, without the risk of drawing forever.
    QStringList taken { key };
    QStringList drawn;
    for (int i = 0; i < 3; ++i) {
        QStringList allowed;
        for (const QString &text : pool)
            if (!taken.contains(text))
                allowed.append(text);
        if (allowed.isEmpty()) {
            drawn.append(QString());
            continue;
        }
        const QString pick = allowed.at(qsizetype(random.bounded(quint32(allowed.size()))));
        drawn.append(pick);
        taken.append(pick);
    }
    return drawn;
}

QStringList placeChoices(const QString &key, const QStringList &d, int slot)
{
    switch (slot) {
    case 1:
        return { d.value(0), key, d.value(1), d.value(2) };
    case 2:
        return { d.value(1), d.value(0), key, d.value(2) };
    case 3:
        return { d.value(2), d.value(0), d.value(1), key };
    // Any slot outside 1 … 3 puts the key first; value() gives an empty text for a missing
    // distractor.
    default:
        return { key, d.value(0), d.value(1), d.value(2) };
    }
}

} // namespace qb
