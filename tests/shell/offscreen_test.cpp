/*
 * Checks that ToggleOffScreen moves a window out of sight and back to the same place.
 * OffScreenLeft maps x to -x - distance, so applying it twice gives back x; the window is also
 * hidden whatever the window manager does.
 */
#include "shell/offscreen.h"

#include <QTest>
#include <gtest/gtest.h>

// Applying the formula twice gives back the left edge: 120 becomes -5120, then 120 again.
static_assert(qb::OffScreenLeft(qb::OffScreenLeft(120, 5000), 5000) == 120);
static_assert(qb::OffScreenLeft(0, 8000) == -8000);

TEST(OffScreen, TheWindowLeavesTheScreenAndComesBackExactlyWhereItWas)
{
    for (int distance : { qb::OffScreenDistance, qb::OffScreenDistancePractice }) {
        SCOPED_TRACE(distance);
        QWidget window;
        window.setGeometry(130, 90, 400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QPoint home = window.pos();
        // Two rounds show that toggling can be repeated without the window drifting.
        for (int round = 0; round < 2; ++round) {
            qb::ToggleOffScreen(&window, distance);
            EXPECT_TRUE(qb::IsOffScreen(&window));
            EXPECT_FALSE(window.isVisible()); // out of sight whatever the window manager does
            qb::ToggleOffScreen(&window, distance);
            EXPECT_FALSE(qb::IsOffScreen(&window));
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(window.pos(), home);
        }
    }
}

TEST(OffScreen, AWindowAlreadyFarLeftComesOnScreenByTheFormula)
{
    // A window placed by the formula's image comes to -(-5100) - 5000 = 100.
    QWidget window;
    window.resize(300, 200);
    window.move(-5100, 40);
    window.show();
    // The window is taken as already off screen, and the formula brings it back.
    qb::ToggleOffScreen(&window, qb::OffScreenDistance);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.x(), 100);
}
