#include "rightbuttonfilter.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace qb
{

void RightButtonFilter::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<RightButtonFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new RightButtonFilter(app));
}

bool RightButtonFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A right press is dropped; so is a release of the right button
        // (the left may still be held, which keeps that drag working).
        if (mouse->button() == Qt::RightButton)
            return true;
        break;
    }
    case QEvent::ContextMenu:
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qb
