// Mode switching: what each toolbar button and menu item of the main window does.
#include "tfrm_main.h"

#include "common/dialogs.h"
#include "content/lrcfile.h"
#include "movies/dictationpanel.h"
#include "movies/movieplayer.h"
#include "offscreen.h"
#include "practice/sentencepool.h"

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

const QString NoWordsText
    = u"您当前选择的单元，对应的课本中不包含相应的单词内容！\r\r\r请选择其它单元进行相关单词的学习与训练！"_s;

/// Closes a window inside its own guard; a failure leaves the others to close.
void closeGuarded(QWidget *window)
{
    try {
        if (window && window->isVisible())
            window->close();
    } catch (...) {
    }
}

} // namespace

void Tfrm_Main::hidePanels(unsigned hide)
{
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

void Tfrm_Main::closeEmbeddedWindows()
{
    for (QWidget *window : { frmWordDetail.data(), frmSentencePractice.data(), frmSpelling.data(),
             frmLessonText.data(), frmWordOrder.data() })
        closeGuarded(window);
}

void Tfrm_Main::showNoWords(const QString &caption)
{
    closeEmbeddedWindows();
    pnl_wordinfo->show();
    pnl_wordinfo->raise();
    FormResize();
    Dialogs::current().information(this, caption, NoWordsText);
}

void Tfrm_Main::openMovieMode(const QString &movieFile)
{
    closeEmbeddedWindows();
    pnlrszc->show();
    pnlrszc->raise();
    placeFlash();
    try {
        flashbg->loadMovie(m_g.root.systemFile(movieFile));
        const QTreeWidgetItem *unit = tv_mulu->currentItem();
        const QString volume = unit && unit->parent() ? unit->parent()->text(0) : QString();
        flashbg->setVariable(u"str_choicebook"_s, volume);
    } catch (...) {
    }
}

void Tfrm_Main::TB_kwxxClick()
{
    resetMode(Dictation | DictationInner | Welcome | Progress | NoWords);
    openMovieMode(u"kwxx.dat"_s);
}

void Tfrm_Main::tb_wordStudyClick()
{
    openWordMovieMode(u"sysdcxx.dat"_s);
}

void Tfrm_Main::tb_word_practiceClick()
{
    openWordMovieMode(u"sysdclx.dat"_s);
}

void Tfrm_Main::openWordMovieMode(const QString &movieFile)
{
    resetMode(Dictation | DictationInner | Welcome | Progress | NoWords);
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
    m_g.TypedAnswers.clear();
    if (m_g.UnitChinese.isEmpty()) {
        closeGuarded(frmDictationResults);
        pnl_wnnx->hide();
        showNoWords(u"单词听写说明！"_s);
        return;
    }
    if (m_g.UnitChinese.size() == 1) {
        Dialogs::current().information(this, u"单词听写说明！"_s,
            u"本单元中用于听写的单词数量少于2个！\r请选择其它单元进行相关单词的练习！"_s);
        return;
    }
    closeGuarded(frmDictationResults);
    closeEmbeddedWindows();
    pnl_wnnx_main->hide();
    pnlpcword->hide();
    pnl_wnnx->show();
    pnl_wnnx->raise();
    FormResize();
}

void Tfrm_Main::embedWindow(QPointer<QWidget> &slot, const WindowFactory &factory)
{
    closeEmbeddedWindows();
    if (!factory)
        return;
    try {
        QWidget *window = factory(m_g, pnl_rszc);
        if (!window)
            return;
        if (slot && slot != window)
            slot->deleteLater();
        slot = window;
        window->setParent(pnl_rszc);
        window->setGeometry(pnl_rszc->rect());
        window->show();
        window->raise();
    } catch (...) {
    }
}

void Tfrm_Main::TB_jzlxClick()
{
    resetMode(Dictation | DictationInner | Movie | Welcome | Progress | NoWords);
    embedWindow(frmSentencePractice, m_windows.sentencePractice);
}

void Tfrm_Main::TB_lccjClick()
{
    resetMode(Dictation | DictationInner | Movie | Welcome | Progress | NoWords);
    buildSentencePool();
    embedWindow(frmWordOrder, m_windows.wordOrder);
}

void Tfrm_Main::buildSentencePool()
{
    m_g.LccjEnglish.clear();
    m_g.LccjChinese.clear();
    m_g.LccjTimes.clear();
    const LrcLines lines = readLrcFile(m_g.LrcBase + u".lrc"_s);
    if (!lines.ok())
        return;
    QRandomGenerator random(QRandomGenerator::global()->generate());
    SentencePool pool = qb::buildSentencePool(lines.lines, random);
    m_g.LccjEnglish = std::move(pool.english);
    m_g.LccjChinese = std::move(pool.chinese);
    m_g.LccjTimes = std::move(pool.times);
}

bool Tfrm_Main::dictationGuard()
{
    if (!(pnl_wnnx->tim_tx.isActive() && TB_listenAndWrite->isChecked()))
        return true;
    const bool stop = Dialogs::current().askYesNo(this, u"确定不进行单词听写了吗？"_s,
        u"当前正在进行单词听写，你确定不进行单词听写了吗？\r\r\r点击“是”后，将结束单词听写，进入您选所的训练内容！"_s);
    if (!stop)
        return false;
    pnl_wnnx->tim_tx.stop();
    TB_listenAndWrite->click();
    return true;
}

void Tfrm_Main::ToolButton5Click()
{
    if (!dictationGuard() || !m_windows.wordTable)
        return;
    try {
        if (!frmWordTable)
            frmWordTable = m_windows.wordTable(m_g, nullptr);
        if (!frmWordTable)
            return;
        frmWordTable->show();
        frmWordTable->activateWindow();
        moveOffScreen(OffScreenDistance);
        pnl_wnnx->tim_tx.stop();
        tim_word1.stop();
    } catch (...) {
    }
}

void Tfrm_Main::tb_sentenceClick()
{
    if (!dictationGuard() || !m_windows.memorisingRange)
        return;
    try {
        if (!frmMemorisingRange)
            frmMemorisingRange = m_windows.memorisingRange(m_g, nullptr);
        if (frmMemorisingRange) {
            frmMemorisingRange->show();
            frmMemorisingRange->activateWindow();
        }
    } catch (...) {
    }
}

void Tfrm_Main::pop_ceshiClick(QAction *item)
{
    if (!dictationGuard())
        return;
    m_g.TrainBookNo = item->data().toInt();
    m_g.TrainBookName = item->text();
    pnl_wnnx->tim_tx.stop();
    tim_word1.stop();
    if (!m_windows.training)
        return;
    try {
        QWidget *window = m_windows.training(m_g, nullptr);
        if (!window)
            return;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        moveOffScreen(OffScreenDistance);
    } catch (...) {
    }
}

void Tfrm_Main::N5Click()
{
    if (!dictationGuard())
        return;
    pnl_wnnx->tim_tx.stop();
    tim_word1.stop();
    if (!m_windows.newWordBook)
        return;
    try {
        if (!frmNewWordBook)
            frmNewWordBook = m_windows.newWordBook(m_g, nullptr);
        if (!frmNewWordBook)
            return;
        frmNewWordBook->show();
        hide();
    } catch (...) {
    }
}

void Tfrm_Main::popshengciClick(QAction *item)
{
    if (!dictationGuard() || !m_windows.newWordPractice)
        return;
    try {
        const QString volume = item->toolTip();
        QWidget *window = m_windows.newWordPractice(m_g, item->data().toInt(), volume);
        if (!window)
            return;
        frmNewWordPractice = window;
        window->setToolTip(QString());
        window->setWindowTitle(u"生词练习————"_s + volume);
        if (auto *heading = window->findChild<QLabel *>(u"lblfirsttop"_s))
            heading->setText(volume + u"生词练习"_s);
        moveOffScreen(OffScreenDistancePractice);
        window->show();
    } catch (...) {
    }
}

void Tfrm_Main::N26Click()
{
    Dialogs::current().information(this, u"生词说明！"_s,
        u"[生词本]中的生词，是单词学习或练习时，自动将做错的单词添加进的。\r\r\r也可以自己在学习单词或练习时，手动添加单词至生词本！\r\r\r在初次软件时，生词本中是没有任何生词记录的！"_s);
}

void Tfrm_Main::specialPracticeClick(QAction *item)
{
    pnl_wnnx->tim_tx.stop();
    tim_word1.stop();
    if (!m_windows.letters)
        return;
    try {
        const QString movie = m_g.root.systemFile(item->toolTip() + u".dat"_s);
        QWidget *window = m_windows.letters(m_g, movie, item->text());
        if (!window)
            return;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(item->text());
        showModal(window);
    } catch (...) {
    }
}

void Tfrm_Main::MenuItem1Click()
{
    if (pnl_wnnx->tim_tx.isActive())
        TB_listenAndWrite->click();
    if (!m_windows.keyboardGame)
        return;
    try {
        QWidget *window = m_windows.keyboardGame(m_g, nullptr);
        if (!window)
            return;
        window->setAttribute(Qt::WA_DeleteOnClose);
        showModal(window);
    } catch (...) {
    }
}

void Tfrm_Main::openPointReading()
{
    if (!m_windows.pointReading)
        return;
    try {
        QWidget *window = m_windows.pointReading(m_g, nullptr);
        if (!window)
            return;
        // A new window each time; closing it destroys it and brings this one back.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        moveOffScreen(OffScreenDistance);
    } catch (...) {
    }
}

void Tfrm_Main::openLessonText()
{
    resetMode(Dictation | DictationInner | Movie | Welcome | Progress | NoWords);
    raiseButtons({ TB_listenAndWrite, tb_word_practice, TB_jzlx });
    embedWindow(frmLessonText, m_windows.lessonText);
}

void Tfrm_Main::openWordDetail()
{
    hidePanels(Dictation | DictationInner | Welcome | Progress);
    embedWindow(frmWordDetail, m_windows.wordDetail);
}

void Tfrm_Main::openSpelling()
{
    hidePanels(Dictation | DictationInner | Welcome | Progress);
    embedWindow(frmSpelling, m_windows.spelling);
}

} // namespace qb
