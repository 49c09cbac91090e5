#include <string>

#include <gtest/gtest.h>

#include "FzClient/commctrl/CArrow.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CTimeListener.h"
#include "FzCore/base/CTimerClock.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CViewGuard.h"
#include "FzCore/video/COpenglDriver.h"
#include "tests/support/CommCtrlEnv.h"
#include "tests/support/DataPoolEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// The client's frame with its 3D scene: touches, the scene (which ticks the time
// counters), then the UI.
class CArrowGlTest : public CommCtrlGlTest {
protected:
    void SetUp() override {
        CommCtrlGlTest::SetUp();
        scene = new CSceneManager(video);
        CDataPool::getInsance()->setSceneMgr(scene);
        driver.setScene(scene);
        driver.setFrameMs(50.0f);
    }
    void TearDown() override {
        driver.setScene(nullptr);
        CDataPool::destroy();
        if (scene)
            scene->release();
        scene = nullptr;
        CommCtrlGlTest::TearDown();
    }
    // A 32 x 32 red arrow resting at layout (x, y), started.
    CArrow* arrow(unsigned direction, unsigned amplitude, int x, int y, int picture = kPicRed) {
        auto* a = new CArrow(direction, amplitude);
        a->setTextureId(picture, std::string());
        place(a, 32, 32, x, y);
        a->setOriginPosX(static_cast<unsigned>(x));
        a->setOriginPosY(static_cast<unsigned>(y));
        a->createTimer();
        return a;
    }
    static int layoutY(CArrow* a) { return a->getLayoutParams()->m_y; }
    static int layoutX(CArrow* a) { return a->getLayoutParams()->m_x; }

    DataPoolEnv folders{false}; // before the data pool, which makes its save folder
    CSceneManager* scene = nullptr;
};

TEST_F(CArrowGlTest, ArrowBobsUpAndBackOncePerPeriod) {
    CArrow* a = arrow(0, 10, 200, 100);
    EXPECT_FALSE(a->isStopped());
    struct Step {
        int frames; // 50 ms each, counted from the start
        int y;
    };
    // The clock ticks every 100 ms with the time it gathered.
    const Step steps[] = {{1, 100}, {2, 96}, {3, 96}, {4, 92}, {5, 92}, {6, 92},
                          {8, 96},  {10, 100}, {12, 96}, {14, 92}, {15, 92}};
    int done = 0;
    for (const Step& s : steps) {
        while (done < s.frames) {
            frame();
            ++done;
        }
        EXPECT_EQ(s.y, layoutY(a)) << "after " << s.frames * 50 << " ms";
        EXPECT_EQ(200, layoutX(a));
        // Drawn where the tick put it: screen top 320 - y.
        const int top = 320 - s.y;
        EXPECT_EQ(Rect(200, 232, top - 32, top), a->getAbsoluteRect());
        EXPECT_TRUE(pixelIs(216, top - 2, colour(kPicRed))) << s.frames;
        EXPECT_TRUE(pixelIs(216, top + 1, Rgba{0, 0, 0, 255})) << s.frames;
    }
}

TEST_F(CArrowGlTest, EachDirectionMovesItsOwnWay) {
    driver.setFrameMs(125.0f); // ticks of 125 ms
    struct Case {
        unsigned direction;
        int x, y;
        int xAt250, yAt250;
    };
    const Case cases[] = {
        {0, 20, 100, 20, 90}, {1, 80, 100, 80, 110}, {2, 160, 100, 150, 100},
        {3, 240, 100, 250, 100}, {5, 320, 100, 320, 110},
    };
    CArrow* arrows[5];
    for (int i = 0; i < 5; ++i)
        arrows[i] = arrow(cases[i].direction, 10, cases[i].x, cases[i].y, kPicRed + i);
    frame();
    frame();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("direction " + std::to_string(cases[i].direction));
        EXPECT_EQ(cases[i].xAt250, layoutX(arrows[i]));
        EXPECT_EQ(cases[i].yAt250, layoutY(arrows[i]));
        const int centreX = cases[i].xAt250 + 16;
        const int centreY = 320 - cases[i].yAt250 - 16;
        EXPECT_TRUE(pixelIs(centreX, centreY, colour(kPicRed + i)));
    }
    frame(); // 375 ms: offset 5
    EXPECT_EQ(95, layoutY(arrows[0]));
    EXPECT_EQ(245, layoutX(arrows[3]));
    frame(); // 500 ms: back at rest
    EXPECT_EQ(100, layoutY(arrows[0]));
    EXPECT_EQ(240, layoutX(arrows[3]));
}

TEST_F(CArrowGlTest, StartingTwiceKeepsOneClockAndAStopMakesTheNextStartNew) {
    CArrow* a = arrow(1, 10, 200, 100);
    CTimerClock* first = a->getClock();
    ASSERT_NE(nullptr, first);
    a->createTimer();
    EXPECT_EQ(first, a->getClock());
    frame();
    frame();
    EXPECT_EQ(104, layoutY(a)) << "one clock: 100 ms moved it 4, not 8";

    a->clearState();
    EXPECT_TRUE(a->isStopped());
    EXPECT_EQ(nullptr, a->getClock());
    frames(6);
    EXPECT_EQ(104, layoutY(a)) << "stopped where the last tick left it";

    a->createTimer();
    EXPECT_FALSE(a->isStopped());
    ASSERT_NE(nullptr, a->getClock());
    frame();
    frame();
    EXPECT_EQ(104, layoutY(a)) << "a new clock counts from 0 again";
    frame();
    frame();
    EXPECT_EQ(108, layoutY(a));
}

// Another clock's listener (a guide step, say) destroys the arrow in the middle of
// the scene's tick: the arrow's clock, later in the same walk, must still be there.
TEST_F(CArrowGlTest, ArrowDestroyedByAnotherClockInTheSameTick) {
    struct Killer : CTimeListener {
        CView* victim = nullptr;
        int fired = 0;
        void OnTimeElpase(float) override {
            ++fired;
            delete victim;
            victim = nullptr;
        }
    };
    auto* killer = new Killer();
    CTimerClock killerClock(100.0f, killer);
    scene->addTimeCounter(&killerClock);
    CArrow* a = arrow(0, 10, 200, 100); // its clock comes after the killer's
    killer->victim = a;
    CViewGuard alive(a);

    frame();
    frame(); // both clocks are due; the killer's runs first
    EXPECT_EQ(1, killer->fired);
    EXPECT_FALSE(alive);
    EXPECT_EQ(0u, CUIDeferredList::pending()) << "the clock went after the tick";
    frames(4);
    EXPECT_TRUE(pixelIs(216, 320 - 100 - 16, Rgba{0, 0, 0, 255}));
    scene->removeTimeCounter(&killerClock);
    frame();
}

TEST_F(CArrowGlTest, ArrowDestroyedFromATouch) {
    struct CloseListener : CUIMouseListener {
        CView* victim = nullptr;
        void mouseClicked(const CUIMouseEvent&) override {
            delete victim;
            victim = nullptr;
        }
    };
    CArrow* a = arrow(0, 10, 200, 100);
    auto* button = place(new CView(), 40, 40, 10, 10);
    button->setId(5);
    auto* l = new CloseListener();
    l->victim = a;
    button->addMouseListener(l);
    frame();
    ASSERT_TRUE(driver.tap(5));
    EXPECT_EQ(nullptr, l->victim);
    frames(6);
    EXPECT_TRUE(pixelIs(216, 320 - 100 - 16, Rgba{0, 0, 0, 255}));
}

// The device lets the scene go before the views: an arrow still running then
// keeps the scene manager until it has taken its clock off.
TEST_F(CArrowGlTest, ArrowOutlivingTheSceneManagersOwners) {
    CArrow* a = arrow(0, 10, 200, 100);
    frames(2);
    driver.setScene(nullptr);
    CDataPool::destroy();
    EXPECT_EQ(nullptr, CDataPool::getSceneMgr());
    ASSERT_EQ(2, scene->getRefCount()) << "the test's and the arrow's";
    scene->release();
    EXPECT_EQ(1, scene->getRefCount()) << "still there for the arrow";
    scene = nullptr;
    delete a; // takes its clock off and lets the scene manager go
}

} // namespace
} // namespace tillora::test
