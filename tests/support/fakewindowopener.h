#pragma once

#include "session/services.h"
#include "session/session.h"
#include "session/windows.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace qb::test
{

/// Opens windows the way the shell's registry does, without a main window:
/// creates a window from its factory on first use, keeps it, hands a kept
/// window each later opening's arguments and shows it. Tests may put a
/// window of their own in `windows`.
class FakeWindowOpener : public WindowOpener
{
public:
    FakeWindowOpener(Session &session, Services &services)
        : m_session(session)
        , m_services(services)
    {
        m_services.windows = this;
    }
    ~FakeWindowOpener() override
    {
        if (m_services.windows == this)
            m_services.windows = nullptr;
        for (const QPointer<QWidget> &w : std::as_const(m_made))
            delete w.data();
    }

    bool open(WindowId id, const OpenArgs &args = {}) override
    {
        opened.append(id);
        QWidget *w = windows.value(id);
        if (w) {
            if (auto *reopened = dynamic_cast<ReopenedWindow *>(w))
                reopened->reopen(args);
        } else if (factories.contains(id)) {
            w = factories.factory(id)(m_session, m_services, args, nullptr);
            windows.insert(id, w);
            m_made.append(w);
        }
        if (!w)
            return false;
        w->show();
        return true;
    }
    QWidget *window(WindowId id) const override { return windows.value(id).data(); }

    WindowFactories factories;
    QHash<WindowId, QPointer<QWidget>> windows;
    /// Every opening asked for, in order.
    QList<WindowId> opened;

private:
    Session &m_session;
    Services &m_services;
    QList<QPointer<QWidget>> m_made;
};

} // namespace qb::test
