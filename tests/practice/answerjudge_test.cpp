/*
 * Checks the answer-judging rules. answerRules lists, in order, the JudgeWays each AnswerWindow
 * uses, and answerRule returns one rule or nothing when a window does not judge that way.
 * answerMatches compares typed text with the answer after the rule's own changes, such as
 * trimming, A–Z case folding, removing punctuation or halving double spaces. A table pins which
 * changes each window and way makes; further tests make sure KeyRelease never forgives punctuation
 * and that window names round-trip.
 */
#include "practice/answerjudge.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::AnswerWindow;
using qb::JudgeWay;

namespace
{

// A missing rule counts as a test failure and returns false, so the optional is never dereferenced
// when empty.
bool judge(AnswerWindow window, JudgeWay way, const QString &typed, const QString &answer)
{
    const std::optional<qb::AnswerRule> rule = qb::answerRule(window, way);
    EXPECT_TRUE(rule.has_value());
    return rule && qb::answerMatches(*rule, typed, answer);
}

} // namespace

TEST(AnswerJudge, EachWindowJudgesItsOwnWays)
{
    const struct {
        AnswerWindow window;
        QList<JudgeWay> ways;
    } cases[] = {
        { AnswerWindow::Dictation, { JudgeWay::ResultList } },
        { AnswerWindow::WordSpelling, { JudgeWay::KeyRelease, JudgeWay::Enter, JudgeWay::Button } },
        { AnswerWindow::NewWordPractice, { JudgeWay::KeyRelease, JudgeWay::Enter, JudgeWay::Button } },
        { AnswerWindow::Memorising, { JudgeWay::Enter } },
    };
    // Ways are compared as a list, so both their set and their order per window are fixed.
    for (const auto &c : cases) {
        QList<JudgeWay> ways;
        for (const qb::AnswerRule &rule : qb::answerRules(c.window))
            ways.append(rule.way);
        EXPECT_EQ(ways, c.ways) << qb::answerWindowName(c.window).toStdString();
    }
    // Combinations not listed for a window give an empty optional.
    EXPECT_FALSE(qb::answerRule(AnswerWindow::Memorising, JudgeWay::KeyRelease));
    EXPECT_FALSE(qb::answerRule(AnswerWindow::Dictation, JudgeWay::Enter));
}

TEST(AnswerJudge, TableOfCases)
{
    const AnswerWindow D = AnswerWindow::Dictation, S = AnswerWindow::WordSpelling,
                       N = AnswerWindow::NewWordPractice, M = AnswerWindow::Memorising;
    const JudgeWay L = JudgeWay::ResultList, K = JudgeWay::KeyRelease, E = JudgeWay::Enter,
                   B = JudgeWay::Button;
    const struct {
        AnswerWindow window;
        JudgeWay way;
        const char16_t *typed;
        const char16_t *answer;
        bool right;
    } cases[] = {
        // Dictation: trimmed, A to Z without case, nothing removed.
        { D, L, u"  Apple ", u"apple", true },
        { D, L, u"APPLE\u3000", u"apple", true },
        { D, L, u"apple", u"Apple", true },
        { D, L, u"\u00e1pple", u"apple", false },
        { D, L, u"\uff41pple", u"apple", false },
        { D, L, u"", u"apple", false },
        { D, L, u"what's this", u"What's this?", false },
        { D, L, u"apple", u" apple", false },
        // Spelling, key release: only trimming and case.
        { S, K, u"Apple ", u"apple", true },
        { S, K, u"what's this", u"What's this?", false },
        { S, K, u"What's this?", u"What's this?", true },
        // Spelling, Enter and button: punctuation removed, double spaces halved.
        { S, E, u"what's this", u"What's this?", true },
        { S, E, u"whats this", u"What's this?", false },
        { S, E, u"what\u2019s this", u"What's this?", false },
        { S, E, u"what\u2019s this", u"What\u2019s this?", true },
        { S, E, u"good  morning", u"good morning", true },
        { S, E, u"good    morning", u"good morning", false }, // one pass: four spaces become two
        { S, E, u"good morning", u"Good  morning", false }, // the answer keeps its spaces
        { S, E, u"good\u3000morning.", u"good morning", false },
        { S, E, u"apple\u2026\u2026", u"apple", true },
        { S, E, u"Mr Li", u"Mr. Li", true },
        { S, B, u"what's this", u"What's this?", true },
        { S, B, u"good  morning!", u"good morning", true },
        // New-word practice: the button compares without removing anything.
        { N, K, u"WHAT'S THIS?", u"What's this?", true },
        { N, K, u"what's this", u"What's this?", false },
        { N, E, u"what's this", u"What's this?", true },
        { N, E, u"good  morning", u"good morning", false },
        { N, B, u"what's this", u"What's this?", false },
        { N, B, u" what's this? ", u"What's this?", true },
        // Memorising.
        { M, E, u"what's this", u"What's this?", true },
        { M, E, u"whats this", u"What's this?", false },
        { M, E, u"What's this\uff1f", u"What's this?", true },
        { M, E, u"apple", u"apple\u00b7", true },
    };
    for (const auto &c : cases) {
        // fromUtf16 reads each char16_t literal up to its terminating zero.
        const QString typed = QString::fromUtf16(c.typed), answer = QString::fromUtf16(c.answer);
        EXPECT_EQ(judge(c.window, c.way, typed, answer), c.right)
            << qb::answerWindowName(c.window).toStdString() << "/" << qb::judgeWayName(c.way).toStdString()
            << ": \"" << typed.toStdString() << "\" for \"" << answer.toStdString() << "\"";
    }
}

// For each KeyRelease rule: stripping the listed marks from an answer must fail, and the answer in
// upper case must still pass. For example, "Mr Li" fails against "Mr. Li", while "MR. LI" passes.
TEST(AnswerJudge, KeyReleaseNeverForgivesPunctuation)
{
    const QStringList answers = { u"What's this?"_s, u"Hello!"_s, u"Mr. Li"_s, u"Good morning."_s,
        u"你好。"_s, u"OK\u2026"_s, u"Hi\uff01"_s };
    // Covers every rule answerRules() returns without a window argument, keeping only those judged
    // on key release.
    for (const qb::AnswerRule &rule : qb::answerRules()) {
        if (rule.way != JudgeWay::KeyRelease)
            continue;
        for (const QString &answer : answers) {
            QString bare = answer;
            for (const QString &mark : { u"?"_s, u"!"_s, u"."_s, u"\u3002"_s, u"\u2026"_s, u"\uff01"_s })
                bare.remove(mark);
            EXPECT_FALSE(qb::answerMatches(rule, bare, answer)) << answer.toStdString();
            // Answers with no letters, such as "你好。", are unchanged by toUpper and must match
            // themselves.
            EXPECT_TRUE(qb::answerMatches(rule, answer.toUpper(), answer)) << answer.toStdString();
        }
    }
}

TEST(AnswerJudge, NamesRoundTrip)
{
    for (AnswerWindow w : { AnswerWindow::Dictation, AnswerWindow::WordSpelling,
             AnswerWindow::NewWordPractice, AnswerWindow::Memorising })
        EXPECT_EQ(qb::answerWindowFromName(qb::answerWindowName(w)), w);
    // A name that belongs to no window gives an empty optional.
    EXPECT_FALSE(qb::answerWindowFromName(u"typing"_s));
}
