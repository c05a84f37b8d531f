#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qb
{

/// How the distractors fill the slots around the right answer.
enum class ChoiceOrder {
    /// The other shown slots, first to last, in the order the distractors
    /// were drawn (new-word and sentence practice).
    DrawingOrder,
    /// The word drill's order: the slot before the answer's takes the
    /// distractor drawn last of those before it (slot 2 of 4: d2, d1, key, d3).
    ListenAndChoose,
};

/// A question with up to four options, one of them right.
struct ChoiceQuestion {
    static constexpr int MaxOptions = 4;

    QString answer;
    /// 1 to 3 texts, distinct from each other and from the answer, in the
    /// order drawn.
    QStringList distractors;
    /// Slot texts; slots from `optionCount` on are hidden and empty.
    std::array<QString, MaxOptions> options;
    int optionCount = 0; ///< 2 to 4: slots 0 .. optionCount - 1 are shown
    int rightSlot = 0; ///< 0 .. optionCount - 1

    bool isShown(int slot) const { return slot >= 0 && slot < optionCount; }
    bool isRight(int slot) const { return slot == rightSlot; }
};

/// Builds a question for `answer` with distractors drawn from `source`.
/// Each distractor is drawn uniformly among the source entries whose text
/// differs from the answer and from the distractors drawn before it (an
/// entry counted as often as it occurs, as drawing from the whole list until
/// one fits would), so the drawing always ends. Texts are compared exactly,
/// letter case included. With fewer than three such texts the question has
/// fewer options; the right slot is drawn among the shown ones after the
/// distractors. Nothing when the source has no text other than the answer:
/// there is nothing to choose between, and the caller falls back.
std::optional<ChoiceQuestion> buildChoiceQuestion(const QString &answer, const QStringList &source,
    QRandomGenerator &random, ChoiceOrder order = ChoiceOrder::DrawingOrder);

/// The slot texts for a right answer in `rightSlot` among `optionCount`
/// shown slots (the rest empty), the distractors placed by `order`.
std::array<QString, ChoiceQuestion::MaxOptions> placeOptions(
    const QString &answer, const QStringList &distractors, int optionCount, int rightSlot, ChoiceOrder order);

} // namespace qb
