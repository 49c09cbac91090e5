/*
 * Runs the ranch camera in a drawn scene with two cows and checks its answer to touches. A tap is
 * aimed at a projected world point, picked from the scene and handed to the camera, which tells
 * the screens, flies to the animal, follows it, switches to another or flies home. Flights advance
 * as frames are drawn, so the tests count frames or wait for a state before they compare
 * positions. The screens are a recorder that does nothing to the camera, so a view stays open
 * until the test or the camera ends it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FzClient/AnimalObj3D.h"
#include "FzClient/CCamera.h"
#include "FzClient/ICameraScreens.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CObject3D.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/RanchScene.h"
#include "tests/support/TestRandom.h"

using GEngine::Animal;
using GEngine::AnimalObj3D;
using GEngine::CCamera;
using GEngine::Vector3df;
using tillora::test::RanchData;
namespace ranch = tillora::test::ranch;

namespace {

// Keeps the ids in call order, so a test can tell one call from two. A null animal is stored as 0
// instead of being dereferenced.
struct RecordingScreens : GEngine::ICameraScreens {
    void openFeedDialog() override { ++feed; }
    void showAnimalScreen(Animal* a) override { shown.push_back(a ? a->uID : 0); }
    void closeAnimalScreen() override { ++closed; }
    int feed = 0;
    int closed = 0;
    std::vector<uint32_t> shown;
};

// Two grown cows on the own ranch, walking with a fixed seed; frames of 16 ms drawn
// on headless Mesa; touches through the event manager as the shell sends them.
class RanchCameraGlTest : public tillora::test::RanchGlTest {
protected:
    void SetUp() override {
        RanchGlTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the code below would run on a half-built scene.
        if (HasFatalFailure()) return;
        camera->setScreens(&screens);
        first = data->add(1, ranch::kCow, 3);
        second = data->add(2, ranch::kCow, 3);
        data->place();
        ui.frames(3);
    }
    AnimalObj3D* actor(Animal* a) { return RanchData::actor(a); }
    float distance() const { return (camera->getPosition() - camera->getTarget()).getLength(); }
    // Picks an animal by touch and waits until the camera follows it.
    void pickAndFollow(Animal* a) {
        // A failed ASSERT here leaves the helper but not the calling test, which goes on with its
        // next line.
        tapActor(actor(a));
        ASSERT_EQ(camera->getPickId(), static_cast<int>(a->uID));
        ASSERT_TRUE(runUntil([&] { return camera->isFollowing(); }, 40));
    }
    Vector3df lookOffset() const {
        // The view direction crossed with the up axis gives a level vector to the right of the
        // view. Looking along -z it is +x, so the result is (60, 45, 0): 45 above the animal's
        // position and 60 to the side. Normalizing keeps the 60 independent of distance and tilt.
        Vector3df side = (camera->getTarget() - camera->getPosition()).crossProduct(Vector3df(0, 1, 0));
        side.normalize();
        return Vector3df(0, 45, 0) + side * 60;
    }

    // The suite plays the frame thread, which holds the game lock: taken before
    // SetUp, let go after TearDown.
    GEngine::CAutoLock frameLock{&GEngine::CDataPool::s_critSec};
    // Declared before useRandom because members are destroyed in reverse order: the scope that
    // points at this generator ends first.
    tillora::test::SeededRandom random{20240601};
    tillora::test::ScopedRandom useRandom{&random};
    RecordingScreens screens;
    Animal* first = nullptr;
    Animal* second = nullptr;
};

TEST_F(RanchCameraGlTest, TapOnAnAnimalFliesToItAndFollowsItsWalk) {
    // Read before the tap, since the flight moves the camera away and the value is needed to check
    // the stored home position.
    const Vector3df home = camera->getPosition();
    tapActor(actor(first));
    EXPECT_EQ(camera->getPickId(), 1);
    EXPECT_TRUE(camera->isAnimalView());
    EXPECT_EQ(screens.shown, std::vector<uint32_t>{1});
    EXPECT_EQ(data->animals().getPickAnimalId(), 1) << "the shown ranch's pick";
    EXPECT_TRUE(uiManager->isUIInputEnabled());

    int frames = 0;
    // The limit of 60 ends the loop when the flight never arrives; the count below then fails
    // instead of the test hanging.
    while (!camera->isFollowing() && frames < 60) {
        ui.frame();
        ++frames;
    }
    // The clock runs 2.5 a millisecond to 1000: 25 frames of 16 ms, the tap's own
    // frame the first of them.
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(camera->getHomePosition(), home);
    EXPECT_NEAR(distance(), 500, 1.0f) << "500 short of the look point";
    EXPECT_TRUE(camera->isShowing());
    EXPECT_EQ(actor(first)->getActionId(), AnimalObj3D::ACTION_PRESENT);

    // Presenting, then walking on with the camera keeping its offset.
    const Vector3df there = actor(first)->getPosition();
    const Vector3df offset = camera->getPosition() - camera->getTarget();
    // 120 frames are 1920 ms, long enough for the presentation to end and the walk to cover more
    // than 20 units.
    ui.frames(120);
    EXPECT_GT((actor(first)->getPosition() - there).getLength(), 20.0f) << "the animal walked on";
    EXPECT_TRUE((camera->getPosition() - camera->getTarget()).equals(offset, 0.05f));
    // lookOffset is worked out from the present view. It still fits after the walk because
    // position and target moved by the same amount, which leaves the view direction as it was.
    EXPECT_TRUE((camera->getTarget() - actor(first)->getPosition()).equals(lookOffset(), 0.05f))
        << "the camera follows the animal";
    EXPECT_FALSE(camera->isShowing());
}

TEST_F(RanchCameraGlTest, TapOnTheCribOpensTheFeedingDialog) {
    const Vector3df crib(0, 20, -420);
    // The crib has to be in the scene for some frames before the tap. Its id alone decides the
    // outcome: the dialog opens and the pick id stays at -1, the value for no animal.
    addProp(CCamera::kCribId, crib);
    ui.frames(2);
    tapAt(project(crib));
    EXPECT_EQ(screens.feed, 1);
    EXPECT_EQ(camera->getPickId(), -1);
    EXPECT_TRUE(screens.shown.empty());
}

TEST_F(RanchCameraGlTest, TapOnTheGroundOrADecorationPicksNothing) {
    addProp(CCamera::kGroundId, Vector3df(0, 20, 420));
    addProp(11204, Vector3df(-100, 20, 420));
    ui.frames(2);
    tapAt(project(Vector3df(0, 20, 420)));
    // 30 frames are 480 ms, so the two taps are too far apart to count as a double tap.
    ui.frames(30);
    tapAt(project(Vector3df(-100, 20, 420)));
    EXPECT_EQ(camera->getPickId(), -1);
    EXPECT_FALSE(camera->isAnimalView());
    EXPECT_TRUE(screens.shown.empty());
    EXPECT_EQ(screens.feed, 0);
}

TEST_F(RanchCameraGlTest, DoubleTapOnEmptyGroundZoomsBetweenItsLimits) {
    // Lets the running time pass the double-tap time before the first tap. The same wait before
    // the second pair keeps it apart from the first.
    ui.frames(30);
    tapAt({240, 20});
    tapAt({240, 20});
    EXPECT_EQ(camera->getZoomState(), CCamera::ZOOM_IN);
    ASSERT_TRUE(runUntil([&] { return camera->getZoomState() == CCamera::ZOOM_NEAR; }, 200));
    EXPECT_NEAR(distance(), 650, 0.05f);
    ui.frames(30);
    tapAt({240, 20});
    tapAt({240, 20});
    ASSERT_TRUE(runUntil([&] { return camera->getZoomState() == CCamera::ZOOM_FAR; }, 200));
    EXPECT_NEAR(distance(), 1500, 0.05f);
}

TEST_F(RanchCameraGlTest, DragOrbitsByAQuarterDegreeAPixel) {
    const Vector3df before = camera->getPosition();
    ui.shellDown(200, 200);
    ui.frame();
    ui.shellMove(230, 200);
    ui.frame();
    ui.shellUp(230, 200);
    ui.frame();
    const Vector3df after = camera->getPosition();
    const float turned = std::atan2(after.z, after.x) - std::atan2(before.z, before.x);
    // 30 pixels at 0.25 degrees make 7.5 degrees about the vertical axis. The sign is dropped, so
    // this test does not fix the direction of the turn. The drag has no vertical part, hence the
    // unchanged height.
    EXPECT_NEAR(std::fabs(turned) * 180.0f / 3.14159265f, 7.5f, 1e-3f);
    EXPECT_FLOAT_EQ(after.y, before.y);
}

TEST_F(RanchCameraGlTest, SwitchingMovesToTheNextAnimalWithTouchesOff) {
    pickAndFollow(first);
    ui.frames(40);
    // Setting an id while an animal is being followed starts a switch, a move of its own kind, and
    // not a new approach.
    camera->setPickId(2);
    EXPECT_TRUE(camera->isSwitching());
    EXPECT_FALSE(camera->isUserInputEnable());
    EXPECT_FALSE(uiManager->isUIInputEnabled());
    const Vector3df offset = camera->getPosition() - camera->getTarget();

    // A tap while switching is not taken.
    tapActor(actor(first));
    EXPECT_EQ(camera->getPickId(), 2);

    // The refused tap above has already drawn two frames of the switch, one for down and one for
    // up. Each frame adds 24 to the clock, and 1000 / 24 is 41.7, so the 42nd frame ends it.
    int frames = 2;
    while (camera->isSwitching() && frames < 100) {
        ui.frame();
        ++frames;
        EXPECT_TRUE((camera->getPosition() - camera->getTarget()).equals(offset, 0.05f)) << "keeps its offset";
    }
    // 1.5 a millisecond to 1000: 42 frames of 16 ms.
    EXPECT_EQ(frames, 42);
    EXPECT_TRUE(camera->isUserInputEnable());
    EXPECT_TRUE(uiManager->isUIInputEnabled());
    EXPECT_TRUE(camera->isShowing());
    ui.frames(60);
    EXPECT_TRUE((camera->getTarget() - actor(second)->getPosition()).equals(lookOffset(), 0.05f))
        << "follows the new animal without a jump";
}

TEST_F(RanchCameraGlTest, FlyingBackReturnsHomeAndGivesTouchesBack) {
    const Vector3df home = camera->getPosition();
    pickAndFollow(first);
    ui.frames(30);
    camera->cameraMoveBack();
    EXPECT_FALSE(camera->isUserInputEnable());
    EXPECT_FALSE(uiManager->isUIInputEnabled());
    int frames = 0;
    while (camera->isReturning() && frames < 100) {
        ui.frame();
        ++frames;
    }
    // 2 a millisecond to 1000: 32 frames of 16 ms.
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(camera->getPosition(), home);
    EXPECT_EQ(camera->getTarget(), Vector3df(0, 0, 0));
    EXPECT_EQ(camera->getPickId(), -1);
    EXPECT_FALSE(camera->isFollowing());
    EXPECT_FALSE(camera->isAnimalView());
    EXPECT_TRUE(camera->isUserInputEnable());
    EXPECT_TRUE(uiManager->isUIInputEnabled());
    // The animals walk on by themselves.
    const Vector3df p = actor(first)->getPosition();
    ui.frames(60);
    EXPECT_NE(actor(first)->getPosition(), p);
}

TEST_F(RanchCameraGlTest, DoubleTapInTheAnimalViewClosesItsScreenAndAThirdTapStartsAnew) {
    pickAndFollow(first);
    ui.frames(30);
    // Taps one and two pair and close the screen. The recorder leaves the animal view open, so tap
    // three stands alone and tap four pairs with it for the second close.
    tapAt({240, 20});
    tapAt({240, 20});
    EXPECT_EQ(screens.closed, 1);
    tapAt({240, 20});
    EXPECT_EQ(screens.closed, 1) << "the double tap used up the earlier tap";
    tapAt({240, 20});
    EXPECT_EQ(screens.closed, 2);
}

TEST_F(RanchCameraGlTest, WithoutScreensADoubleTapInTheAnimalViewFliesBack) {
    // Replaces the recorder set in SetUp. With no screen to close, the camera itself has to start
    // the way back.
    camera->setScreens(nullptr);
    pickAndFollow(first);
    ui.frames(30);
    tapAt({240, 20});
    tapAt({240, 20});
    EXPECT_TRUE(camera->isReturning());
    ASSERT_TRUE(runUntil([&] { return !camera->isReturning(); }, 60));
    EXPECT_FALSE(camera->isAnimalView());
}

TEST_F(RanchCameraGlTest, GuidePointingAtTheActiveAnimalPicksItWhateverIsTapped) {
    GEngine::CDataPool* pool = data->pool();
    pool->m_guideData.setRunning(true);
    pool->m_guideData.setStepMode(1);
    // The touch lands on cow 2, yet both the pick and the screen must name cow 1.
    tapActor(actor(second));
    EXPECT_EQ(camera->getPickId(), 1);
    EXPECT_EQ(screens.shown, std::vector<uint32_t>{1});
}

TEST_F(RanchCameraGlTest, AnotherAnimalTappedDuringTheFlightTakesItsPlace) {
    tapActor(actor(first));
    // With the tap's own frame the clock stands at 6 x 40 = 240 of 1000, so the second tap comes
    // in mid-flight.
    ui.frames(5);
    ASSERT_TRUE(camera->isApproaching());
    tapActor(actor(second));
    EXPECT_EQ(camera->getPickId(), 2);
    EXPECT_FALSE(camera->isSwitching()) << "no switch from a view not yet reached";
    EXPECT_TRUE(uiManager->isUIInputEnabled());
    ASSERT_TRUE(runUntil([&] { return camera->isFollowing(); }, 40));
    ui.frames(60);
    EXPECT_TRUE((camera->getTarget() - actor(second)->getPosition()).equals(lookOffset(), 0.05f));
}

TEST_F(RanchCameraGlTest, AnimalReleasedUnderTheCameraLeavesItWhereItIs) {
    pickAndFollow(first);
    ui.frames(30);
    data->animals().eraseActiveAnimalById(1, true);
    // Taken after the release: from here no animal moves the camera, so ten more frames must not
    // change it.
    const Vector3df p = camera->getPosition();
    ui.frames(10);
    EXPECT_EQ(camera->getPosition(), p);
    // A switch to an animal that goes mid-way gives the touches back.
    data->add(3, ranch::kCow, 3);
    data->place();
    camera->setPickId(3);
    // Five frames bring the switch to 120 of 1000. The animal is then removed, and a single frame
    // must be enough to end the switch and turn both input flags on again.
    ui.frames(5);
    data->animals().eraseActiveAnimalById(3, true);
    ui.frame();
    EXPECT_FALSE(camera->isSwitching());
    EXPECT_TRUE(camera->isUserInputEnable());
    EXPECT_TRUE(uiManager->isUIInputEnabled());
    camera->cameraMoveBack();
    ASSERT_TRUE(runUntil([&] { return !camera->isReturning(); }, 60));
    EXPECT_EQ(camera->getPickId(), -1);
}

} // namespace
