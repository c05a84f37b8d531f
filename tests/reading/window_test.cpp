/*
 * Exercises the reading window through its click slots, named menu actions and child widgets, with
 * a null audio backend and scripted dialogs that record message boxes instead of showing them.
 * Each test builds a window over a ReadingFixture prepared in SetUp: a 14-page first volume plus
 * two regions on Unit 1's spread 6-7. The tests check the layout arithmetic, zoom steps, page
 * turning, links and the recorder panel. Tests that open several windows close each one and flush
 * deferred deletes before the next open, because `window` tracks only the latest.
 */
#include "reading/sentenceplayback.h"
#include "reading/spreadview.h"
#include "reading/tfrm_lessonclick.h"
#include "readingfixture.h"
#include "recorder/voicerecorder.h"
#include "scripteddialogs.h"
#include "session/windows.h"
#include "sound/audioengine.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qb;
using namespace qb::test;

namespace
{

const QRect FullHd(0, 0, 1920, 1080);

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fourteen pages give the first volume the three strip rows checked later.
        fixture.settings.BookPages[0] = 14;
        fixture.writeThreeUnits();
        // The first four numbers after the spread label are the region's x, y, width and height at
        // scale 100, as the scaled bounds at 121 later show; <30-31> makes the second region a
        // link to a spread with no strip cell.
        fixture.writeRegions(u"Unit 1"_s,
            { u"｛6-7,212,388,530,46,3｝Good morning.[0:12.40,0:15.05]＠早上好。"_s,
                u"｛6-7,10,10,100,40,0｝<30-31>Unit 9＠"_s });
        // Shown so tests can see opening hide it and closing show it again.
        mainWindow.show();
    }

    // Each call replaces `window`, so a caller that opens twice must close and flush the earlier
    // window first.
    Tfrm_LessonClick *open(QRect screen = FullHd)
    {
        ReadingContext context = fixture.context();
        context.screen = screen;
        context.mainWindow = &mainWindow;
        window = new Tfrm_LessonClick(context, engine, dialogs);
        window->show();
        return window;
    }

    void TearDown() override
    {
        // The QPointer is null if a test already closed and flushed the window.
        if (window)
            window->close();
        // Runs the window's deferred delete now, so the window is gone before the engine, dialogs,
        // fixture and main window it was built with are destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Finds a menu action by object name; a wrong name yields null and the test crashes on
    // trigger.
    QAction *item(const QString &name) const { return window->findChild<QAction *>(name); }

    AudioEngine engine { AudioEngine::Backend::Null };
    ScriptedDialogs dialogs;
    ReadingFixture fixture;
    QWidget mainWindow;
    QPointer<Tfrm_LessonClick> window;
};

TEST_F(WindowTest, OpensTheFirstVolumeFullScreenOnItsContentsPage)
{
    open();
    EXPECT_EQ(window->geometry(), FullHd);
    EXPECT_EQ(window->windowTitle(), u"Quillbrook——————图文点读"_s);
    EXPECT_EQ(window->lbl_book->text(), u"《一年级上册》▼"_s);
    EXPECT_EQ(window->model().pageLabel(), u"目录"_s);
    EXPECT_EQ(window->GridChar->rowCount(), 3);
    EXPECT_EQ(window->GridChar->item(1, 3)->text(), u"12-13"_s);
    EXPECT_EQ(window->btnfull->text(), u"退出全屏"_s);
    EXPECT_FALSE(mainWindow.isVisible());
    // The view is the screen without the side panel and its strip.
    EXPECT_EQ(window->viewSize(), QSize(1920 - 262 - 37, 1080));
    // The spread is fitted above the bar and its 5-pixel gaps.
    EXPECT_EQ(window->pageArea(), QSize(1621, 1080 - 63 - 10));
    // The spread is 1134 high at scale 100, as 1372 at scale 121 bears out. 1007 * 100 / 1134
    // gives 88 by integer division, while width alone would allow about 101, so the height
    // decides.
    EXPECT_EQ(window->model().scale(), (1080 - 73) * 100 / 1134);
    EXPECT_EQ(window->pnlbot->size(), QSize(883, 63));
    // (1621 - 883) / 2 centres the bar at x 369.
    EXPECT_EQ(window->pnlbot->x(), (1621 - 883) / 2);
    // 1080 - 63 - 5 puts the bar at y 1012, one gap above the bottom.
    EXPECT_EQ(window->pnlbot->y(), 1080 - 63 - 5);
    // The contents page's links are its regions.
    EXPECT_EQ(window->model().regions().size(), 3);
}

TEST_F(WindowTest, ClosingBringsTheMainWindowBackAndDestroysTheWindow)
{
    open();
    window->close();
    // Close only schedules the deletion; the QPointer turns null once the posted delete runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(WindowTest, ANarrowScreenGetsSmallerButtonsAndHints)
{
    open(QRect(0, 0, 1024, 768));
    EXPECT_LT(window->pnlbot->width(), 883);
    // At FullHd the buttons use a larger size, so 11 points marks the narrow layout.
    EXPECT_EQ(window->btnnext->font().pointSize(), 11);
    EXPECT_EQ(window->imgshow->defaultHintSize(), 12);
}

/// Where the bar lies whole inside the view, its buttons inside the bar,
/// apart, and each wide enough for its caption.
void expectWholeBar(Tfrm_LessonClick &window)
{
    const QRect view(QPoint(0, 0), window.viewSize());
    EXPECT_TRUE(view.contains(window.pnlbot->geometry()))
        << "bar " << window.pnlbot->width() << " at " << window.pnlbot->x() << " in a view of "
        << view.width();
    const QList<QPushButton *> buttons { window.btnzoom, window.btnfull, window.btnmulu, window.btnpre,
        window.btnnext, window.btnexit };
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QPushButton *button = buttons[i];
        // Button geometry is relative to the bar, so it is compared with the bar's own rect rather
        // than its geometry.
        EXPECT_TRUE(window.pnlbot->rect().contains(button->geometry())) << button->objectName().toStdString();
        // Catches captions clipped when the bar shrinks on small screens.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width())
            << button->objectName().toStdString();
        for (qsizetype j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(button->geometry().intersects(buttons[j]->geometry()));
    }
}

TEST_F(WindowTest, TheBarLiesWholeInsideTheViewAtEverySize)
{
    for (const QRect screen :
        { QRect(0, 0, 860, 600), QRect(0, 0, 1024, 768), QRect(0, 0, 1366, 768), FullHd }) {
        open(screen);
        // The inner loop toggles the side panel twice, and the outer loop toggles full screen
        // twice, so all four states are checked and each screen ends back in full screen with the
        // panel shown.
        for (bool fullScreen : { true, false }) {
            for (bool sidePanel : { true, false }) {
                SCOPED_TRACE(testing::Message()
                    << screen.width() << "x" << screen.height() << (fullScreen ? " full screen" : " windowed")
                    << (sidePanel ? "" : " without the side panel"));
                expectWholeBar(*window);
                window->pnlcontrolClick();
            }
            window->btnfullClick();
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A window the child narrows by hand.
    open();
    window->btnfullClick();
    // Eighteen widths, from 1800 down to 610, each at a fixed height of 700.
    for (int width = 1800; width >= 560; width -= 70) {
        window->resize(width, 700);
        SCOPED_TRACE(width);
        expectWholeBar(*window);
    }
}

TEST_F(WindowTest, TheContentsLinkAtThePageFootCanBeClicked)
{
    // The link as the content build prints it: under the right page's foot.
    fixture.writeRegions(u"Unit 1"_s, { u"｛6-7,840,1072,120,46,0｝<目录>目录＠"_s });
    for (const QRect screen : { QRect(0, 0, 860, 600), QRect(0, 0, 1366, 768), FullHd }) {
        // Zoom 0 means no zoom is applied and the spread stays fitted.
        for (int zoom : { 0, 150 }) {
            for (bool fullScreen : { true, false }) {
                SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height() << " zoom "
                                                << zoom << (fullScreen ? " full screen" : " windowed"));
                open(screen);
                if (!fullScreen)
                    window->btnfullClick();
                // selectCell takes column then row, so (0, 1) is spread 6-7, the one the link was
                // written for.
                window->selectCell(0, 1);
                if (zoom) {
                    window->zoomTo(zoom);
                }
                ASSERT_EQ(window->model().regions().size(), 1);
                // Region bounds are in the page widget's coordinates at the current scale.
                const QRect link = window->model().regions()[0].bounds;
                if (zoom) {
                    // Scrolled down to the page's foot and across to the link.
                    window->sbox->verticalScrollBar()->setValue(window->sbox->verticalScrollBar()->maximum());
                    // Centres the link horizontally in the view; the scroll bar clamps values
                    // outside its range.
                    window->sbox->horizontalScrollBar()->setValue(
                        link.center().x() - window->viewSize().width() / 2);
                }
                // Mapping into the scroll area gives the link's place on screen after scrolling.
                const QRect shown(window->imgshow->mapTo(window->sbox, link.topLeft()), link.size());
                EXPECT_TRUE(QRect(QPoint(0, 0), window->viewSize()).contains(shown));
                EXPECT_FALSE(shown.intersects(window->pnlbot->geometry()));
                // What a click at the link's middle reaches is the page itself.
                const QPoint middle = window->sbox->mapTo(window, shown.center());
                // Checks that no panel or bar lies over the link, so a real click would reach the
                // page.
                EXPECT_EQ(window->childAt(middle), window->imgshow);
                QTest::mouseClick(window->imgshow, Qt::LeftButton, {}, link.center());
                EXPECT_EQ(window->model().pageLabel(), u"目录"_s);
                window->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    }
}

TEST_F(WindowTest, ZoomsDownToNothingAndBack)
{
    open();
    const int fitted = window->model().scale();
    // The contents page has no regions to zoom into usefully, so the tests move to spread 6-7
    // first.
    ASSERT_EQ(window->model().followLink(u"6-7"_s), true);
    QAction *smaller = item(u"N102"_s);
    QAction *larger = item(u"N101"_s);
    smaller->trigger();
    // Each step keeps 90 percent with integer division, so 88 becomes 79.
    EXPECT_EQ(window->model().scale(), fitted * 90 / 100);
    // The cap of 60 stops the loop if the scale never reaches zero.
    for (int i = 0; i < 60 && window->model().scale() > 0; ++i)
        smaller->trigger();
    EXPECT_EQ(window->model().scale(), 0);
    EXPECT_TRUE(window->model().pictureSize().isEmpty());
    EXPECT_EQ(window->imgshow->grab(QRect(800, 500, 1, 1)).toImage().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_TRUE(window->model().regions()[0].bounds.isEmpty());
    // Enlarging by a percentage cannot leave zero, so only the fit action recovers.
    larger->trigger();
    EXPECT_EQ(window->model().scale(), 0);
    item(u"N2"_s)->trigger();
    EXPECT_EQ(window->model().scale(), fitted);

    item(u"N301"_s)->trigger();
    // The fixed zoom action sets 121 regardless of the fitted scale.
    EXPECT_EQ(window->model().scale(), 121);
    // 1600 * 121 / 100 and 1134 * 121 / 100 round down to 1936 and 1372.
    EXPECT_EQ(window->model().pictureSize(), QSize(1936, 1372));
    // The page is painted enlarged from its picture.
    EXPECT_EQ(window->imgshow->grab(QRect(1500, 1000, 1, 1)).toImage().pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(window->sbox->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(window->sbox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(window->model().regions()[0].bounds,
        QRect(212 * 121 / 100, 388 * 121 / 100, 530 * 121 / 100, 46 * 121 / 100));
    EXPECT_EQ(item(u"N801"_s)->data().toInt(), 200);
}

TEST_F(WindowTest, TurnsPagesAcrossRowsAndStopsAtBothEnds)
{
    open();
    // On the contents page, Previous does not move; it only raises one message box.
    window->btnpreClick();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"浏览说明！"_s);
    EXPECT_EQ(dialogs.boxes[0].text, u"已经是目录了！\r\r\r目录前面没有内容了！"_s);

    // Four steps from the contents page cross row 0 and land on column 0 of row 1.
    for (int i = 0; i < 4; ++i)
        window->btnnextClick();
    EXPECT_EQ(window->model().pageLabel(), u"6-7"_s);
    EXPECT_EQ(window->model().stripRow(), 1);
    EXPECT_EQ(window->GridChar->currentRow(), 1);
    EXPECT_EQ(window->GridChar->currentColumn(), 0);
    // Stepping back from the first cell of a row returns to the last spread of the row before.
    window->btnpreClick();
    EXPECT_EQ(window->model().pageLabel(), u"4-5"_s);
    EXPECT_EQ(window->model().currentUnit(), u"Unit 1"_s);

    for (int i = 0; i < 4; ++i)
        window->btnnextClick();
    EXPECT_EQ(window->model().pageLabel(), u"12-13"_s);
    // Row 2 is empty and 1 × 8 + 3 + 3 reaches the 14 pages.
    window->btnnextClick();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[1].text, u"已经到最后一页了！\r\r\r请点击其它页进行学习！"_s);
    EXPECT_EQ(window->model().pageLabel(), u"12-13"_s);

    window->btnmuluClick();
    EXPECT_EQ(window->model().pageLabel(), u"目录"_s);
    // Returning to the contents page also moves the strip selection back to the first cell.
    EXPECT_EQ(window->GridChar->currentColumn(), 0);
    EXPECT_EQ(window->GridChar->currentRow(), 0);
}

TEST_F(WindowTest, TheLastCellOfTheLastRowTellsOfTheLastPage)
{
    // Five pages fit in one strip row, so its fourth cell is the last spread.
    fixture.settings.BookPages[0] = 5;
    open();
    ASSERT_EQ(window->GridChar->rowCount(), 1);
    window->selectCell(3, 0);
    window->btnnextClick();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].text, u"已经到最后一页了！\r\r\r请点击其它页进行学习！"_s);
}

TEST_F(WindowTest, LinksLeadToTheirSpreadOrNowhere)
{
    // Starter gets a region only on 2-3, so it has none on 4-5 and no previous unit is found
    // there.
    fixture.writeRegions(u"Starter"_s, { u"｛2-3,1,1,1,1,1｝x"_s });
    open();
    // On the contents page, region 2 is the link to 4-5 in Unit 1.
    window->imgshow->clickRegion(2); // <4-5>Unit 1
    EXPECT_EQ(window->model().pageLabel(), u"4-5"_s);
    EXPECT_EQ(window->model().currentUnit(), u"Unit 1"_s);
    EXPECT_EQ(window->model().previousUnit(), QString()) << "Starter has no regions on 4-5";
    window->selectCell(0, 1);
    ASSERT_EQ(window->model().regions().size(), 2);
    // Region 2 here is the second one written in SetUp; its target has no strip cell, so the
    // spread, unit and regions stay unchanged.
    window->imgshow->clickRegion(2); // <30-31>: in no cell
    EXPECT_EQ(window->model().pageLabel(), u"6-7"_s);
    EXPECT_EQ(window->model().currentUnit(), u"Unit 1"_s);
    EXPECT_EQ(window->model().regions().size(), 2);
}

TEST_F(WindowTest, LeavingFullScreenCentresASmallerWindowAndRefits)
{
    open();
    window->btnfullClick();
    EXPECT_EQ(window->btnfull->text(), u"全屏显示"_s);
    // The windowed size is centred on the screen: (1920 - 1648) / 2 = 136 and (1080 - 972) / 2 =
    // 54.
    EXPECT_EQ(window->size(), QSize(1648, 972));
    EXPECT_EQ(window->geometry().topLeft(), QPoint(136, 54));
    // 1349 × 899 above the bar: the height decides.
    EXPECT_EQ(window->model().scale(), (972 - 73) * 100 / 1134);
    window->btnfullClick();
    EXPECT_EQ(window->btnfull->text(), u"退出全屏"_s);
    EXPECT_EQ(window->geometry(), FullHd);
    EXPECT_EQ(window->model().scale(), (1080 - 73) * 100 / 1134);
}

/// Counts the hidings of a window that its opener would take for a closing.
class ClosingWatch : public QObject
{
public:
    int closings = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Hides flagged by HideWithoutClosing, and spontaneous ones from the window system, are
        // not counted, so only a hide the opener would read as a close adds one.
        if (event->type() == QEvent::Hide && !event->spontaneous()
            && !HideWithoutClosing::active(static_cast<QWidget *>(watched)))
            ++closings;
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(WindowTest, TurningFullScreenOffAndOnIsNoClosing)
{
    open();
    ClosingWatch watch;
    window->installEventFilter(&watch);
    window->btnfullClick();
    EXPECT_TRUE(window->isVisible());
    window->btnfullClick();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(watch.closings, 0);
    EXPECT_FALSE(mainWindow.isVisible());
    window->close();
    // The real close must be counted exactly once, which proves the watch sees hides at all.
    EXPECT_EQ(watch.closings, 1);
}

TEST_F(WindowTest, TheSidePanelFoldsAwayAndTheSpreadGrows)
{
    open();
    window->pnlcontrolClick();
    EXPECT_EQ(window->pnlcontrol->text(), u"<"_s);
    EXPECT_FALSE(window->pnlmulu->isVisible());
    EXPECT_EQ(window->viewSize().width(), 1920 - 37);
    // Without the 262-pixel panel the view is 1883 wide, so the bar moves to x 500.
    EXPECT_EQ(window->pnlbot->x(), (1883 - 883) / 2);
    window->pnlcontrolClick();
    EXPECT_EQ(window->pnlcontrol->text(), u">"_s);
    EXPECT_TRUE(window->pnlmulu->isVisible());
}

TEST_F(WindowTest, TheVolumeListOpensOnlyForGBeginQ)
{
    open();
    window->lbl_bookClick();
    EXPECT_TRUE(window->popbook->isVisible());
    window->popbook->hide();
    window->close();

    // A different grade start both blocks the popup and changes the volume caption.
    fixture.settings.CurGBegin = u"X"_s;
    fixture.settings.GradeStart = u"3"_s;
    open();
    window->lbl_bookClick();
    EXPECT_FALSE(window->popbook->isVisible());
    EXPECT_EQ(window->lbl_book->text(), u"《三年级上册》▼"_s);
    int visible = 0;
    for (QAction *entry : window->popbook->actions())
        visible += entry->isVisible();
    // Only eight volume entries stay visible for this grade start.
    EXPECT_EQ(visible, 8);
}

TEST_F(WindowTest, MenuItemsSetRepeatTranslationAndSpeed)
{
    open();
    item(u"mnu_fudu_3"_s)->trigger();
    EXPECT_EQ(window->playback().repeatCount(), 3);
    // The repeat items are exclusive: checking 3 unchecks 1.
    EXPECT_TRUE(item(u"mnu_fudu_3"_s)->isChecked());
    EXPECT_FALSE(item(u"mnu_fudu_1"_s)->isChecked());
    item(u"ntrans"_s)->trigger();
    EXPECT_EQ(item(u"ntrans"_s)->text(), u"中文翻译（已关闭）"_s);
    EXPECT_FALSE(window->imgshow->translationOn());
    item(u"N19"_s)->trigger();
    item(u"N19"_s)->trigger();
    // Each trigger multiplies the speed by 1.1, so two give 1.21.
    EXPECT_NEAR(window->playback().speedFactor(), 1.21, 1e-6);
    item(u"N21"_s)->trigger();
    EXPECT_EQ(window->playback().speedFactor(), 1.0f);
}

TEST_F(WindowTest, AZoomedSpreadIsDraggedAndRegionsFollowAResize)
{
    open();
    window->selectCell(0, 1);
    window->zoomTo(200);
    // The drag offset is negated onto the scroll bars, so dragging up and left by (30, 20) scrolls
    // to (30, 20).
    Q_EMIT window->imgshow->dragged(QPoint(-30, -20));
    EXPECT_EQ(window->sbox->horizontalScrollBar()->value(), 30);
    EXPECT_EQ(window->sbox->verticalScrollBar()->value(), 20);

    window->fitZoom();
    // Fitting first and then leaving full screen gives a spread centred in a resizable window.
    window->btnfullClick(); // windowed
    const int pictureLeft = window->model().pictureRect().left();
    const int regionLeft = window->model().regions()[0].bounds.left();
    window->resize(window->width() + 200, window->height());
    const int moved = window->model().pictureRect().left() - pictureLeft;
    // The picture stays centred, so 200 more pixels of width move it right by half.
    EXPECT_EQ(moved, 100);
    EXPECT_EQ(window->model().regions()[0].bounds.left(), regionLeft + moved);
}

TEST_F(WindowTest, TheRecorderShowsOnlyWithARecordingDevice)
{
    open();
    // Without RecordAvailable the recorder panel is never created.
    EXPECT_EQ(window->pnlrec, nullptr);
    window->close();

    // A local engine with recording set up; this window is closed and deleted at the end of the
    // test, before this engine goes out of scope.
    AudioEngine engine(AudioEngine::Backend::Null);
    ASSERT_TRUE(engine.init());
    ASSERT_TRUE(engine.recordInit());
    ReadingContext context = fixture.context();
    context.screen = FullHd;
    context.RecordAvailable = true;
    window = new Tfrm_LessonClick(context, engine, dialogs);
    window->show();
    ASSERT_NE(window->pnlrec, nullptr);
    EXPECT_TRUE(window->pnlrec->isVisible());
    EXPECT_EQ(window->pnlrec->bRecord->text(), u"录音"_s);
    window->close();
    // Deletes the window while the local engine still exists; TearDown then finds a null pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
