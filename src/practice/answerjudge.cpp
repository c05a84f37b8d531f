/*
 * Judges a typed answer against the right one under a fixed rule for each window and judging
 * event. The rule table is built once on first use; lookups scan it in table order. Typed text is
 * trimmed, its ASCII letters lower-cased and its marks removed, and for some rules its double
 * spaces are collapsed. The answer side is only lower-cased and stripped of its own marks, and the
 * two results are then compared exactly. The name functions map the enums to short text, and the
 * reverse lookup tries each window in turn.
 */
#include "answerjudge.h"

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Punctuation the typing windows do not ask the child to type. The ASCII
// apostrophe is not among it: "whats this" is not "what's this".
const QStringList Punctuation
    = { u"？"_s, u"?"_s, u"!"_s, u"！"_s, u"。"_s, u"."_s, u"　"_s, u"’"_s, u"·"_s, u"…"_s };

QList<AnswerRule> makeRules()
{
    // Spelling by Enter or Button also drops "……" from the typed side, listed ahead of the single
    // marks; the answer side drops only Punctuation.
    const QStringList spellingTyped = QStringList { u"……"_s } + Punctuation;
    // Fields in order: window, way, trim, ignoreCase, typedRemoved, singleSpaces, answerRemoved.
    // Each window-and-way pair appears once: Dictation judges only from the result list,
    // Memorising only on Enter, and only the spelling Enter and Button rules collapse spaces.
    return {
        { AnswerWindow::Dictation, JudgeWay::ResultList, TrimKind::WhiteSpace, true, {}, false, {} },
        { AnswerWindow::WordSpelling, JudgeWay::KeyRelease, TrimKind::Blanks, true, {}, false, {} },
        { AnswerWindow::WordSpelling, JudgeWay::Enter, TrimKind::Blanks, true, spellingTyped, true,
            Punctuation },
        { AnswerWindow::WordSpelling, JudgeWay::Button, TrimKind::Blanks, true, spellingTyped, true,
            Punctuation },
        { AnswerWindow::NewWordPractice, JudgeWay::KeyRelease, TrimKind::Blanks, true, {}, false, {} },
        { AnswerWindow::NewWordPractice, JudgeWay::Enter, TrimKind::Blanks, true, Punctuation, false,
            Punctuation },
        { AnswerWindow::NewWordPractice, JudgeWay::Button, TrimKind::Blanks, true, {}, false, {} },
        { AnswerWindow::Memorising, JudgeWay::Enter, TrimKind::Blanks, true, Punctuation, false,
            Punctuation },
    };
}

// Every code unit up to U+0020 counts, so tabs, newlines and the plain space are blanks, but the
// ideographic space U+3000 is not.
bool isBlank(QChar c) { return c.unicode() <= 0x20; }

QString trimmed(const QString &text, TrimKind kind)
{
    switch (kind) {
    case TrimKind::WhiteSpace:
        return text.trimmed();
    case TrimKind::Blanks: {
        qsizetype begin = 0;
        qsizetype end = text.size();
        // Both ends are walked inward; an empty or all-blank text ends with begin equal to end and
        // gives an empty string.
        while (begin < end && isBlank(text[begin]))
            ++begin;
        while (end > begin && isBlank(text[end - 1]))
            --end;
        return text.sliced(begin, end - begin);
    }
    case TrimKind::None:
        break;
    }
    return text;
}

// Only A to Z change, so full-width letters and other scripts keep their case, unlike
// QString::toLower.
void lowerAsciiLetters(QString &text)
{
    for (QChar &c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
}

QString normalised(QString text, bool ignoreCase, const QStringList &removed)
{
    if (ignoreCase)
        lowerAsciiLetters(text);
    // Each mark is removed everywhere in the text, not only at its ends, one mark after another in
    // list order.
    for (const QString &mark : removed)
        text.remove(mark);
    return text;
}

} // namespace

const QList<AnswerRule> &answerRules()
{
    // A function-local static, so the table is built on the first call and shared by all later
    // ones.
    static const QList<AnswerRule> rules = makeRules();
    return rules;
}

QList<AnswerRule> answerRules(AnswerWindow window)
{
    QList<AnswerRule> own;
    for (const AnswerRule &rule : answerRules())
        if (rule.window == window)
            own.append(rule);
    return own;
}

// Gives nothing for pairs the table lacks, such as Memorising with Button.
std::optional<AnswerRule> answerRule(AnswerWindow window, JudgeWay way)
{
    for (const AnswerRule &rule : answerRules())
        if (rule.window == window && rule.way == way)
            return rule;
    return std::nullopt;
}

QString normaliseTyped(const AnswerRule &rule, const QString &typed)
{
    QString text = normalised(trimmed(typed, rule.trim), rule.ignoreCase, rule.typedRemoved);
    // Trimming and mark removal come first. The replacement is non-overlapping, so three spaces "a
    // b" become "a  b".
    if (rule.singleSpaces)
        text.replace(u"  "_s, u" "_s); // one left-to-right pass: four spaces become two
    return text;
}

QString normaliseAnswer(const AnswerRule &rule, const QString &answer)
{
    return normalised(answer, rule.ignoreCase, rule.answerRemoved);
}

bool answerMatches(const AnswerRule &rule, const QString &typed, const QString &answer)
{
    // Only the typed side is trimmed, so an answer with blanks at its ends keeps them in the
    // comparison.
    return normaliseTyped(rule, typed) == normaliseAnswer(rule, answer);
}

QString answerWindowName(AnswerWindow window)
{
    switch (window) {
    case AnswerWindow::Dictation:
        return u"dictation"_s;
    case AnswerWindow::WordSpelling:
        return u"spelling"_s;
    case AnswerWindow::NewWordPractice:
        return u"newword"_s;
    case AnswerWindow::Memorising:
        return u"memorising"_s;
    }
    // Reached only for a value outside the enum; the empty name matches no window in
    // answerWindowFromName.
    return {};
}

QString judgeWayName(JudgeWay way)
{
    switch (way) {
    case JudgeWay::ResultList:
        return u"resultList"_s;
    case JudgeWay::KeyRelease:
        return u"keyRelease"_s;
    case JudgeWay::Enter:
        return u"enter"_s;
    case JudgeWay::Button:
        return u"button"_s;
    }
    return {};
}

std::optional<AnswerWindow> answerWindowFromName(const QString &name)
{
    // Names are compared exactly, so "Dictation" with a capital finds no window.
    for (AnswerWindow w : { AnswerWindow::Dictation, AnswerWindow::WordSpelling,
             AnswerWindow::NewWordPractice, AnswerWindow::Memorising })
        if (answerWindowName(w) == name)
            return w;
    return std::nullopt;
}

} // namespace qb
