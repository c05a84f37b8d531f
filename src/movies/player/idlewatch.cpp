#include "idlewatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace qb
{

IdleWatch &IdleWatch::instance()
{
    // Parented to the application so that it goes with it (a test program
    // may make another application after it).
    static QPointer<IdleWatch> watch;
    if (!watch)
        watch = new IdleWatch;
    return *watch;
}

IdleWatch::IdleWatch()
    : QObject(QCoreApplication::instance())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(IdleAfterMs);
    connect(&m_timer, &QTimer::timeout, this, &IdleWatch::enterIdle);
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    m_timer.start();
}

void IdleWatch::enterIdle()
{
    m_timer.stop();
    if (m_idle)
        return;
    m_idle = true;
    Q_EMIT idleChanged(true);
}

void IdleWatch::touched()
{
    // Restarting a timer for every mouse move of every widget would be
    // wasteful; the timer is only restarted once a second has gone.
    if (m_idle) {
        m_idle = false;
        m_timer.start();
        Q_EMIT idleChanged(false);
    } else if (!m_timer.isActive() || m_timer.remainingTime() < IdleAfterMs - 1000) {
        m_timer.start();
    }
}

bool IdleWatch::eventFilter(QObject *watched, QEvent *event)
{
    // Only input: hover events also come from items moving under a still mouse.
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
        touched();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qb
