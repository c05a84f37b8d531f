/*
 * Tests buildChoiceQuestion and placeOptions. buildChoiceQuestion takes the answer, a source list
 * that may repeat texts and a QRandomGenerator. It returns, or withholds, a ChoiceQuestion with
 * MaxOptions slots, optionCount shown, a rightSlot and the drawn distractors. The tests check that
 * the option count follows the number of distinct other texts, up to 4, and that comparison keeps
 * letter case. They also check that one seed gives one draw, that the right slot is uniform and
 * that repeats weigh the draw; placeOptions' slot layout is checked per ChoiceOrder.
 */
#include "practice/choicequestion.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

// Each text appears twice, and `distinct` counts the answer. For example, distinct 3 gives right,
// right, text 1, text 1, text 2, text 2.
QStringList texts(int distinct, const QString &answer)
{
    QStringList source { answer, answer };
    for (int i = 1; i < distinct; ++i)
        source << u"text %1"_s.arg(i) << u"text %1"_s.arg(i);
    return source;
}

} // namespace

TEST(ChoiceQuestion, OptionsFollowTheNumberOfDistinctTexts)
{
    const struct {
        int distinct;
        int options; // 0: no question
    } cases[] = { { 1, 0 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 100, 4 } };
    for (const auto &c : cases) {
        const QString answer = u"right"_s;
        const QStringList source = texts(c.distinct, answer);
        QSet<int> slotsUsed;
        // 200 seeds are enough for the right answer to land in every shown slot, which slotsUsed
        // checks after the loop.
        for (quint32 seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(testing::Message() << c.distinct << " texts, seed " << seed);
            QRandomGenerator random(seed);
            const std::optional<qb::ChoiceQuestion> q = qb::buildChoiceQuestion(answer, source, random);
            if (c.options == 0) {
                ASSERT_FALSE(q.has_value());
                continue;
            }
            ASSERT_TRUE(q.has_value());
            ASSERT_EQ(q->optionCount, c.options);
            ASSERT_TRUE(q->isShown(q->rightSlot));
            EXPECT_EQ(q->options[size_t(q->rightSlot)], answer);
            slotsUsed.insert(q->rightSlot);

            QSet<QString> shown;
            for (int slot = 0; slot < qb::ChoiceQuestion::MaxOptions; ++slot) {
                if (!q->isShown(slot)) {
                    // Hidden slots hold no text.
                    EXPECT_TRUE(q->options[size_t(slot)].isEmpty());
                    continue;
                }
                EXPECT_TRUE(source.contains(q->options[size_t(slot)]));
                shown.insert(q->options[size_t(slot)]);
            }
            EXPECT_EQ(shown.size(), c.options) << "options must differ";
            // The drawn distractors are the shown options other than the answer, so there is one
            // fewer than optionCount.
            EXPECT_EQ(q->distractors.size(), c.options - 1);
            EXPECT_FALSE(q->distractors.contains(answer));
        }
        // The right answer lands in every shown slot and never in a hidden one.
        if (c.options > 0) {
            EXPECT_EQ(slotsUsed.size(), c.options);
        }
    }
}

TEST(ChoiceQuestion, SourcesWithoutAnOtherTextFail)
{
    QRandomGenerator random(1);
    EXPECT_FALSE(qb::buildChoiceQuestion(u"a"_s, {}, random));
    EXPECT_FALSE(qb::buildChoiceQuestion(u"a"_s, { u"a"_s }, random));
    // Repeats of the answer alone give no other text to offer.
    EXPECT_FALSE(qb::buildChoiceQuestion(u"a"_s, { u"a"_s, u"a"_s, u"a"_s, u"a"_s, u"a"_s }, random));
}

TEST(ChoiceQuestion, ComparesExactlyWithLetterCase)
{
    QRandomGenerator random(5);
    // "Apple" differs from "apple", so it is the one distractor; the repeated "apple" is not drawn
    // again.
    const auto q = qb::buildChoiceQuestion(u"apple"_s, { u"apple"_s, u"Apple"_s, u"apple"_s }, random);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->optionCount, 2);
    EXPECT_EQ(q->distractors, QStringList { u"Apple"_s });
}

TEST(ChoiceQuestion, SeededDrawsRepeat)
{
    const QStringList source = texts(30, u"right"_s);
    for (quint32 seed : { 1u, 7u, 99u }) {
        QRandomGenerator a(seed), b(seed);
        const auto qa = qb::buildChoiceQuestion(u"right"_s, source, a);
        // The trailing underscore keeps the name apart from the namespace qb.
        const auto qb_ = qb::buildChoiceQuestion(u"right"_s, source, b);
        ASSERT_TRUE(qa && qb_);
        EXPECT_EQ(qa->options, qb_->options);
        EXPECT_EQ(qa->rightSlot, qb_->rightSlot);
    }
}

TEST(ChoiceQuestion, RightSlotIsUniform)
{
    const QStringList source = texts(10, u"right"_s);
    QRandomGenerator random(11);
    int inSlot[4] = {};
    constexpr int Draws = 4000;
    for (int i = 0; i < Draws; ++i)
        ++inSlot[qb::buildChoiceQuestion(u"right"_s, source, random)->rightSlot];
    // Expected 1000 each; 4 standard deviations is about 110.
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_NEAR(inSlot[slot], Draws / 4, 110) << "slot " << slot;
}

TEST(ChoiceQuestion, DistractorsFillTheSlotsInTheirOrder)
{
    // DrawingOrder fills the slots other than the right one from left to right in drawing order.
    // ListenAndChoose lays out k, d1, d2, d3, then swaps slot 0 with the right slot. For example,
    // right 2 gives d2, d1, k, d3, and right 3 gives d3, d1, d2, k. Slots past the count stay
    // empty.
    const QStringList d { u"d1"_s, u"d2"_s, u"d3"_s };
    using Slots = std::array<QString, 4>;
    const struct {
        qb::ChoiceOrder order;
        int count;
        int right;
        Slots slots;
    } cases[] = {
        { qb::ChoiceOrder::DrawingOrder, 4, 0, { u"k"_s, u"d1"_s, u"d2"_s, u"d3"_s } },
        { qb::ChoiceOrder::DrawingOrder, 4, 2, { u"d1"_s, u"d2"_s, u"k"_s, u"d3"_s } },
        { qb::ChoiceOrder::DrawingOrder, 4, 3, { u"d1"_s, u"d2"_s, u"d3"_s, u"k"_s } },
        { qb::ChoiceOrder::DrawingOrder, 3, 1, { u"d1"_s, u"k"_s, u"d2"_s, {} } },
        { qb::ChoiceOrder::ListenAndChoose, 4, 0, { u"k"_s, u"d1"_s, u"d2"_s, u"d3"_s } },
        { qb::ChoiceOrder::ListenAndChoose, 4, 1, { u"d1"_s, u"k"_s, u"d2"_s, u"d3"_s } },
        { qb::ChoiceOrder::ListenAndChoose, 4, 2, { u"d2"_s, u"d1"_s, u"k"_s, u"d3"_s } },
        { qb::ChoiceOrder::ListenAndChoose, 4, 3, { u"d3"_s, u"d1"_s, u"d2"_s, u"k"_s } },
        { qb::ChoiceOrder::ListenAndChoose, 3, 2, { u"d2"_s, u"d1"_s, u"k"_s, {} } },
        { qb::ChoiceOrder::ListenAndChoose, 2, 1, { u"d1"_s, u"k"_s, {}, {} } },
    };
    for (const auto &c : cases) {
        // Passes as many distractors as the option count needs, that is count - 1.
        const QStringList drawn = d.mid(0, c.count - 1);
        EXPECT_EQ(qb::placeOptions(u"k"_s, drawn, c.count, c.right, c.order), c.slots)
            << int(c.order) << " " << c.count << " " << c.right;
    }
}

TEST(ChoiceQuestion, TextsOccurringOftenAreDrawnMoreOften)
{
    // As when drawing from the whole list until one fits.
    QStringList source { u"right"_s, u"rare"_s };
    // "common" is 9 of the 10 entries other than the answer, so it should be the first distractor
    // about 900 times in 1000 draws, within 60.
    for (int i = 0; i < 9; ++i)
        source << u"common"_s;
    QRandomGenerator random(3);
    int commonFirst = 0;
    for (int i = 0; i < 1000; ++i)
        commonFirst
            += qb::buildChoiceQuestion(u"right"_s, source, random)->distractors.first() == u"common"_s;
    EXPECT_NEAR(commonFirst, 900, 60);
}
