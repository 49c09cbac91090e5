/*
 * Checks the camera's arithmetic and states on a scene that draws nothing. Touches are written
 * straight into the scene's active input, and each step calls the camera's Animate with a chosen
 * frame time, so speeds, limits and frame counts can be worked out by hand. Other tests skip the
 * input and call the camera's own methods, or set a position first to reach a limit. The fixture
 * builds the UI singletons, then the scene, then the camera in it, and takes them down the other
 * way round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FzClient/CCamera.h"
#include "FzClient/ICameraScreens.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CBaseUserInput.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/RanchScene.h"
#include "tests/support/TestRandom.h"
#include "tests/support/UiTestEnv.h"

using GEngine::CCamera;
using GEngine::Vector3df;
using tillora::test::ScopedRandom;
using tillora::test::SequenceRandom;

namespace {

// Keeps the pointers and does not follow them. The scene here has no animals, so the tests expect
// the list to stay empty.
struct RecordingScreens : GEngine::ICameraScreens {
    void openFeedDialog() override { ++feed; }
    void showAnimalScreen(GEngine::Animal* a) override { shown.push_back(a); }
    void closeAnimalScreen() override { ++closed; }
    int feed = 0;
    int closed = 0;
    std::vector<GEngine::Animal*> shown;
};

// Degrees about the vertical axis, from -180 to 180. Two results can be subtracted as long as the
// turn does not cross the negative x axis; the tests start near +x and turn by 7.5 degrees at
// most.
float horizontalAngle(const Vector3df& v) { return std::atan2(v.z, v.x) * 180.0f / 3.14159265f; }

// The camera on a scene without a driver: no picking, everything else as in a frame.
class RanchCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui = tillora::test::makeUiSingletons();
        scene = new GEngine::CSceneManager(nullptr);
        camera = tillora::test::addRanchCamera(scene);
        ASSERT_NE(camera, nullptr);
        camera->setScreens(&screens);
        // Fetched from the scene and not owned by the fixture; it must not be used after the scene
        // is released.
        input = scene->getActivateInput();
    }
    void TearDown() override {
        // The scene goes before the UI singletons, the reverse of SetUp. The camera pointer is
        // dead after this line, so the check asks the class and not the member.
        scene->release();
        EXPECT_EQ(CCamera::peekInstance(), nullptr) << "the scene manager deletes its camera";
        tillora::test::dropUiSingletons();
    }

    // One frame of the camera as the scene manager runs it.
    void step(float dt = 16.0f) { camera->Animate(dt, nullptr); }
    void steps(int n, float dt = 16.0f) {
        for (int i = 0; i < n; ++i) step(dt);
    }
    void tap(int x, int y) {
        // Down and up get a frame each, because the camera looks at the input once per step and
        // the input is reset every frame. A tap thus takes 32 ms, and two in a row have their
        // releases 32 ms apart.
        input->importTouchDown(x, y, 0);
        step();
        input->importTouchUp(x, y, 0);
        step();
    }
    void drag(int dx, int dy) {
        input->importTouchDown(200, 200, 0);
        step();
        // One move carries the whole distance, so the camera judges the slope from dx and dy as
        // given.
        input->importTouchMove(200 + dx, 200 + dy);
        step();
        input->importTouchUp(200 + dx, 200 + dy, 0);
        step();
    }
    float distance() const { return (camera->getPosition() - camera->getTarget()).getLength(); }

    // The suite plays the frame thread, which holds the game lock: taken before
    // SetUp, let go after TearDown.
    GEngine::CAutoLock frameLock{&GEngine::CDataPool::s_critSec};
    GEngine::CUIManager* ui = nullptr;
    GEngine::CSceneManager* scene = nullptr;
    CCamera* camera = nullptr;
    GEngine::CBaseUserInput* input = nullptr;
    RecordingScreens screens;
};

TEST_F(RanchCameraTest, InitialViewsAndIgnoredIndexes) {
    // Index 1 starts high with a fly-in pending, index 0 is the resting view. The odd position (1,
    // 2, 3) belongs to no view, so it would show if an index outside 0 to 2 moved the camera.
    camera->InitCameral(1);
    EXPECT_EQ(camera->getPosition(), Vector3df(1200, 1850, 0));
    EXPECT_EQ(camera->getFlyInState(), 1);
    camera->InitCameral(0);
    EXPECT_EQ(camera->getPosition(), Vector3df(1200, 450, 0));
    EXPECT_EQ(camera->getFlyInState(), 0);
    camera->setPosition(Vector3df(1, 2, 3));
    camera->InitCameral(5);
    camera->InitCameral(-1);
    EXPECT_EQ(camera->getPosition(), Vector3df(1, 2, 3));
    EXPECT_EQ(camera->getFlyInState(), 0);
}

TEST_F(RanchCameraTest, FriendRanchViewIsChosenAtRandomFromTwo) {
    struct Case {
        uint32_t draw;
        Vector3df view;
        int state;
    };
    // The draw is taken modulo 2: 0 and 6 give the view at z -450, 1 gives +450. The 6 shows that
    // evenness counts and not just the value zero.
    for (const Case& c : {Case{0, Vector3df(1200, 450, -450), 2}, Case{1, Vector3df(1200, 450, 450), 3},
                          Case{6, Vector3df(1200, 450, -450), 2}}) {
        SequenceRandom random({c.draw});
        ScopedRandom use(&random);
        camera->InitCameral(2);
        EXPECT_EQ(camera->getPosition(), c.view) << c.draw;
        EXPECT_EQ(camera->getFlyInState(), c.state);
        // One call may take one number only, or the draws of later code would shift.
        EXPECT_EQ(random.drawn, 1u);
    }
}

TEST_F(RanchCameraTest, FlyInFromAboveLowersTwentyFourUnitsAFrameAndEndsAtItsHeight) {
    camera->InitCameral(1);
    step(16);
    EXPECT_FALSE(camera->isUserInputEnable()) << "touch is off during the fly-in";
    EXPECT_FLOAT_EQ(camera->getPosition().y, 1850 - 24);
    step(16);
    EXPECT_FLOAT_EQ(camera->getPosition().y, 1850 - 48);
    // Two steps are already done. After 58 frames the height is 1850 - 1392 = 458; the 59th would
    // reach 434 and is held at 450.
    int frames = 2;
    while (camera->getFlyInState() != 0 && frames < 200) {
        step(16);
        ++frames;
    }
    // 1400 units at 24 a frame: 58 whole frames and the last one that passes the end.
    EXPECT_EQ(frames, 59);
    EXPECT_EQ(camera->getPosition(), Vector3df(1200, 450, 0));
    EXPECT_TRUE(camera->isUserInputEnable());
}

TEST_F(RanchCameraTest, FlyInAlongZEndsOnTheAxis) {
    for (uint32_t draw : {0u, 1u}) {
        SequenceRandom random({draw});
        ScopedRandom use(&random);
        camera->InitCameral(2);
        const float start = camera->getPosition().z;
        step(16);
        // One unit a millisecond towards z = 0, so the sign of the start picks the direction. 450
        // / 16 is 28.1, which makes 29 frames; the 41 run here leave room and also show that the
        // camera stays put afterwards.
        EXPECT_FLOAT_EQ(camera->getPosition().z, start + (start < 0 ? 16.0f : -16.0f));
        steps(40, 16);
        EXPECT_EQ(camera->getFlyInState(), 0);
        EXPECT_EQ(camera->getPosition(), Vector3df(1200, 450, 0));
        EXPECT_TRUE(camera->isUserInputEnable());
    }
}

TEST_F(RanchCameraTest, TenLongFramesAreSkippedAndTheEleventhMoves) {
    camera->InitCameral(1);
    for (int i = 0; i < 10; ++i) {
        step(200);
        EXPECT_FLOAT_EQ(camera->getPosition().y, 1850) << "frame " << i;
    }
    EXPECT_EQ(camera->getSkippedFrames(), 10);
    // The skips are used up, so the full 200 ms count: 200 x 1.5 = 300. The 124 ms that follow
    // give 186.
    step(200);
    EXPECT_FLOAT_EQ(camera->getPosition().y, 1850 - 300);
    step(124);
    EXPECT_FLOAT_EQ(camera->getPosition().y, 1850 - 300 - 186) << "a short frame moves at once";
}

TEST_F(RanchCameraTest, DragOrbitsOrMovesByItsSlope) {
    struct Case {
        int dx, dy;
        bool orbits;
    };
    // The slopes |dy / dx| are 1.33, 2, 0.33 and one with dx = 0. The first and third orbit, so
    // the border lies between 1.33 and 2, and a purely vertical drag must be handled without a
    // usable quotient.
    for (const Case& c : {Case{30, 40, true}, Case{20, 40, false}, Case{-30, 10, true}, Case{0, -40, false}}) {
        camera->InitCameral(0);
        camera->setTarget(Vector3df(0, 0, 0));
        const Vector3df before = camera->getPosition();
        drag(c.dx, c.dy);
        const Vector3df after = camera->getPosition();
        if (c.orbits) {
            EXPECT_FLOAT_EQ(after.y, before.y) << c.dx << "," << c.dy;
            float turned = horizontalAngle(after) - horizontalAngle(before);
            EXPECT_NEAR(std::fabs(turned), std::fabs(c.dx) * 0.25f, 1e-3f) << c.dx << "," << c.dy;
            EXPECT_NEAR(after.getLength(), before.getLength(), 1e-2f);
        } else {
            // 40 pixels give 40 x 0.25 x 32 / 1280 = 0.25, so a height of 450 becomes 562.5, and
            // -40 gives 337.5. The target is the origin, which is why the length of the position
            // is the distance.
            EXPECT_FLOAT_EQ(after.y, before.y * (1 + c.dy * 0.25f * 32 / 1280)) << c.dx << "," << c.dy;
            EXPECT_NEAR(after.getLength(), before.getLength(), 1e-2f) << "up and down keep the distance";
        }
    }
}

TEST_F(RanchCameraTest, OrbitDirectionsCancel) {
    const Vector3df start = camera->getPosition();
    drag(30, 0);
    const Vector3df left = camera->getPosition();
    EXPECT_NE(left, start);
    drag(-30, 0);
    // A tolerance is needed because turning there and back rounds the coordinates twice.
    EXPECT_TRUE(camera->getPosition().equals(start, 1e-2f));
}

TEST_F(RanchCameraTest, UpDownIsRefusedAtItsLimits) {
    // An amount a scales the height by 1 + a x 32 / 1280. Here 1400 becomes 1505, over the upper
    // limit, and 210 x 0.95 = 199.5 falls under the lower one. A refused move must leave the
    // position untouched, not clamp it.
    camera->setPosition(Vector3df(1200, 1400, 0));
    EXPECT_FALSE(camera->UpDown(3.0f)) << "1400 x 1.075 reaches 1480";
    EXPECT_EQ(camera->getPosition(), Vector3df(1200, 1400, 0));
    camera->setPosition(Vector3df(1200, 210, 0));
    EXPECT_FALSE(camera->UpDown(-2.0f)) << "below 200 while descending";
    EXPECT_EQ(camera->getPosition(), Vector3df(1200, 210, 0));
    camera->setPosition(Vector3df(1200, 150, 0));
    EXPECT_TRUE(camera->UpDown(2.0f)) << "below 200 but rising";
    // The height would be 675, but the distance to the target is only about 461, and a point on
    // that sphere cannot be higher than its radius.
    camera->setPosition(Vector3df(100, 450, 0));
    EXPECT_FALSE(camera->UpDown(20.0f)) << "the sphere has no room for that height";
    EXPECT_EQ(camera->getPosition(), Vector3df(100, 450, 0));
}

TEST_F(RanchCameraTest, UpDownStraightAboveTheTargetIsRefusedWithoutDividingByZero) {
    camera->setPosition(Vector3df(0, 1000, 0));
    // The new height of 900 is within the limits and the radius. What is missing is a horizontal
    // direction in which to move outwards, since x and z are both zero.
    EXPECT_FALSE(camera->UpDown(-4.0f));
    const Vector3df p = camera->getPosition();
    EXPECT_EQ(p, Vector3df(0, 1000, 0));
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.z));
}

TEST_F(RanchCameraTest, ZoomClampsToItsLimits) {
    camera->setPosition(Vector3df(1000, 0, 0));
    EXPECT_TRUE(camera->Zoom(100));
    EXPECT_FLOAT_EQ(distance(), 1100);
    // False means that the limit cut the move short, not that nothing happened: 2100 is held at
    // 1500 and the camera does move.
    EXPECT_FALSE(camera->Zoom(1000));
    EXPECT_NEAR(distance(), 1500, 1e-2f);
    EXPECT_FALSE(camera->Zoom(-5000)) << "past the target";
    EXPECT_NEAR(distance(), 650, 1e-2f);
    EXPECT_GT(camera->getPosition().x, 0) << "stays on its side of the target";
    camera->setPosition(Vector3df(0, 0, 0));
    EXPECT_FALSE(camera->Zoom(10)) << "on the target there is no direction";
    EXPECT_EQ(camera->getPosition(), Vector3df(0, 0, 0));
}

TEST_F(RanchCameraTest, DoubleTapZoomsInToTheNearLimitAndOutToTheFarOne) {
    EXPECT_EQ(camera->getZoomState(), CCamera::ZOOM_FAR);
    steps(30);  // the running time is well past the double-tap time
    tap(100, 100);
    tap(100, 100);
    EXPECT_EQ(camera->getZoomState(), CCamera::ZOOM_IN);
    EXPECT_FALSE(camera->isUserInputEnable());
    float last = distance();
    float lastStep = 0;
    int frames = 0;
    while (camera->getZoomState() != CCamera::ZOOM_NEAR && frames < 200) {
        step();
        ++frames;
        const float moved = last - distance();
        // The frame that reaches the limit is cut off at 650 and may be shorter than the one
        // before, so it is left out of the comparison.
        if (camera->getZoomState() == CCamera::ZOOM_IN) {
            EXPECT_GT(moved, lastStep) << "faster every frame";
            lastStep = moved;
        }
        last = distance();
    }
    EXPECT_NEAR(distance(), 650, 1e-2f);
    EXPECT_TRUE(camera->isUserInputEnable());

    // Separates the next pair from the taps above, so that the zoom out starts on its second tap.
    steps(30);
    tap(100, 100);
    tap(100, 100);
    EXPECT_EQ(camera->getZoomState(), CCamera::ZOOM_OUT);
    frames = 0;
    while (camera->getZoomState() != CCamera::ZOOM_FAR && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_NEAR(distance(), 1500, 1e-2f);
    EXPECT_TRUE(camera->isUserInputEnable());
}

TEST_F(RanchCameraTest, TapsFartherApartOrMovedAreNoDoubleTap) {
    steps(30);
    tap(100, 100);
    steps(30);  // 480 ms later
    tap(100, 100);
    EXPECT_EQ(camera->getZoomState(), CCamera::ZOOM_FAR);
    // Without this pause the next tap would pair with the one before it and hide what the moved
    // touch does.
    steps(30);
    tap(100, 100);
    input->importTouchDown(100, 100, 0);
    step();
    input->importTouchUp(125, 100, 0);  // 25 pixels: a drag, not a tap
    step();
    EXPECT_EQ(camera->getZoomState(), CCamera::ZOOM_FAR);
}

TEST_F(RanchCameraTest, FirstTapRightAfterStartIsNoDoubleTap) {
    // Only 32 ms have run at the release. A stored tap time of zero would look recent here, so the
    // start value must not pass for a real tap.
    tap(100, 100);
    EXPECT_EQ(camera->getZoomState(), CCamera::ZOOM_FAR) << "no earlier tap to pair with";
}

TEST_F(RanchCameraTest, ThirdTapAfterADoubleTapStartsAnew) {
    steps(30);
    tap(100, 100);
    tap(100, 100);
    // Has to be fatal: the loop below has no frame limit and would not end if the zoom had not
    // begun.
    ASSERT_EQ(camera->getZoomState(), CCamera::ZOOM_IN);
    while (camera->getZoomState() != CCamera::ZOOM_NEAR) step();
    // Camera input is back: the next tap pairs with nothing.
    tap(100, 100);
    EXPECT_EQ(camera->getZoomState(), CCamera::ZOOM_NEAR);
}

TEST_F(RanchCameraTest, TapsAreIgnoredWhileInputIsOff) {
    steps(30);
    camera->enableUserInput(false);
    tap(100, 100);
    tap(100, 100);
    EXPECT_EQ(camera->getZoomState(), CCamera::ZOOM_FAR);
    // The release must not linger while input is off, or it could be taken for a tap once input is
    // on again.
    EXPECT_FALSE(input->isTouchUp(0)) << "the input is reset every frame anyway";
}

TEST_F(RanchCameraTest, NodeIdsChooseWhatATapDoes) {
    // Called directly because there is no picking without a driver. This covers the step after a
    // pick: ground does nothing, the crib opens the dialog, and an id without a node must be
    // survived.
    camera->DetermineId(CCamera::kGroundId);
    EXPECT_EQ(screens.feed, 0);
    EXPECT_TRUE(screens.shown.empty());
    camera->DetermineId(CCamera::kCribId);
    EXPECT_EQ(screens.feed, 1);
    // No node has that id: not an animal, nothing picked.
    camera->DetermineId(4242);
    EXPECT_EQ(camera->getPickId(), -1);
    EXPECT_FALSE(camera->isAnimalView());
    EXPECT_TRUE(screens.shown.empty());
}

TEST_F(RanchCameraTest, MovesAlongAndAcrossTheView) {
    camera->setMoveSpeed(2.0f);
    camera->setPosition(Vector3df(0, 0, 100));
    camera->setTarget(Vector3df(0, 0, 0));
    // Speed 2 times 5 gives 10 units. Position and target move together, so the view direction
    // stays the same and the opposite move restores the start.
    camera->move(GEngine::CAMERA_FORWARD, 5);
    EXPECT_TRUE(camera->getPosition().equals(Vector3df(0, 0, 90)));
    EXPECT_TRUE(camera->getTarget().equals(Vector3df(0, 0, -10)));
    camera->move(GEngine::CAMERA_BACK, 5);
    EXPECT_TRUE(camera->getPosition().equals(Vector3df(0, 0, 100)));
    // Looking down -z with y up, the right hand is +x.
    camera->move(GEngine::CAMERA_RIGHT, 5);
    EXPECT_TRUE(camera->getPosition().equals(Vector3df(10, 0, 100)));
    camera->move(GEngine::CAMERA_LEFT, 5);
    EXPECT_TRUE(camera->getPosition().equals(Vector3df(0, 0, 100)));
    // A value outside the enumeration must fall through without moving anything.
    camera->move(static_cast<GEngine::eCameraDirection>(9), 5);
    EXPECT_TRUE(camera->getPosition().equals(Vector3df(0, 0, 100)));
}

TEST_F(RanchCameraTest, FlyBackWithoutAnEarlierFlightEndsWhereItIsWithTouchOn) {
    // Both switches go off at once, the camera's own and the UI manager's, and the end of the
    // flight must turn both on again. No flight has stored a home position here, so one step ends
    // the return and leaves the camera in place.
    camera->cameraMoveBack();
    EXPECT_FALSE(camera->isUserInputEnable());
    EXPECT_FALSE(ui->isUIInputEnabled());
    const Vector3df here = camera->getPosition();
    step();
    EXPECT_FALSE(camera->isReturning());
    EXPECT_EQ(camera->getPosition(), here);
    EXPECT_TRUE(camera->isUserInputEnable());
    EXPECT_TRUE(ui->isUIInputEnabled());
}

TEST_F(RanchCameraTest, PickableOffStopsPickingButNotDoubleTaps) {
    camera->setPickable(false);
    EXPECT_FALSE(camera->getPickable());
    steps(30);
    tap(100, 100);
    tap(100, 100);
    EXPECT_EQ(camera->getZoomState(), CCamera::ZOOM_IN);
}

TEST_F(RanchCameraTest, MadeOnceAndGoneWithItsScene) {
    // The argument matters for the first creation only; afterwards a null scene gets the existing
    // camera too.
    EXPECT_EQ(CCamera::getInstance(nullptr), camera);
    EXPECT_EQ(CCamera::getInstance(scene), camera);
}

} // namespace
