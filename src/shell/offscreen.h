#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace qb
{

/// Distances of the off-screen move: a separate window, new-word practice.
inline constexpr int OffScreenDistance = 5000;
inline constexpr int OffScreenDistancePractice = 8000;

/// The off-screen formula; applied twice with one distance it gives `left` back.
constexpr int OffScreenLeft(int left, int distance) { return -left - distance; }

/// Applies the off-screen formula to `window`'s left edge: the window that
/// opens a separate window calls it once, the separate window calls it again
/// when it closes. A window manager may clamp or ignore a move far off the
/// desktop (and never moves a maximised window), so the formula is kept on a
/// logical left edge and a window whose new place is off every screen is
/// hidden instead; coming back it is shown again exactly where it was.
inline void ToggleOffScreen(QWidget *window, int distance)
{
    if (!window)
        return;
    static constexpr const char *logicalLeft = "qbLogicalLeft";
    const QVariant stored = window->property(logicalLeft);
    const int next = OffScreenLeft(stored.isValid() ? stored.toInt() : window->x(), distance);
    const QRect target(QPoint(next, window->y()), window->frameGeometry().size());
    bool onScreen = false;
    for (const QScreen *screen : QGuiApplication::screens())
        onScreen = onScreen || screen->geometry().intersects(target);
    if (!onScreen) {
        window->setProperty(logicalLeft, next);
        window->hide();
        return;
    }
    window->setProperty(logicalLeft, QVariant());
    if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        window->move(next, window->y());
        // Asked of the window system as well: a window manager places a
        // window shown again anew (centred, say) unless told where it goes.
        if (QWindow *handle = window->windowHandle())
            handle->setFramePosition(window->pos());
    }
    window->show();
    window->raise();
    window->activateWindow();
}

/// Whether `window` is moved off screen by ToggleOffScreen.
inline bool IsOffScreen(const QWidget *window)
{
    return window && window->property("qbLogicalLeft").isValid();
}

} // namespace qb
