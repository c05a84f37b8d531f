#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace qb
{

struct Session;
struct Services;

/// Every window the main window can open.
enum class WindowId {
    // Embedded in the content panel.
    LessonText, ///< Tfrm_lesson_study
    WordDetail, ///< Tfrmwordstudy
    Spelling, ///< Tfrm_WordPinXie
    SentencePractice, ///< Tfrm_sentence_Prac
    WordOrder, ///< Tfrm_lccj
    // Separate windows.
    PointReading, ///< Tfrm_LessonClick
    WordTable, ///< Tfrmdcb
    NewWordBook, ///< Tfrmscb
    NewWordPractice, ///< Tfrm_shengci_Practice
    MemorisingRange, ///< Tfrm_BDC_FW
    Memorising, ///< Tfrm_qsbdc
    Training, ///< Tfrm_zhxl
    WrongWords, ///< Tfrmcuoci
    DictationResults, ///< Tfrm_wnnx_list
    // Modal.
    Letters, ///< Tfrmyinbiao
    KeyboardGame, ///< TfrmABCKeyboard
};

/// What one opening hands the window beside the Session and the Services.
struct OpenArgs {
    /// A volume number (new-word practice: the menu item's tag).
    int volumeNo = 0;
    /// A volume name or other text the opening route gives (item hint).
    QString name;
    /// Letters and phonetics: the movie file and the caption.
    QString moviePath;
    QString caption;
    /// The window that asked for this one, when it is not the main window:
    /// it is hidden while this one is open and shown again when it closes,
    /// and the main window is then left as it is.
    QPointer<QWidget> opener;
};

/// Creates a window. Embedded windows get the content panel as parent;
/// separate and modal windows get none.
using WindowFactory
    = std::function<QWidget *(Session &session, Services &services, const OpenArgs &args, QWidget *parent)>;

/// The factories each subsystem registers for its windows.
class WindowFactories
{
public:
    void add(WindowId id, WindowFactory factory) { m_factories.insert(id, std::move(factory)); }
    WindowFactory factory(WindowId id) const { return m_factories.value(id); }
    bool contains(WindowId id) const { return m_factories.contains(id); }

private:
    QHash<WindowId, WindowFactory> m_factories;
};

/// A window kept between openings that takes each opening's arguments
/// (a new volume for new-word practice) before it is shown again.
class ReopenedWindow
{
public:
    virtual ~ReopenedWindow() = default;
    virtual void reopen(const OpenArgs &args) = 0;
};

/// The registry takes the hiding of a separate window for its closing. A
/// window hidden without closing (changing its window flags hides it until it
/// is shown again; an opener waits hidden for the window it opened) holds
/// this guard while it is hidden, so that the main window stays where the
/// opening put it.
class HideWithoutClosing
{
public:
    explicit HideWithoutClosing(QWidget *window)
        : m_window(window)
    {
        if (m_window)
            m_window->setProperty(Property, true);
    }
    ~HideWithoutClosing()
    {
        if (m_window)
            m_window->setProperty(Property, false);
    }
    HideWithoutClosing(const HideWithoutClosing &) = delete;
    HideWithoutClosing &operator=(const HideWithoutClosing &) = delete;

    /// Whether `window` is being hidden without closing.
    static bool active(const QWidget *window) { return window && window->property(Property).toBool(); }

private:
    static constexpr const char *Property = "qbSuspended";
    QPointer<QWidget> m_window;
};

/// Opens windows by name; the shell's window registry is the one implementation.
class WindowOpener
{
public:
    virtual ~WindowOpener() = default;
    /// Checks the window's preconditions, then closes or hides what the
    /// opening replaces, creates or reuses the window and shows it. False when
    /// it refused or failed; nothing was changed then.
    virtual bool open(WindowId id, const OpenArgs &args = {}) = 0;
    /// The window while it exists, else nullptr.
    virtual QWidget *window(WindowId id) const = 0;
};

} // namespace qb
