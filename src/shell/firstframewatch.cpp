/*
 * Calls a callback once, after a window's first paint that counts as complete. The constructor
 * flags each embedded Quick view as soon as its scene has rendered, and it installs an
 * application-wide event filter. The filter looks only at paints of widgets inside the watched
 * window. A paint counts once it comes from a flagged view or no view is visible; the filter then
 * posts a high-priority custom event to this object. Handling that event removes the filter and
 * runs the callback.
 */
#include "firstframewatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWidget>
#include <QQuickWindow>
#include <utility>

namespace qb
{

namespace
{

// Set on a movie's view once its scene has been rendered into its image.
constexpr const char *RenderedProperty = "qbFrameRendered";

// Registered once, when the library loads, which gives the self-posted event a type no other event
// in the application shares.
const QEvent::Type FlushedEvent = QEvent::Type(QEvent::registerEventType());

} // namespace

FirstFrameWatch::FirstFrameWatch(QWidget *window, std::function<void()> painted)
    : m_window(window)
    , m_painted(std::move(painted))
{
    for (QQuickWidget *view : window->findChildren<QQuickWidget *>()) {
        // The direct connection sets the flag in whichever thread emits afterRendering, without
        // going through a queued event.
        if (QQuickWindow *scene = view->quickWindow())
            connect(
                scene, &QQuickWindow::afterRendering, view,
                [view] { view->setProperty(RenderedProperty, true); }, Qt::DirectConnection);
    }
    QCoreApplication::instance()->installEventFilter(this);
}

FirstFrameWatch::~FirstFrameWatch() { QCoreApplication::instance()->removeEventFilter(this); }

bool FirstFrameWatch::movieShowing() const
{
    for (const QQuickWidget *view : m_window->findChildren<QQuickWidget *>())
        if (view->isVisible())
            return true;
    return false;
}

bool FirstFrameWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (m_done || event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != m_window)
        return false;
    const auto *view = qobject_cast<QQuickWidget *>(widget);
    const bool movieDrawn = view && view->property(RenderedProperty).toBool();
    if (movieDrawn || !movieShowing()) {
        // Set before posting, so later paints pass straight through and the event is posted, and
        // the callback run, only once.
        m_done = true;
        // Once this paint has been flushed to the screen, ahead of the work
        // the main window queues behind its first paint.
        QCoreApplication::postEvent(this, new QEvent(FlushedEvent), Qt::HighEventPriority);
    }
    return false;
}

bool FirstFrameWatch::event(QEvent *event)
{
    if (event->type() != FlushedEvent)
        return QObject::event(event);
    QCoreApplication::instance()->removeEventFilter(this);
    m_painted();
    return true;
}

} // namespace qb
