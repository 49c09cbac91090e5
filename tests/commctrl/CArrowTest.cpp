/*
 * Checks the bobbing arrow's arithmetic without a scene, so no clock runs and the tests supply the
 * elapsed time themselves. CArrowTime adds up the milliseconds it is given, and the total becomes
 * an offset on a triangle wave that shifts one layout coordinate away from the origin. The last
 * test starts an arrow that has no scene manager to run its clock.
 */
#include <gtest/gtest.h>

#include "FzClient/commctrl/CArrow.h"
#include "tests/support/CommCtrlEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using CArrowTest = CommCtrlTest;

TEST_F(CArrowTest, TriangleWaveOverOnePeriod) {
    const CArrow arrow(0, 10);
    struct Case {
        float totalMs;
        unsigned offset;
    };
    // Fractions are dropped: 249 ms gives 10 * 249 / 250 = 9.96, so 9. On the way down the
    // truncated part is what is taken off, so 499 ms gives 10 - 9 = 1 and not 0. Times past 500
    // wrap, 600 counting as 100.
    const Case cases[] = {
        {0, 0},    {100, 4},  {125, 5},  {249, 9},  {250, 10}, {300, 8}, {375, 5},
        {499, 1},  {500, 0},  {600, 4},  {750, 10}, {-5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.offset, arrow.offsetAt(c.totalMs)) << c.totalMs << " ms";
    EXPECT_EQ(0u, CArrow(0, 0).offsetAt(250)) << "no amplitude, no movement";
    EXPECT_EQ(4000000000u, CArrow(0, 4000000000u).offsetAt(250)) << "no overflow on a wide amplitude";
}

TEST_F(CArrowTest, DirectionsMoveOneLayoutCoordinateFromTheOrigin) {
    struct Case {
        unsigned direction;
        int x, y;
    };
    // Origin (50, 100), amplitude 10, 250 ms: the full offset.
    const Case cases[] = {{0, 7, 90}, {1, 7, 110}, {2, 40, 7}, {3, 60, 7}, {5, 7, 110}, {6, 40, 7}};
    // The low two bits pick the direction, so 5 moves like 1 and 6 like 2. The 7 put into both
    // coordinates survives in the one that must not move.
    for (const Case& c : cases) {
        CArrow arrow(c.direction, 10);
        EXPECT_EQ(c.direction & 3, arrow.getDirection());
        EXPECT_EQ(500u, arrow.getPeriod());
        EXPECT_TRUE(arrow.isStopped());
        EXPECT_EQ(nullptr, arrow.getClock());
        arrow.setOriginPosX(50);
        arrow.setOriginPosY(100);
        arrow.getLayoutParams()->m_x = 7;
        arrow.getLayoutParams()->m_y = 7;
        arrow.setLayoutPending(false);
        arrow.moveTo(250);
        EXPECT_EQ(c.x, arrow.getLayoutParams()->m_x) << "direction " << c.direction;
        EXPECT_EQ(c.y, arrow.getLayoutParams()->m_y) << "direction " << c.direction;
        EXPECT_TRUE(arrow.isLayoutPending());
    }
    // Above the origin by more than it has: a negative layout position, not a wrap.
    CArrow up(0, 10);
    up.setOriginPosY(3);
    up.moveTo(250);
    EXPECT_EQ(-7, up.getLayoutParams()->m_y);
}

TEST_F(CArrowTest, ListenerWithoutArrowDoesNothing) {
    CArrow arrow(1, 10);
    arrow.getLayoutParams()->m_y = 33;
    CArrowTime time(&arrow);
    // The origin is still 0, so the tick replaces the 33 with 4 instead of adding to it.
    time.OnTimeElpase(100);
    EXPECT_EQ(4, arrow.getLayoutParams()->m_y);
    EXPECT_FLOAT_EQ(100, time.getTotal());
    time.detach();
    time.OnTimeElpase(150);
    EXPECT_EQ(4, arrow.getLayoutParams()->m_y);
    EXPECT_FLOAT_EQ(100, time.getTotal());
}

TEST_F(CArrowTest, WithoutSceneManagerTheArrowStaysStopped) {
    CArrow arrow(0, 10);
    arrow.createTimer();
    EXPECT_TRUE(arrow.isStopped());
    arrow.clearState();
    EXPECT_EQ(nullptr, arrow.getClock());
}

} // namespace
} // namespace tillora::test
