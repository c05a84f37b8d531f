#pragma once

#include "sound/audioengine.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qb
{

struct Session;
struct Services;
class Tfrm_wnnx_list;

/// The dictation panel `pnl_wnnx` of the main window: the start screen with
/// the two start buttons and the interval list, and the running screen
/// `pnl_wnnx_main` in its paper and typed forms. The words, `WordIndex` and
/// `TypedAnswers` are the main window's globals.
///
/// The main window keeps the refusals (no words, one word) and the guard that
/// asks before another mode takes over; it reads tim_tx to know whether a
/// timed dictation runs. Both timers are driven by their own handlers, which
/// tests call directly instead of waiting.
class DictationPanel : public QWidget
{
    Q_OBJECT
public:
    DictationPanel(Session &globals, Services &services, QWidget *parent = nullptr);
    ~DictationPanel() override;

    /// The result window to fill at the end; without one the panel makes its own.
    void setResultWindow(Tfrm_wnnx_list *window);
    Tfrm_wnnx_list *resultWindow();

    /// Whether the mouse entering a start button speaks the dictation prompt
    /// (the main window's "语音提示"); off when unset.
    std::function<bool()> voicePromptsOn;

    // Handlers, under the names of their controls.
    void btn_wnnx1Click();
    void btnonpcClick();
    void tingxie();
    void tim_txTimer();
    void tim_leftTimer();
    void btnnextClick();
    void btnreplayClick();
    /// Key release in the entry box.
    void txtwordKeyUp(int key);
    /// Lays out the visible screen. Only starting typed dictation clears the
    /// entry box, so a resize never loses what the child is typing.
    void btn_wnnxshow(bool clearEntry = false);

    /// Stops both timers and returns to the start screen, keeping the answers;
    /// for the main window when another mode or a new unit takes over.
    void showStartScreen();
    /// Interval of the chosen list entry in ms; 0 for "手动".
    int interval() const;
    bool isTyped() const { return m_typed; }
    bool isRunning() const;
    /// The entry box's own stream (`KeyClickHandle`).
    AudioHandle keyClickHandle() const { return m_keyClickHandle; }

    // Controls, under their names.
    QLabel *Label2 = nullptr;
    QPushButton *btn_wnnx1 = nullptr;
    QPushButton *btnonpc = nullptr;
    QLabel *lbl_timer = nullptr;
    QComboBox *cmb_timer = nullptr;
    QWidget *pnl_wnnx_main = nullptr;
    QLabel *lbltimeleft = nullptr;
    QPushButton *btnreplay = nullptr;
    QPushButton *btnnext = nullptr;
    QWidget *pnlpcword = nullptr;
    QLineEdit *txtword = nullptr;
    QLabel *lblinfo = nullptr;
    QLabel *lbl_wnnx_state = nullptr;
    QProgressBar *prog_In = nullptr;

    QTimer tim_tx; ///< the next word
    QTimer tim_left; ///< the countdown display, every second

Q_SIGNALS:
    /// A dictation has ended and its result window is up: the main window hides
    /// its movie, welcome and progress panels and stops word browsing.
    void finished();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStartScreen();
    void buildRunningScreen();
    void finish();
    void playWord(int index);
    void playPrompt();
    void startTimer();
    void layoutRunning();

    Session &m_g;
    Services &m_services;
    QPointer<Tfrm_wnnx_list> m_results;
    Tfrm_wnnx_list *m_ownResults = nullptr;
    bool m_typed = false;
    int m_left = 0; ///< seconds still to show on the countdown
    AudioHandle m_keyClickHandle = 0; ///< KeyClickHandle
};

} // namespace qb
