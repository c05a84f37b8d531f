// Knowing when a window is first on the screen with its movie drawn.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace qb
{

/// Calls `painted` once, after `window` has been painted and, when a movie
/// is showing in it, after the movie has drawn a rendered frame too.
class FirstFrameWatch : public QObject
{
public:
    FirstFrameWatch(QWidget *window, std::function<void()> painted);
    ~FirstFrameWatch() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool movieShowing() const;

    QWidget *m_window;
    std::function<void()> m_painted;
    bool m_done = false;
};

} // namespace qb
