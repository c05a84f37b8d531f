#pragma once

#include "fallingletters.h"
#include "sound/audioengine.h"

#include <QDialog>
#include <QTimer>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qb
{

struct Session;
struct Services;

/// "键盘练习": eleven coloured characters fall over a black screen; typing
/// one knocks it out. The game itself is a FallingLetters; this window draws
/// it, runs its timers, plays its sounds on a stream of its own and reports
/// the result of a timed game.
class TfrmABCKeyboard : public QDialog
{
    Q_OBJECT
public:
    TfrmABCKeyboard(Session &session, Services &services, QWidget *parent = nullptr);
    ~TfrmABCKeyboard() override;

    FallingLetters &game() { return m_game; }
    /// The game's own stream (0 when nothing could be played).
    AudioHandle soundHandle() const { return m_sound; }
    /// Shows the characters where the game has them.
    void showCharacters();

    // Handlers, public so that tests drive the timers themselves.
    void FormShow();
    /// The fall timer.
    void Timer1Timer();
    /// The countdown timer, once a second.
    void Timer2Timer();
    void rbClick(FallingLetters::Speed speed);
    void cmb_timerChange();
    /// A key typed anywhere in the window; `text` is what it types.
    void keyPressed(const QString &text);

    QWidget *pnlabc = nullptr;
    QWidget *pnl_bottom = nullptr;
    std::array<QLabel *, FallingLetters::CharacterCount> lbl {};
    QLabel *lbl16 = nullptr;
    QRadioButton *rb1 = nullptr;
    QRadioButton *rb2 = nullptr;
    QRadioButton *rb3 = nullptr;
    QComboBox *cmb_timer = nullptr;
    QPushButton *btnreturn = nullptr;
    QLabel *lblstate = nullptr;
    QLabel *lbltotal = nullptr;
    QLabel *lblright = nullptr;
    QLabel *lblwrong = nullptr;
    QTimer Timer1;
    QTimer Timer2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startGame();
    void applyTimers();
    void showState();
    void playFeedback(const QString &fileName);
    void layoutBottom();
    bool isOwnWidget(QObject *object) const;

    Session &m_g;
    Services &m_services;
    FallingLetters m_game;
    /// The game's own stream, so its sounds never cut off the shared one.
    AudioHandle m_sound = 0;
};

} // namespace qb
