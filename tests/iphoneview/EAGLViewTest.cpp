/*
 * Runs the game view against a scripted renderer and checks what it does with the code that a
 * frame returns. displayFrame asks the renderer for a code, and the view then goes on, resets the
 * code, opens a native screen or leaves the game. The service callbacks and a notification
 * observer record those effects in the fixture. The renderer writes to a client record that the
 * fixture owns, so a test can change the code or read the counts while the view lives. A view
 * needs initData, initLayer and startAnimation, in that order, before its frames count.
 */
#include "IPhoneView/EAGLView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "Platform/shellkit/SKNotificationCenter.h"

using namespace GEngine;

namespace {

// A client the test scripts: the code each frame returns, and what reached it.
struct FakeClient {
    // Stays set from frame to frame until resetRetCode clears it, so a code that nobody resets
    // would be returned again by the next frame.
    int code = 0;
    int frames = 0;
    int resets = 0;
    std::vector<std::string> touches;
    bool lockHeldAtLeave = false;
};

// Holds the client by reference because the renderer itself is handed over to the view by
// unique_ptr. The test keeps access to the record, which must outlive the view.
class FakeRenderer : public ESRenderer {
public:
    explicit FakeRenderer(FakeClient& c) : m_c(c) {}
    int render() override {
        ++m_c.frames;
        return m_c.code;
    }
    bool initGame() override { return true; }
    // Clears the code as well as counting, so the frame after a reset returns 0 and the loop can
    // go on.
    void resetRetCode() override {
        ++m_c.resets;
        m_c.code = 0;
    }
    void changeSize(int, int) override {}
    void processMouseUpDown(int id, int state, int x, int y) override {
        // A state other than 0 is written as up, 0 as down.
        m_c.touches.push_back((state ? "up " : "down ") + std::to_string(id) + " " + std::to_string(x) + "," +
                              std::to_string(y));
    }
    void processMouseMove(int x, int y) override {
        m_c.touches.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }

private:
    FakeClient& m_c;
};

class EAGLViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        exitObserver = notifications.addObserver(EAGLView::kGameWillExitNotification, [this](const SKNotification& n) {
            // The lock is checked inside the handler, because isHeldByCurrentThread tells only
            // about the moment of the call and the test body regains control after displayFrame
            // has returned.
            client.lockHeldAtLeave = CDataPool::s_critSec.isHeldByCurrentThread();
            auto it = n.userInfo.find(EAGLView::kExitCodeKey);
            // A notification without a code is recorded as -1, which matches none of the expected
            // codes, so it fails the comparison and does not pass unseen.
            exits.push_back(it == n.userInfo.end() ? -1 : std::stoi(it->second));
        });
    }

    // The callbacks capture the fixture and read platType when they are called, so a test may set
    // it at any time before the frame. What they record piles up in the fixture until a test
    // clears it.
    EAGLView::Services services() {
        EAGLView::Services s;
        s.notifications = &notifications;
        s.makeRenderer = [this] { return std::make_unique<FakeRenderer>(client); };
        s.platType = [this] { return platType; };
        s.openScreen = [this](const tag_exit_choice& c) { opened.push_back(ExitCodeSwitch::screenName(c.screen)); };
        s.storeLogout = [this](bool switchAccount) { logouts.push_back(switchAccount); };
        return s;
    }

    // Creation as the controller does it.
    void start(EAGLView& view) {
        // ASSERT_TRUE returns from this helper alone. After a failure here the test body still
        // goes on with a view that was not started.
        ASSERT_TRUE(view.initData());
        view.initLayer();
        view.startAnimation();
    }

    SKNotificationCenter notifications;
    FakeClient client;
    int platType = 10001;
    int exitObserver = 0;
    std::vector<int> exits;
    std::vector<std::string> opened;
    std::vector<bool> logouts;
};

TEST_F(EAGLViewTest, AFrameOfCodeZeroChangesNothingAndTheNextFrameRuns) {
    EAGLView view(services());
    start(view);
    EXPECT_EQ(view.state(), EAGLView::STATE_RUNNING);
    view.displayFrame();
    view.displayFrame();
    EXPECT_EQ(client.frames, 2);
    EXPECT_TRUE(view.isAnimating());
    EXPECT_FALSE(view.isInIOSUI());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(exits.empty());
}

TEST_F(EAGLViewTest, EachCodeEndsInItsState) {
    struct Case {
        int code, platType, deviceType;
        EAGLView::e_state state;
        const char* screen;  // opened, or ""
        int exit;            // posted, or 0
        int resets;
    };
    // Code 8 depends on the platform: 10000 gets PaySelView and 10005 PlatPayView. Code 9 depends
    // on the device: 1 opens InvistView and 2 resets. Codes 12 and 30 have no screen and reset
    // once, with the loop still running. Codes 1 and 20 leave and post their own number.
    const Case cases[] = {
        {3, 10001, 1, EAGLView::STATE_NATIVE, "LeaveMesView", 0, 0},
        {8, 10000, 1, EAGLView::STATE_NATIVE, "PaySelView", 0, 0},
        {8, 10005, 1, EAGLView::STATE_NATIVE, "PlatPayView", 0, 0},
        {9, 10001, 1, EAGLView::STATE_NATIVE, "InvistView", 0, 0},
        {9, 10001, 2, EAGLView::STATE_RUNNING, "", 0, 1},
        {12, 10001, 1, EAGLView::STATE_RUNNING, "", 0, 1},
        {30, 10001, 1, EAGLView::STATE_RUNNING, "", 0, 1},
        {27, 10001, 1, EAGLView::STATE_NATIVE, "AccountRegisterView", 0, 0},
        {1, 10001, 1, EAGLView::STATE_LEAVING, "", 1, 0},
        {20, 10001, 1, EAGLView::STATE_LEAVING, "", 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " type " + std::to_string(c.platType) + " device " +
                     std::to_string(c.deviceType));
        // Assigns to the same object the renderer will refer to, so each case starts with no
        // counts, touches or code. The view of the case before is already gone, as it is local to
        // the loop body.
        client = FakeClient();
        opened.clear();
        exits.clear();
        platType = c.platType;
        EAGLView view(services());
        view.setDeviceType(c.deviceType);
        start(view);
        client.code = c.code;
        view.displayFrame();
        EXPECT_EQ(view.state(), c.state);
        EXPECT_EQ(view.isAnimating(), c.state == EAGLView::STATE_RUNNING);
        // An empty screen name expects an empty list, so a screen opened by mistake fails the case
        // just as a wrong one does. The exit code 0 works the same way on the next line.
        EXPECT_EQ(opened, *c.screen ? std::vector<std::string>{c.screen} : std::vector<std::string>{});
        EXPECT_EQ(exits, c.exit ? std::vector<int>{c.exit} : std::vector<int>{});
        EXPECT_EQ(client.resets, c.resets);
        if (c.exit) {
            EXPECT_TRUE(client.lockHeldAtLeave) << "the game lock is held while the login screen takes over";
        }
        // The frame after: only a running loop draws.
        const int before = client.frames;
        view.displayFrame();
        EXPECT_EQ(client.frames, before + (c.state == EAGLView::STATE_RUNNING ? 1 : 0));
    }
}

TEST_F(EAGLViewTest, ActivationWithANativeScreenOpenStartsNothing) {
    EAGLView view(services());
    start(view);
    // The code stays 2 while the screen is open. If activation restarted the loop, the next frame
    // would read it again, so the frame count must stay at 1 until the notification has reset the
    // code.
    client.code = 2;
    view.displayFrame();
    ASSERT_EQ(view.state(), EAGLView::STATE_NATIVE);
    view.startAnimation();  // the application becomes active
    EXPECT_FALSE(view.isAnimating());
    view.displayFrame();
    EXPECT_EQ(client.frames, 1);
    notifications.post(EAGLView::kIPhoneToGameNotify);
    EXPECT_EQ(view.state(), EAGLView::STATE_RUNNING);
    EXPECT_EQ(client.code, 0);
    view.displayFrame();
    EXPECT_EQ(client.frames, 2);
}

TEST_F(EAGLViewTest, BackFromANativeScreenResetsTheCodeEvenWhileRunning) {
    EAGLView view(services());
    start(view);
    // Without the reset the next frame would return 7 and open a screen the player has just come
    // back from or never asked for.
    client.code = 7;  // set by the game, not drawn yet
    notifications.post(EAGLView::kIPhoneToGameNotify);
    EXPECT_EQ(client.resets, 1);
    EXPECT_EQ(client.code, 0);
    EXPECT_TRUE(view.isAnimating());
    view.displayFrame();
    EXPECT_TRUE(opened.empty());
}

TEST_F(EAGLViewTest, TouchesReachTheClientOnlyWhileTheLoopRuns) {
    EAGLView view(services());
    start(view);
    view.touchesBegan(10, 20);
    view.touchesMoved(11, 21);
    view.touchesEnded(12, 22);
    // Touches are dropped in two situations, a paused loop and an open native screen. Of the seven
    // sent, the first three arrive.
    view.stopAnimation();  // paused
    view.touchesBegan(1, 1);
    view.startAnimation();
    client.code = 6;
    view.displayFrame();  // a native screen opens
    view.touchesBegan(2, 2);
    view.touchesMoved(3, 3);
    view.touchesEnded(4, 4);
    EXPECT_EQ(client.touches, (std::vector<std::string>{"down 0 10,20", "move 11,21", "up 0 12,22"}));
}

TEST_F(EAGLViewTest, ALeavingGameIsNotRestartedByActivationOrTheWayBack) {
    EAGLView view(services());
    start(view);
    client.code = 1;
    view.displayFrame();
    ASSERT_EQ(view.state(), EAGLView::STATE_LEAVING);
    view.startAnimation();
    // Coming back from a native screen normally restarts the loop, but leaving is final. The
    // single entry in exits also shows that the game was not left twice.
    notifications.post(EAGLView::kIPhoneToGameNotify);
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(exits, std::vector<int>{1});
}

TEST_F(EAGLViewTest, OnlyTheStorePlatformIsLoggedOutAndOnlyCodeTwentySwitchesAccounts) {
    const struct {
        // The list holds the switch-account flag of each logout: {false} is one plain logout,
        // {true} one that switches accounts, and {} none at all. Code 20 on 10001 therefore leaves
        // without a logout.
        int platType, code;
        std::vector<bool> logouts;
    } cases[] = {{10002, 1, {false}}, {10002, 20, {true}}, {10001, 20, {}}, {10005, 1, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.platType) + " " + std::to_string(c.code));
        logouts.clear();
        platType = c.platType;
        client = FakeClient();
        EAGLView view(services());
        start(view);
        client.code = c.code;
        view.displayFrame();
        EXPECT_EQ(logouts, c.logouts);
    }
}

TEST_F(EAGLViewTest, TheFrameIntervalDrawsEveryNthRefreshAndIgnoresValuesBelowOne) {
    EAGLView view(services());
    start(view);
    // Zero is ignored and the interval stays at 1. With 3, nine refreshes draw 9 / 3 = 3 frames.
    view.setAnimationFrameInterval(0);
    EXPECT_EQ(view.animationFrameInterval(), 1);
    view.setAnimationFrameInterval(3);
    for (int i = 0; i < 9; ++i) view.displayFrame();
    EXPECT_EQ(client.frames, 3);
    EXPECT_TRUE(view.isAnimating());
}

TEST_F(EAGLViewTest, WithoutARendererThereIsNoLoopAndResetLetsGoOfTheObserver) {
    EAGLView::Services s = services();
    // An empty renderer makes initData fail, and the later steps must cope with that. The observer
    // is registered all the same, and reset takes it off.
    s.makeRenderer = [] { return std::unique_ptr<ESRenderer>(); };
    EAGLView view(s);
    EXPECT_FALSE(view.initData());
    view.initLayer();
    view.startAnimation();
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(notifications.observerCount(EAGLView::kIPhoneToGameNotify), 1u);
    view.reset();
    EXPECT_EQ(notifications.observerCount(EAGLView::kIPhoneToGameNotify), 0u);
}

} // namespace

TEST_F(EAGLViewTest, LeavingTheGameWipesTheLoginPasswordAndANativeScreenKeepsIt) {
    // Takes the game lock and returns a copy, so the comparison runs after the lock is released.
    const auto password = [] {
        CAutoLock lock(&CDataPool::s_critSec);
        return CDataPool::getInsance()->m_loginInfo.strPassword;
    };
    for (const int code : {2, 1, 20}) {
        SCOPED_TRACE(code);
        {
            // The inner block releases the lock before the view is created and its frame runs.
            CAutoLock lock(&CDataPool::s_critSec);
            CDataPool::getInsance()->m_loginInfo.strPassword = "ranch1";
        }
        client = FakeClient();
        EAGLView view(services());
        start(view);
        client.code = code;
        view.displayFrame();
        // The personal settings check the old password against it while the game runs.
        EXPECT_EQ(password(), code == 2 ? "ranch1" : "") << "state " << view.state();
    }
    // The pool is shared by the whole process, so it is destroyed here to keep this login from
    // reaching later tests.
    CDataPool::destroy();
}
