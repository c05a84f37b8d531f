/*
 * Runs a dictation on a black panel with two screens: a start screen choosing paper or typed
 * answers and the interval, and a running screen, pnl_wnnx_main, that plays the unit's words one
 * by one. tingxie is the single step forward: it plays the word at Session's WordIndex, restarts
 * the countdown, updates the progress and, when typing, stores the previous answer; WordIndex then
 * points at the next word, so replay uses WordIndex - 1. tim_tx calls tingxie once per interval,
 * tim_left updates the shown seconds each second, and the Next button and the Return key step by
 * hand. After the last word finish stops both timers, shows the results and emits finished.
 */
#include "dictationpanel.h"

#include "content/wordbookstore.h"
#include "dictationjudge.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/feedbacksounds.h"
#include "sound/sharedsound.h"
#include "tfrm_wnnx_list.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

const QString Countdown = u"　"_s; // follows the seconds on the countdown

void paintBlack(QWidget *w)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, Qt::black);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

// Bold text in `colour` at `pointSize`; the colour is set through the palette's WindowText role.
QLabel *makeLabel(
    QWidget *parent, const QString &name, const QString &text, int pointSize, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// NoFocus keeps a click from taking focus from txtword, whose keys drive typed dictation; a radius
// of half the height gives round ends.
QPushButton *makeButton(
    QWidget *parent, const QString &name, const QString &text, const QString &colour, QSize size)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->resize(size);
    button->setStyleSheet(u"QPushButton { background: %1; color: white; border: 3px solid white;"
                          u" border-radius: %2px; font-size: 22pt; font-weight: bold; }"
                          u"QPushButton:hover { border-color: #ffe600; }"
                          u"QPushButton:pressed { background: #333333; }"_s.arg(colour)
                              .arg(size.height() / 2));
    return button;
}

/// Centres `w` horizontally in its parent at `top`.
void centreAt(QWidget *w, int top) { w->move((w->parentWidget()->width() - w->width()) / 2, top); }

} // namespace

DictationPanel::DictationPanel(Session &globals, Services &services, QWidget *parent)
    : QWidget(parent)
    , m_g(globals)
    , m_services(services)
{
    setObjectName(u"pnl_wnnx"_s);
    paintBlack(this);
    buildStartScreen();
    buildRunningScreen();

    // 15000 ms matches the list's default entry, DefaultDictationInterval; the list's change
    // signal is connected only after that entry is set, so it does not set this.
    tim_tx.setInterval(15000);
    tim_left.setInterval(1000);
    connect(&tim_tx, &QTimer::timeout, this, &DictationPanel::tim_txTimer);
    connect(&tim_left, &QTimer::timeout, this, &DictationPanel::tim_leftTimer);
}

// Timers stop before the widgets they update go away. Only a result window this panel created is
// deleted; one passed to setResultWindow is not.
DictationPanel::~DictationPanel()
{
    tim_tx.stop();
    tim_left.stop();
    if (m_keyClickHandle)
        m_services.engine.streamFree(m_keyClickHandle);
    delete m_ownResults;
}

void DictationPanel::buildStartScreen()
{
    Label2 = makeLabel(this, u"Label2"_s, u"小朋友，请准备好纸和笔！\r\n  \r\n  "_s, 40, QColor(255, 230, 0));
    Label2->setAlignment(Qt::AlignCenter);

    btn_wnnx1 = makeButton(this, u"btn_wnnx1"_s, u"我要在纸上听写"_s, u"#ff7a1a"_s, QSize(340, 72));
    btnonpc = makeButton(this, u"btnonpc"_s, u"我要在电脑上输入"_s, u"#2fa84f"_s, QSize(340, 72));
    connect(btn_wnnx1, &QPushButton::clicked, this, &DictationPanel::btn_wnnx1Click);
    connect(btnonpc, &QPushButton::clicked, this, &DictationPanel::btnonpcClick);
    // The filter plays the voice prompt when the pointer enters either choice.
    btn_wnnx1->installEventFilter(this);
    btnonpc->installEventFilter(this);

    lbl_timer = makeLabel(this, u"lbl_timer"_s, u"每词间隔"_s, 12, Qt::white);
    // The label reaches 3 pixels under the list; its text stops short of that.
    lbl_timer->setContentsMargins(0, 0, 8, 0);
    lbl_timer->adjustSize();
    cmb_timer = new QComboBox(this);
    cmb_timer->setObjectName(u"cmb_timer"_s);
    cmb_timer->addItems(dictationIntervalNames());
    cmb_timer->setCurrentIndex(DefaultDictationInterval);
    // The list's height follows the label's, 8 pixels taller.
    cmb_timer->resize(90, lbl_timer->height() + 8);
    // Takes effect on a running timer at once; choosing the manual entry leaves the old interval,
    // which startTimer then never uses.
    connect(cmb_timer, &QComboBox::currentIndexChanged, this, [this] {
        if (interval() > 0)
            tim_tx.setInterval(interval());
    });
}

void DictationPanel::buildRunningScreen()
{
    pnl_wnnx_main = new QWidget(this);
    pnl_wnnx_main->setObjectName(u"pnl_wnnx_main"_s);
    paintBlack(pnl_wnnx_main);

    lbltimeleft = makeLabel(pnl_wnnx_main, u"lbltimeleft"_s, QString(), 48, QColor(255, 230, 0));
    lbltimeleft->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    btnreplay = makeButton(pnl_wnnx_main, u"btnreplay"_s, u"🔊 再听一遍"_s, u"#1f7ae0"_s, QSize(300, 96));
    btnnext = makeButton(pnl_wnnx_main, u"btnnext"_s, u"下一个"_s, u"#ff7a1a"_s, QSize(300, 72));
    connect(btnreplay, &QPushButton::clicked, this, &DictationPanel::btnreplayClick);
    connect(btnnext, &QPushButton::clicked, this, &DictationPanel::btnnextClick);

    pnlpcword = new QWidget(pnl_wnnx_main);
    pnlpcword->setObjectName(u"pnlpcword"_s);
    paintBlack(pnlpcword);
    txtword = new QLineEdit(pnlpcword);
    txtword->setObjectName(u"txtword"_s);
    txtword->setAlignment(Qt::AlignCenter);
    // Words are typed letter by letter; an input method would swallow the keys.
    txtword->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtword->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
    txtword->setStyleSheet(u"QLineEdit { background: black; color: #30e030; border: 2px solid #30e030;"
                           u" border-radius: 8px; font-size: 40pt; font-weight: bold; }"_s);
    txtword->installEventFilter(this);
    lblinfo = makeLabel(pnlpcword, u"lblinfo"_s, u"当输入单词后，按回车键可进入下一词"_s, 13, Qt::white);
    lblinfo->setAlignment(Qt::AlignCenter);
    // Initial size; btnonpcClick widens it to fit the panel's parent.
    pnlpcword->resize(410, 130);
    pnlpcword->hide();

    lbl_wnnx_state = makeLabel(pnl_wnnx_main, u"lbl_wnnx_state"_s, QString(), 12, Qt::white);
    lbl_wnnx_state->setFixedHeight(28);
    prog_In = new QProgressBar(pnl_wnnx_main);
    prog_In->setObjectName(u"prog_In"_s);
    prog_In->setRange(0, 100);
    prog_In->setTextVisible(false);
    prog_In->setFixedHeight(12);
    // Hidden until a dictation starts; isRunning reads exactly this visibility.
    pnl_wnnx_main->hide();
}

void DictationPanel::setResultWindow(Tfrm_wnnx_list *window) { m_results = window; }

// Created on first use and without a parent, which is why the destructor deletes it.
Tfrm_wnnx_list *DictationPanel::resultWindow()
{
    if (!m_results) {
        if (!m_ownResults)
            m_ownResults = new Tfrm_wnnx_list(m_g, m_services);
        m_results = m_ownResults;
    }
    return m_results;
}

int DictationPanel::interval() const { return dictationIntervalMs(cmb_timer->currentIndex()); }

// isVisibleTo ignores whether the panel itself is shown, so the answer depends only on the running
// screen.
bool DictationPanel::isRunning() const { return pnl_wnnx_main->isVisibleTo(this); }

void DictationPanel::startTimer()
{
    // A zero interval is the manual setting: no timer at all.
    if (interval() > 0)
        tim_tx.start(interval());
}

void DictationPanel::btn_wnnx1Click()
{
    m_g.WordIndex = 0;
    // Answers left from a typed dictation whose results are still open would
    // otherwise be judged against this paper one.
    m_g.TypedAnswers.clear();
    m_typed = false;
    pnlpcword->hide();
    pnl_wnnx_main->show();
    pnl_wnnx_main->raise();
    btn_wnnxshow();
    tingxie();
    // The manual setting: timers and countdown left from an earlier run are cleared.
    if (interval() > 0) {
        startTimer();
    } else {
        tim_tx.stop();
        tim_left.stop();
        lbltimeleft->clear();
    }
}

void DictationPanel::btnonpcClick()
{
    m_g.WordIndex = 0;
    m_g.TypedAnswers.clear();
    m_typed = true;
    pnlpcword->show();
    pnl_wnnx_main->show();
    pnl_wnnx_main->raise();
    const int area = parentWidget() ? parentWidget()->width() : width();
    // At least 410 pixels or 5/12 of the parent's width; e.g. a 1200 pixel parent gives 500.
    pnlpcword->resize(std::max(410, area * 5 / 12), pnlpcword->height());
    btn_wnnxshow(true);
    tingxie();
    startTimer();
}

// Trace for 3 words: the start plays word 0 (WordIndex 1); Next plays word 1 and stores answer 0;
// Next plays word 2 and stores answer 1; the next step finds WordIndex 3, stores answer 2 and
// finishes, so TypedAnswers[i] answers word i. With no words at all, a typed run finishes at once
// after storing the empty entry.
void DictationPanel::tingxie()
{
    const int count = int(m_g.UnitEnglish.size());
    if (m_g.WordIndex >= count) {
        if (m_typed)
            m_g.TypedAnswers.append(txtword->text().trimmed());
        finish();
        return;
    }
    playWord(m_g.WordIndex);

    const int seconds = interval() / 1000;
    if (seconds > 0) {
        lbltimeleft->setText(QString::number(seconds) + Countdown);
        // The label shows the full seconds now; each tick of tim_left counts down from seconds - 1
        // and ends on "0".
        m_left = seconds - 1;
        tim_left.start();
    } else {
        m_left = 0;
        lbltimeleft->clear();
    }
    // Example: the second of 5 words gives (1 + 1) * 100 / 5 = 40.
    prog_In->setValue((m_g.WordIndex + 1) * 100 / count);
    lbl_wnnx_state->setText(u"已经听写【"_s + QString::number(m_g.WordIndex + 1) + u"】词，共【"_s
        + QString::number(count) + u"】词_______当前课程："_s + m_g.CourseTitle);

    if (m_typed) {
        if (interval() == 0) {
            tim_left.stop();
            lbltimeleft->clear();
        }
        // The first word has no earlier answer to store.
        if (m_g.WordIndex > 0)
            m_g.TypedAnswers.append(txtword->text().trimmed());
        txtword->clear();
        txtword->setFocus();
    }
    ++m_g.WordIndex;
}

void DictationPanel::finish()
{
    tim_tx.stop();
    tim_left.stop();
    lbltimeleft->clear();
    // Reset so that the next dictation starts from the first word.
    m_g.WordIndex = 0;
    m_services.dialogs.information(window(), u"听写练习说明！"_s,
        u"小朋友，本课程中的字词已经听写完成！\r\r点击确定按钮，核对一下你听写的字词是否正确？"_s);
    resultWindow()->showResults(window()->pos());
    pnl_wnnx_main->hide();
    pnlpcword->hide();
    Q_EMIT finished();
}

void DictationPanel::showStartScreen()
{
    tim_tx.stop();
    tim_left.stop();
    lbltimeleft->clear();
    pnl_wnnx_main->hide();
    pnlpcword->hide();
    btn_wnnxshow();
}

void DictationPanel::tim_txTimer()
{
    // While the result window is open a tick stops the timer instead of starting another word.
    if (m_results && m_results->isVisible()) {
        tim_tx.stop();
        return;
    }
    tingxie();
}

void DictationPanel::tim_leftTimer()
{
    // At zero the label stays "0"; the timer keeps ticking until the next word or a stop.
    if (m_left < 1) {
        lbltimeleft->setText(u"0"_s);
        return;
    }
    lbltimeleft->setText(QString::number(m_left) + Countdown);
    --m_left;
}

void DictationPanel::btnnextClick()
{
    // Manual setting or a stopped timer: only step on.
    if (!tim_tx.isActive()) {
        tingxie();
        return;
    }
    // Stopped and restarted, so the full interval counts from this manual step.
    tim_tx.stop();
    tingxie();
    // After the last word the dictation has finished; a restarted timer would
    // begin a new one unseen once the result window is closed.
    if (isRunning())
        startTimer();
}

// WordIndex already points past the word being heard; before the first word the index is -1, which
// playWord ignores.
void DictationPanel::btnreplayClick() { playWord(m_g.WordIndex - 1); }

void DictationPanel::txtwordKeyUp(int key)
{
    // Return on an empty entry is ignored, so a word is never passed over with no answer.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!txtword->text().trimmed().isEmpty())
            tingxie();
        return;
    }
    // Every other key clicks; m_keyClickHandle is freed in the destructor.
    PlayKeyClick(m_services.engine, m_keyClickHandle, m_g.root.feedbackSound(FeedbackSounds::keyClick()));
}

void DictationPanel::playWord(int index)
{
    if (index < 0 || index >= m_g.UnitEnglish.size())
        return;
    m_services.sound.PlaySoundFile(m_g.root.textSound(m_g.CurEdition, m_g.UnitEnglish.at(index)));
}

void DictationPanel::playPrompt()
{
    // The check is optional; with no callback set, no prompt plays.
    if (voicePromptsOn && voicePromptsOn())
        m_services.sound.PlaySoundFile(m_g.root.feedbackSound(FeedbackSounds::dictationPrompt()));
}

// Positions are absolute, so both screens are laid out from the current size. Example: a height of
// 600 puts btn_wnnx1 (72 high) at 600 / 2 - 36 + 50 = 314 and btnonpc at 314 + 72 + 30 = 416.
void DictationPanel::btn_wnnxshow(bool clearEntry)
{
    const int w = width();
    const int h = height();
    Label2->setGeometry(rect());
    centreAt(btn_wnnx1, h / 2 - btn_wnnx1->height() / 2 + 50);
    centreAt(btnonpc, btn_wnnx1->y() + btn_wnnx1->height() + 30);
    // The list sits 5 pixels in from the top right corner, the label ending 3 pixels under its
    // left edge.
    cmb_timer->move(w - cmb_timer->width() - 5, 5);
    lbl_timer->move(cmb_timer->x() - lbl_timer->width() + 3,
        cmb_timer->y() + (cmb_timer->height() - lbl_timer->height()) / 2);
    // The label reaches under the list's edge; the list must stay on top, and
    // the running screen above both.
    cmb_timer->raise();
    pnl_wnnx_main->raise();

    pnl_wnnx_main->setGeometry(rect());
    layoutRunning();
    if (clearEntry)
        txtword->clear();
}

void DictationPanel::layoutRunning()
{
    const int w = pnl_wnnx_main->width();
    const int h = pnl_wnnx_main->height();
    prog_In->setGeometry(0, h - prog_In->height(), w, prog_In->height());
    lbl_wnnx_state->setGeometry(8, prog_In->y() - lbl_wnnx_state->height(), w - 16, lbl_wnnx_state->height());
    lbltimeleft->setGeometry(0, 8, w - 20, 72);

    const int entryWidth = pnlpcword->width();
    txtword->setGeometry(0, 0, entryWidth, 86);
    lblinfo->setGeometry(0, 92, entryWidth, 30);
    // Typing: the entry sits below the middle, with Next and replay stacked above it. On paper:
    // replay is centred in the room above the status line and progress bar, and Next is under it.
    if (m_typed && pnlpcword->isVisibleTo(pnl_wnnx_main)) {
        centreAt(pnlpcword, h / 2 + 40);
        centreAt(btnnext, pnlpcword->y() - 20 - btnnext->height());
        centreAt(btnreplay, btnnext->y() - 20 - btnreplay->height());
    } else {
        centreAt(btnreplay, (h - btnreplay->height() - prog_In->height() - lbl_wnnx_state->height()) / 2);
        centreAt(btnnext, btnreplay->y() + btnreplay->height() + 20);
    }
}

void DictationPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Relaid out on every resize and show, since nothing here uses a layout manager.
    btn_wnnxshow();
}

void DictationPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    btn_wnnxshow();
}

bool DictationPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Key release, with auto-repeat ignored, so a held key counts and clicks once.
    if (watched == txtword && event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->isAutoRepeat())
            txtwordKeyUp(key->key());
    } else if ((watched == btn_wnnx1 || watched == btnonpc) && event->type() == QEvent::Enter) {
        playPrompt();
    }
    // Events are passed on, never consumed, so the line edit and buttons still get them.
    return QWidget::eventFilter(watched, event);
}

} // namespace qb
