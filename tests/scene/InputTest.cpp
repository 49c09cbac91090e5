/*
 * Feeds press, move and release events into a fresh input object and reads back the flags and
 * points a frame would see. Events gather until resetUserInput closes the frame: that clears the
 * one-frame flags and the movement, but keeps the finger state and the points. Hence the order of
 * imports and resets in each test matters.
 */
#include <gtest/gtest.h>

#include "FzCore/scene/CBaseUserInput.h"

using GEngine::CBaseUserInput;

TEST(InputTest, NewInputIsIdle) {
    CBaseUserInput in;
    EXPECT_FALSE(in.isInputPending());
    EXPECT_FALSE(in.isFingerDown());
    EXPECT_FALSE(in.isTouchUp(0));
    EXPECT_FALSE(in.isDraging());
    EXPECT_EQ(in.getRefCount(), 1);
}

TEST(InputTest, TapWithinOneFrameKeepsBothPoints) {
    CBaseUserInput in;
    in.importTouchDown(100, 200, 0);
    // Press and release arrive with no reset between them, so both flags must be up together
    // although the finger is already off.
    in.importTouchUp(105, 198, 0);
    EXPECT_TRUE(in.isTouchUp(0));
    EXPECT_TRUE(in.isTouchDown());
    EXPECT_FALSE(in.isDraging());
    EXPECT_FALSE(in.isFingerDown());
    EXPECT_EQ(in.getTouchDownPoint().x, 100);
    EXPECT_EQ(in.getTouchDownPoint().y, 200);
    EXPECT_EQ(in.getTouchUpPoint().x, 105);
    EXPECT_EQ(in.getTouchUpPoint().y, 198);
    // A release leaves the current point where the last press or move put it.
    EXPECT_EQ(in.getCurrentPoint().x, 100);
}

TEST(InputTest, ReleaseIdMustMatch) {
    CBaseUserInput in;
    in.importTouchDown(1, 2, 0);
    in.importTouchUp(1, 2, 0);
    // The release was for id 0; asking about another id must not report it.
    EXPECT_FALSE(in.isTouchUp(1));
    EXPECT_TRUE(in.isTouchUp(0));
}

TEST(InputTest, DragMovementIsMeasuredPerFrame) {
    CBaseUserInput in;
    in.importTouchDown(100, 200, 0);
    in.importTouchMove(110, 200);
    in.importTouchMove(120, 200);
    EXPECT_TRUE(in.isDraging());
    // Two moves in one frame add up: 120 - 100 = 20.
    EXPECT_EQ(in.getMoveX(), 20);
    EXPECT_EQ(in.getMoveY(), 0);

    in.resetUserInput();
    EXPECT_FALSE(in.isDraging());
    EXPECT_EQ(in.getMoveX(), 0);

    in.importTouchMove(125, 200);
    // Movement now counts from where the last frame ended, 125 - 120 = 5, and not from the press
    // at 100, which would give 25.
    EXPECT_TRUE(in.isDraging());
    EXPECT_EQ(in.getMoveX(), 5);
    // The press point stays where the finger went down.
    EXPECT_EQ(in.getTouchDownPoint().x, 100);
}

TEST(InputTest, ResetKeepsFingerDownAndPoints) {
    CBaseUserInput in;
    in.importTouchDown(30, 40, 0);
    in.resetUserInput();
    EXPECT_TRUE(in.isFingerDown());
    EXPECT_FALSE(in.isInputPending());
    EXPECT_FALSE(in.isTouchDown());
    EXPECT_EQ(in.getTouchDownPoint().x, 30);
    EXPECT_EQ(in.getTouchDownPoint().y, 40);

    in.importTouchUp(31, 41, 0);
    // The release is seen until the next reset, so a frame must read it before resetting.
    EXPECT_TRUE(in.isTouchUp(0));
    in.resetUserInput();
    EXPECT_FALSE(in.isTouchUp(0));
    EXPECT_FALSE(in.isFingerDown());
}

TEST(InputTest, ReleaseEndsDragging) {
    CBaseUserInput in;
    in.importTouchDown(0, 0, 0);
    in.importTouchMove(50, 0);
    in.importTouchUp(50, 0, 0);
    EXPECT_FALSE(in.isDraging());
    // The drag flag is gone, but the release itself still waits to be handled.
    EXPECT_TRUE(in.isInputPending());
}

TEST(InputTest, DeviceSizeIsStored) {
    CBaseUserInput in;
    in.setDeviceWidthHeight(480, 320);
    EXPECT_EQ(in.getDeviceWidth(), 480);
    EXPECT_EQ(in.getDeviceHeight(), 320);
}
