/*
 * Runs the point-reading window: a frameless top-level widget showing a page spread in a scroll
 * area, with a clickable control strip, a side panel holding the volume caption, a four-column
 * page strip grid and an optional recorder, and a bottom bar of buttons floating over the view.
 * PageModel holds the open volume, strip cell, scale and view size. The window turns clicks, strip
 * choices and links into selectCell or zoom calls on the model, then calls loadWithScrollBars or
 * spreadChanged so SpreadView repaints. layoutParts must run whenever the window, side panel or
 * bar changes size, because it recomputes the view rectangle and hands pageArea to the model
 * before any fit or load. The first non-spontaneous showing with no volume open opens volume 1 and
 * hides the main window; closing releases playback and the recorder once and brings the main
 * window back.
 */
#include "tfrm_lessonclick.h"

#include "reading/bottombar.h"
#include "reading/hintgeometry.h"
#include "reading/sentenceplayback.h"
#include "reading/spreadview.h"
#include "recorder/recorderstyle.h"
#include "recorder/voicerecorder.h"
#include "session/dialogs.h"
#include "session/windows.h"
#include "sound/audioengine.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Pixel sizes used by layoutParts: the side panel sits at the right edge, the control strip just
// left of it, and the scroll view takes the rest; StripCellSize is both the width and the height
// of GridChar cells.
constexpr int SidePanelWidth = 262;
constexpr int ControlStripWidth = 37;
constexpr int StripCellSize = 60;
// FullScreenCaption doubles as the mode flag: isFullScreenMode compares btnfull's text with it, so
// btnfull's text is only ever set to one of these two captions.
const QString FullScreenCaption = u"退出全屏"_s;
const QString WindowedCaption = u"全屏显示"_s;
const QString BrowsingCaption = u"浏览说明！"_s;
const QString LastPageText = u"已经到最后一页了！\r\r\r请点击其它页进行学习！"_s;

} // namespace

// m_model and m_volumes read m_context, which the header declares before them, so they see the
// moved-in context; reordering those members would break that.
Tfrm_LessonClick::Tfrm_LessonClick(
    ReadingContext context, AudioEngine &engine, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_context(std::move(context))
    , m_engine(&engine)
    , m_dialogs(dialogs)
    , m_model(m_context.root, m_context.settings)
    , m_volumes(VolumeList::forGradeStart(m_context.settings.GradeStart))
{
    setObjectName(u"Tfrm_LessonClick"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"图文点读"_s);
    // Without a shared stream, playback reads m_ownStream; that member is declared before
    // m_playback, so it is destroyed after it.
    m_playback = std::make_unique<SentencePlayback>(
        *m_engine, m_context.SharedStream ? m_context.SharedStream : &m_ownStream);

    const QRect screen = screenRect();
    const int hintSize = defaultHintSize(screen.width());

    sbox = new QScrollArea(this);
    sbox->setObjectName(u"sbox"_s);
    sbox->setFrameShape(QFrame::NoFrame);
    sbox->setStyleSheet(u"QScrollArea#sbox { background: black; }"_s);
    sbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgshow = new SpreadView(m_model, *m_playback, m_dialogs, hintSize);
    sbox->setWidget(imgshow);
    connect(imgshow, &SpreadView::linkClicked, this, &Tfrm_LessonClick::followLink);
    // Dragging scrolls against the pointer: a delta of (+10, +5) lowers the horizontal and
    // vertical bar values by 10 and 5, so the picture follows the pointer.
    connect(imgshow, &SpreadView::dragged, this, [this](QPoint delta) {
        sbox->horizontalScrollBar()->setValue(sbox->horizontalScrollBar()->value() - delta.x());
        sbox->verticalScrollBar()->setValue(sbox->verticalScrollBar()->value() - delta.y());
    });

    // pnlcontrol is a label rather than a button; its clicks arrive through eventFilter on
    // left-button release, and its ">" or "<" text reflects the side panel's state.
    pnlcontrol = new QLabel(u">"_s, this);
    pnlcontrol->setObjectName(u"pnlcontrol"_s);
    pnlcontrol->setAlignment(Qt::AlignCenter);
    pnlcontrol->setToolTip(u"点击隐藏或显示“控制区”"_s);
    pnlcontrol->setCursor(Qt::PointingHandCursor);
    pnlcontrol->setStyleSheet(u"background: #2a2a2a; color: white; font-size: 20px;"_s);
    pnlcontrol->installEventFilter(this);

    buildSidePanel();
    // Must be set before buildBottomBar, because arrangeBottomBar passes it to bottomBarLayout.
    m_narrowScreen = screen.width() < 1025;
    buildBottomBar();
    buildMenu();

    // Full screen and borderless, with a taskbar entry of its own (a
    // top-level window without a parent gets one).
    setGeometry(screen);
    // The first layout gives the model its page area before fit computes a scale from it.
    layoutParts();
    m_model.fit();
    // Installed last; from now on every resize of sbox moves the bottom bar back into place.
    sbox->installEventFilter(this);
}

Tfrm_LessonClick::~Tfrm_LessonClick()
{
    // The view paints from the model and the playback; it goes first.
    delete sbox;
    sbox = nullptr;
    m_playback->release();
}

QRect Tfrm_LessonClick::screenRect() const
{
    // A non-empty rectangle from the context wins; otherwise the primary screen's geometry, or a
    // fixed 1280×800 rectangle when there is no primary screen.
    if (!m_context.screen.isEmpty())
        return m_context.screen;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1280, 800);
}

void Tfrm_LessonClick::buildSidePanel()
{
    pnlmulu = new QWidget(this);
    pnlmulu->setObjectName(u"pnlmulu"_s);
    pnlmulu->setStyleSheet(u"QWidget#pnlmulu { background: #f3f7ee; }"_s);

    lbl_book = new QLabel(pnlmulu);
    lbl_book->setObjectName(u"lbl_book"_s);
    lbl_book->setToolTip(u"点击此处，可以选择课本！"_s);
    lbl_book->setAlignment(Qt::AlignCenter);
    lbl_book->setCursor(Qt::PointingHandCursor);
    lbl_book->setStyleSheet(u"font-size: 18px; font-weight: bold; color: #005a5a; padding: 8px;"_s);
    lbl_book->installEventFilter(this);

    // Starts with no rows; openVolume sets the row count and fills every cell from the model's
    // strip.
    GridChar = new QTableWidget(0, 4, pnlmulu);
    GridChar->setObjectName(u"GridChar"_s);
    GridChar->horizontalHeader()->hide();
    GridChar->verticalHeader()->hide();
    GridChar->horizontalHeader()->setDefaultSectionSize(StripCellSize);
    GridChar->verticalHeader()->setDefaultSectionSize(StripCellSize);
    GridChar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridChar->setSelectionMode(QAbstractItemView::SingleSelection);
    GridChar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    GridChar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid reports (row, column) while selectCell takes (column, row); stripCellChosen swaps
    // them back.
    connect(GridChar, &QTableWidget::currentCellChanged, this,
        [this](int row, int column, int, int) { stripCellChosen(row, column); });

    auto *layout = new QVBoxLayout(pnlmulu);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbl_book);
    layout->addWidget(GridChar, 1);

    // The recorder, when there is one to record with.
    if (m_context.RecordAvailable) {
        pnlrec = new VoiceRecorder(*m_engine, m_dialogs, RecorderStyle::pointReading(), true, pnlmulu);
        layout->addWidget(pnlrec);
        if (!pnlrec->usable())
            pnlrec->hide();
    }
}

void Tfrm_LessonClick::buildBottomBar()
{
    // A child of sbox rather than of the window, so it floats over the view in view coordinates
    // and is positioned by hand in placeBottomBar.
    pnlbot = new QWidget(sbox);
    pnlbot->setObjectName(u"pnlbot"_s);
    pnlbot->setStyleSheet(u"QWidget#pnlbot { background: rgba(0, 90, 90, 200); border-radius: 12px; }"_s);
    // Names and captions pair by index, and m_barButtons keeps that order; the pointers below and
    // layout.buttons[i] in arrangeBottomBar both depend on it.
    const QStringList names { u"btnzoom"_s, u"btnfull"_s, u"btnmulu"_s, u"btnpre"_s, u"btnnext"_s,
        u"btnexit"_s };
    const QStringList captions { u"缩放、复读、变速"_s, FullScreenCaption, u"目录"_s, u"上一页"_s,
        u"下一页"_s, u" 返回"_s };
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto *button = new QPushButton(captions[i], pnlbot);
        button->setObjectName(names[i]);
        button->setFocusPolicy(Qt::NoFocus);
        m_barButtons.append(button);
    }
    btnzoom = m_barButtons[0];
    btnfull = m_barButtons[1];
    btnmulu = m_barButtons[2];
    btnpre = m_barButtons[3];
    btnnext = m_barButtons[4];
    btnexit = m_barButtons[5];
    // The first arrangement uses the full screen width, since sbox has no size until layoutParts
    // runs.
    arrangeBottomBar(screenRect().width());

    connect(btnzoom, &QPushButton::clicked, this, &Tfrm_LessonClick::btnzoomClick);
    connect(btnfull, &QPushButton::clicked, this, &Tfrm_LessonClick::btnfullClick);
    connect(btnmulu, &QPushButton::clicked, this, &Tfrm_LessonClick::btnmuluClick);
    connect(btnpre, &QPushButton::clicked, this, &Tfrm_LessonClick::btnpreClick);
    connect(btnnext, &QPushButton::clicked, this, &Tfrm_LessonClick::btnnextClick);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
}

bool Tfrm_LessonClick::isFullScreenMode() const { return btnfull->text() == FullScreenCaption; }

QSize Tfrm_LessonClick::viewSize() const
{
    // Every policy set in this file is AlwaysOn or AlwaysOff, so subtracting only for AlwaysOn
    // covers each case where a bar is actually shown.
    QSize size = sbox->size();
    if (sbox->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        size.rwidth() -= sbox->verticalScrollBar()->sizeHint().width();
    if (sbox->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        size.rheight() -= sbox->horizontalScrollBar()->sizeHint().height();
    return size;
}

void Tfrm_LessonClick::arrangeBottomBar(int viewWidth)
{
    // The bar compacts for a narrow screen, and for a narrow view too, so that
    // it always lies whole inside the view.
    const BottomBarLayout layout
        = bottomBarLayout(viewWidth, m_narrowScreen, [this](int button, int pointSize) {
              // Called by bottomBarLayout to measure a button's caption at a trial point size,
              // plus 6 pixels of margin, from which it picks the size and geometry returned.
              QFont font = m_barButtons[button]->font();
              font.setPointSize(pointSize);
              // Both longest captions of the full-screen button count, as it flips.
              int text = QFontMetrics(font).horizontalAdvance(m_barButtons[button]->text());
              if (m_barButtons[button] == btnfull)
                  text = std::max(QFontMetrics(font).horizontalAdvance(FullScreenCaption),
                      QFontMetrics(font).horizontalAdvance(WindowedCaption));
              return text + 6;
          });
    // layout.buttons is indexed in the same order as m_barButtons.
    for (qsizetype i = 0; i < m_barButtons.size(); ++i) {
        QFont font = m_barButtons[i]->font();
        font.setPointSize(layout.pointSize);
        m_barButtons[i]->setFont(font);
        m_barButtons[i]->setGeometry(layout.buttons[i]);
    }
    pnlbot->resize(layout.size);
}

QSize Tfrm_LessonClick::pageArea() const
{
    // The page is fitted above the bar, so that the bar never covers its foot
    // (the page numbers and the contents link).
    const QSize view = viewSize();
    // With a 700-pixel-high view and a 70-pixel footer the model gets 630; a footer taller than
    // the view gives 0 rather than a negative height.
    return QSize(view.width(), std::max(0, view.height() - footerHeight()));
}

// The gap counts twice, once under the bar, where placeBottomBar leaves it, and once above it.
int Tfrm_LessonClick::footerHeight() const { return pnlbot->height() + 2 * BottomBarGap; }

void Tfrm_LessonClick::layoutParts()
{
    // isVisibleTo is used so the panel's state is read correctly even before the window is shown.
    // On a 1280-wide window with the panel shown the view is 1280 − 37 − 262 = 981 wide and the
    // panel starts at x 1018; with it hidden the view is 1243.
    const int side = pnlmulu->isVisibleTo(this) ? SidePanelWidth : 0;
    const int viewWidth = std::max(0, width() - ControlStripWidth - side);
    sbox->setGeometry(0, 0, viewWidth, height());
    pnlcontrol->setGeometry(viewWidth, 0, ControlStripWidth, height());
    pnlmulu->setGeometry(viewWidth + ControlStripWidth, 0, SidePanelWidth, height());
    placeBottomBar();
    // Comes after placeBottomBar because pageArea depends on the bar's height.
    m_model.setViewSize(pageArea());
}

void Tfrm_LessonClick::placeBottomBar()
{
    const QSize view = viewSize();
    arrangeBottomBar(view.width());
    pnlbot->move((view.width() - pnlbot->width()) / 2, view.height() - pnlbot->height() - BottomBarGap);
    pnlbot->raise();
}

void Tfrm_LessonClick::openVolume(int number)
{
    const QString caption = m_volumes.caption(number);
    // An unknown number gives an empty caption and leaves everything unchanged.
    if (caption.isEmpty())
        return;
    lbl_book->setText(u"《"_s + caption + u"》▼"_s);
    m_model.openVolume(number, caption);
    const PageStrip &strip = m_model.strip();
    // Held while the grid is cleared and refilled, so the grid's cell-change signals do not select
    // pages; syncStrip then moves the grid's current cell to the model's.
    m_syncingStrip = true;
    GridChar->clearContents();
    GridChar->setRowCount(strip.rows());
    for (int row = 0; row < strip.rows(); ++row)
        for (int column = 0; column < PageStrip::Columns; ++column) {
            auto *item = new QTableWidgetItem(strip.label(column, row));
            item->setTextAlignment(Qt::AlignCenter);
            GridChar->setItem(row, column, item);
        }
    m_syncingStrip = false;
    syncStrip();
    spreadChanged();
}

void Tfrm_LessonClick::syncStrip()
{
    // Stops this programmatic move from coming back through stripCellChosen into selectCell.
    m_syncingStrip = true;
    GridChar->setCurrentCell(m_model.stripRow(), m_model.stripColumn());
    m_syncingStrip = false;
}

void Tfrm_LessonClick::spreadChanged() { imgshow->spreadLoaded(viewSize(), footerHeight()); }

void Tfrm_LessonClick::stripCellChosen(int row, int column)
{
    // A row or column of −1 arrives when the grid has no current cell.
    if (m_syncingStrip || row < 0 || column < 0)
        return;
    selectCell(column, row);
}

void Tfrm_LessonClick::selectCell(int column, int row)
{
    // Every result resyncs the grid to the model's cell, so a refused move puts the grid's
    // highlight back; only Selected repaints the spread.
    const PageModel::Selection result = m_model.selectCell(column, row);
    if (result == PageModel::Selection::LastPage)
        m_dialogs.information(this, BrowsingCaption, LastPageText);
    syncStrip();
    if (result == PageModel::Selection::Selected)
        spreadChanged();
}

void Tfrm_LessonClick::loadWithScrollBars()
{
    // Both bars go off first so pageArea measures the whole view; after loading, a bar goes on
    // only on an axis where the picture exceeds that area. A 1400×600 picture in a 981×650 area
    // gets only a horizontal bar and dragging is enabled. The bar is then placed again inside the
    // bars that appeared.
    sbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    placeBottomBar();
    m_model.setViewSize(pageArea());
    m_model.loadSpread();
    const QSize view = pageArea();
    const QSize picture = m_model.pictureSize();
    const bool horizontal = picture.width() > view.width();
    const bool vertical = picture.height() > view.height();
    sbox->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    sbox->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    imgshow->setDragEnabled(horizontal || vertical);
    spreadChanged();
    placeBottomBar();
}

void Tfrm_LessonClick::btnzoomClick() { pmpoplist->popup(pnlbot->mapToGlobal(QPoint(11, 11))); }

void Tfrm_LessonClick::zoomTo(int scale)
{
    m_model.setScale(scale);
    loadWithScrollBars();
}

void Tfrm_LessonClick::zoomBy(int percent)
{
    // Multiplied in 64 bits and truncated: scale 155 at 90 percent becomes 139. Shrinking also
    // recentres the picture.
    m_model.setScale(int(qint64(m_model.scale()) * percent / 100));
    if (percent < 100)
        m_model.centrePicture();
    loadWithScrollBars();
}

void Tfrm_LessonClick::fitZoom()
{
    // fit needs the current page area, so the bar is placed and the model's view size updated
    // first.
    placeBottomBar();
    m_model.setViewSize(pageArea());
    m_model.fit();
    loadWithScrollBars();
}

void Tfrm_LessonClick::goFullScreen()
{
    {
        // The new flags hide the window until it is shown again; that is no closing.
        const HideWithoutClosing flagsChange(this);
        setWindowFlag(Qt::FramelessWindowHint, true);
        setGeometry(screenRect());
        btnfull->setText(FullScreenCaption);
        show();
    }
    // Raised and activated only after flagsChange has gone out of scope.
    raise();
    activateWindow();
}

void Tfrm_LessonClick::goWindowed()
{
    const QRect screen = screenRect();
    const HideWithoutClosing flagsChange(this);
    setWindowFlag(Qt::FramelessWindowHint, false);
    // On a 1280×800 screen this gives a 1072×720 window at (104, 40) from the screen's top-left.
    const QSize size(screen.width() * 9 / 10 - 80, screen.height() * 9 / 10);
    setGeometry(QRect(
        screen.topLeft() + QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2),
        size));
    btnfull->setText(WindowedCaption);
    show();
}

void Tfrm_LessonClick::btnfullClick()
{
    // The mode is read from the caption before switching; either way the spread is then refitted,
    // recentred and, at cell (0, 0), returned to the contents page.
    if (isFullScreenMode())
        goWindowed();
    else
        goFullScreen();
    sbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layoutParts();
    m_model.fit();
    m_model.centrePicture();
    if (m_model.stripRow() == 0 && m_model.stripColumn() == 0)
        m_model.resetToContents();
    loadWithScrollBars();
}

void Tfrm_LessonClick::pnlcontrolClick()
{
    // The arrow shows "<" once the panel is hidden and ">" while it is shown; the view then widens
    // or narrows and the spread is refitted.
    const bool shown = pnlmulu->isVisibleTo(this);
    pnlmulu->setVisible(!shown);
    pnlcontrol->setText(shown ? u"<"_s : u">"_s);
    sbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layoutParts();
    m_model.fit();
    m_model.centrePicture();
    loadWithScrollBars();
}

void Tfrm_LessonClick::btnmuluClick()
{
    // Goes to the first cell, then returns the model to its contents page.
    selectCell(0, 0);
    m_model.resetToContents();
}

void Tfrm_LessonClick::btnpreClick()
{
    const int column = m_model.stripColumn();
    const int row = m_model.stripRow();
    // From column 0 the move wraps to the last column of the row above: (0, 2) goes to
    // (PageStrip::Columns − 1, 1); at (0, 0) only a notice is shown.
    if (column > 0)
        selectCell(column - 1, row);
    else if (row == 0)
        m_dialogs.information(this, BrowsingCaption, u"已经是目录了！\r\r\r目录前面没有内容了！"_s);
    else
        selectCell(PageStrip::Columns - 1, row - 1);
}

void Tfrm_LessonClick::btnnextClick()
{
    const int column = m_model.stripColumn();
    const int row = m_model.stripRow();
    // Columns 0 to 2 step right; from column 3 the move wraps to column 0 of the next row, or
    // shows the last-page notice on the strip's last row.
    if (column <= 2)
        selectCell(column + 1, row);
    else if (row >= m_model.strip().rows() - 1)
        m_dialogs.information(this, BrowsingCaption, LastPageText);
    else
        selectCell(0, row + 1);
}

void Tfrm_LessonClick::followLink(const QString &target, const QString &)
{
    // The unit is looked up again from the contents when the cell is
    // selected; a target in no cell changes nothing.
    const PageStrip::Cell cell = m_model.strip().find(target);
    if (cell.found())
        selectCell(cell.column, cell.row);
}

void Tfrm_LessonClick::lbl_bookClick()
{
    // The book menu only opens when CurGBegin is "Q"; other values ignore the click.
    if (m_context.settings.CurGBegin != u"Q"_s)
        return;
    // Placed 60 pixels right of the control strip and overlapping lbl_book's foot by 4 pixels.
    popbook->popup(mapToGlobal(QPoint(
        pnlcontrol->x() + pnlcontrol->width() + 60, pnlmulu->y() + lbl_book->y() + lbl_book->height() - 4)));
}

void Tfrm_LessonClick::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous showings and showings with a volume open stop here, so the show() calls in
    // goFullScreen and goWindowed never reopen volume 1.
    if (event->spontaneous() || m_model.volumeNumber() != 0)
        return;
    m_playback->resetRepeatCounter();
    btnfull->setText(FullScreenCaption);
    raise();
    activateWindow();
    if (pnlrec && pnlrec->unknownInput())
        pnlrec->hide();
    pnlmulu->show();
    pnlcontrol->setText(u">"_s);
    layoutParts();
    openVolume(1);
    loadWithScrollBars();
    if (m_context.mainWindow)
        m_context.mainWindow->hide();
    setWindowTitle(m_context.applicationTitle + u"——————图文点读"_s);
}

void Tfrm_LessonClick::closeEvent(QCloseEvent *event)
{
    // m_closed makes the teardown run once however many close events arrive; a restoreMainWindow
    // callback is preferred over showing the main window directly.
    if (!m_closed) {
        m_closed = true;
        if (pnlrec) {
            pnlrec->closeRecorder();
            m_engine->stop(pnlrec->RecPlayChannel);
        }
        m_playback->release();
        if (m_context.restoreMainWindow) {
            m_context.restoreMainWindow();
        } else if (m_context.mainWindow) {
            m_context.mainWindow->show();
            m_context.mainWindow->raise();
        }
    }
    // Closing is never refused.
    event->accept();
}

void Tfrm_LessonClick::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
    imgshow->lblTrans_chinese->move(0, 0);
    m_model.centrePicture();
    // The regions must follow the picture wherever it moved.
    if (m_model.volumeNumber() != 0)
        loadWithScrollBars();
}

bool Tfrm_LessonClick::eventFilter(QObject *watched, QEvent *event)
{
    // Only left-button releases on the two labels are consumed; every other event goes on to
    // QWidget.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == pnlcontrol) {
            pnlcontrolClick();
            return true;
        }
        if (watched == lbl_book) {
            lbl_bookClick();
            return true;
        }
    }
    // The bar is outside any layout, so each resize of sbox repositions it; the event is still
    // passed on.
    if (watched == sbox && event->type() == QEvent::Resize)
        placeBottomBar();
    return QWidget::eventFilter(watched, event);
}

} // namespace qb
