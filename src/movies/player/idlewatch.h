#pragma once

#include <QObject>
#include <QTimer>

namespace qb
{

/// Tells when nobody has touched the program for a while, so that movies can
/// pause their ambient animations (sun, clouds) and the program stops
/// repainting: left alone it should cost no processor time. One for the
/// whole program; it watches every window's input through an application
/// event filter.
class IdleWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int IdleAfterMs = 20000;

    /// The program's watch, created on first use (needs the application).
    static IdleWatch &instance();

    bool isIdle() const { return m_idle; }
    /// Runs while the program is in use; its timeout makes the program idle.
    QTimer &timer() { return m_timer; }

public Q_SLOTS:
    /// What the timer's timeout does; tests call it instead of waiting.
    void enterIdle();

Q_SIGNALS:
    void idleChanged(bool idle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IdleWatch();
    void touched();

    QTimer m_timer;
    bool m_idle = false;
};

} // namespace qb
