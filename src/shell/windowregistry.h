#pragma once

#include "session/windows.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

namespace qb
{

struct Session;
struct Services;

/// How a window is shown.
enum class WindowKind {
    Embedded, ///< fills the main window's content panel; one at a time
    Separate, ///< a top-level window of its own
    Modal, ///< a top-level window shown modally
};

/// What happens to the main window while a separate window is open.
enum class MainWindowRule {
    Leave,
    OffScreen, ///< moved off screen by the -left-5000 rule
    OffScreenPractice, ///< by the -left-8000 rule
    Hide,
};

enum class Lifetime {
    Once, ///< created on first use, kept (hidden) between openings, freed at exit
    EachOpening, ///< created at each opening, freed when it closes
};

struct WindowTraits {
    WindowKind kind = WindowKind::Separate;
    MainWindowRule mainRule = MainWindowRule::Leave;
    Lifetime lifetime = Lifetime::EachOpening;
};

/// Shows `window` application-modal: a dialog in its own event loop, any
/// other window without one. The default wherever a modal window is shown.
void showApplicationModal(QWidget *window);

/// The one table of the windows the main window opens, and the one way to
/// open them. Every opening checks the window's preconditions before it
/// closes or hides anything, so a refused or failed opening changes nothing.
/// The registry owns the windows it keeps between openings.
class WindowRegistry : public QObject, public WindowOpener
{
    Q_OBJECT
public:
    WindowRegistry(QWidget *mainWindow, QWidget *contentPanel, Session &session, Services &services,
        WindowFactories factories);
    ~WindowRegistry() override;

    /// The table: kind, main-window rule and lifetime of every window.
    static WindowTraits traits(WindowId id);

    /// A condition the window needs besides its factory; false refuses the
    /// opening before anything changed.
    void setPrecondition(WindowId id, std::function<bool()> precondition);
    /// Runs just before an embedded window replaces what the content panel shows.
    void setBeforeEmbedding(WindowId id, std::function<void()> step);

    bool open(WindowId id, const OpenArgs &args = {}) override;
    QWidget *window(WindowId id) const override;
    bool isAvailable(WindowId id) const { return m_factories.contains(id); }

    /// Creates a window kept between openings without showing it.
    QWidget *prepare(WindowId id);
    /// Closes every visible embedded window, each inside its own guard.
    void closeEmbedded();
    /// Fits the embedded windows to the content panel.
    void fitEmbedded();
    /// Whether an embedded window is on show in the content panel.
    bool embeddedShown() const;
    /// Closes one window if it is shown.
    void close(WindowId id);

    /// Shows a modal window; tests replace it to answer without a nested loop.
    std::function<void(QWidget *window)> showModal;
    /// Called once the events of an embedded window's closing are done
    /// (another may have taken its place meanwhile).
    std::function<void()> embeddedClosed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Open {
        MainWindowRule rule = MainWindowRule::Leave;
        QPointer<QWidget> opener;
    };
    QWidget *create(WindowId id, const OpenArgs &args, QWidget *parent);
    void applyRule(MainWindowRule rule);
    void reverseRule(MainWindowRule rule);
    void closed(QWidget *window);

    QPointer<QWidget> m_main;
    QPointer<QWidget> m_panel;
    Session &m_session;
    Services &m_services;
    WindowFactories m_factories;
    QHash<WindowId, std::function<bool()>> m_preconditions;
    QHash<WindowId, std::function<void()>> m_beforeEmbedding;
    QHash<WindowId, QPointer<QWidget>> m_windows;
    /// Separate windows shown through open(), until they hide again.
    QHash<QWidget *, Open> m_open;
};

} // namespace qb
