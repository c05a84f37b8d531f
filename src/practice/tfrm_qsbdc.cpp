/*
 * Runs a full-screen, always-on-top spelling drill over one memorising group of a word book. Each
 * word, from the group's first number on, is either shown (English or Chinese) or spoken, and the
 * learner types its English spelling into the entry box. The constructor builds the controls, and
 * start sizes the window and shows the first word. From then on showWord, the mode radios and the
 * button handlers move m_number forward. A right answer, judged when Return or Enter is released,
 * starts a single-shot pause, and that pause advances to the next word only while the auto-advance
 * box is checked. Sounds use two stream handles held by the window, which are passed to streamFree
 * both on close and on destruction.
 */
#include "tfrm_qsbdc.h"

#include "answerjudge.h"
#include "content/wordbookdocument.h"
#include "content/wordbookstore.h"
#include "practicewidgets.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/feedbacksounds.h"
#include "sound/sharedsound.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Title of each information dialog this window shows: the mode notice, the end-of-group message
// and the new-word message.
const QString Caption = u"轻松背单词说明！"_s;

} // namespace

// The window flags make this a frameless top-level window that stays on top even when a parent is
// given. m_random gets its own seed from the global generator, and seed() can replace it so that
// feedback sound choices repeat.
Tfrm_qsbdc::Tfrm_qsbdc(Session &session, Services &services, std::shared_ptr<const WordBookDocument> book,
    const QString &bookPath, const MemorisingGroup &range, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_session(session)
    , m_services(services)
    , m_book(std::move(book))
    , m_bookPath(bookPath)
    , m_range(range)
    , m_random(QRandomGenerator::global()->generate())
{
    setObjectName(u"Tfrm_qsbdc"_s);
    setWindowTitle(u"轻松背单词"_s);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    fillPanel(this, Qt::black);
    // Single-shot with AnswerPauseMs (1800 ms): a right answer stays on screen that long before
    // timanswerTimer runs.
    timanswer.setSingleShot(true);
    timanswer.setInterval(AnswerPauseMs);
    connect(&timanswer, &QTimer::timeout, this, &Tfrm_qsbdc::timanswerTimer);
    buildControls();
}

// If closeEvent has run, both handles are already 0 here.
Tfrm_qsbdc::~Tfrm_qsbdc()
{
    m_services.engine.streamFree(m_soundHandle);
    m_services.engine.streamFree(m_keyClickHandle);
}

// Creates every child widget and wires its signals. Positions are left to layoutControls, which
// needs the final window size.
void Tfrm_qsbdc::buildControls()
{
    lbl_show = new ClickLabel(QString(), this);
    lbl_show->setObjectName(u"lbl_show"_s);
    QFont showFont = lbl_show->font();
    showFont.setPixelSize(96);
    showFont.setBold(true);
    lbl_show->setFont(showFont);
    lbl_show->setAlignment(Qt::AlignCenter);
    setTextColour(lbl_show, Qt::yellow);
    // Hidden at first because the default mode is ReadEnglish, in which btnreplay is shown
    // instead.
    lbl_show->hide();
    connect(lbl_show, &ClickLabel::clicked, this, &Tfrm_qsbdc::lbl_showClick);

    btnreplay = new QToolButton(this);
    btnreplay->setObjectName(u"btnreplay"_s);
    btnreplay->setIcon(speakerIcon());
    btnreplay->setIconSize(QSize(96, 96));
    btnreplay->resize(128, 128);
    btnreplay->setAutoRaise(true);
    btnreplay->setCursor(Qt::PointingHandCursor);
    connect(btnreplay, &QToolButton::clicked, this, &Tfrm_qsbdc::btnreplayClick);

    txtword = new QLineEdit(this);
    txtword->setObjectName(u"txtword"_s);
    txtword->setToolTip(u"输入单词后按键盘上的“回车”键可判断"_s);
    // With input methods off, the entry takes direct key input, since an English spelling is typed
    // here.
    txtword->setAttribute(Qt::WA_InputMethodEnabled, false);
    QFont entryFont = txtword->font();
    entryFont.setPixelSize(40);
    txtword->setFont(entryFont);
    txtword->setAlignment(Qt::AlignCenter);
    // Routes txtword's key events through eventFilter, which hands answer releases to
    // txtwordKeyUp.
    txtword->installEventFilter(this);

    pro_word = new QProgressBar(this);
    pro_word->setObjectName(u"pro_word"_s);
    pro_word->setTextVisible(false);
    // The maximum is set in start from the group's size.
    pro_word->setMinimum(0);

    pnl_button = new QWidget(this);
    pnl_button->setObjectName(u"pnl_button"_s);
    auto *buttons = new QHBoxLayout(pnl_button);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(24);
    // Gives the three bottom buttons one font and minimum size and adds them left to right into
    // the row.
    auto makeButton = [this, buttons](const QString &text, const QString &name) {
        auto *button = new QPushButton(text, pnl_button);
        button->setObjectName(name);
        QFont font = button->font();
        font.setPixelSize(20);
        font.setBold(true);
        button->setFont(font);
        button->setMinimumSize(150, 48);
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button);
        return button;
    };
    btn_shengci = makeButton(u"加入生词本"_s, u"btn_shengci"_s);
    btn_remember = makeButton(u"我记住了"_s, u"btn_remember"_s);
    btnexit = makeButton(u"返回"_s, u"btnexit"_s);
    connect(btn_shengci, &QPushButton::clicked, this, &Tfrm_qsbdc::btn_shengciClick);
    connect(btn_remember, &QPushButton::clicked, this, &Tfrm_qsbdc::btn_rememberClick);
    // Closing goes through closeEvent, which stops the pause timer and releases the streams.
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    // Fixes the row's width so layoutControls can centre it.
    pnl_button->adjustSize();

    pnl_nandu = new QWidget(this);
    pnl_nandu->setObjectName(u"pnl_nandu"_s);
    auto *modes = new QHBoxLayout(pnl_nandu);
    modes->setContentsMargins(12, 6, 12, 6);
    modes->setSpacing(4);
    // Adds a control and its clickable caption to the mode row. The caption is returned so that
    // clicking it can be wired to the control.
    auto addChoice = [this, modes](QAbstractButton *button, const QString &label, const QString &text) {
        auto *caption = new ClickLabel(text, pnl_nandu);
        caption->setObjectName(label);
        setTextColour(caption, Qt::white);
        QFont font = caption->font();
        font.setPixelSize(18);
        caption->setFont(font);
        modes->addWidget(button);
        modes->addWidget(caption);
        modes->addSpacing(18);
        // The mode controls hand the keyboard back to the entry box.
        button->setFocusPolicy(Qt::NoFocus);
        // txtword is the context object, so this connection goes away with the entry box.
        connect(button, &QAbstractButton::clicked, txtword, [this] { txtword->setFocus(); });
        return caption;
    };
    auto makeRadio = [this](const QString &name) {
        auto *button = new QRadioButton(pnl_nandu);
        button->setObjectName(name);
        return button;
    };
    chk_engtext = makeRadio(u"chk_engtext"_s);
    chk_chinesetext = makeRadio(u"chk_chinesetext"_s);
    chk_readenglish = makeRadio(u"chk_readenglish"_s);
    chk_readchinese = makeRadio(u"chk_readchinese"_s);
    chkauto = new QCheckBox(pnl_nandu);
    chkauto->setObjectName(u"chkauto"_s);
    chkauto->setChecked(true);
    Label8 = addChoice(chk_engtext, u"Label8"_s, u"提示英文"_s);
    Label2 = addChoice(chk_chinesetext, u"Label2"_s, u"提示中文"_s);
    Label3 = addChoice(chk_readenglish, u"Label3"_s, u"朗读英文"_s);
    Label4 = addChoice(chk_readchinese, u"Label4"_s, u"朗读中文"_s);
    Label1 = addChoice(chkauto, u"Label1"_s, u"拼写正确自动进入下一词"_s);
    // This is checked before the toggled connections below exist, so chooseMode does not run and
    // nothing plays during construction. The hidden lbl_show and visible btnreplay already match
    // ReadEnglish.
    chk_readenglish->setChecked(true);
    const std::pair<QRadioButton *, Mode> radios[]
        = { { chk_engtext, Mode::ShowEnglish }, { chk_chinesetext, Mode::ShowChinese },
              { chk_readenglish, Mode::ReadEnglish }, { chk_readchinese, Mode::ReadChinese } };
    const std::pair<ClickLabel *, QRadioButton *> captions[] = { { Label8, chk_engtext },
        { Label2, chk_chinesetext }, { Label3, chk_readenglish }, { Label4, chk_readchinese } };
    // toggled fires for the radio being unchecked as well as the one being checked. Acting only on
    // true runs chooseMode once per switch.
    for (const auto &[radio, mode] : radios)
        connect(radio, &QRadioButton::toggled, this, [this, mode](bool on) {
            if (on)
                chooseMode(mode);
        });
    // A caption click checks its radio. Only a change of radio reaches chooseMode through toggled,
    // but focus always returns to the entry.
    for (const auto &[caption, radio] : captions)
        connect(caption, &ClickLabel::clicked, this, [this, radio] {
            radio->setChecked(true);
            txtword->setFocus();
        });
    connect(Label1, &ClickLabel::clicked, this, [this] {
        chkauto->toggle();
        txtword->setFocus();
    });
    pnl_nandu->adjustSize();
}

// The order matters: the geometry must be set before layout, and the gauge maximum before showWord
// sets its value. For example, first 11 and end 21 give a maximum of 10, and word 11 shows as 1.
void Tfrm_qsbdc::start(const QRect &screen)
{
    setGeometry(screen);
    layoutControls();
    pro_word->setMaximum(m_range.end - m_range.first);
    m_number = m_range.first;
    showWord();
}

void Tfrm_qsbdc::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

// Splits the window into bands. Worked for 1920×1080: the entry is 853 wide at x 533 and y 617.
// lbl_show and btnreplay are both centred in the band between the mode row and the entry. The 22
// px gauge sits on the bottom edge, and the buttons are centred between the entry and the gauge.
void Tfrm_qsbdc::layoutControls()
{
    const int w = width();
    const int h = height();
    pnl_nandu->move((w - pnl_nandu->width()) / 2, 20);
    const int entryWidth = w * 4 / 9;
    txtword->setGeometry((w - entryWidth) / 2, h * 4 / 7, entryWidth, txtword->sizeHint().height() + 16);
    const int bandTop = pnl_nandu->geometry().bottom() + 1;
    // Clamped at 0 so a very short window gives an empty band, not a negative height.
    const int bandHeight = std::max(0, txtword->y() - bandTop);
    // Caps lbl_show at one line of its 96 px font plus 20 px.
    const int showHeight = std::min(bandHeight, lbl_show->fontMetrics().height() + 20);
    lbl_show->setGeometry(0, bandTop + (bandHeight - showHeight) / 2, w, showHeight);
    btnreplay->move((w - btnreplay->width()) / 2, bandTop + (bandHeight - btnreplay->height()) / 2);
    const int gaugeHeight = 22;
    pro_word->setGeometry(0, h - gaugeHeight, w, gaugeHeight);
    const int below = txtword->geometry().bottom() + 1;
    pnl_button->move(
        (w - pnl_button->width()) / 2, below + (pro_word->y() - below - pnl_button->height()) / 2);
}

// Stops the timer so no automatic advance fires after closing. The handles are zeroed because the
// destructor passes them to streamFree again.
void Tfrm_qsbdc::closeEvent(QCloseEvent *event)
{
    timanswer.stop();
    m_services.engine.streamFree(m_soundHandle);
    m_services.engine.streamFree(m_keyClickHandle);
    m_soundHandle = 0;
    m_keyClickHandle = 0;
    QWidget::closeEvent(event);
}

void Tfrm_qsbdc::play(const QString &path)
{
    // The path is announced before it is handed to the window's own sound stream.
    Q_EMIT soundPlayed(path);
    PlaySoundFile(m_services.engine, m_soundHandle, path);
}

// Turns a word into a sound file path for the session's current edition, then plays it.
void Tfrm_qsbdc::playText(const QString &text) { play(m_session.root.textSound(m_session.CurEdition, text)); }

QString Tfrm_qsbdc::shownText() const
{
    // Only ShowChinese gives Chinese. Every other mode, including ReadChinese, yields the English.
    return m_mode == Mode::ShowChinese ? m_word.chinese : m_word.english;
}

// Loads the word at m_number and presents it in the current mode. m_wordNumber records which word
// was presented, for btn_shengciClick. Without a book the word is empty.
void Tfrm_qsbdc::showWord()
{
    txtword->clear();
    txtword->setFocus();
    m_wordNumber = m_number;
    m_word = m_book ? bookWord(*m_book, m_number) : BookWord {};
    pro_word->setValue(m_number - m_range.first + 1);
    switch (m_mode) {
    case Mode::ShowEnglish:
    case Mode::ShowChinese:
        lbl_show->setText(shownText());
        break;
    case Mode::ReadEnglish:
        playText(m_word.english);
        break;
    case Mode::ReadChinese:
        playText(m_word.chinese);
        break;
    }
}

// Shows lbl_show for the two show modes and btnreplay for the read modes. The ShowEnglish notice
// appears each time that mode is chosen.
void Tfrm_qsbdc::chooseMode(Mode mode)
{
    m_mode = mode;
    const bool shows = mode == Mode::ShowEnglish || mode == Mode::ShowChinese;
    btnreplay->setVisible(!shows);
    lbl_show->setVisible(shows);
    if (shows) {
        lbl_show->setText(shownText());
        if (mode == Mode::ShowEnglish)
            m_services.dialogs.information(this, Caption,
                u"[ 特别说明 ]：\r\r提示英文，是单词记忆中最简单的，只推荐英语基础比较差的小朋友使用噢~~"_s);
    } else {
        // Switching to a read mode speaks the current word at once.
        playText(mode == Mode::ReadEnglish ? m_word.english : m_word.chinese);
    }
    txtword->setFocus();
}

bool Tfrm_qsbdc::eventFilter(QObject *watched, QEvent *event)
{
    // Presses and releases both go to m_typingKeys. Only what it reports as an answer release
    // reaches txtwordKeyUp.
    if (watched == txtword && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (m_typingKeys.isAnswerRelease(*key))
            txtwordKeyUp(key->key());
    }
    // The event is never consumed, so typing reaches the entry as usual.
    return QWidget::eventFilter(watched, event);
}

void Tfrm_qsbdc::txtwordKeyUp(int key)
{
    // Any key other than Return or Enter only plays the key click.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        PlayKeyClick(
            m_services.engine, m_keyClickHandle, m_session.root.feedbackSound(FeedbackSounds::keyClick()));
        return;
    }
    // Return is also ignored after the last word, when isFinished holds.
    if (timanswer.isActive() || isFinished())
        return; // judged already; the word moves on by itself
    // Random choices come from m_random, so seed() makes the chosen right and wrong sounds
    // repeatable.
    const FeedbackSounds sounds([this](int bound) { return int(m_random.bounded(bound)); });
    if (answerMatches(
            *answerRule(AnswerWindow::Memorising, JudgeWay::Enter), txtword->text(), m_word.english)) {
        play(m_session.root.feedbackSound(sounds.right()));
        timanswer.start();
    } else {
        // A wrong spelling stays in the entry to be corrected, and nothing advances.
        play(m_session.root.feedbackSound(sounds.wrong()));
    }
}

void Tfrm_qsbdc::timanswerTimer()
{
    timanswer.stop();
    // With auto-advance off, the word stays until btn_remember is clicked.
    if (chkauto->isChecked())
        btn_rememberClick();
}

void Tfrm_qsbdc::btn_rememberClick()
{
    // A pending automatic advance would skip the next word.
    timanswer.stop();
    ++m_number;
    // Past the group's last word, m_number is left there, so isFinished holds and Return is
    // ignored. Each further click raises it again and repeats the message.
    if (m_number > m_range.last()) {
        play(m_session.root.feedbackSound(FeedbackSounds::remembered()));
        m_services.dialogs.information(
            this, Caption, u"恭喜你完成本组的单词背诵！\r\r继续努力，相信你一定会越来越好！"_s);
        return;
    }
    showWord();
}

void Tfrm_qsbdc::btn_shengciClick()
{
    // 0 means no word has been shown yet.
    if (m_wordNumber < 1)
        return;
    // Failures say nothing; only a saved change is announced.
    if (!m_services.books.apply(m_bookPath, { { m_wordNumber - 1, u"Fav"_s, u"1"_s } }))
        return;
    m_services.dialogs.information(this, Caption,
        u"单词[ "_s + m_word.english + u" ]已经成功加入生词本！"_s + u"\r\r"_s
            + u"可通过生词练习进行专项训练，以达到巩固本词的目的！"_s);
}

// Only ReadChinese replays the Chinese. Every other mode replays the English.
void Tfrm_qsbdc::btnreplayClick() { playText(m_mode == Mode::ReadChinese ? m_word.chinese : m_word.english); }

// Speaks what the label shows, so in ShowChinese the Chinese is read.
void Tfrm_qsbdc::lbl_showClick() { playText(shownText()); }

} // namespace qb
