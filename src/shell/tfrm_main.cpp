/*
 * Builds and runs the main window. A toolbar of mode buttons opens three drop-down menus, and a
 * splitter holds the catalogue tree beside one content area. In that area the welcome, no-words,
 * movie and dictation panels sit stacked over each other, and a status bar of elidable panels runs
 * along the bottom. The constructor builds the menus before the toolbar, because the toolbar's
 * table attaches them. It builds the registry and movie host last, since they refer to the built
 * panels and to the session `m_g`. Resizes of the window and of the two content panels all end in
 * FormResize or placeFlash, which place the panels by hand. closeEvent releases audio and session
 * data in guarded steps and then quits.
 */
#include "tfrm_main.h"

#include "common/timeline.h"
#include "dictation/dictationpanel.h"
#include "dictation/tfrm_wnnx_list.h"
#include "movies/player/movieplayer.h"
#include "offscreen.h"
#include "rightbuttonfilter.h"
#include "shellicons.h"
#include "tfrmjcsz.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Auto-fill is what makes the panel paint its palette's Window colour at all; without it the panel
// would show what lies beneath.
QWidget *makePanel(QWidget *parent, const QString &name, const QColor &colour)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

// Sizes the font in pixels, not points, and turns word wrap on; callers that need a single line,
// such as lbl_wordinfo, switch it off again.
QLabel *makeLabel(
    QWidget *parent, const QString &text, int pixelSize, const QColor &colour, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setWordWrap(true);
    return label;
}

/// A status bar panel of a designed width that gives way down to its
/// minimum when the window is narrower than all panels together; a text that
/// no longer fits ends in "…" and shows whole as the tooltip.
class StatusPanel : public QLabel
{
public:
    // The minimum width is also set on the widget itself, so the status bar's layout cannot push
    // the panel below it.
    StatusPanel(const QString &text, int width, int minimum, QWidget *parent)
        : QLabel(text, parent)
        , m_width(width)
        , m_minimum(minimum)
    {
        setMinimumWidth(minimum);
    }
    QSize sizeHint() const override
    {
        // The designed width wins unless the text needs more. For example, width 200 with text 230
        // px wide gives 242.
        return { std::max(m_width, QLabel::sizeHint().width() + 12), QLabel::sizeHint().height() };
    }
    // Reporting the minimum here is what lets the status bar squeeze the panel down to it when
    // space runs short.
    QSize minimumSizeHint() const override { return { m_minimum, QLabel::minimumSizeHint().height() }; }

    // The tooltip depends on the text, so it is recomputed after every change.
    void setFullText(const QString &text)
    {
        setText(text);
        updateToolTip();
    }
    // True when the whole text is wider than the room inside the frame and margins.
    bool elided() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }

protected:
    // A new width can make the text fit or stop fitting, so the tooltip follows.
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        updateToolTip();
    }
    // Replaces QLabel's painting so that text which is too wide ends in an ellipsis instead of
    // being cut off. The alignment is mirrored for right-to-left layouts.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        const QRect area = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
            palette(), isEnabled(), shown, foregroundRole());
    }

private:
    // No tooltip while the whole text is visible.
    void updateToolTip() { setToolTip(elided() ? text() : QString()); }

    int m_width;
    int m_minimum;
};

/// Guards one release at shutdown: whatever it throws, the next one runs.
template<typename F>
void guarded(F &&f)
{
    // Any exception is swallowed, so a failing release cannot stop the ones after it.
    try {
        f();
    } catch (...) {
    }
}

} // namespace

// The order of steps matters. The menus must exist before the toolbar table reads them, and the
// registry needs pnl_rszc from buildContent. The movie host needs flashbg and tim_word1, and
// connectDictation needs both pnl_wnnx and N1.
Tfrm_Main::Tfrm_Main(const ContentRoot &root, Services &services, ShellAudio audio, WindowFactories factories)
    : m_services(services)
    , m_audio(std::move(audio))
{
    m_g.root = root;
    m_services.mainWindow = this;
    setObjectName(u"frm_Main"_s);
    setWindowTitle(u"Quillbrook"_s);
    setWindowIcon(shellIcon(u"app"_s));
    // Before the window is shown it has no frame, so the least size here leaves the 40 px
    // title-bar allowance; showEvent and resizeEvent recompute it.
    fitMinimumToScreen();
    showModal = showApplicationModal;

    // A single 100 ms shot that opens the edition choice; tim_word1 gets only its 50 ms interval
    // here, and no handler is connected to it.
    timer_banben.setInterval(100);
    timer_banben.setSingleShot(true);
    connect(&timer_banben, &QTimer::timeout, this, &Tfrm_Main::timer_banbenTimer);
    tim_word1.setInterval(50);

    buildMenus();
    buildToolbar();
    timeline::mark("menus and toolbar");
    buildContent();
    buildStatusBar();
    timeline::mark("content panels");
    // Embedded windows open inside pnl_rszc, and closing one shows the welcome panel again if
    // nothing else is left there.
    m_registry = new WindowRegistry(this, pnl_rszc, m_g, m_services, std::move(factories));
    m_registry->showModal = [this](QWidget *window) { showModal(window); };
    m_registry->embeddedClosed = [this] { showWelcomeIfEmpty(); };
    m_services.windows = m_registry;
    m_host
        = std::make_unique<MovieHost>(*flashbg, m_g, m_services.books, m_services.dialogs, *this, &tim_word1);
    connectDictation();
    FormCreate();
}

Tfrm_Main::~Tfrm_Main()
{
    // These hold references to m_g, which goes before the child widgets do.
    m_host.reset();
    // The dictation panel holds references to m_g, so it is deleted here, while m_g still exists.
    delete pnl_wnnx;
    pnl_wnnx = nullptr;
    // The services pointer is cleared only if it still names this registry, so one installed later
    // is left alone.
    if (m_services.windows == m_registry)
        m_services.windows = nullptr;
    delete m_registry;
    m_registry = nullptr;
}

void Tfrm_Main::buildToolbar()
{
    // The fixed height is the 63 px buttons plus 6 px of room.
    TOBzhuanti = new QToolBar(this);
    TOBzhuanti->setObjectName(u"TOBzhuanti"_s);
    TOBzhuanti->setMovable(false);
    TOBzhuanti->setFloatable(false);
    TOBzhuanti->setIconSize(QSize(32, 32));
    TOBzhuanti->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    TOBzhuanti->setFixedHeight(63 + 6);
    TOBzhuanti->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, TOBzhuanti);
    modeButtons = new QButtonGroup(this);
    modeButtons->setExclusive(true);

    // One row per button. A grouped button becomes checkable in the exclusive mode group, and a
    // button with a menu pops it up on press. `click` is connected only when set, and `hint` names
    // the prompt sound played on hover.
    struct ButtonDef {
        QToolButton **button;
        const char16_t *name;
        const char16_t *caption;
        const char16_t *hint;
        bool grouped;
        QMenu *menu;
        void (Tfrm_Main::*click)();
        bool separatorAfter;
    };
    // Captions are trimmed when set, so their padding spaces never show. TB_lccj's empty hint
    // means hovering it plays no prompt. Four rows ask for a separator after them.
    const ButtonDef buttons[] = {
        { &TB_kwxx, u"TB_kwxx", u"课文学习", u"kwxx", true, nullptr, &Tfrm_Main::TB_kwxxClick, false },
        { &tb_wordStudy, u"tb_wordStudy", u"单词学习", u"dcxx", true, nullptr, &Tfrm_Main::tb_wordStudyClick,
            true },
        { &tb_word_practice, u"tb_word_practice", u" 单词练习 ", u"dclx", true, nullptr,
            &Tfrm_Main::tb_word_practiceClick, false },
        { &TB_listenAndWrite, u"TB_listenAndWrite", u" 单词听写 ", u"dctx", true, nullptr,
            &Tfrm_Main::TB_listenAndWriteClick, false },
        { &TB_jzlx, u"TB_jzlx", u" 句子练习 ", u"jzlx", true, nullptr, &Tfrm_Main::TB_jzlxClick, false },
        { &TB_lccj, u"TB_lccj", u"连词成句", u"", true, nullptr, &Tfrm_Main::TB_lccjClick, true },
        { &TB_Szb, u"TB_Szb", u" 生词本 ", u"scb", false, popshengzi, nullptr, false },
        { &ToolButton5, u"ToolButton5", u" 单词表 ", u"dcb", false, nullptr, &Tfrm_Main::ToolButton5Click,
            false },
        { &tb_sentence, u"tb_sentence", u"轻松背单词", u"qsbdc", false, nullptr, &Tfrm_Main::tb_sentenceClick,
            true },
        { &TB_rszc, u"TB_rszc", u"综合训练", u"zhxl", false, pop_ceshi, nullptr, false },
        { &ToolButton1, u"ToolButton1", u"专项练习", u"zxxx", false, popzxxx, nullptr, true },
        { &ToolButton2, u"ToolButton2", u" 退  出 ", u"home", false, nullptr, nullptr, false },
    };
    // The window filters each button's events so that entering a button can play its prompt
    // (eventFilter).
    for (const ButtonDef &def : buttons) {
        auto *button = new QToolButton(TOBzhuanti);
        const QString name = QString::fromUtf16(def.name);
        button->setObjectName(name);
        button->setText(QString::fromUtf16(def.caption).trimmed());
        button->setProperty("hint", QString::fromUtf16(def.hint));
        button->setIcon(shellIcon(name));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFixedSize(93, 63);
        button->setAutoRaise(true);
        button->installEventFilter(this);
        if (def.grouped) {
            button->setCheckable(true);
            modeButtons->addButton(button);
        }
        if (def.menu) {
            button->setMenu(def.menu);
            button->setPopupMode(QToolButton::InstantPopup);
        }
        if (def.click)
            connect(button, &QToolButton::clicked, this, def.click);
        *def.button = button;
        TOBzhuanti->addWidget(button);
        if (def.separatorAfter)
            TOBzhuanti->addSeparator();
    }
    // The exit button has no entry in the table's click column; it closes the window, which runs
    // closeEvent.
    connect(ToolButton2, &QToolButton::clicked, this, &QWidget::close);
    // The training button's own click is the dictation guard; a refusal keeps its menu shut.
    connect(pop_ceshi, &QMenu::aboutToShow, this, [this] {
        if (!dictationGuard())
            QMetaObject::invokeMethod(pop_ceshi, &QMenu::close, Qt::QueuedConnection);
    });
}

QList<QToolButton *> Tfrm_Main::toolbarButtons() const
{
    // Must keep the table's left-to-right order and all twelve buttons; fitToolbar sizes exactly
    // these.
    return { TB_kwxx, tb_wordStudy, tb_word_practice, TB_listenAndWrite, TB_jzlx, TB_lccj, TB_Szb,
        ToolButton5, tb_sentence, TB_rszc, ToolButton1, ToolButton2 };
}

void Tfrm_Main::fitToolbar()
{
    // A resize that arrives before the toolbar is built does nothing.
    if (!TB_kwxx)
        return;
    // At their designed 93 px the twelve buttons need about 1150 px; a
    // narrower window shares its width out, with smaller icons and captions,
    // so that no button goes behind the overflow arrow.
    constexpr int DesignedWidth = 93;
    const QList<QToolButton *> buttons = toolbarButtons();
    const QLayout *layout = TOBzhuanti->layout();
    const QMargins margins = layout->contentsMargins();
    const QList<QAction *> actions = TOBzhuanti->actions();
    // The table asks for four separators.
    const int separators = int(std::count_if(
        actions.cbegin(), actions.cend(), [](const QAction *action) { return action->isSeparator(); }));
    const int separatorWidth = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, TOBzhuanti);
    const int items = int(buttons.size()) + separators;
    // The overhead is the margins, the separators and the spacing between the 16 items (15 gaps),
    // plus 4 px.
    const int overhead = margins.left() + margins.right() + separators * separatorWidth
        + std::max(layout->spacing(), 0) * (items - 1) + 4;
    // The remaining width is shared evenly, between 60 and 93 px. For example, with 1000 px and
    // 100 px of overhead, 900 / 12 = 75, which is narrow.
    const int buttonWidth = std::clamp((width() - overhead) / int(buttons.size()), 60, DesignedWidth);
    const bool narrow = buttonWidth < DesignedWidth;

    // Starts from the application's font for tool buttons, not the button's current font, so
    // repeated resizes do not shrink the captions further each time.
    QFont font = QApplication::font(buttons.first());
    if (narrow) {
        // The widest caption decides the size for all, so the row stays even.
        int widest = 0;
        for (QToolButton *button : buttons)
            widest = std::max(widest, QFontMetrics(font).horizontalAdvance(button->text()));
        // The captions are scaled by room over widest. For example, 14 px with a 67 px room and an
        // 80 px caption gives 14 * 67 / 80 = 11, never below 10. A font set in points has no pixel
        // size and takes the point-size branch, with a floor of 7.5.
        const int room = buttonWidth - 8;
        if (widest > room && font.pixelSize() > 0)
            font.setPixelSize(std::max(10, font.pixelSize() * room / widest));
        else if (widest > room)
            font.setPointSizeF(std::max(7.5, font.pointSizeF() * room / widest));
    }
    for (QToolButton *button : buttons) {
        // Every button, wide or narrow, gets the same size, icon and font, so the row stays even.
        button->setFixedSize(buttonWidth, 63);
        button->setIconSize(narrow ? QSize(24, 24) : QSize(32, 32));
        button->setFont(font);
    }
}

void Tfrm_Main::buildMenus()
{
    static const char16_t *const volumes[]
        = { u"一年级上册", u"一年级下册", u"二年级上册", u"二年级下册", u"三年级上册", u"三年级下册",
              u"四年级上册", u"四年级下册", u"五年级上册", u"五年级下册", u"六年级上册", u"六年级下册" };
    pop_ceshi = new QMenu(this);
    pop_ceshi->setObjectName(u"pop_ceshi"_s);
    // Each volume item carries its 1-based volume number (1 to 12) as data, for pop_ceshiClick.
    for (int i = 0; i < 12; ++i) {
        QAction *item = pop_ceshi->addAction(QString::fromUtf16(volumes[i]));
        item->setData(i + 1);
    }
    connect(pop_ceshi, &QMenu::triggered, this, &Tfrm_Main::pop_ceshiClick);

    popshengzi = new QMenu(this);
    popshengzi->setObjectName(u"popshengzi"_s);
    N5 = popshengzi->addAction(u"我的生词本"_s, this, &Tfrm_Main::N5Click);
    N5->setObjectName(u"N5"_s);
    popshengci = popshengzi->addMenu(u"生词练习"_s);
    popshengci->setObjectName(u"popshengci"_s);
    // The practice items are named N11 to N22, carry the volume number as data, and keep the
    // volume's name as their tooltip.
    for (int i = 0; i < 12; ++i) {
        const QString volume = QString::fromUtf16(volumes[i]);
        QAction *item = popshengci->addAction(volume + u"__生词"_s);
        item->setObjectName(u"N%1"_s.arg(11 + i));
        item->setData(i + 1);
        item->setToolTip(volume);
    }
    connect(popshengci, &QMenu::triggered, this, &Tfrm_Main::popshengciClick);
    // A hidden single action that calls the same handler as the submenu items, passing itself,
    // with volume 1 as data.
    popshengci2 = popshengzi->addAction(u"生词练习"_s);
    popshengci2->setObjectName(u"popshengci2"_s);
    popshengci2->setData(1);
    popshengci2->setToolTip(u"三年级上册"_s);
    popshengci2->setVisible(false);
    connect(popshengci2, &QAction::triggered, this, [this] { popshengciClick(popshengci2); });
    popshengzi->addSeparator();
    N26 = popshengzi->addAction(u"生词说明"_s, this, &Tfrm_Main::N26Click);
    N26->setObjectName(u"N26"_s);

    popzxxx = new QMenu(this);
    popzxxx->setObjectName(u"popzxxx"_s);
    MenuItem26 = popzxxx->addAction(u"字母认知—— A  至  Z"_s);
    MenuItem26->setObjectName(u"MenuItem26"_s);
    MenuItem26->setToolTip(u"zm"_s);
    N6 = popzxxx->addAction(u"音标学习——点击发音"_s);
    N6->setObjectName(u"N6"_s);
    N6->setToolTip(u"yb"_s);
    // Both items go to specialPracticeClick with the item itself; their tooltips differ.
    for (QAction *item : { MenuItem26, N6 })
        connect(item, &QAction::triggered, this, [this, item] { specialPracticeClick(item); });
    popzxxx->addSeparator();
    MenuItem1 = popzxxx->addAction(u"键盘练习"_s, this, &Tfrm_Main::MenuItem1Click);
    MenuItem1->setObjectName(u"MenuItem1"_s);

    // No control opens this menu, so the voice prompts stay off.
    popset = new QMenu(this);
    popset->setObjectName(u"popset"_s);
    // N1 is the only switch for hover prompts and for the dictation panel's voicePromptsOn.
    N1 = popset->addAction(u"语音提示"_s);
    N1->setObjectName(u"N1"_s);
    N1->setCheckable(true);
    N1->setChecked(false);
}

void Tfrm_Main::buildContent()
{
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(u"Splitter1"_s);
    Splitter1->setHandleWidth(4);
    Splitter1->setChildrenCollapsible(false);

    tv_mulu = new CatalogueTree(Splitter1);
    tv_mulu->setObjectName(u"tv_mulu"_s);
    tv_mulu->setHeaderHidden(true);
    tv_mulu->setRootIsDecorated(false);
    tv_mulu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv_mulu->setIconSize(QSize(20, 20));
    tv_mulu->setIndentation(14);
    tv_mulu->setMinimumWidth(150);
    QFont treeFont = tv_mulu->font();
    treeFont.setPixelSize(15);
    tv_mulu->setFont(treeFont);
    // Runs on every change of current item, including a change made from code.
    connect(tv_mulu, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // Auto-expand: the path to the selection opens, the other volumes close.
        if (current)
            tv_mulu->expandOnly(current);
        tv_muluChange();
        // Whatever was clicked, loaded or refused, the loaded unit stays the highlighted one.
        tv_mulu->highlight(m_loadedUnit);
    });

    // The window watches this panel's resizes so the stacked panels can follow them (eventFilter →
    // FormResize).
    pnl_rszc = makePanel(Splitter1, u"pnl_rszc"_s, Qt::black);
    pnl_rszc->installEventFilter(this);
    // The divider cannot squeeze the study area out of sight; with the
    // tree's least width this still fits the window's least width.
    pnl_rszc->setMinimumWidth(640);
    // Extra width goes to the study area; the starting split of 203 + 945 adds up to 1148 px.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({ 203, 945 });
    setCentralWidget(Splitter1);

    // Welcome panel.
    pnl_info = makePanel(pnl_rszc, u"pnl_info"_s, Qt::black);
    {
        auto *layout = new QVBoxLayout(pnl_info);
        layout->setContentsMargins(40, 40, 40, 24);
        auto *logo = new QLabel(pnl_info);
        logo->setPixmap(shellIcon(u"app"_s).pixmap(128, 128));
        logo->setAlignment(Qt::AlignCenter);
        auto *title = makeLabel(
            pnl_info, u"有效、全面、易用的英语同步学习软件(整个小学阶段)"_s, 30, QColor(255, 214, 64), true);
        title->setAlignment(Qt::AlignCenter);
        auto *footer
            = makeLabel(pnl_info, u"全面解决家长为孩子听写单词、掌握单词与课文等问题，英语学习事半功倍！"_s,
                17, QColor(170, 220, 255));
        footer->setAlignment(Qt::AlignCenter);
        // The 2 : 3 stretches place the logo and title a little above the middle, with the footer
        // at the bottom.
        layout->addStretch(2);
        layout->addWidget(logo);
        layout->addSpacing(24);
        layout->addWidget(title);
        layout->addStretch(3);
        layout->addWidget(footer);
    }

    // No-words panel: picture and label centred as a pair (FormResize).
    pnl_wordinfo = makePanel(pnl_rszc, u"pnl_wordinfo"_s, Qt::black);
    imgwordinfo = new QLabel(pnl_wordinfo);
    imgwordinfo->setObjectName(u"imgwordinfo"_s);
    imgwordinfo->setPixmap(shellIcon(u"nowords"_s).pixmap(96, 96));
    imgwordinfo->setFixedSize(96, 96);
    lbl_wordinfo = makeLabel(pnl_wordinfo, u"所选单元没有相应的单词！"_s, 26, QColor(255, 214, 64), true);
    lbl_wordinfo->setObjectName(u"lbl_wordinfo"_s);
    // With wrapping off, adjustSize makes the label exactly as wide as its text, a width
    // FormResize uses to centre it.
    lbl_wordinfo->setWordWrap(false);
    lbl_wordinfo->adjustSize();
    pnl_wordinfo->hide();

    // Movie panel; flashbg is placed by hand (top -21) in placeFlash.
    pnlrszc = makePanel(pnl_rszc, u"pnlrszc"_s, Qt::white);
    // The window watches this panel's resizes so the movie is placed again (eventFilter →
    // placeFlash).
    pnlrszc->installEventFilter(this);
    flashbg = new MoviePlayer(pnlrszc);
    flashbg->setObjectName(u"flashbg"_s);
    flashbg->setContentRoot(m_g.root.programFolder() + u"Data"_s);
    // A ShellAudio without playSound leaves movies silent instead of failing.
    flashbg->setSoundHandler([this](const QString &path) {
        if (m_audio.playSound)
            m_audio.playSound(path);
    });
    pnlrszc->hide();

    pnl_wnnx = new DictationPanel(m_g, m_services, pnl_rszc);
    // The panel's inner widgets are also kept under their own names on this window.
    pnl_wnnx_main = pnl_wnnx->pnl_wnnx_main;
    pnlpcword = pnl_wnnx->pnlpcword;
    pnl_wnnx->hide();

    // Hidden working parts.
    norember_yingyu = new QListWidget(this);
    norember_yingyu->setObjectName(u"norember_yingyu"_s);
    norember_yingyu->hide();
    norember_hanzi = new QListWidget(this);
    norember_hanzi->setObjectName(u"norember_hanzi"_s);
    norember_hanzi->hide();
    imgright = new QLabel(this);
    imgright->setObjectName(u"imgright"_s);
    imgright->setPixmap(shellIcon(u"right"_s).pixmap(64, 64));
    imgright->hide();
    imgwrong = new QLabel(this);
    imgwrong->setObjectName(u"imgwrong"_s);
    imgwrong->setPixmap(shellIcon(u"wrong"_s).pixmap(64, 64));
    imgwrong->hide();
}

void Tfrm_Main::connectDictation()
{
    // Read each time it is asked, so toggling N1 takes effect at once.
    pnl_wnnx->voicePromptsOn = [this] { return N1->isChecked(); };
    // When a dictation ends, the movie, welcome panel and progress bar disappear and word browsing
    // stops.
    connect(pnl_wnnx, &DictationPanel::finished, this, [this] {
        pnlrszc->hide();
        pnl_info->hide();
        pro_word->hide();
        tim_word1.stop();
    });
}

void Tfrm_Main::buildStatusBar()
{
    sb_state = new QStatusBar(this);
    sb_state->setObjectName(u"sb_state"_s);
    sb_state->setSizeGripEnabled(false);
    setStatusBar(sb_state);
    // The minimums add up to well under the window's smallest width.
    const struct {
        int width;
        int minimum;
        QString text;
    } panels[] = {
        { 200, 110, u"全面掌握小学英语的绿色平台！"_s },
        { 280, 170, u"教材版本：《人民教育出版社》"_s },
        { 420, 250, QString() },
        { 400, 120, u"无任何广告！不一样的英语，快乐的学习！"_s },
    };
    for (const auto &panel : panels) {
        auto *label = new StatusPanel(panel.text, panel.width, panel.minimum, sb_state);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        // Only the 400 px panel stretches, so it alone takes any extra width.
        sb_state->addWidget(label, panel.width == 400 ? 1 : 0);
    }

    pro_word = new QProgressBar(this);
    pro_word->setObjectName(u"pro_word"_s);
    pro_word->setTextVisible(false);
    pro_word->hide();
}

QString Tfrm_Main::statusText(int panel) const
{
    // The panels are the status bar's direct QLabel children in the order they were added, so
    // index 0 to 3 picks one; any other index gives an empty string.
    const QList<QLabel *> labels = sb_state->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    return panel >= 0 && panel < labels.size() ? labels[panel]->text() : QString();
}

void Tfrm_Main::setStatusText(int panel, const QString &text)
{
    const QList<QLabel *> labels = sb_state->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    if (panel >= 0 && panel < labels.size()) {
        // StatusPanels also refresh their tooltip; any other label just takes the text.
        if (auto *status = dynamic_cast<StatusPanel *>(labels[panel]))
            status->setFullText(text);
        else
            labels[panel]->setText(text);
    }
}

void Tfrm_Main::placeFlash()
{
    // The top 21 rows of every movie lie above the visible area.
    if (pnlrszc->isVisibleTo(pnl_rszc))
        flashbg->setGeometry(0, -21, pnlrszc->width(), pnlrszc->height() + 21);
}

void Tfrm_Main::FormResize()
{
    placeFlash();
    for (QWidget *panel : std::initializer_list<QWidget *> { pnl_info, pnl_wordinfo, pnlrszc, pnl_wnnx })
        panel->setGeometry(pnl_rszc->rect());
    if (m_registry)
        m_registry->fitEmbedded();
    guarded([this] {
        if (pro_word->isVisibleTo(this))
            placeProgress();
    });
    guarded([this] {
        // The picture, a 20 px gap and the label are centred as one pair. For example, a 945 px
        // area, a 96 px picture and a 300 px label give a left of (945 - 96 - 300 - 20) / 2 = 264,
        // with the label at 264 + 96 + 20 = 380.
        const int left = (pnl_rszc->width() - imgwordinfo->width() - lbl_wordinfo->width() - 20) / 2;
        const int top = (pnl_rszc->height() - imgwordinfo->height()) / 2;
        imgwordinfo->move(left, top);
        // right() is the last pixel column, hence the + 1; the label is centred vertically on the
        // picture.
        lbl_wordinfo->move(imgwordinfo->geometry().right() + 1 + 20,
            top + (imgwordinfo->height() - lbl_wordinfo->height()) / 2);
        tv_mulu->setToolTip(QString());
    });
}

void Tfrm_Main::placeProgress()
{
    // Over the status bar, under the content panel.
    const QPoint topLeft = pnl_rszc->mapTo(this, QPoint(0, 0));
    pro_word->setGeometry(topLeft.x(), sb_state->y(), pnl_rszc->width(), sb_state->height());
    // Raised so it is drawn above the status bar's panels.
    pro_word->raise();
}

void Tfrm_Main::showProgress(int maximum, const QString &hint)
{
    // A negative maximum becomes 0; a range of 0 to 0 makes QProgressBar show a busy indicator.
    pro_word->setRange(0, std::max(maximum, 0));
    pro_word->setValue(0);
    pro_word->setToolTip(hint);
    pro_word->show();
    placeProgress();
}

void Tfrm_Main::setProgress(int position, const QString &hint)
{
    // Positions outside the range are clamped to its ends.
    pro_word->setValue(std::clamp(position, pro_word->minimum(), pro_word->maximum()));
    pro_word->setToolTip(hint);
}

void Tfrm_Main::hideProgress() { pro_word->hide(); }

void Tfrm_Main::playSound(const QString &path)
{
    if (m_audio.playSound)
        guarded([&] { m_audio.playSound(path); });
}

QSize frameAllowance(QSize frame)
{
    // A maximised window's frame is thinner than the one it gets back when
    // restored, and before the window manager has framed it there is none.
    return frame.expandedTo(QSize(0, 40));
}

QSize leastMainWindowSize(QSize workArea, QSize frame)
{
    // A window taller than the screen would hide its status bar below the edge.
    return QSize(860, 600).boundedTo(workArea - frameAllowance(frame));
}

void Tfrm_Main::fitMinimumToScreen()
{
    QSize least(860, 600);
    if (const QScreen *place = screen())
        least = leastMainWindowSize(place->availableGeometry().size(), windowFrame());
    // Applied only on a change, since every resize calls this.
    if (least != minimumSize())
        setMinimumSize(least);
}

// Zero until the window manager has framed the window.
QSize Tfrm_Main::windowFrame() const { return frameGeometry().size() - geometry().size(); }

void Tfrm_Main::resizeEvent(QResizeEvent *event)
{
    // The least size and toolbar are fitted before the base handler, and the panels are laid out
    // after it.
    fitMinimumToScreen();
    fitToolbar();
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool Tfrm_Main::eventFilter(QObject *watched, QEvent *event)
{
    // Only pnl_rszc and pnlrszc send resizes here; any other watched object's resize is ignored.
    if (event->type() == QEvent::Resize) {
        if (watched == pnl_rszc)
            FormResize();
        else if (watched == pnlrszc)
            placeFlash();
    } else if (event->type() == QEvent::Enter && N1->isChecked()) {
        if (auto *button = qobject_cast<QToolButton *>(watched))
            playPrompt(button->property("hint").toString());
    }
    // Events are always passed on, never consumed.
    return QMainWindow::eventFilter(watched, event);
}

void Tfrm_Main::playPrompt(const QString &hint)
{
    if (hint.isEmpty() || !m_audio.playSound)
        return;
    // The hint names a sound file: "kwxx" becomes the feedback sound "kwxx.mp3".
    guarded([&] { m_audio.playSound(m_g.root.feedbackSound(hint + u".mp3"_s)); });
}

void Tfrm_Main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    fitMinimumToScreen();
    // Installed at the first show; later shows find it present and add nothing.
    RightButtonFilter::install();
    placeFlash();
}

void Tfrm_Main::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // Minimising sends a spontaneous hide; a timed dictation or word browsing
    // goes on then, as it would with the window merely covered.
    if (event->spontaneous())
        return;
    if (pnl_wnnx)
        pnl_wnnx->tim_tx.stop();
    tim_word1.stop();
}

void Tfrm_Main::closeEvent(QCloseEvent *event)
{
    // The close is always accepted. After loadbanben has failed, nothing is released here and
    // quitting is left to endProgram.
    event->accept();
    if (m_hint == u"程序错误"_s)
        return;
    // Hiding first stops the dictation and browsing timers (hideEvent) before the audio goes away.
    hide();
    guarded([this] {
        // The recorder is freed before the audio library, each in its own guard so a failure in
        // one does not skip the other.
        if (m_audio.freeRecorder)
            m_audio.freeRecorder();
    });
    guarded([this] {
        if (m_audio.freeAudio)
            m_audio.freeAudio();
    });
    guarded([this] { m_g.SharedStream = QByteArray(); });
    guarded([this] {
        for (QStringList *list : { &m_g.UnitEnglish, &m_g.UnitChinese, &m_g.UnitInfo, &m_g.UnitFav,
                 &m_g.UnitTestRight, &m_g.UnitTestTotal, &m_g.UnitYinbiao, &m_g.UnitNodeIndex,
                 &m_g.LccjEnglish, &m_g.LccjChinese, &m_g.LccjTimes, &m_g.TypedAnswers })
            list->clear();
    });
    // Quits even if any release above threw.
    QCoreApplication::quit();
}

void Tfrm_Main::endProgram(int code)
{
    // Listeners hear the code before exit() ends the event loops.
    Q_EMIT programEnded(code);
    // exit() leaves every running event loop, the modal edition choice's too.
    QCoreApplication::exit(code);
}

// Calling it again with the same distance moves the window back.
void Tfrm_Main::moveOffScreen(int distance) { ToggleOffScreen(this, distance); }

} // namespace qb
