#pragma once

#include "reading/pagemodel.h"
#include "reading/readingcontext.h"
#include "reading/volumelist.h"

#include <QByteArray>
#include <QList>
#include <QWidget>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace qb
{

class AudioEngine;
class Dialogs;
class SentencePlayback;
class SpreadView;
class VoiceRecorder;

/// The point-reading window "图文点读": the textbook one spread at a time,
/// the page strip and volume list beside it, the recorder, and the bar of
/// zoom, full-screen and page-turning buttons. Created anew each time it is
/// opened; destroyed when it closes.
class Tfrm_LessonClick : public QWidget
{
    Q_OBJECT
public:
    Tfrm_LessonClick(
        ReadingContext context, AudioEngine &engine, Dialogs &dialogs, QWidget *parent = nullptr);
    ~Tfrm_LessonClick() override;

    PageModel &model() { return m_model; }
    SentencePlayback &playback() { return *m_playback; }
    const VolumeList &volumes() const { return m_volumes; }
    bool isFullScreenMode() const;

    /// Opens volume `number` of the volume list on its contents page.
    void openVolume(int number);
    /// A strip cell chosen by the child (click, keys or page turning).
    void selectCell(int column, int row);
    /// Reloads the spread with the scroll bars following the picture's size.
    void loadWithScrollBars();
    /// The view's size, left of the side panel and inside the scroll bars.
    QSize viewSize() const;
    /// The part of the view above the bottom bar, which the spread is fitted to.
    QSize pageArea() const;

    // Handlers of the bottom bar, the side panel and the menus.
    void btnzoomClick();
    void btnfullClick();
    void btnmuluClick();
    void btnpreClick();
    void btnnextClick();
    void pnlcontrolClick();
    void lbl_bookClick();
    void followLink(const QString &target, const QString &unit);
    /// A fixed zoom; `scale` is a percentage of the base size.
    void zoomTo(int scale);
    void zoomBy(int percent);
    void fitZoom();

    QScrollArea *sbox;
    SpreadView *imgshow;
    QLabel *pnlcontrol;
    QWidget *pnlmulu;
    QLabel *lbl_book;
    QTableWidget *GridChar;
    VoiceRecorder *pnlrec = nullptr;
    QWidget *pnlbot;
    QPushButton *btnzoom;
    QPushButton *btnfull;
    QPushButton *btnmulu;
    QPushButton *btnpre;
    QPushButton *btnnext;
    QPushButton *btnexit;
    QMenu *pmpoplist;
    QMenu *popbook;
    QAction *ntrans;
    QList<QAction *> mnu_fudu; ///< "朗读1次" to "朗读5次"
    QList<QAction *> zoomItems; ///< N301 … N801, N101, N102, N2 in menu order

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBottomBar();
    void arrangeBottomBar(int viewWidth);
    int footerHeight() const;
    void buildMenu();
    void buildSidePanel();
    void layoutParts();
    void placeBottomBar();
    void spreadChanged();
    void syncStrip();
    void stripCellChosen(int row, int column);
    void goFullScreen();
    void goWindowed();
    QRect screenRect() const;
    QAction *menuItem(QMenu *menu, const QString &name, const QString &caption);

    ReadingContext m_context;
    QByteArray m_ownStream;
    AudioEngine *m_engine;
    Dialogs &m_dialogs;
    PageModel m_model;
    VolumeList m_volumes;
    std::unique_ptr<SentencePlayback> m_playback;
    QList<QPushButton *> m_barButtons;
    bool m_narrowScreen = false;
    QPoint m_dragStart;
    bool m_syncingStrip = false;
    bool m_closed = false;
};

} // namespace qb
