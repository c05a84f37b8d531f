/*
 * Hosts the falling-letter game on the full screen: a black play panel with one label per
 * character sits above a 55-pixel control strip. An application-wide event filter sends each key
 * press aimed at this window or its children to the FallingLetters model, then the labels, the
 * status line and a hit or miss sound are refreshed. Timer1 drives the falling at the model's
 * interval and Timer2 the one-second countdown; applyTimers starts or stops them from the model's
 * running flags. Changing the speed or length restarts the game, and a program-made show restarts
 * it at medium speed.
 */
#include "tfrmabckeyboard.h"

#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/feedbacksounds.h"
#include "sound/sharedsound.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Height of the control strip; the play panel takes the rest of the window's height.
constexpr int BottomHeight = 55;
constexpr int EdgeGap = 25;

// Text colour for each character label, by index; indices 9 and 10 repeat red and yellow.
const QColor TextColours[FallingLetters::CharacterCount] = {
    QColor(0, 255, 0), // lime
    QColor(255, 0, 0), // red
    QColor(255, 255, 0), // yellow
    QColor(0, 0, 255), // blue
    QColor(255, 0, 255), // fuchsia
    QColor(0, 255, 255), // aqua
    QColor(255, 255, 255), // white
    QColor(128, 128, 255), // light blue
    QColor(128, 255, 0), // spring green
    QColor(255, 0, 0), // red
    QColor(255, 255, 0), // yellow
};

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// Falls back to 1024×768 when there is no primary screen.
QRect screenRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

TfrmABCKeyboard::TfrmABCKeyboard(Session &session, Services &services, QWidget *parent)
    : QDialog(parent)
    , m_g(session)
    , m_services(services)
{
    setObjectName(u"TfrmABCKeyboard"_s);
    setWindowTitle(u"键盘练习"_s);
    // Frameless and kept on top so the game covers the whole screen.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    pnlabc = new QWidget(this);
    pnlabc->setObjectName(u"pnlabc"_s);
    pnlabc->setAutoFillBackground(true);
    pnlabc->setPalette(black);

    QFont big;
    // The families a school machine has; the first found draws.
    big.setFamilies({ u"微软雅黑"_s, u"Microsoft YaHei"_s, u"Noto Sans CJK SC"_s });
    big.setPixelSize(64);
    for (int i = 0; i < FallingLetters::CharacterCount; ++i) {
        QLabel *label = new QLabel(pnlabc);
        label->setObjectName(u"lbl"_s + QString::number(i + 1));
        label->setFixedSize(FallingLetters::CharacterSize, FallingLetters::CharacterSize);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(big);
        label->setAttribute(Qt::WA_TranslucentBackground);
        setTextColour(label, TextColours[i]);
        // The labels start just above the play panel, out of sight, until the first
        // showCharacters.
        label->move(0, -FallingLetters::CharacterSize);
        lbl[size_t(i)] = label;
    }

    pnl_bottom = new QWidget(this);
    pnl_bottom->setObjectName(u"pnl_bottom"_s);
    pnl_bottom->setAutoFillBackground(true);
    QPalette bottom = pnl_bottom->palette();
    bottom.setColor(QPalette::Window, QColor(32, 32, 40));
    pnl_bottom->setPalette(bottom);
    const QColor light(230, 230, 230);

    lbl16 = new QLabel(u"速度选择："_s, pnl_bottom);
    lbl16->setObjectName(u"lbl16"_s);
    setTextColour(lbl16, light);
    rb1 = new QRadioButton(u"慢"_s, pnl_bottom);
    rb1->setObjectName(u"rb1"_s);
    rb2 = new QRadioButton(u"中"_s, pnl_bottom);
    rb2->setObjectName(u"rb2"_s);
    rb3 = new QRadioButton(u"快"_s, pnl_bottom);
    rb3->setObjectName(u"rb3"_s);
    for (QRadioButton *rb : { rb1, rb2, rb3 })
        setTextColour(rb, light);
    rb2->setChecked(true);

    cmb_timer = new QComboBox(pnl_bottom);
    cmb_timer->setObjectName(u"cmb_timer"_s);
    cmb_timer->addItems({ u"无时间限制"_s, u"１分钟练习"_s, u"３分钟练习"_s, u"５分钟练习"_s });
    // The defaults are medium speed and the three-minute length at index 2.
    cmb_timer->setCurrentIndex(2);
    btnreturn = new QPushButton(u"返回"_s, pnl_bottom);
    btnreturn->setObjectName(u"btnreturn"_s);

    lblstate = new QLabel(u"敲击键盘上对应字母，打掉下落的字母！"_s, pnl_bottom);
    lblstate->setObjectName(u"lblstate"_s);
    setTextColour(lblstate, Qt::yellow);
    QFont state = lblstate->font();
    state.setPixelSize(16);
    state.setBold(true);
    lblstate->setFont(state);

    lbltotal = new QLabel(u"0"_s, this);
    lbltotal->setObjectName(u"lbltotal"_s);
    lblright = new QLabel(u"0"_s, this);
    lblright->setObjectName(u"lblright"_s);
    lblwrong = new QLabel(u"0"_s, this);
    lblwrong->setObjectName(u"lblwrong"_s);
    // showState keeps these counters current, but they are never shown.
    for (QLabel *hidden : { lbltotal, lblright, lblwrong })
        hidden->hide();

    Timer1.setInterval(FallingLetters::intervalOf(FallingLetters::Speed::Medium));
    Timer2.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TfrmABCKeyboard::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &TfrmABCKeyboard::Timer2Timer);
    connect(rb1, &QRadioButton::clicked, this, [this] { rbClick(FallingLetters::Speed::Slow); });
    connect(rb2, &QRadioButton::clicked, this, [this] { rbClick(FallingLetters::Speed::Medium); });
    connect(rb3, &QRadioButton::clicked, this, [this] { rbClick(FallingLetters::Speed::Fast); });
    connect(cmb_timer, &QComboBox::currentIndexChanged, this, &TfrmABCKeyboard::cmb_timerChange);
    connect(btnreturn, &QPushButton::clicked, this, &QWidget::close);

    // The shared engine is already open; only its version is checked again.
    if ((AudioEngine::version() >> 16) != 0x0204)
        m_services.dialogs.error(this, QString(), u"播放声音的库文件版本不合适!"_s);

    // Covers the primary screen straight away; FormShow sets the same geometry again on each show.
    setGeometry(screenRect());
    // Every key goes to the game before any control sees it.
    qApp->installEventFilter(this);
}

TfrmABCKeyboard::~TfrmABCKeyboard()
{
    qApp->removeEventFilter(this);
    // The stream is freed here as well as in closeEvent, which resets the handle to 0 first.
    m_services.engine.streamFree(m_sound);
}

bool TfrmABCKeyboard::isOwnWidget(QObject *object) const
{
    // Walks past window boundaries too, so the length list's popup counts.
    for (const QWidget *w = qobject_cast<const QWidget *>(object); w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

bool TfrmABCKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true drops the event, so no control here ever gets a key, not even arrows or Esc;
    // keys for other windows pass through.
    if (event->type() == QEvent::KeyPress && isOwnWidget(watched)) {
        keyPressed(static_cast<QKeyEvent *>(event)->text());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmABCKeyboard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show requested by the program restarts the game; a show sent by the window system,
    // such as a restore, keeps the game as it was.
    if (!event->spontaneous())
        FormShow();
}

void TfrmABCKeyboard::FormShow()
{
    // Whatever place the opener gave, the game covers the screen.
    setGeometry(screenRect());
    lblstate->setText(u"敲击键盘上对应字母，打掉下落的字母！"_s);
    layoutBottom();
    lbltotal->setText(u"0"_s);
    lblright->setText(u"0"_s);
    lblwrong->setText(u"0"_s);
    // Medium must be checked before startGame, which reads the radio buttons for the speed.
    rb2->setChecked(true);
    Timer1.setInterval(FallingLetters::intervalOf(FallingLetters::Speed::Medium));
    // applyTimers in startGame then sets this timer's interval and running state from the game.
    Timer1.start();
    startGame();
    rb2->setFocus();
}

void TfrmABCKeyboard::startGame()
{
    const FallingLetters::Speed speed = rb1->isChecked() ? FallingLetters::Speed::Slow
        : rb3->isChecked()                               ? FallingLetters::Speed::Fast
                                                         : FallingLetters::Speed::Medium;
    // The area is set again before each start, so new characters are spread across the current
    // width and panel height.
    m_game.setArea(width(), pnlabc->height());
    m_game.startGame(cmb_timer->currentIndex(), speed);
    applyTimers();
    showState();
    showCharacters();
    // Focus goes back to the checked button, while the filter still sends every key to the game.
    if (QRadioButton *checked = rb1->isChecked() ? rb1 : rb3->isChecked() ? rb3 : rb2)
        checked->setFocus();
}

void TfrmABCKeyboard::applyTimers()
{
    // For example, Slow gives 50 ms per tick, and each character falls 1 px per tick.
    Timer1.setInterval(m_game.interval());
    if (m_game.fallRunning())
        Timer1.start();
    else
        Timer1.stop();
    // A game without a limit stops Timer2; a length index of -1 leaves the countdown flag, and so
    // this timer, as it was.
    if (m_game.countdownRunning())
        Timer2.start();
    else
        Timer2.stop();
}

void TfrmABCKeyboard::showState()
{
    lblstate->setText(m_game.status());
    lbltotal->setText(QString::number(m_game.entered()));
    lblright->setText(QString::number(m_game.hits()));
    lblwrong->setText(QString::number(m_game.misses()));
}

void TfrmABCKeyboard::showCharacters()
{
    for (int i = 0; i < FallingLetters::CharacterCount; ++i) {
        const FallingLetters::Character &c = m_game.character(i);
        QLabel *label = lbl[size_t(i)];
        // A null character shows as an empty label.
        const QString text = c.text.isNull() ? QString() : QString(c.text);
        // Text and position are set only when they differ, so unchanged labels are not touched on
        // each tick.
        if (label->text() != text)
            label->setText(text);
        if (label->x() != c.left || label->y() != c.top)
            label->move(c.left, c.top);
    }
}

void TfrmABCKeyboard::Timer1Timer()
{
    // The state labels are refreshed only when the tick counted a miss, while positions are
    // refreshed on every tick.
    if (m_game.fallTick())
        showState();
    showCharacters();
}

void TfrmABCKeyboard::Timer2Timer()
{
    // Until the game ends, this only counts down; the remaining seconds are never displayed.
    if (!m_game.countdownTick())
        return;
    // Both timers stop and the cleared letters are drawn before the message appears.
    Timer1.stop();
    Timer2.stop();
    showCharacters();
    // The report uses the length's text and the last status line, which becomes the statistics
    // line once any key or miss has been counted.
    m_services.dialogs.information(this, u"键盘练习提示！"_s,
        u"【 "_s + cmb_timer->currentText() + u" 】键盘字母的水平："_s + u"\r\r"_s + lblstate->text());
}

// startGame takes the speed from whichever radio button is checked.
void TfrmABCKeyboard::rbClick(FallingLetters::Speed) { startGame(); }

// A new length restarts the game with its own countdown.
void TfrmABCKeyboard::cmb_timerChange() { startGame(); }

void TfrmABCKeyboard::keyPressed(const QString &text)
{
    // Keys whose text is not exactly one character, such as a bare modifier with empty text, are
    // dropped.
    if (text.size() != 1)
        return;
    const FallingLetters::KeyOutcome outcome = m_game.keyPress(text.at(0));
    // Keys other than letters and digits change nothing and play no sound.
    if (outcome.result == FallingLetters::KeyResult::Ignored)
        return;
    showState();
    showCharacters();
    playFeedback(outcome.result == FallingLetters::KeyResult::Hit ? FeedbackSounds::letterHit()
                                                                  : FeedbackSounds::letterMissed());
}

void TfrmABCKeyboard::playFeedback(const QString &fileName)
{
    // Feedback plays on this window's own stream m_sound, which is freed on close and on
    // destruction.
    PlaySoundFile(m_services.engine, m_sound, m_g.root.feedbackSound(fileName));
}

void TfrmABCKeyboard::closeEvent(QCloseEvent *event)
{
    Timer1.stop();
    Timer2.stop();
    m_services.engine.streamFree(m_sound);
    // Resetting the handle means the destructor frees 0 rather than a stream that was already
    // freed.
    m_sound = 0;
    QDialog::closeEvent(event);
}

void TfrmABCKeyboard::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Example: a 1920×1080 window gives a play panel 1025 high with the strip at y 1025, and a
    // character counts as fallen once its top reaches 1025.
    pnlabc->setGeometry(0, 0, width(), std::max(0, height() - BottomHeight));
    pnl_bottom->setGeometry(0, height() - BottomHeight, width(), BottomHeight);
    layoutBottom();
    // The model's area follows the window, so characters restarted after a resize use the new
    // size.
    m_game.setArea(width(), pnlabc->height());
}

void TfrmABCKeyboard::layoutBottom()
{
    const int w = pnl_bottom->width();
    // Centres each control vertically in the 55-pixel strip: a 30-pixel control sits at y 12 and
    // the 34-pixel button at y 10.
    auto centred = [](QWidget *widget, int x, int width, int height) {
        widget->setGeometry(x, (BottomHeight - height) / 2, width, height);
    };
    centred(lbl16, 20, 90, 30);
    centred(rb1, 112, 56, 30);
    centred(rb2, 170, 56, 30);
    centred(rb3, 228, 56, 30);
    // The right side is laid out from the edge inward: at width 1920 the return button is at x
    // 1805, the length list at 1630, and the status line starts at 300 with width 1310.
    centred(btnreturn, w - EdgeGap - 90, 90, 34);
    centred(cmb_timer, btnreturn->x() - EdgeGap - 150, 150, 30);
    // std::max keeps the status line's width at zero on a strip too narrow for it.
    centred(lblstate, 300, std::max(0, cmb_timer->x() - 320), 30);
}

} // namespace qb
