/*
 * Keeps the main window's secondary windows in a table keyed by WindowId, creates them through the
 * factories, and shows each one according to traits(). Embedded windows fill the content panel one
 * at a time, separate windows are top-level and may move or hide the main window or hide their
 * opener, and modal windows go through showModal. open() checks the factory and precondition and
 * creates the window before it closes anything. An event filter on every created window catches
 * its own non-spontaneous Hide: closed() undoes a separate window's effects, and an embedded
 * window's Hide schedules embeddedClosed.
 */
#include "windowregistry.h"

#include "common/guard.h"
#include "offscreen.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>

namespace qb
{

WindowRegistry::WindowRegistry(QWidget *mainWindow, QWidget *contentPanel, Session &session,
    Services &services, WindowFactories factories)
    : QObject(mainWindow)
    , m_main(mainWindow)
    , m_panel(contentPanel)
    , m_session(session)
    , m_services(services)
    , m_factories(std::move(factories))
{
    // This is the default; it blocks in exec() for dialogs.
    showModal = showApplicationModal;
}

// Removing the filter before deleting keeps the Hide sent during destruction from reaching this
// registry's eventFilter.
WindowRegistry::~WindowRegistry()
{
    // Separate windows have no parent; embedded ones go with the content panel.
    for (const QPointer<QWidget> &window : std::as_const(m_windows))
        if (window && !window->parent()) {
            window->removeEventFilter(this);
            delete window.data();
        }
}

void showApplicationModal(QWidget *window)
{
    window->setWindowModality(Qt::ApplicationModal);
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->exec();
    else
        window->show();
}

WindowTraits WindowRegistry::traits(WindowId id)
{
    using K = WindowKind;
    using M = MainWindowRule;
    using L = Lifetime;
    // Ids not listed here fall through to the WindowTraits defaults: Separate, Leave, EachOpening.
    switch (id) {
    case WindowId::LessonText:
        return { K::Embedded, M::Leave, L::Once };
    case WindowId::WordDetail:
    case WindowId::Spelling:
    case WindowId::SentencePractice:
    case WindowId::WordOrder:
        return { K::Embedded, M::Leave, L::EachOpening };
    case WindowId::PointReading:
    case WindowId::Training:
        return { K::Separate, M::OffScreen, L::EachOpening };
    case WindowId::WordTable:
        return { K::Separate, M::OffScreen, L::Once };
    case WindowId::NewWordBook:
        return { K::Separate, M::Hide, L::Once };
    case WindowId::NewWordPractice:
        return { K::Separate, M::OffScreenPractice, L::Once };
    case WindowId::MemorisingRange:
    case WindowId::WrongWords:
    case WindowId::DictationResults:
        return { K::Separate, M::Leave, L::Once };
    case WindowId::Memorising:
        return { K::Separate, M::Leave, L::EachOpening };
    case WindowId::Letters:
    case WindowId::KeyboardGame:
        return { K::Modal, M::Leave, L::EachOpening };
    }
    return {};
}

void WindowRegistry::setPrecondition(WindowId id, std::function<bool()> precondition)
{
    m_preconditions.insert(id, std::move(precondition));
}

void WindowRegistry::setBeforeEmbedding(WindowId id, std::function<void()> step)
{
    m_beforeEmbedding.insert(id, std::move(step));
}

QWidget *WindowRegistry::window(WindowId id) const { return m_windows.value(id).data(); }

QWidget *WindowRegistry::create(WindowId id, const OpenArgs &args, QWidget *parent)
{
    // A Once window that still exists is returned as it is, given the new arguments through
    // reopen() if it implements ReopenedWindow. Otherwise a new one is made, and for EachOpening
    // it replaces the table entry.
    const WindowTraits s = traits(id);
    if (s.lifetime == Lifetime::Once)
        if (QWidget *kept = m_windows.value(id)) {
            if (auto *reopened = dynamic_cast<ReopenedWindow *>(kept))
                reopened->reopen(args);
            return kept;
        }
    // factory(id) is called without a check here; open() and prepare() verify contains(id) before
    // calling create().
    QWidget *window = m_factories.factory(id)(m_session, m_services, args, parent);
    if (!window)
        return nullptr;
    // WA_DeleteOnClose frees the window when it is closed, and the QPointer in m_windows then
    // reads null.
    if (s.lifetime == Lifetime::EachOpening)
        window->setAttribute(Qt::WA_DeleteOnClose);
    window->installEventFilter(this);
    m_windows.insert(id, window);
    return window;
}

bool WindowRegistry::open(WindowId id, const OpenArgs &args)
{
    if (!m_factories.contains(id))
        return false;
    // A false precondition returns before any window is created, closed or hidden.
    if (const auto precondition = m_preconditions.value(id); precondition && !precondition())
        return false;
    const WindowTraits s = traits(id);
    // A window made at each opening replaces its own earlier instance (a
    // practice started again on a new unit), which the table forgets below.
    const QPointer<QWidget> previous = s.lifetime == Lifetime::EachOpening ? m_windows.value(id) : nullptr;
    QWidget *window = nullptr;
    // Created before anything is closed, so a window that cannot be made
    // leaves the one on show in place.
    const bool made = lastResortGuard("opening a window",
        [&] { window = create(id, args, s.kind == WindowKind::Embedded ? m_panel.data() : nullptr); });
    if (!made || !window)
        return false;

    return lastResortGuard("showing a window", [&] {
        switch (s.kind) {
        case WindowKind::Embedded:
            // Every other visible embedded window is closed, each inside its own guard, so one
            // throwing does not stop the rest or the showing.
            for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it)
                if (it.value() && it.value() != window && traits(it.key()).kind == WindowKind::Embedded)
                    lastResortGuard("closing a window", [w = it.value()] {
                        if (w && w->isVisible())
                            w->close();
                    });
            if (previous && previous != window)
                lastResortGuard("closing a window", [previous] {
                    if (previous && previous->isVisible())
                        previous->close();
                });
            // The step runs after the old content has closed and before the new window takes the
            // panel.
            if (const auto step = m_beforeEmbedding.value(id))
                step();
            // setParent hides the widget, so show() must follow it; the geometry makes the window
            // fill the panel.
            window->setParent(m_panel);
            window->setGeometry(m_panel->rect());
            window->show();
            window->raise();
            break;
        case WindowKind::Separate: {
            // A separate window still recorded from an earlier opening is only brought forward, so
            // its rule is not applied a second time.
            if (m_open.contains(window)) {
                window->show();
                window->raise();
                window->activateWindow();
                break;
            }
            Open open;
            open.opener = args.opener;
            // When an opener is given, the main window is left alone and the opener is hidden
            // instead. The recorded rule is what closed() later reverses.
            open.rule = args.opener ? MainWindowRule::Leave : s.mainRule;
            window->show();
            window->raise();
            window->activateWindow();
            m_open.insert(window, open);
            if (open.opener) {
                // Hidden while its child is open, then shown again; its own
                // rule on the main window stays in force meanwhile.
                const HideWithoutClosing suspended(open.opener);
                open.opener->hide();
            }
            applyRule(open.rule);
            break;
        }
        case WindowKind::Modal:
            // A modal window with no opener is laid over the main window's geometry.
            if (m_main && !args.opener)
                window->setGeometry(m_main->geometry());
            showModal(window);
            break;
        }
    });
}

QWidget *WindowRegistry::prepare(WindowId id)
{
    if (!m_factories.contains(id))
        return nullptr;
    const WindowTraits s = traits(id);
    QWidget *window = nullptr;
    lastResortGuard("creating a window", [&] {
        // Empty arguments are used. For a Once window that already exists, the kept instance is
        // returned.
        window = create(id, {}, s.kind == WindowKind::Embedded ? m_panel.data() : nullptr);
        // The embedded window is hidden explicitly so that it stays off the panel until open()
        // shows it.
        if (window && s.kind == WindowKind::Embedded)
            window->hide();
    });
    return window;
}

void WindowRegistry::fitEmbedded()
{
    // Only windows that currently have the panel as their parent are resized.
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it)
        if (it.value() && traits(it.key()).kind == WindowKind::Embedded
            && it.value()->parentWidget() == m_panel)
            it.value()->setGeometry(m_panel->rect());
}

void WindowRegistry::closeEmbedded()
{
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it)
        if (traits(it.key()).kind == WindowKind::Embedded)
            lastResortGuard("closing a window", [w = it.value()] {
                if (w && w->isVisible())
                    w->close();
            });
}

bool WindowRegistry::embeddedShown() const
{
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it)
        if (it.value() && traits(it.key()).kind == WindowKind::Embedded && it.value()->isVisibleTo(m_panel))
            return true;
    return false;
}

void WindowRegistry::close(WindowId id)
{
    // Only a visible window is closed, so no Hide event or deletion is triggered for one already
    // hidden.
    if (QWidget *w = window(id); w && w->isVisible())
        lastResortGuard("closing a window", [w] { w->close(); });
}

void WindowRegistry::applyRule(MainWindowRule rule)
{
    if (!m_main)
        return;
    switch (rule) {
    case MainWindowRule::Leave:
        break;
    case MainWindowRule::OffScreen:
        ToggleOffScreen(m_main, OffScreenDistance);
        break;
    case MainWindowRule::OffScreenPractice:
        ToggleOffScreen(m_main, OffScreenDistancePractice);
        break;
    case MainWindowRule::Hide:
        m_main->hide();
        break;
    }
}

void WindowRegistry::reverseRule(MainWindowRule rule)
{
    if (!m_main)
        return;
    switch (rule) {
    case MainWindowRule::Leave:
        break;
    case MainWindowRule::OffScreen:
    case MainWindowRule::OffScreenPractice:
        // The formula is its own inverse; the main window may have come back
        // some other way meanwhile.
        if (IsOffScreen(m_main) || m_main->x() < -1000)
            ToggleOffScreen(
                m_main, rule == MainWindowRule::OffScreen ? OffScreenDistance : OffScreenDistancePractice);
        break;
    case MainWindowRule::Hide:
        m_main->show();
        m_main->raise();
        m_main->activateWindow();
        break;
    }
}

void WindowRegistry::closed(QWidget *window)
{
    // Windows not opened as separate windows through open() have no entry, and their Hide does
    // nothing here.
    const auto it = m_open.find(window);
    if (it == m_open.end())
        return;
    const Open open = it.value();
    // The entry is erased before anything is restored, so a second Hide of the same window does
    // nothing.
    m_open.erase(it);
    if (open.opener) {
        open.opener->show();
        open.opener->raise();
        open.opener->activateWindow();
    }
    // The rule recorded at opening is reversed; when the window had an opener, that rule was
    // Leave.
    reverseRule(open.rule);
}

bool WindowRegistry::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<QWidget *>(watched);
    // Spontaneous hides come from the window system, for example minimising, and do not count as
    // closing. Hides done under HideWithoutClosing are skipped too.
    if (!window || event->type() != QEvent::Hide || event->spontaneous()
        || HideWithoutClosing::active(window))
        return QObject::eventFilter(watched, event);
    if (window->parentWidget() && window->parentWidget() == m_panel) {
        // Asked once the opening or mode change under way has settled.
        if (embeddedClosed)
            QTimer::singleShot(0, this, [this] {
                if (embeddedClosed)
                    embeddedClosed();
            });
    } else {
        closed(window);
    }
    // The event is always passed on and never consumed.
    return QObject::eventFilter(watched, event);
}

} // namespace qb
