#pragma once

class QKeyEvent;

namespace qb
{

/// Typing boxes act on the release of a key. A message box closes on the
/// press of Enter, and the release then reaches the typing box that has the
/// focus again; that release is no answer. Fed every key press and release
/// of one box, this tells which releases to act on.
class TypingKeys
{
public:
    /// True for a release the box acts on: not auto-repeated and, for Enter,
    /// one whose press the box saw. Presses are noted and give false.
    bool isAnswerRelease(const QKeyEvent &event);

private:
    bool m_enterPressed = false;
};

} // namespace qb
