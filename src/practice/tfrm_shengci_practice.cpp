/*
 * Runs new-word practice for one word-book volume in its own window, with a start panel, a choice
 * panel and a spelling panel, one visible at a time. Each non-spontaneous show reloads the volume:
 * words whose Fav attribute marks them new are shuffled into m_newWords, while every word's
 * English and Chinese go into the pools that options are drawn from. Both exercises walk
 * m_newWords through m_position. After a right answer, a pause on tim_pass ends in tim_passTimer,
 * which reads m_pass to know what comes next. Every judged attempt writes record fields to the
 * book, and a spelling judged right with no wrong judgement before it clears the word's Fav
 * attribute.
 */
#include "tfrm_shengci_practice.h"

#include "answerjudge.h"
#include "content/contenterror.h"
#include "content/storedtext.h"
#include "content/wordbook.h"
#include "content/wordbookstore.h"
#include "practicewidgets.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/feedbacksounds.h"
#include "sound/sharedsound.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Shown in the state line when the choice exercise cannot build a question and when the spelling
// exercise has no words.
const QString EmptyBook = u"本册目前还没有可以练习的生词噢！ "_s;
// Timer1Timer cycles through these by index modulo 3, so there must be exactly three; layoutPanels
// sizes the hint label to the widest of them.
const QStringList RuleLines = { u"1. 单词如果拼写正确会自动判断。"_s,
    u"2. 一次拼写正确的单词，会从生词本删除。"_s, u"3. 单词实行强化记忆，输入不正确，不能进入下一词。"_s };
const QColor Background(232, 242, 252);
const QColor Bar(62, 120, 190);
const QColor Heading(30, 70, 140);

// Copies the widget's own font and sets a pixel size rather than a point size, so text keeps the
// same size in pixels whatever the screen density.
QFont sized(QWidget *widget, int pixels, bool bold = false)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The size is fixed here; layoutPanels only moves these buttons and never resizes them.
QPushButton *makeButton(const QString &text, const QString &name, QWidget *parent, QSize size)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(sized(button, 18, true));
    button->resize(size);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel *makeLabel(const QString &text, const QString &name, QWidget *parent, int pixels, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(sized(label, pixels, bold));
    return label;
}

QWidget *makeBar(QWidget *parent, const QString &name)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(name);
    fillPanel(bar, Bar);
    return bar;
}

// The 48-pixel button holds a 40-pixel icon, leaving a 4-pixel border on each side.
QToolButton *makeSpeaker(QWidget *parent, const QString &name, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(speakerIcon());
    button->setIconSize(QSize(40, 40));
    button->resize(48, 48);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

/// A radio button and its caption label side by side, the label selecting it.
std::pair<QRadioButton *, ClickLabel *> makeChoice(QWidget *parent, const QString &buttonName,
    const QString &labelName, const QString &text, const QColor &colour = Heading)
{
    auto *button = new QRadioButton(parent);
    button->setObjectName(buttonName);
    auto *label = new ClickLabel(text, parent);
    label->setObjectName(labelName);
    label->setFont(sized(label, 16));
    setTextColour(label, colour);
    QObject::connect(label, &ClickLabel::clicked, button, [button] { button->setChecked(true); });
    return { button, label };
}

// Centres both widgets vertically on centreY and puts the label 4 pixels to the right of the
// button; a button 20 pixels high with centreY 32 lands at y 22.
void placeChoice(QRadioButton *button, QLabel *label, int x, int centreY)
{
    button->adjustSize();
    label->adjustSize();
    button->move(x, centreY - button->height() / 2);
    label->move(button->geometry().right() + 4, centreY - label->height() / 2);
}

} // namespace

// The generator is seeded from the global one so that each window draws its own shuffle; tests can
// reseed it through seed().
Tfrm_shengci_Practice::Tfrm_shengci_Practice(
    Session &session, Services &services, const OpenArgs &args, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_session(session)
    , m_services(services)
    , m_random(QRandomGenerator::global()->generate())
{
    setObjectName(u"Tfrm_shengci_Practice"_s);
    setWindowTitle(u"生词练习"_s);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Background);
    setPalette(palette);
    resize(1000, 700);

    // All three panels must exist before showPanel or layoutPanels runs, because both touch every
    // panel.
    buildStartPanel();
    buildChoicePanel();
    buildSpellingPanel();

    // Timer1 repeats every 3.6 s to rotate the rule line. The other three timers fire once:
    // tim_hint hides the empty-input warning after 1 s, timhint hides the deletion notice after
    // 4.5 s, and tim_pass holds the pause after a right answer for 1.5 s.
    Timer1.setInterval(3600);
    tim_hint.setInterval(1000);
    timhint.setInterval(4500);
    tim_pass.setInterval(1500);
    tim_hint.setSingleShot(true);
    timhint.setSingleShot(true);
    tim_pass.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &Tfrm_shengci_Practice::Timer1Timer);
    connect(&tim_hint, &QTimer::timeout, this, &Tfrm_shengci_Practice::tim_hintTimer);
    connect(&timhint, &QTimer::timeout, this, &Tfrm_shengci_Practice::timhintTimer);
    connect(&tim_pass, &QTimer::timeout, this, &Tfrm_shengci_Practice::tim_passTimer);
    // The rotation runs from construction until a click on the window or the start of the choice
    // exercise stops it.
    Timer1.start();

    showPanel(pnl_init);
    // Without a volume number only the start panel is shown; the volume is set later through
    // reopen.
    if (args.volumeNo > 0)
        reopen(args);
}

// Frees the stream that PlayKeyClick keeps in m_keyClickHandle for the key-click sound.
Tfrm_shengci_Practice::~Tfrm_shengci_Practice() { m_services.engine.streamFree(m_keyClickHandle); }

void Tfrm_shengci_Practice::buildStartPanel()
{
    pnl_init = new QWidget(this);
    pnl_init->setObjectName(u"pnl_init"_s);
    lblfirsttop = makeLabel(u"生词练习"_s, u"lblfirsttop"_s, pnl_init, 30, true);
    setTextColour(lblfirsttop, Heading);
    lblunitinfo = makeLabel(QString(), u"lblunitinfo"_s, pnl_init, 18);
    shp_unit = new QFrame(pnl_init);
    shp_unit->setObjectName(u"shp_unit"_s);
    shp_unit->setFrameShape(QFrame::HLine);
    shp_unit->setLineWidth(2);
    shp_unit->resize(440, 4);
    btn1 = makeButton(u"选择练习"_s, u"btn1"_s, pnl_init, { 240, 54 });
    btn2 = makeButton(u"拼写练习"_s, u"btn2"_s, pnl_init, { 240, 54 });
    btnclose = makeButton(u"  退    出  "_s, u"btnclose"_s, pnl_init, { 240, 54 });
    lblnotice
        = makeLabel(u"特别说明：一次拼写正确的生词，会直接从生词本中删除！"_s, u"lblnotice"_s, pnl_init, 16);
    setTextColour(lblnotice, QColor(200, 40, 40));
    connect(btn1, &QPushButton::clicked, this, &Tfrm_shengci_Practice::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &Tfrm_shengci_Practice::btn2Click);
    connect(btnclose, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_shengci_Practice::buildChoicePanel()
{
    pnlchoice = new QWidget(this);
    pnlchoice->setObjectName(u"pnlchoice"_s);
    pnl_choicetop = makeBar(pnlchoice, u"pnl_choicetop"_s);
    lblchoicestate = makeLabel(QString(), u"lblchoicestate"_s, pnl_choicetop, 18, true);
    CnSpeedButton2 = makeSpeaker(pnl_choicetop, u"CnSpeedButton2"_s, u"点击我，听一下读音"_s);
    connect(CnSpeedButton2, &QToolButton::clicked, this, &Tfrm_shengci_Practice::CnSpeedButton2Click);

    lbl_topic = makeLabel(QString(), u"lbl_topic"_s, pnlchoice, 40, true);
    lbl_topic->setAlignment(Qt::AlignCenter);
    lbl_topic->setWordWrap(true);
    setTextColour(lbl_topic, Heading);

    pnl_choice = new QWidget(pnlchoice);
    pnl_choice->setObjectName(u"pnl_choice"_s);
    pnl_choice->resize(640, 4 * 64);
    // The letters name the four option controls rba..rbd and lbla..lbld.
    static const char16_t *const names[] = { u"a", u"b", u"c", u"d" };
    for (int i = 0; i < 4; ++i) {
        const QString letter = QString::fromUtf16(names[i]);
        optionButtons[size_t(i)] = makeOptionButton(pnl_choice, u"rb"_s + letter);
        auto *label = new ClickLabel(QString(), pnl_choice);
        label->setObjectName(u"lbl"_s + letter);
        label->setFont(sized(label, 26));
        optionLabels[size_t(i)] = label;
        QRadioButton *button = optionButtons[size_t(i)];
        // isEnabled is false while pnl_choice is disabled during the pause, so a click on a label
        // then does nothing.
        connect(label, &ClickLabel::clicked, button, [button] {
            if (button->isEnabled())
                button->setChecked(true);
        });
        // Only a button that becomes checked counts as a choice; clearOptions blocks these signals
        // while it resets the buttons.
        connect(button, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optionChosen(i);
        });
    }

    pnl_bot = makeBar(pnlchoice, u"pnl_bot"_s);
    std::tie(rbchinese, Label8) = makeChoice(pnl_bot, u"rbchinese"_s, u"Label8"_s, u"选择中文"_s, Qt::white);
    std::tie(rbenglish, Label9) = makeChoice(pnl_bot, u"rbenglish"_s, u"Label9"_s, u"选择英文"_s, Qt::white);
    // Chinese options are the default direction, meaning the English word is shown as the
    // question.
    rbchinese->setChecked(true);
    btnback = makeButton(u"返回"_s, u"btnback"_s, pnl_bot, { 120, 40 });
    connect(btnback, &QPushButton::clicked, this, &Tfrm_shengci_Practice::btnbackClick);
}

void Tfrm_shengci_Practice::buildSpellingPanel()
{
    pnlmain = new QWidget(this);
    pnlmain->setObjectName(u"pnlmain"_s);
    lblstate = makeLabel(QString(), u"lblstate"_s, pnlmain, 18, true);
    setTextColour(lblstate, Heading);
    std::tie(rb_chinese, Label1) = makeChoice(pnlmain, u"rb_chinese"_s, u"Label1"_s, u"朗读中文"_s);
    std::tie(rb_english, Label2) = makeChoice(pnlmain, u"rb_english"_s, u"Label2"_s, u"朗读英文"_s);
    rb_chinese->setChecked(true);
    lblchinese = makeLabel(QString(), u"lblchinese"_s, pnlmain, 40, true);
    lblchinese->setAlignment(Qt::AlignCenter);
    lblchinese->setWordWrap(true);
    setTextColour(lblchinese, Heading);
    btn_wordsnd = makeSpeaker(pnlmain, u"btn_wordsnd"_s, u"点击我，听一下读音"_s);
    connect(btn_wordsnd, &QToolButton::clicked, this, &Tfrm_shengci_Practice::btn_wordsndClick);

    txtword = new QLineEdit(pnlmain);
    txtword->setObjectName(u"txtword"_s);
    txtword->setFont(sized(txtword, 30));
    txtword->setAlignment(Qt::AlignCenter);
    // English only: no input method.
    txtword->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtword->installEventFilter(this);
    lblwordhint = makeLabel(RuleLines[0], u"lblwordhint"_s, pnlmain, 15);
    btnhint = new QToolButton(pnlmain);
    btnhint->setObjectName(u"btnhint"_s);
    btnhint->setText(u"提示"_s);
    btnhint->setToolTip(u"单词提示，点击后，做题次数会自动增加一次！"_s);
    btnhint->setIcon(btnhint->style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    btnhint->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnhint->setCursor(Qt::PointingHandCursor);
    connect(btnhint, &QToolButton::clicked, this, &Tfrm_shengci_Practice::btnhintClick);
    lblinfo = makeLabel(u"没有输入单词，请在此处输入单词！"_s, u"lblinfo"_s, pnlmain, 15);
    setTextColour(lblinfo, QColor(200, 40, 40));
    lblinfo->hide();
    lblxiaoshi = makeLabel(QString(), u"lblxiaoshi"_s, pnlmain, 16, true);
    lblxiaoshi->setWordWrap(true);
    setTextColour(lblxiaoshi, QColor(20, 140, 60));
    lblxiaoshi->hide();
    btnclear = makeButton(u"重新输入"_s, u"btnclear"_s, pnlmain, { 120, 44 });
    btnjudge = makeButton(u"判断"_s, u"btnjudge"_s, pnlmain, { 120, 44 });
    btnexit = makeButton(u"返回"_s, u"btnexit"_s, pnlmain, { 120, 44 });
    connect(btnclear, &QPushButton::clicked, this, &Tfrm_shengci_Practice::btnclearClick);
    connect(btnjudge, &QPushButton::clicked, this, &Tfrm_shengci_Practice::btnjudgeClick);
    connect(btnexit, &QPushButton::clicked, this, &Tfrm_shengci_Practice::btnexitClick);
}

// Shows the volume name in both the window title and the start heading.
void Tfrm_shengci_Practice::applyCaption(const QString &name)
{
    setWindowTitle(u"生词练习————"_s + name);
    lblfirsttop->setText(name + u"生词练习"_s);
    lblfirsttop->adjustSize();
}

// When the window is hidden, the reload waits for showEvent, which calls FormShow anyway.
void Tfrm_shengci_Practice::reopen(const OpenArgs &args)
{
    m_volumeNo = args.volumeNo;
    m_volumeName = args.name;
    applyCaption(args.name);
    // A new volume while on show starts over at once; otherwise on show.
    if (isVisible())
        FormShow();
}

// Only shows requested by the program restart the practice; spontaneous ones, such as restoring a
// minimised window, leave the current question as it is.
void Tfrm_shengci_Practice::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Stops any pending pause and returns to the start panel before reloading, so a pause from an
// earlier opening cannot advance the new list.
void Tfrm_shengci_Practice::FormShow()
{
    tim_pass.stop();
    m_pass = Pass::None;
    showPanel(pnl_init);
    if (QWidget *main = m_services.mainWindow.data()) {
        // The entry box takes a third of the main window's width but never less than 380: a
        // 1500-pixel window gives 500, a 900-pixel window gives 380.
        txtword->resize(std::max(380, main->width() / 3), txtword->sizeHint().height() + 12);
        // Over the main window, unless it is already out of sight.
        if (main->x() > -1000) {
            if (main->isMaximized())
                setWindowState(windowState() | Qt::WindowMaximized);
            else
                setGeometry(main->geometry());
        }
    } else {
        txtword->resize(380, txtword->sizeHint().height() + 12);
    }
    // The volume is loaded before layout so that lblunitinfo is measured with its new count.
    loadVolume();
    layoutPanels();
}

// Rebuilds all three lists from the book. Each element's position is kept with its new word,
// because the record and Fav updates address elements by position.
void Tfrm_shengci_Practice::loadVolume()
{
    m_newWords.clear();
    m_allEnglish.clear();
    m_allChinese.clear();
    m_bookPath = m_session.root.wordBook(m_session.CurEdition, m_volumeNo);
    try {
        const WordBookDocument book = m_services.books.load(m_bookPath);
        QList<NewWord> staging;
        // Every element goes into the two pools whatever its Fav value, so options can come from
        // anywhere in the book.
        book.forEachElement([&](int position, pugi::xml_node element) {
            const QString english = DecodeStoredText(WordBookDocument::attribute(element, "English"));
            const QString chinese = DecodeStoredText(WordBookDocument::attribute(element, "Chinese"));
            if (isNewWord(WordBookDocument::attribute(element, "Fav")))
                staging.append({ english, chinese, position });
            m_allEnglish.append(english);
            m_allChinese.append(chinese);
        });
        // Takes a uniformly drawn item out of the remaining staged words each round, which
        // shuffles them; with three staged words the draws are bounded(3), then bounded(2), then
        // bounded(1).
        while (!staging.isEmpty())
            m_newWords.append(staging.takeAt(qsizetype(m_random.bounded(quint32(staging.size())))));
    } catch (const ContentError &) {
        // an unreadable book has no new words
    }
    // The start panel counts the words of this pass, also after a spelling restart.
    lblunitinfo->setText(u"本册共有生词"_s + QString::number(m_newWords.size()) + u"个。"_s);
    lblunitinfo->adjustSize();
}

// The panels are laid out again on every switch, so a panel that was hidden during a resize still
// gets correct positions.
void Tfrm_shengci_Practice::showPanel(QWidget *panel)
{
    for (QWidget *p : { pnl_init, pnlchoice, pnlmain })
        p->setVisible(p == panel);
    layoutPanels();
}

void Tfrm_shengci_Practice::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPanels();
}

// Lays out all three panels at once in absolute coordinates over the whole window. With a height
// of 700 and 54-pixel buttons, btn1 sits at y 296, btn2 at 376, btnclose at 456, the rule line at
// 270 and the heading at 204.
void Tfrm_shengci_Practice::layoutPanels()
{
    const QRect area = rect();
    for (QWidget *p : { pnl_init, pnlchoice, pnlmain })
        p->setGeometry(area);
    const int w = area.width();
    const int h = area.height();

    // Start panel: the three buttons down the middle under the heading.
    btn1->move((w - btn1->width()) / 2, h / 2 - btn1->height());
    btn2->move(btn1->x(), btn1->y() + 80);
    btnclose->move(btn1->x(), btn2->y() + 80);
    shp_unit->move((w - shp_unit->width()) / 2, btn1->y() - 22 - shp_unit->height());
    lblfirsttop->adjustSize();
    lblfirsttop->move(shp_unit->x(), shp_unit->y() - 66);
    lblunitinfo->adjustSize();
    lblunitinfo->move(
        shp_unit->geometry().right() - lblunitinfo->width(), shp_unit->y() - lblunitinfo->height() - 6);
    lblnotice->adjustSize();
    lblnotice->move((w - lblnotice->width()) / 2, btnclose->y() + btnclose->height() + 30);

    // Choice panel: the options centred between the bars, the question above.
    pnl_choicetop->setGeometry(0, 0, w, 56);
    lblchoicestate->adjustSize();
    lblchoicestate->move(16, (56 - lblchoicestate->height()) / 2);
    CnSpeedButton2->move(w - CnSpeedButton2->width() - 16, (56 - CnSpeedButton2->height()) / 2);
    pnl_bot->setGeometry(0, h - 64, w, 64);
    placeChoice(rbchinese, Label8, 24, 32);
    placeChoice(rbenglish, Label9, Label8->geometry().right() + 30, 32);
    btnback->move(w - btnback->width() - 24, (64 - btnback->height()) / 2);
    // With a height of 700, between is 636 minus 56, which is 580, and the 256-pixel option box
    // lands at y 56 + 162 + 20 = 238, which is 20 pixels below centre; the question fills the
    // space above it.
    const int between = pnl_bot->y() - pnl_choicetop->height();
    pnl_choice->move(
        (w - pnl_choice->width()) / 2, pnl_choicetop->height() + (between - pnl_choice->height()) / 2 + 20);
    lbl_topic->setGeometry(
        0, pnl_choicetop->height(), w, std::max(0, pnl_choice->y() - pnl_choicetop->height()));
    // Each of the four option rows is 64 pixels high, and each label covers its whole row beside
    // the button.
    const int row = pnl_choice->height() / 4;
    for (int i = 0; i < 4; ++i) {
        QRadioButton *button = optionButtons[size_t(i)];
        button->adjustSize();
        button->move(8, i * row + (row - button->height()) / 2);
        optionLabels[size_t(i)]->setGeometry(40, i * row, pnl_choice->width() - 44, row);
    }

    // Spelling panel: the entry box in the middle, the buttons under it.
    lblstate->adjustSize();
    lblstate->move(16, 14);
    // The English choice is placed from the right edge first, and the Chinese choice 130 pixels to
    // its left.
    placeChoice(rb_english, Label2, w - 120, 26);
    placeChoice(rb_chinese, Label1, rb_english->x() - 130, 26);
    txtword->move((w - txtword->width()) / 2, h / 2 - 10);
    // As wide as the longest rule, so the hint button beside it stays put.
    int ruleWidth = 0;
    for (const QString &rule : RuleLines)
        ruleWidth = std::max(ruleWidth, lblwordhint->fontMetrics().horizontalAdvance(rule) + 8);
    // The label keeps the same width for all three rules, so the hint button beside it does not
    // move as the rule changes.
    lblwordhint->resize(ruleWidth, lblwordhint->sizeHint().height());
    lblwordhint->move(txtword->x(), txtword->y() - 2 - lblwordhint->height());
    btnhint->adjustSize();
    // The hint button's bottom edge lines up 2 pixels below the rule label's bottom edge.
    btnhint->move(
        lblwordhint->geometry().right() + 8, lblwordhint->geometry().bottom() - btnhint->height() + 2);
    lblinfo->adjustSize();
    lblinfo->move(txtword->x(), txtword->geometry().bottom() + 1);
    // The deletion notice fills the space from the right of the entry box to 2 pixels short of the
    // window edge.
    const int xiaoshiLeft = txtword->geometry().right() + 1;
    lblxiaoshi->setGeometry(xiaoshiLeft, txtword->y(), std::max(0, w - 2 - xiaoshiLeft), txtword->height());
    btnjudge->move((w - btnjudge->width()) / 2, txtword->geometry().bottom() + 60);
    btnclear->move(btnjudge->x() - 160, btnjudge->y());
    btnexit->move(btnjudge->x() + 160, btnjudge->y());
    // The meaning label runs from y 60 down to the room left above the speaker button plus a
    // 20-pixel gap over the rule line; the speaker sits just below it.
    const int meaningTop = 60;
    lblchinese->setGeometry(40, meaningTop, std::max(0, w - 80),
        std::max(0, lblwordhint->y() - 20 - meaningTop - btn_wordsnd->height()));
    btn_wordsnd->move((w - btn_wordsnd->width()) / 2, lblchinese->geometry().bottom() + 4);
}

void Tfrm_shengci_Practice::mousePressEvent(QMouseEvent *event)
{
    // A click on the window itself stops the rule line where it is.
    Timer1.stop();
    QWidget::mousePressEvent(event);
}

void Tfrm_shengci_Practice::closeEvent(QCloseEvent *event)
{
    // Hidden, not destroyed: lists and choices stay for the next opening.
    tim_pass.stop();
    m_pass = Pass::None;
    QWidget::closeEvent(event);
}

// --- sounds and records -----------------------------------------------------

void Tfrm_shengci_Practice::playText(const QString &text)
{
    // The signal is emitted before playback, so listeners see every sound that is requested, even
    // one whose file is missing.
    const QString path = m_session.root.textSound(m_session.CurEdition, text);
    Q_EMIT soundPlayed(path);
    m_services.sound.PlaySoundFile(path);
}

void Tfrm_shengci_Practice::playFeedback(const QString &fileName)
{
    const QString path = m_session.root.feedbackSound(fileName);
    Q_EMIT soundPlayed(path);
    m_services.sound.PlaySoundFile(path);
}

// Passes the element position with a value of 1 for TestTotal and, for a right answer, also for
// TestRight.
void Tfrm_shengci_Practice::countAttempt(int position, bool right)
{
    // A record that cannot be written does not stop the practice.
    if (right)
        m_services.books.updateRecord(m_bookPath, position, u"1"_s, u"TestTotal"_s, u"1"_s, u"TestRight"_s);
    else
        m_services.books.updateRecord(m_bookPath, position, u"1"_s, u"TestTotal"_s);
}

// --- choice practice --------------------------------------------------------

void Tfrm_shengci_Practice::btn1Click()
{
    // The rule rotation only belongs to the spelling panel, so it is stopped here.
    m_position = 0;
    m_rotation = 0;
    Timer1.stop();
    showPanel(pnlchoice);
    showChoiceQuestion();
}

void Tfrm_shengci_Practice::clearOptions()
{
    // Signals are blocked so that resetting a button cannot reach the toggled handler and count as
    // a choice.
    for (QRadioButton *button : optionButtons) {
        const QSignalBlocker quiet(button);
        button->setChecked(false);
    }
}

void Tfrm_shengci_Practice::showChoiceQuestion()
{
    clearOptions();
    m_question = {};
    std::optional<ChoiceQuestion> question;
    // Chinese options mean the English word is the question, and the distractors come from the
    // Chinese pool; the other direction swaps both.
    const bool toChinese = rbchinese->isChecked();
    if (m_position < m_newWords.size()) {
        const NewWord &word = m_newWords[m_position];
        m_questionText = toChinese ? word.english : word.chinese;
        question = buildChoiceQuestion(toChinese ? word.chinese : word.english,
            toChinese ? m_allChinese : m_allEnglish, m_random, ChoiceOrder::DrawingOrder);
    }
    if (!question) {
        // No new words, or a book too small to offer anything to choose from.
        lblchoicestate->setText(EmptyBook);
        lblchoicestate->adjustSize();
        lbl_topic->setText(u"没有可以练习的生词噢~~"_s);
        pnl_choice->hide();
        m_questionText.clear();
        return;
    }
    m_question = *question;
    pnl_choice->show();
    // The word number is shown counting from 1.
    lblchoicestate->setText(u"　第"_s + QString::number(m_position + 1) + u"词，共"_s
        + QString::number(m_newWords.size()) + u"词"_s);
    lblchoicestate->adjustSize();
    lbl_topic->setText(m_questionText);
    // Slots beyond the options the question shows are hidden along with their buttons.
    for (int i = 0; i < ChoiceQuestion::MaxOptions; ++i) {
        const bool shown = m_question.isShown(i);
        optionLabels[size_t(i)]->setText(shown ? u"　"_s + m_question.options[size_t(i)] : QString());
        optionLabels[size_t(i)]->setVisible(shown);
        optionButtons[size_t(i)]->setVisible(shown);
    }
    // The question is spoken as soon as it is shown.
    playText(m_questionText);
}

void Tfrm_shengci_Practice::optionChosen(int slot)
{
    // Hidden slots, a disabled panel during the pause and positions past the list are all ignored.
    if (!m_question.isShown(slot) || !pnl_choice->isEnabled() || m_position >= m_newWords.size())
        return;
    const NewWord word = m_newWords[m_position];
    // A wrong choice is recorded and answered with a sound, and the same question stays open.
    if (!m_question.isRight(slot)) {
        countAttempt(word.position, false);
        playFeedback(FeedbackSounds::thinkPlain());
        return;
    }
    playFeedback(FeedbackSounds::good());
    countAttempt(word.position, true);
    // With five words, positions 0 to 3 get the pause and position 4 goes straight to the restart
    // question.
    if (m_position < m_newWords.size() - 1) {
        pnl_choice->setEnabled(false);
        m_pass = Pass::NextQuestion;
        tim_pass.start();
        return;
    }
    askChoiceRestart();
}

void Tfrm_shengci_Practice::askChoiceRestart()
{
    // Answering yes starts again from the first word in the same shuffled order without reloading;
    // answering no returns to the start panel.
    const bool again = m_services.dialogs.askYesNo(this, u"是否重新开始生词选择练习？"_s,
        u"本册中的生词，在选择练习中已全部完成，你是否要重新进行生词的选择练习呢？\r\r点击是，将重新开始本册中生词的选择练习，点击否，返回选择界面。"_s);
    if (again) {
        m_position = 0;
        showChoiceQuestion();
    } else {
        showPanel(pnl_init);
    }
}

void Tfrm_shengci_Practice::CnSpeedButton2Click()
{
    if (!m_questionText.isEmpty())
        playText(m_questionText);
}

void Tfrm_shengci_Practice::btnbackClick()
{
    // Cancels the pause and re-enables the options; otherwise the panel would stay disabled on its
    // next use.
    tim_pass.stop();
    m_pass = Pass::None;
    pnl_choice->setEnabled(true);
    showPanel(pnl_init);
}

void Tfrm_shengci_Practice::tim_passTimer()
{
    tim_pass.stop();
    // m_pass is cleared before acting, so a stray timeout or a later stop finds nothing to do.
    const Pass pass = std::exchange(m_pass, Pass::None);
    switch (pass) {
    case Pass::NextQuestion:
        pnl_choice->setEnabled(true);
        ++m_position;
        showChoiceQuestion();
        break;
    case Pass::NextWord:
        txtword->setReadOnly(false);
        ++m_position;
        showSpellingWord();
        break;
    case Pass::None:
        break;
    }
}

// --- spelling practice ------------------------------------------------------

void Tfrm_shengci_Practice::btn2Click()
{
    m_position = 0;
    // The spelling exercise always starts by speaking the Chinese, and the rule rotation restarts
    // from the first line.
    rb_chinese->setChecked(true);
    txtword->clear();
    m_rotation = 0;
    lblwordhint->setText(RuleLines[0]);
    Timer1.start();
    showPanel(pnlmain);
    showSpellingWord();
}

void Tfrm_shengci_Practice::showSpellingWord()
{
    txtword->setReadOnly(false);
    lblstate->setText(QString());
    // An empty list clears m_target, which turns off keystroke judging and the speaker button.
    if (m_newWords.isEmpty()) {
        m_target.clear();
        lblchinese->setText(u" 生词强化练习 "_s);
        lblstate->setText(EmptyBook);
        lblstate->adjustSize();
        return;
    }
    const NewWord &word = m_newWords[m_position];
    m_target = word.english;
    lblchinese->setText(u"  "_s + word.chinese);
    lblstate->setText(u"第"_s + QString::number(m_position + 1) + u"词，共"_s
        + QString::number(m_newWords.size()) + u"词"_s);
    lblstate->adjustSize();
    txtword->clear();
    txtword->setFocus();
    // The wrong count is kept per word, and it decides whether a right spelling removes the word
    // from the book.
    m_wrongAttempts = 0;
    // Which text is spoken follows the read-aloud choice.
    playText(rb_chinese->isChecked() ? word.chinese : word.english);
}

bool Tfrm_shengci_Practice::eventFilter(QObject *watched, QEvent *event)
{
    // Both key presses and key releases go to m_typingKeys, and only the events it reports as an
    // answer release reach txtwordKeyUp; the event is still passed on unchanged.
    if (watched == txtword && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (m_typingKeys.isAnswerRelease(*key))
            txtwordKeyUp(key->key());
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_shengci_Practice::txtwordKeyUp(int key)
{
    // The order of these checks matters: a pause blocks everything, empty text only shows the
    // warning (even for Enter), Enter judges the word, and any other key plays a click and then
    // tests the text.
    if (tim_pass.isActive())
        return; // the word just judged right stays until the pause ends
    if (txtword->text().isEmpty()) {
        lblinfo->show();
        tim_hint.start();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!m_newWords.isEmpty())
            judgeSpelling(Trigger::Enter);
        return;
    }
    PlayKeyClick(
        m_services.engine, m_keyClickHandle, m_session.root.feedbackSound(FeedbackSounds::keyClick()));
    // A mismatch on a keystroke is not counted as wrong; only a match is acted on here.
    if (!m_target.isEmpty()
        && answerMatches(
            *answerRule(AnswerWindow::NewWordPractice, JudgeWay::KeyRelease), txtword->text(), m_target))
        rightSpelling(Trigger::KeyRelease);
}

void Tfrm_shengci_Practice::btnjudgeClick()
{
    if (m_newWords.isEmpty() || tim_pass.isActive())
        return;
    judgeSpelling(Trigger::Button);
}

void Tfrm_shengci_Practice::judgeSpelling(Trigger trigger)
{
    // Enter and the button each look up their own answer rule.
    const JudgeWay way = trigger == Trigger::Enter ? JudgeWay::Enter : JudgeWay::Button;
    if (answerMatches(*answerRule(AnswerWindow::NewWordPractice, way), txtword->text(), m_target))
        rightSpelling(trigger);
    else
        wrongSpelling();
}

void Tfrm_shengci_Practice::wrongSpelling()
{
    // The word stays on show, and a nonzero count stops it being removed from the book when it is
    // later spelled right.
    countAttempt(m_newWords[m_position].position, false);
    playFeedback(FeedbackSounds::thinkPlain());
    ++m_wrongAttempts;
}

void Tfrm_shengci_Practice::rightSpelling(Trigger trigger)
{
    const NewWord word = m_newWords[m_position];
    playFeedback(FeedbackSounds::good());
    // Only a spelling with no wrong judgement before it clears Fav. The hint only writes a record
    // and does not raise m_wrongAttempts.
    if (m_wrongAttempts == 0) {
        m_services.books.apply(m_bookPath, { { word.position, u"Fav"_s, QString() } });
        lblxiaoshi->setText((trigger == Trigger::KeyRelease ? u"单词[ "_s : u"[ "_s) + word.english
            + u" ]已从生词本删除。"_s);
        lblxiaoshi->show();
        timhint.start();
    }
    countAttempt(word.position, true);
    // The last word asks about a restart at once, without a pause.
    if (m_position >= m_newWords.size() - 1) {
        askSpellingRestart();
        return;
    }
    // Enter moves on immediately; the button and keystroke matches go through the pause.
    if (trigger == Trigger::Enter) {
        ++m_position;
        showSpellingWord();
        return;
    }
    // The word stays on show while the praise plays; nothing is judged meanwhile.
    txtword->setReadOnly(true);
    m_pass = Pass::NextWord;
    tim_pass.start();
}

void Tfrm_shengci_Practice::askSpellingRestart()
{
    const bool again = m_services.dialogs.askYesNo(this, u"是否重新开始生词拼写训练？"_s,
        u"本册中的生词已经全部拼写完毕，你是否要重新进行生词的拼写呢？\r\r点击是，将重新开始本册中生词的拼写练习，点击否，返回选择界面。"_s);
    // Answering yes reloads the volume, so words removed during this pass drop out and the rest
    // are shuffled again; with five words of which two were spelled right first time, three
    // remain.
    if (again) {
        loadVolume();
        m_position = 0;
        showSpellingWord();
    } else {
        showPanel(pnl_init);
    }
}

void Tfrm_shengci_Practice::btnhintClick()
{
    if (tim_pass.isActive())
        return;
    if (m_newWords.isEmpty()) {
        m_services.dialogs.information(this, u"生词提示！"_s, u"没有生词提示！"_s);
        return;
    }
    const NewWord word = m_newWords[m_position];
    m_services.dialogs.information(this, u"提示！"_s,
        u"要拼写的单词为：【"_s + word.english + u"】"_s + u"\r\r"_s
            + u"小朋友在生词强化练习时，不要经常使用本功能！"_s + u"\r\r"_s
            + u"说明：使用本功能，本词的做错记录自动增加1次！"_s);
    // Showing the answer is recorded in the book as a wrong attempt.
    countAttempt(word.position, false);
}

void Tfrm_shengci_Practice::btnclearClick()
{
    txtword->clear();
    txtword->setFocus();
}

void Tfrm_shengci_Practice::btnexitClick()
{
    // Also undoes the read-only state that a pending pause would otherwise have cleared.
    tim_pass.stop();
    m_pass = Pass::None;
    txtword->setReadOnly(false);
    showPanel(pnl_init);
}

void Tfrm_shengci_Practice::btn_wordsndClick()
{
    // Always speaks the Chinese meaning, whatever the read-aloud choice.
    if (m_position < m_newWords.size() && !m_target.isEmpty())
        playText(m_newWords[m_position].chinese);
}

void Tfrm_shengci_Practice::tim_hintTimer()
{
    tim_hint.stop();
    lblinfo->hide();
}

void Tfrm_shengci_Practice::timhintTimer()
{
    timhint.stop();
    lblxiaoshi->hide();
}

void Tfrm_shengci_Practice::Timer1Timer()
{
    lblwordhint->setText(RuleLines[m_rotation]);
    m_rotation = (m_rotation + 1) % 3;
}

} // namespace qb
