// The main window at its smallest size: every toolbar button within reach,
// every status panel on screen with its text whole or elided with a tooltip.
#include "shellfixture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

using qb::test::MainFixture;

struct SmallWindow : MainFixture {
    void showAt(int width, int height)
    {
        // Off the platform's screen, which is narrower than the largest size.
        main->setAttribute(Qt::WA_DontShowOnScreen);
        main->setWindowState(Qt::WindowNoState);
        main->resize(width, height);
        main->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(main->width(), width);
    }
    QList<QLabel *> panels() const
    {
        return main->sb_state->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    }
};

TEST_F(SmallWindow, EveryToolbarButtonIsOnTheBarWithItsWholeCaption)
{
    start();
    for (const int width : { 860, 1024, 1366, 1920 }) {
        SCOPED_TRACE(width);
        showAt(width, 600);
        const QRect bar = main->TOBzhuanti->rect();
        const QList<QToolButton *> buttons = main->toolbarButtons();
        ASSERT_EQ(buttons.size(), 12);
        int right = 0;
        for (QToolButton *button : buttons) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_TRUE(button->isVisible());
            const QRect place(button->mapTo(main->TOBzhuanti, QPoint(0, 0)), button->size());
            EXPECT_TRUE(bar.contains(place)) << place.x() << "+" << place.width();
            EXPECT_GT(place.x(), right - 1); // in order, none over another
            right = place.right();
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 4);
            EXPECT_GE(button->iconSize().width(), 24);
        }
        // Nothing is left for the overflow arrow.
        for (QToolButton *other : main->TOBzhuanti->findChildren<QToolButton *>()) {
            if (!buttons.contains(other)) {
                EXPECT_FALSE(other->isVisible()) << other->metaObject()->className();
            }
        }
        if (width >= 1366) {
            EXPECT_EQ(buttons.first()->width(), 93);
        }
    }
    // The menu buttons still open their menus at the smallest size.
    showAt(860, 600);
    EXPECT_EQ(main->ToolButton1->menu(), main->popzxxx);
    EXPECT_EQ(main->TB_rszc->menu(), main->pop_ceshi);
}

TEST_F(SmallWindow, StatusPanelsKeepAMinimumAndElideWithATooltip)
{
    start();
    main->setStatusText(
        2, u"正在学习："_s + u"人教版PEP→【Unit 6 Happy birthday! 这是一个很长很长的单元名称】"_s);
    for (const int width : { 860, 1366 }) {
        SCOPED_TRACE(width);
        showAt(width, 600);
        const QRect bar = main->sb_state->rect();
        const QList<QLabel *> labels = panels();
        ASSERT_EQ(labels.size(), 4);
        for (QLabel *label : labels) {
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_TRUE(label->isVisible());
            EXPECT_GE(label->width(), 100);
            EXPECT_TRUE(bar.contains(label->geometry()));
            // Elided exactly when the text does not fit, and then it is the tooltip.
            const bool fits
                = label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
            EXPECT_EQ(label->toolTip(), fits ? QString() : label->text());
        }
        if (width == 860) {
            EXPECT_EQ(labels[2]->toolTip(), main->statusText(2));
        }
    }
    // A text set while narrow and then short again loses its tooltip.
    main->setStatusText(2, u"正在学习"_s);
    EXPECT_TRUE(panels()[2]->toolTip().isEmpty());
}

// Dragging the divider as far right as it goes leaves the study area in view.
TEST_F(SmallWindow, TheDividerLeavesTheStudyAreaInView)
{
    start();
    showAt(860, 600);
    QSplitterHandle *handle = main->Splitter1->handle(1);
    ASSERT_NE(handle, nullptr);
    const QPoint from(handle->width() / 2, handle->height() / 2);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(2000, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(2000, 0), Qt::NoButton);
    EXPECT_GT(main->tv_mulu->width(), 203); // the drag did move the divider
    EXPECT_GE(main->pnl_rszc->width(), 600);
}

} // namespace

// Un-maximised, the window keeps its status bar on the screen: its restored
// size leaves room in the work area for the window manager's frame.
TEST_F(SmallWindow, TheRestoredWindowFitsTheWorkArea)
{
    create();
    ASSERT_TRUE(main->windowState() & Qt::WindowMaximized);
    const QRect area = main->screen()->availableGeometry();
    const QRect normal = main->normalGeometry();
    EXPECT_LE(normal.width(), area.width());
    EXPECT_LE(normal.height(), area.height() - 40);
    EXPECT_GE(normal.height(), main->minimumHeight());
}

// On a small work area the least size leaves room for the frame the window
// gets back when restored: at least a title bar, also while the maximised
// window's frame is thinner.
TEST(LeastMainWindowSize, LeavesRoomForTheRestoredFrame)
{
    const struct {
        QSize area, frame, least;
    } cases[] = {
        { { 1366, 768 }, { 2, 26 }, { 860, 600 } },
        { { 1024, 600 }, { 0, 19 }, { 860, 560 } }, // maximised: a thin frame
        { { 1024, 600 }, { 2, 50 }, { 860, 550 } },
        { { 800, 600 }, { 0, 0 }, { 800, 560 } }, // not framed yet
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.frame.height());
        EXPECT_EQ(qb::leastMainWindowSize(c.area, c.frame), c.least);
    }
}

// On a screen smaller than 860 x 600 (the test platform's is 800 x 600) the
// least size the window asks of the window manager leaves room for a title
// bar, so that a maximised window keeps its status bar on the screen.
TEST_F(SmallWindow, TheLeastSizeFitsASmallScreen)
{
    start();
    main->showMaximized();
    QCoreApplication::processEvents();
    const QRect screen = main->screen()->availableGeometry();
    ASSERT_LT(screen.width(), 860);
    EXPECT_LE(main->minimumWidth(), screen.width());
    EXPECT_LE(main->minimumHeight(), screen.height() - 40);
    EXPECT_GE(main->minimumHeight(), 500);
}
