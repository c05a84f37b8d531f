/*
 * Builds choice questions. buildChoiceQuestion first draws up to three distinct distractors from
 * the source, then draws the right slot among the shown slots. placeOptions fills the slots with
 * the answer and the distractors in the order asked for. The random generator is used once per
 * distractor and once for the slot, in that order.
 */
#include "choicequestion.h"

#include <algorithm>

namespace qb
{

std::array<QString, ChoiceQuestion::MaxOptions> placeOptions(
    const QString &answer, const QStringList &distractors, int optionCount, int rightSlot, ChoiceOrder order)
{
    std::array<QString, ChoiceQuestion::MaxOptions> slots;
    // Counts above four or below zero are clamped, so the array is never indexed out of range.
    optionCount = std::clamp(optionCount, 0, ChoiceQuestion::MaxOptions);
    qsizetype next = 0;
    for (int slot = 0; slot < optionCount; ++slot) {
        if (slot == rightSlot)
            slots[size_t(slot)] = answer;
        else if (order == ChoiceOrder::DrawingOrder)
            slots[size_t(slot)] = distractors.value(next++);
        else
            slots[size_t(slot)] = distractors.value(slot == 0 ? rightSlot - 1 : slot - 1);
    }
    return slots;
}

std::optional<ChoiceQuestion> buildChoiceQuestion(
    const QString &answer, const QStringList &source, QRandomGenerator &random, ChoiceOrder order)
{
    ChoiceQuestion q;
    q.answer = answer;
    // Entries still allowed, by index, so that a text occurring twice is
    // twice as likely, as with drawing from the whole list until one fits.
    QList<qsizetype> allowed;
    allowed.reserve(source.size());
    for (qsizetype i = 0; i < source.size(); ++i)
        if (source[i] != answer)
            allowed.append(i);
    while (q.distractors.size() < ChoiceQuestion::MaxOptions - 1 && !allowed.isEmpty()) {
        // bounded(n) gives 0 to n - 1, so the draw is uniform over the indices still allowed.
        const QString pick = source[allowed[qsizetype(random.bounded(quint32(allowed.size())))]];
        q.distractors.append(pick);
        // Every entry with the picked text goes, duplicates included, so each pass shrinks the
        // list and the loop ends.
        allowed.removeIf([&](qsizetype i) { return source[i] == pick; });
    }
    if (q.distractors.isEmpty())
        return std::nullopt;

    q.optionCount = int(q.distractors.size()) + 1;
    // With one distractor, optionCount is 2 and the right slot is 0 or 1.
    q.rightSlot = int(random.bounded(quint32(q.optionCount)));
    q.options = placeOptions(answer, q.distractors, q.optionCount, q.rightSlot, order);
    return q;
}

} // namespace qb
