// Start-up, the edition load and the catalogue of the main window.
#include "tfrm_main.h"

#include "common/timeline.h"
#include "content/catalogue.h"
#include "content/unitselection.h"
#include "content/wordbook.h"
#include "content/wordbookstore.h"
#include "dictation/dictationpanel.h"
#include "dictation/tfrm_wnnx_list.h"
#include "movies/player/movieplayer.h"
#include "session/dialogs.h"
#include "shellicons.h"
#include "tfrmjcsz.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <utility>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Where a tree item sits, counted from 0 on each level.
constexpr int TopRole = Qt::UserRole;
// Each tree item stores its indices in these roles: e.g. the third unit of the second volume under
// the first top node holds (0, 1, 2), a volume holds unit -1 and a top node holds volume -1.
constexpr int VolumeRole = Qt::UserRole + 1;
constexpr int UnitRole = Qt::UserRole + 2;

// Called with volume -1 for a top node's children, which then become depth 1 and keep their own
// index as the volume. Recursing with that index makes their children depth 2, which keep their
// own index as the unit.
void addNodes(QTreeWidgetItem *parent, const std::vector<CatalogueNode> &nodes, int top, int volume)
{
    for (int i = 0; i < int(nodes.size()); ++i) {
        const CatalogueNode &node = nodes[size_t(i)];
        auto *item = new QTreeWidgetItem(parent, { node.text });
        item->setIcon(0, treeIcon(node.imageIndex));
        const int depth = volume >= 0 ? 2 : 1;
        item->setData(0, TopRole, top);
        item->setData(0, VolumeRole, depth == 1 ? i : volume);
        item->setData(0, UnitRole, depth == 2 ? i : -1);
        addNodes(item, node.children, top, depth == 1 ? i : volume);
    }
}

} // namespace

void Tfrm_Main::FormCreate()
{
    m_g.SharedStream.clear();
    // When audio is deferred, openRecorder and openOutput run in finishStart after the first paint
    // instead of here.
    m_audioPending = m_audio.openAfterFirstPaint;
    if (!m_audioPending)
        openRecorder();
    m_g.UrlRoot = m_g.root.urlRoot();

    // The whole window, frame included, fills the work area, so that
    // un-maximised it keeps its status bar on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() - frameAllowance(windowFrame()));
    setWindowState(Qt::WindowMaximized);
    setWindowTitle(u"Quillbrook"_s);

    // While FirstLoad is set, tv_muluChange ignores selection changes, so selecting the first unit
    // below loads no words; openMovieMode then reads the current item.
    m_g.FirstLoad = true;
    buildCatalogue(m_g.root.catalogue(u"PQ"_s));
    timeline::mark("catalogue");

    setStatusText(1, u"教材版本：《人民教育出版社(PEP版)》"_s);
    // When the timer fires, timer_banbenTimer finishes start-up and shows the edition dialog.
    timer_banben.start();

    selectFirstUnit();
    TB_kwxx->setChecked(true);
    TB_kwxxClick();

    timeline::mark("first unit and movie");
    if (!m_audioPending)
        openOutput();
}

void Tfrm_Main::openRecorder()
{
    // The recorder counts as unavailable when no opener function was supplied.
    m_g.RecordAvailable = m_audio.openRecorder && m_audio.openRecorder();
    timeline::mark("recorder opened");
    // A missing version function gives 0, which fails the check on the upper 16 bits, so the error
    // dialog shows.
    const quint32 version = m_audio.version ? m_audio.version() : 0;
    if ((version >> 16) != 0x0204)
        m_services.dialogs.error(this, QString(), u"播放声音的库文件版本不合适!"_s);
}

void Tfrm_Main::openOutput()
{
    if (m_audio.openOutput)
        m_audio.openOutput();
    timeline::mark("sound output opened");
}

void Tfrm_Main::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    // Once this first frame is on the screen.
    if (m_audioPending && !m_finishQueued) {
        m_finishQueued = true;
        QTimer::singleShot(0, this, &Tfrm_Main::finishStart);
    }
}

void Tfrm_Main::finishStart()
{
    // The windows made at start read RecordAvailable, so they come after it.
    if (std::exchange(m_audioPending, false)) {
        openRecorder();
        openOutput();
    }
    // A non-null m_frmjcsz means the secondary windows exist, so a second call neither builds them
    // again nor emits startFinished twice.
    if (!m_frmjcsz) {
        createSecondaryWindows();
        timeline::mark("secondary windows built");
        Q_EMIT startFinished();
    }
}

void Tfrm_Main::createSecondaryWindows()
{
    // Created at start, in this order; the windows of later subsystems join here.
    m_frmjcsz = new Tfrmjcsz(m_g.root, m_services.dialogs, this);
    m_frmjcsz->onApply = [this](const QString &code, const QString &label) {
        setStatusText(1, u"教材版本："_s + label);
        loadbanben(code);
    };
    // The results window is handed to the dictation panel only when prepare returned one;
    // qobject_cast yields null for any other type.
    if (QWidget *results = m_registry->prepare(WindowId::DictationResults))
        pnl_wnnx->setResultWindow(qobject_cast<Tfrm_wnnx_list *>(results));
    m_registry->prepare(WindowId::LessonText);
    m_registry->prepare(WindowId::NewWordPractice);
    m_registry->prepare(WindowId::MemorisingRange);
}

void Tfrm_Main::timer_banbenTimer()
{
    timer_banben.stop();
    // finishStart runs before showModal so that m_frmjcsz exists by then, even if the first paint
    // has not queued its own call yet.
    finishStart();
    showModal(m_frmjcsz);
}

void Tfrm_Main::loadbanben(const QString &code)
{
    SettingsLoad load;
    try {
        load = loadEditionSettings(m_g.root, code);
    } catch (const ContentError &) {
        load.error = SettingsError::Unreadable;
    }
    if (load.error != SettingsError::None) {
        const ErrorMessage message = settingsErrorMessage(load.error);
        m_services.dialogs.information(this, message.caption, message.text);
        // Only an unreadable file also closes the main window; the exit code is 0 for it and 1 for
        // any other error.
        if (load.error == SettingsError::Unreadable) {
            m_hint = u"程序错误"_s;
            setToolTip(m_hint);
            close();
        }
        endProgram(load.error == SettingsError::Unreadable ? 0 : 1);
        return;
    }
    m_g.applySettings(load.settings);

    const Catalogue catalogue = Catalogue::read(m_g.root.catalogue(m_g.CurEdition));
    relabelVolumeMenus();
    // After the first load, a new edition only changes the settings and the menu labels; the tree
    // and the loaded unit stay.
    if (!m_g.FirstLoad)
        return;
    m_g.FirstLoad = false;
    // An unreadable catalogue keeps the tree built from the start-up catalogue. FirstLoad is
    // already cleared, so selecting the first unit below loads its words.
    if (catalogue.readable) {
        tv_mulu->clear();
        m_loadedUnit = nullptr;
        m_catalogue = catalogue;
        buildTree();
    }
    selectFirstUnit();
    TB_kwxx->setChecked(true);
    TB_kwxxClick();
}

void Tfrm_Main::relabelVolumeMenus()
{
    if (m_g.GradeStart == u"3"_s) {
        static const char16_t *const volumes[] = { u"三年级上册", u"三年级下册", u"四年级上册", u"四年级下册",
            u"五年级上册", u"五年级下册", u"六年级上册", u"六年级下册" };
        const QList<QAction *> training = pop_ceshi->actions();
        const QList<QAction *> practice = popshengci->actions();
        // Both menus need at least 12 actions: the first 8 are shown and relabelled with the
        // volume names, and the rest are hidden.
        for (int i = 0; i < 12; ++i) {
            training[i]->setVisible(i < 8);
            practice[i]->setVisible(i < 8);
            if (i >= 8)
                continue;
            const QString volume = QString::fromUtf16(volumes[i]);
            training[i]->setText(volume);
            practice[i]->setText(volume + u"__生词"_s);
            practice[i]->setToolTip(volume);
        }
        popshengci2->setToolTip(u"三年级上册"_s);
    } else if (m_g.GradeStart == u"1"_s) {
        popshengci2->setToolTip(u"一年级上册"_s);
    }
}

void Tfrm_Main::buildCatalogue(const QString &catalogueFile)
{
    tv_mulu->clear();
    m_loadedUnit = nullptr;
    const Catalogue catalogue = Catalogue::read(catalogueFile);
    // An unreadable file leaves the tree empty and m_catalogue holding the previous catalogue.
    if (!catalogue.readable)
        return;
    m_catalogue = catalogue;
    buildTree();
}

void Tfrm_Main::buildTree()
{
    // Signals are blocked, so clearing and refilling the tree emit no item signals to its
    // handlers; the unit pointer resets because clear deletes the items.
    const QSignalBlocker quiet(tv_mulu);
    tv_mulu->clear();
    m_loadedUnit = nullptr;
    for (int i = 0; i < int(m_catalogue.topNodes.size()); ++i) {
        const CatalogueNode &node = m_catalogue.topNodes[size_t(i)];
        auto *item = new QTreeWidgetItem(tv_mulu, { node.text });
        item->setIcon(0, treeIcon(node.imageIndex));
        item->setData(0, TopRole, i);
        item->setData(0, VolumeRole, -1);
        item->setData(0, UnitRole, -1);
        addNodes(item, node.children, i, -1);
    }
}

void Tfrm_Main::selectFirstUnit()
{
    // Picks the first top node's first volume's first unit, and does nothing if any of these
    // levels is missing. Signals are not blocked, so the change reaches the tree's handlers.
    QTreeWidgetItem *top = tv_mulu->topLevelItem(0);
    QTreeWidgetItem *volume = top ? top->child(0) : nullptr;
    QTreeWidgetItem *unit = volume ? volume->child(0) : nullptr;
    if (unit)
        tv_mulu->setCurrentItem(unit);
}

void Tfrm_Main::tv_muluChange()
{
    if (m_g.FirstLoad)
        return;
    QTreeWidgetItem *item = tv_mulu->currentItem();
    // Only leaf rows load a unit; choosing a top node or a volume does nothing.
    if (!item || item->childCount() > 0)
        return;
    // The three stored indices locate the unit in m_catalogue; no match means no change.
    const std::optional<UnitPlace> place = findUnit(m_catalogue, item->data(0, TopRole).toInt(),
        item->data(0, VolumeRole).toInt(), item->data(0, UnitRole).toInt());
    if (!place)
        return;
    // A drill's next step must not show the old unit's queue against the new records.
    m_host->stopDrills();
    const UnitSelection selection = deriveUnitSelection(m_g.root, m_g.CurEdition, *place);
    // Read before anything changes: a unit that cannot be loaded leaves the
    // previous one in place, highlighted.
    UnitWords words;
    // On failure the previous unit becomes current again without signals, and its path is
    // reopened. With no previous unit, the current item is cleared instead.
    try {
        words = m_services.books.unitWords(selection.WordBookPath, selection.unitKey);
    } catch (const ContentError &error) {
        {
            const QSignalBlocker blocker(tv_mulu);
            tv_mulu->setCurrentItem(m_loadedUnit);
        }
        if (m_loadedUnit)
            tv_mulu->expandOnly(m_loadedUnit);
        m_services.dialogs.error(this, u"Quillbrook"_s, error.message());
        return;
    }
    // The shared unit state is overwritten only after the words have been read, so everything
    // below describes one unit.
    m_loadedUnit = item;
    m_g.CurBookNo = selection.CurBookNo;
    m_g.CurUnitNo = selection.CurUnitNo;
    m_g.WordBookPath = selection.WordBookPath;
    m_g.CourseTitle = selection.CourseTitle;
    setStatusText(2, u"正在学习："_s + m_g.CourseTitle);
    m_g.UnitTitle = selection.UnitTitle;
    m_g.LessonBase = selection.LessonBase;
    m_g.LrcBase = selection.LrcBase;
    m_g.UnitKey = selection.unitKey;
    m_g.UnitEnglish = words.UnitEnglish;
    m_g.UnitChinese = words.UnitChinese;
    m_g.UnitInfo = words.UnitInfo;
    m_g.UnitFav = words.UnitFav;
    m_g.UnitTestRight = words.UnitTestRight;
    m_g.UnitTestTotal = words.UnitTestTotal;
    m_g.UnitYinbiao = words.UnitYinbiao;
    m_g.UnitNodeIndex = words.UnitNodeIndex;

    // The handler of the first pressed button in this order runs again, so the open mode shows the
    // new unit; e.g. with word practice pressed, openWordMovieMode checks the new unit's words.
    // With no button pressed, nothing runs.
    const std::pair<QToolButton *, void (Tfrm_Main::*)()> refresh[] = {
        { tb_wordStudy, &Tfrm_Main::tb_wordStudyClick },
        { tb_word_practice, &Tfrm_Main::tb_word_practiceClick },
        { TB_listenAndWrite, &Tfrm_Main::TB_listenAndWriteClick },
        { TB_jzlx, &Tfrm_Main::TB_jzlxClick },
        { TB_kwxx, &Tfrm_Main::TB_kwxxClick },
        { TB_lccj, &Tfrm_Main::TB_lccjClick },
    };
    for (const auto &[button, click] : refresh) {
        if (button->isChecked()) {
            (this->*click)();
            break;
        }
    }
}

} // namespace qb
