/*
 * A label that emits clicked on a left-button release inside it, and entered and left as the mouse
 * crosses it. paintText sets the palette's text colour. m_color keeps the normal colour, which is
 * restored on leave, and m_hover the colour shown while the mouse is over.
 */
#include "clicklabel.h"

#include <QMouseEvent>

namespace qb
{

ClickLabel::ClickLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::setTextColor(const QColor &color)
{
    m_color = color;
    paintText(color);
}

void ClickLabel::paintText(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A release after dragging off the label is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ClickLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (m_hover.isValid())
        paintText(m_hover);
    Q_EMIT entered();
}

void ClickLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    // The colour is restored only when both colours were set.
    if (m_hover.isValid() && m_color.isValid())
        paintText(m_color);
    Q_EMIT left();
}

} // namespace qb
