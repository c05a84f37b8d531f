#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qb
{

/// The windows that judge a typed answer.
enum class AnswerWindow {
    Dictation, // the dictation result list
    WordSpelling,
    NewWordPractice,
    Memorising,
};

/// The event that judges.
enum class JudgeWay {
    ResultList, // the dictation result list, once per word
    KeyRelease, // any key but Enter, while typing
    Enter,
    Button, // the "判断" button
};

/// Which characters are cut from both ends of the typed text.
enum class TrimKind {
    None,
    WhiteSpace, // Unicode white space, the ideographic space included
    Blanks, // control characters and the plain space only
};

/// One way of judging in one window. Lower-casing, where asked, changes
/// the letters A to Z only, on both sides.
struct AnswerRule {
    AnswerWindow window;
    JudgeWay way;
    TrimKind trim = TrimKind::None; // typed text only; the answer is never trimmed
    bool ignoreCase = false;
    QStringList typedRemoved; // deleted from the typed text, in this order
    bool singleSpaces = false; // then each "  " in the typed text becomes " ", in one pass
    QStringList answerRemoved; // deleted from the answer
};

/// Every way of judging of every window, window by window.
const QList<AnswerRule> &answerRules();

/// The rules of one window, in the order of `answerRules()`.
QList<AnswerRule> answerRules(AnswerWindow window);

/// The rule of `window` for `way`, or nothing when that window does not
/// judge that way.
std::optional<AnswerRule> answerRule(AnswerWindow window, JudgeWay way);

/// The typed text and the answer as `rule` compares them.
QString normaliseTyped(const AnswerRule &rule, const QString &typed);
QString normaliseAnswer(const AnswerRule &rule, const QString &answer);

/// Whether `typed` is right for `answer` under `rule`: both normalised, then
/// compared exactly.
bool answerMatches(const AnswerRule &rule, const QString &typed, const QString &answer);

/// Short English names for tools: "dictation", "spelling", "newword",
/// "memorising"; "resultList", "keyRelease", "enter", "button".
QString answerWindowName(AnswerWindow window);
QString judgeWayName(JudgeWay way);
std::optional<AnswerWindow> answerWindowFromName(const QString &name);

} // namespace qb
