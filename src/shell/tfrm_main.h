#pragma once

#include "cataloguetree.h"
#include "content/catalogue.h"
#include "movies/moviehost.h"
#include "session/services.h"
#include "session/session.h"
#include "shellservices.h"
#include "tfrmjcsz.h"
#include "windowregistry.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

class QAction;
class QButtonGroup;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qb
{

class DictationPanel;
class MoviePlayer;

/// Room to leave for the window manager's frame: the frame, but at least a title bar.
QSize frameAllowance(QSize frame);
/// The main window's least size: 860 x 600, or what a smaller work area leaves beside the frame.
QSize leastMainWindowSize(QSize workArea, QSize frame);

/// The main window: catalogue, mode toolbar, content area and the globals
/// every other window reads. Handlers carry the names of the controls and
/// events they answer, so that each behaviour can be traced. It hosts the
/// movies of `flashbg` (through `host`) and the dictation panel `pnl_wnnx`.
class Tfrm_Main : public QMainWindow, public MovieHostWindow
{
    Q_OBJECT
public:
    /// Builds the window and runs its creation steps (FormCreate).
    /// `audio` is what start-up and shutdown ask of the engine (shellAudioOf
    /// gives the engine's own); the windows are opened through `factories`.
    Tfrm_Main(const ContentRoot &root, Services &services, ShellAudio audio, WindowFactories factories = {});
    ~Tfrm_Main() override;

    Session &globals() { return m_g; }
    Services &services() { return m_services; }
    WindowRegistry &registry() { return *m_registry; }

    /// Creates the secondary windows made at program start, in start order.
    void createSecondaryWindows();
    Tfrmjcsz *frmjcsz() const { return m_frmjcsz; }

    /// Applies the edition whose settings file is Set<code>.ini.
    void loadbanben(const QString &code);
    /// Shows the edition choice window modally; fired once by timer_banben.
    void timer_banbenTimer();
    /// Rebuilds the tree from the catalogue file; failures leave it as built so far.
    void buildCatalogue(const QString &catalogueFile);
    /// Selects the first unit of the first volume.
    void selectFirstUnit();
    void tv_muluChange();

    // Grouped mode buttons.
    void TB_kwxxClick();
    void tb_wordStudyClick();
    void tb_word_practiceClick();
    void TB_listenAndWriteClick();
    void TB_jzlxClick();
    void TB_lccjClick();
    // Other buttons and menu items.
    void ToolButton5Click();
    void tb_sentenceClick();
    void pop_ceshiClick(QAction *item);
    void N5Click();
    void popshengciClick(QAction *item);
    void N26Click();
    void specialPracticeClick(QAction *item); ///< MenuItem26 and N6
    void MenuItem1Click();

    /// The dictation guard: true when the handler may go on.
    bool dictationGuard();
    /// Builds LccjEnglish/LccjChinese/LccjTimes from the unit's timing file.
    void buildSentencePool();
    /// Moves this window off screen by `distance`, or back (the formula is its own inverse).
    void moveOffScreen(int distance);

    QString statusText(int panel) const;
    void setStatusText(int panel, const QString &text);

    // What the movie host asks of its window.
    void openPointReading() override;
    void openLessonText() override;
    void openWordDetail() override;
    void openSpelling() override;
    void wordStudyClick() override { tb_wordStudyClick(); }
    void wordPracticeClick() override { tb_word_practiceClick(); }
    void placeMovie() override { placeFlash(); }
    void showProgress(int maximum, const QString &hint) override;
    void setProgress(int position, const QString &hint) override;
    void hideProgress() override;
    void playSound(const QString &path) override;
    QWidget *dialogParent() override { return this; }

    // Controls, under their names.
    QToolBar *TOBzhuanti = nullptr;
    QToolButton *TB_kwxx = nullptr;
    QToolButton *tb_wordStudy = nullptr;
    QToolButton *tb_word_practice = nullptr;
    QToolButton *TB_listenAndWrite = nullptr;
    QToolButton *TB_jzlx = nullptr;
    QToolButton *TB_lccj = nullptr;
    QToolButton *TB_Szb = nullptr;
    QToolButton *ToolButton5 = nullptr;
    QToolButton *tb_sentence = nullptr;
    QToolButton *TB_rszc = nullptr;
    QToolButton *ToolButton1 = nullptr;
    QToolButton *ToolButton2 = nullptr;
    QButtonGroup *modeButtons = nullptr;
    /// The twelve toolbar buttons, left to right.
    QList<QToolButton *> toolbarButtons() const;

    QMenu *pop_ceshi = nullptr;
    QMenu *popshengzi = nullptr;
    QAction *N5 = nullptr;
    QMenu *popshengci = nullptr;
    QAction *popshengci2 = nullptr;
    QAction *N26 = nullptr;
    QMenu *popzxxx = nullptr;
    QAction *MenuItem26 = nullptr;
    QAction *N6 = nullptr;
    QAction *MenuItem1 = nullptr;
    QMenu *popset = nullptr;
    QAction *N1 = nullptr;

    CatalogueTree *tv_mulu = nullptr;
    QSplitter *Splitter1 = nullptr;
    QWidget *pnl_rszc = nullptr;
    QWidget *pnl_info = nullptr;
    QWidget *pnl_wordinfo = nullptr;
    QLabel *imgwordinfo = nullptr;
    QLabel *lbl_wordinfo = nullptr;
    QWidget *pnlrszc = nullptr;
    MoviePlayer *flashbg = nullptr;
    /// The dictation panel; its running screen and entry box are its own.
    DictationPanel *pnl_wnnx = nullptr;
    QWidget *pnl_wnnx_main = nullptr;
    QWidget *pnlpcword = nullptr;
    QStatusBar *sb_state = nullptr;
    QProgressBar *pro_word = nullptr;
    QListWidget *norember_yingyu = nullptr;
    QListWidget *norember_hanzi = nullptr;
    QLabel *imgright = nullptr;
    QLabel *imgwrong = nullptr;

    QTimer timer_banben;
    QTimer tim_word1; ///< word browse; the host drives it, the mode buttons stop it

    /// The movie host: answers the commands of flashbg's movies.
    MovieHost *host() const { return m_host.get(); }

    /// Shows a modal window; tests replace it to answer without a nested loop.
    std::function<void(QWidget *window)> showModal;

Q_SIGNALS:
    /// The program must end (loadbanben's fatal paths); the code for exit().
    void programEnded(int code);
    /// Start-up's deferred work is done: sound devices open, windows made at start built.
    void startFinished();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildToolbar();
    /// Narrows the toolbar's buttons so that all of them fit the window's width.
    void fitToolbar();
    /// The least size: 860 x 600, or what the screen leaves beside the frame.
    void fitMinimumToScreen();
    /// How much the window manager's frame adds to the window's size now.
    QSize windowFrame() const;
    void buildMenus();
    void buildContent();
    void buildStatusBar();
    void connectDictation();
    void FormCreate();
    /// The start-up steps that touch the sound devices.
    void openRecorder();
    void openOutput();
    /// What start-up left for after the first paint (ShellAudio::openAfterFirstPaint).
    void finishStart();
    void FormResize();
    void placeFlash();
    void endProgram(int code);

    /// Which panels a grouped button hides before it shows its own.
    enum Panel : unsigned {
        Dictation = 1,
        DictationInner = 2,
        Movie = 4,
        Welcome = 8,
        Progress = 16,
        NoWords = 32,
        Entry = 64,
    };
    void hidePanels(unsigned hide);
    /// hidePanels, then stops word browsing, the drills and the dictation.
    void resetMode(unsigned hide);
    /// Raises grouped buttons, leaving none pressed if one of them was.
    void raiseButtons(std::initializer_list<QToolButton *> buttons);
    /// The welcome panel, when nothing else is left in the content area.
    void showWelcomeIfEmpty();
    void placeProgress();
    void closeEmbeddedWindows();
    void showNoWords(const QString &caption);
    void openMovieMode(const QString &movieFile);
    /// The word movie modes refuse a unit without words.
    void openWordMovieMode(const QString &movieFile);
    /// Opens an embedded window in place of the content panel's panels.
    void embedWindow(WindowId id);
    void relabelVolumeMenus();
    void buildTree();
    void playPrompt(const QString &hint);

    Session m_g;
    Catalogue m_catalogue; ///< XMLTree: the catalogue the tree was built from
    Services &m_services;
    ShellAudio m_audio;
    WindowRegistry *m_registry = nullptr;
    QPointer<Tfrmjcsz> m_frmjcsz;
    bool m_audioPending = false;
    bool m_finishQueued = false;
    /// The tree node of the unit whose words are loaded.
    QTreeWidgetItem *m_loadedUnit = nullptr;
    QString m_hint; ///< "程序错误" once loadbanben has failed
    /// Declared last: it refers to flashbg, tim_word1 and m_g, so it goes first.
    std::unique_ptr<MovieHost> m_host;
};

} // namespace qb
