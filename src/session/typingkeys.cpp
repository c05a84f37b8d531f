/*
 * Counts any non-repeated key release as an answer, except that an Enter release counts only after
 * an Enter press was seen; std::exchange then clears that flag.
 */
#include "typingkeys.h"

#include <QKeyEvent>
#include <utility>

namespace qb
{

bool TypingKeys::isAnswerRelease(const QKeyEvent &event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (event.type() == QEvent::KeyPress) {
        m_enterPressed = m_enterPressed || enter;
        return false;
    }
    if (event.type() != QEvent::KeyRelease || event.isAutoRepeat())
        return false;
    return !enter || std::exchange(m_enterPressed, false);
}

} // namespace qb
