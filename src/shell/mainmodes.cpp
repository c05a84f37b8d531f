// Mode switching: what each toolbar button and menu item of the main window does.
#include "tfrm_main.h"

#include "content/lrcfile.h"
#include "dictation/dictationpanel.h"
#include "movies/player/movieplayer.h"
#include "offscreen.h"
#include "practice/sentencepool.h"
#include "session/dialogs.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Shown by showNoWords whenever the selected unit has no Chinese word entries to study.
const QString NoWordsText
    = u"您当前选择的单元，对应的课本中不包含相应的单词内容！\r\r\r请选择其它单元进行相关单词的学习与训练！"_s;

} // namespace

void Tfrm_Main::hidePanels(unsigned hide)
{
    // Each Panel value is tested as one bit of the mask, so callers OR together the panels to
    // hide; a panel left out of the mask keeps its current visibility.
    const std::pair<Panel, QWidget *> panels[] = {
        { Dictation, pnl_wnnx },
        { DictationInner, pnl_wnnx_main },
        { Movie, pnlrszc },
        { Welcome, pnl_info },
        { Progress, pro_word },
        { NoWords, pnl_wordinfo },
        { Entry, pnlpcword },
    };
    for (const auto &[panel, widget] : panels)
        if (hide & panel)
            widget->hide();
}

// Hides the masked panels, stops the word timer and any running drills, and resets the dictation
// panel. Every mode switch goes through this before it shows its own content.
void Tfrm_Main::resetMode(unsigned hide)
{
    hidePanels(hide);
    // The grouped buttons raise each other through their exclusive group.
    tim_word1.stop();
    m_host->stopDrills();
    // Both dictation timers stop, the countdown too, and the panel is back
    // at its start screen for the next time it is shown.
    pnl_wnnx->showStartScreen();
}

void Tfrm_Main::raiseButtons(std::initializer_list<QToolButton *> buttons)
{
    // Buttons that are already up are skipped, so a caller may pass buttons without checking their
    // state first.
    for (QToolButton *button : buttons) {
        if (!button->isChecked())
            continue;
        // An exclusive group keeps its pressed button down; let go of it.
        const bool exclusive = button->group() && button->group()->exclusive();
        if (exclusive)
            button->group()->setExclusive(false);
        button->setChecked(false);
        if (exclusive)
            button->group()->setExclusive(true);
    }
}

void Tfrm_Main::closeEmbeddedWindows() { m_registry->closeEmbedded(); }

void Tfrm_Main::showWelcomeIfEmpty()
{
    // A window that closes by itself (sentence practice's "否") would leave
    // the content area black; the welcome panel shows instead, no mode pressed.
    if (m_registry->embeddedShown())
        return;
    // The panels are checked relative to pnl_rszc, so a panel whose container is itself hidden
    // still counts as shown there.
    for (const QWidget *panel : { pnl_info, pnl_wordinfo, pnlrszc, static_cast<QWidget *>(pnl_wnnx) })
        if (panel->isVisibleTo(pnl_rszc))
            return;
    pnl_info->show();
    pnl_info->raise();
    // The pressed mode button is lifted, even inside its exclusive group, so that no mode looks
    // active over the welcome panel.
    if (auto *pressed = qobject_cast<QToolButton *>(modeButtons->checkedButton()))
        raiseButtons({ pressed });
}

void Tfrm_Main::showNoWords(const QString &caption)
{
    // Embedded windows close first so that the panel shown next is the only content left; the
    // dialog comes after FormResize so it appears over the laid-out panel.
    closeEmbeddedWindows();
    pnl_wordinfo->show();
    pnl_wordinfo->raise();
    FormResize();
    m_services.dialogs.information(this, caption, NoWordsText);
}

void Tfrm_Main::openMovieMode(const QString &movieFile)
{
    closeEmbeddedWindows();
    pnlrszc->show();
    pnlrszc->raise();
    placeFlash();
    flashbg->loadMovie(m_g.root.systemFile(movieFile));
    // Before the first edition load nothing is loaded yet; the first unit is selected.
    const QTreeWidgetItem *unit = m_loadedUnit ? m_loadedUnit : tv_mulu->currentItem();
    // The movie is told the unit's volume name, taken from the unit's parent row; a top-level row
    // or no row at all gives an empty string.
    const QString volume = unit && unit->parent() ? unit->parent()->text(0) : QString();
    flashbg->setVariable(u"str_choicebook"_s, volume);
}

void Tfrm_Main::TB_kwxxClick()
{
    resetMode(Dictation | DictationInner | Welcome | Progress | NoWords);
    openMovieMode(u"kwxx.dat"_s);
}

void Tfrm_Main::tb_wordStudyClick() { openWordMovieMode(u"sysdcxx.dat"_s); }

void Tfrm_Main::tb_word_practiceClick() { openWordMovieMode(u"sysdclx.dat"_s); }

void Tfrm_Main::openWordMovieMode(const QString &movieFile)
{
    resetMode(Dictation | DictationInner | Welcome | Progress | NoWords);
    // An empty UnitChinese list means the unit has no words, so the movie panel is hidden and the
    // no-words panel with its dialog takes its place.
    if (m_g.UnitChinese.isEmpty()) {
        pnlrszc->hide();
        showNoWords(u"学习说明！"_s);
        return;
    }
    openMovieMode(movieFile);
}

void Tfrm_Main::TB_listenAndWriteClick()
{
    resetMode(Dictation | DictationInner | Movie | Welcome | Progress | NoWords | Entry);
    // The typed answers are cleared before any check, so even a refused start leaves them empty.
    m_g.TypedAnswers.clear();
    if (m_g.UnitChinese.isEmpty()) {
        m_registry->close(WindowId::DictationResults);
        pnl_wnnx->hide();
        showNoWords(u"单词听写说明！"_s);
        return;
    }
    // Exactly one word is refused with a dialog and no other change; zero words are handled by the
    // branch above.
    if (m_g.UnitChinese.size() == 1) {
        m_services.dialogs.information(this, u"单词听写说明！"_s,
            u"本单元中用于听写的单词数量少于2个！\r请选择其它单元进行相关单词的练习！"_s);
        return;
    }
    // The old results window closes only on the paths that change the content area, not when a
    // one-word unit is refused.
    m_registry->close(WindowId::DictationResults);
    closeEmbeddedWindows();
    pnl_wnnx_main->hide();
    pnlpcword->hide();
    pnl_wnnx->show();
    pnl_wnnx->raise();
    FormResize();
}

void Tfrm_Main::embedWindow(WindowId id)
{
    // The registry closes the others only once the new window exists.
    m_registry->open(id);
}

void Tfrm_Main::TB_jzlxClick()
{
    resetMode(Dictation | DictationInner | Movie | Welcome | Progress | NoWords);
    embedWindow(WindowId::SentencePractice);
}

void Tfrm_Main::TB_lccjClick()
{
    resetMode(Dictation | DictationInner | Movie | Welcome | Progress | NoWords);
    // The pool is rebuilt from the current unit before the word-order window opens.
    buildSentencePool();
    embedWindow(WindowId::WordOrder);
}

void Tfrm_Main::buildSentencePool()
{
    m_g.LccjEnglish.clear();
    m_g.LccjChinese.clear();
    m_g.LccjTimes.clear();
    const LrcLines lines = readLrcFile(m_g.LrcBase + u".lrc"_s);
    // If the lyric file cannot be read, the three lists stay empty because they were cleared
    // above.
    if (!lines.ok())
        return;
    // A local generator seeded from the global one gives each build its own shuffle.
    QRandomGenerator random(QRandomGenerator::global()->generate());
    SentencePool pool = qb::buildSentencePool(lines.lines, random);
    m_g.LccjEnglish = std::move(pool.english);
    m_g.LccjChinese = std::move(pool.chinese);
    m_g.LccjTimes = std::move(pool.times);
}

bool Tfrm_Main::dictationGuard()
{
    // Asks nothing and allows the action unless the dictation timer is running while the dictation
    // button is pressed; false means the user chose to keep dictating.
    if (!(pnl_wnnx->tim_tx.isActive() && TB_listenAndWrite->isChecked()))
        return true;
    const bool stop = m_services.dialogs.askYesNo(this, u"确定不进行单词听写了吗？"_s,
        u"当前正在进行单词听写，你确定不进行单词听写了吗？\r\r\r点击“是”后，将结束单词听写，进入您选所的训练内容！"_s);
    if (!stop)
        return false;
    pnl_wnnx->tim_tx.stop();
    // Emulates a press of the dictation button, so whatever that button's click does also happens
    // here.
    TB_listenAndWrite->click();
    return true;
}

void Tfrm_Main::ToolButton5Click()
{
    if (!dictationGuard())
        return;
    // The timers stop only when the word table actually opened; a refused opening leaves dictation
    // and the word timer running.
    if (m_registry->open(WindowId::WordTable)) {
        pnl_wnnx->tim_tx.stop();
        tim_word1.stop();
    }
}

void Tfrm_Main::tb_sentenceClick()
{
    if (!dictationGuard())
        return;
    // Unlike the other guarded openers, this one leaves both timers running.
    m_registry->open(WindowId::MemorisingRange);
}

void Tfrm_Main::pop_ceshiClick(QAction *item)
{
    if (!dictationGuard())
        return;
    // The volume number and name go into the shared state before the opening, not through
    // OpenArgs.
    m_g.TrainBookNo = item->data().toInt();
    m_g.TrainBookName = item->text();
    pnl_wnnx->tim_tx.stop();
    tim_word1.stop();
    m_registry->open(WindowId::Training);
}

void Tfrm_Main::N5Click()
{
    if (!dictationGuard())
        return;
    pnl_wnnx->tim_tx.stop();
    tim_word1.stop();
    m_registry->open(WindowId::NewWordBook);
}

void Tfrm_Main::popshengciClick(QAction *item)
{
    if (!dictationGuard())
        return;
    OpenArgs args;
    // The action's data gives the volume number, and its tooltip gives the volume name that
    // relabelVolumeMenus puts there.
    args.volumeNo = item->data().toInt();
    args.name = item->toolTip();
    m_registry->open(WindowId::NewWordPractice, args);
}

void Tfrm_Main::N26Click()
{
    m_services.dialogs.information(this, u"生词说明！"_s,
        u"[生词本]中的生词，是单词学习或练习时，自动将做错的单词添加进的。\r\r\r也可以自己在学习单词或练习时，手动添加单词至生词本！\r\r\r在初次软件时，生词本中是没有任何生词记录的！"_s);
}

void Tfrm_Main::specialPracticeClick(QAction *item)
{
    // There is no dictation guard here: both timers stop unconditionally before the modal window
    // opens.
    pnl_wnnx->tim_tx.stop();
    tim_word1.stop();
    OpenArgs args;
    // The movie file is the action's tooltip with ".dat" appended, resolved through the root's
    // system files.
    args.moviePath = m_g.root.systemFile(item->toolTip() + u".dat"_s);
    args.caption = item->text();
    m_registry->open(WindowId::Letters, args);
}

void Tfrm_Main::MenuItem1Click()
{
    // Dictation in progress is ended without asking, by emulating a press of its button.
    if (pnl_wnnx->tim_tx.isActive())
        TB_listenAndWrite->click();
    m_registry->open(WindowId::KeyboardGame);
}

void Tfrm_Main::openPointReading() { m_registry->open(WindowId::PointReading); }

void Tfrm_Main::openLessonText()
{
    resetMode(Dictation | DictationInner | Movie | Welcome | Progress | NoWords);
    // Only these three mode buttons are lifted; any other pressed button keeps its state.
    raiseButtons({ TB_listenAndWrite, tb_word_practice, TB_jzlx });
    embedWindow(WindowId::LessonText);
}

void Tfrm_Main::openWordDetail()
{
    // Only panels are hidden, without resetMode, so the timers, drills, the dictation start
    // screen, the movie panel and the entry panel are left as they are.
    hidePanels(Dictation | DictationInner | Welcome | Progress);
    embedWindow(WindowId::WordDetail);
}

void Tfrm_Main::openSpelling()
{
    hidePanels(Dictation | DictationInner | Welcome | Progress);
    embedWindow(WindowId::Spelling);
}

} // namespace qb
