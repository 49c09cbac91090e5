// The leave-message and find-friend screens against the local game server: what
// "提交" sends for each of the three uses and the success alert's way back to
// the game; a search that finds a player offers the visit, and "前去逛逛"
// loads the found ranch through the game's screens (the server gets 1088 with
// the found FarmID) only while a client has them installed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "FzClient/messFrame/InfoInputScreens.h"
#include "FzCore/base/Utf8Text.h"
#include "FzClient/protocol/IInputScreens.h"
#include "IPhoneView/AddFriendView.h"
#include "IPhoneView/ExitCodeSwitch.h"
#include "IPhoneView/FarmViewController.h"
#include "IPhoneView/LeaveMesView.h"
#include "IPhoneView/LeaveScreens.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/WaitView.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKTextView.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/InputNetFixture.h"
#include "tests/support/ShellStack.h"

using namespace GEngine;
using httptest::Recorder;

namespace {

// Joins the network fixture, which supplies the server, the accounts and the login, with the shell
// stack that the screens are pushed on. Tests drive the real screens and then compare what the
// server recorded.
class LeaveScreensNet : public tillora::test::InputNetFixture, protected tillora::test::ShellStack {
protected:
    LeaveScreensNet() {
        acts.addUser("alice", "pa", 20005);
        acts.addUser("bob", "pb", 20006);
        installLeaveScreens([] { return std::string("."); });
    }
    // What the tests change here outlives the fixture. The input screens pointer refers to an
    // object local to a test body, and the friend id can still be 20006 after a visit that did not
    // start, so both are reset before the next test.
    ~LeaveScreensNet() override {
        uninstallLeaveScreens();
        setInputScreens(nullptr);
        OSInputRequest::m_nFriendId = 0;
    }
    void SetUp() override {
        InputNetFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no screen is tried
        // without a login.
        ASSERT_EQ(logIn("alice", "pa"), (Events{"didSuccessLogin"}));
    }
    template <class Screen>
    std::shared_ptr<Screen> open(int code) {
        // Goes through the exit-code switch as the game does: codes 3, 4 and 5 give the
        // leave-message screen in its three uses, 6 the find-friend screen. The result is null
        // when nothing opened or when the screen is of another type than asked for.
        std::shared_ptr<FarmViewController> controller =
            NativeScreenFrame::open(ExitCodeSwitch::choose(code, 10000, 1), *nav, SKRect{0, 0, 480, 320});
        driver.frames(40);
        return controller ? std::dynamic_pointer_cast<Screen>(controller->farmView()) : nullptr;
    }
    // Frames until an alert shows (the reply came back to the main thread).
    SKAlertView* awaitAlert() {
        // The limit is real time because the reply comes over a socket, which the fake clock does
        // not drive. The short sleep lets the other threads work between frames. After ten seconds
        // without an alert the result is null.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!app.window().visibleAlert() && std::chrono::steady_clock::now() < end) {
            driver.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return app.window().visibleAlert();
    }
    // The count is the total for the act since the server started recording, so a caller waiting
    // for one more passes its earlier count plus one. No frames run here; anything the main thread
    // has to do must be done before the call.
    bool awaitRequest(int act, size_t count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (env.server()->requestsFor(act).size() < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Asked again after the loop, so a request that arrives just at the deadline still counts.
        return env.server()->requestsFor(act).size() >= count;
    }
    // Searches for bob by account name up to the offer to visit.
    std::shared_ptr<AddFriendView> findBob() {
        auto screen = open<AddFriendView>(6);
        EXPECT_NE(screen, nullptr);
        // ASSERT macros cannot be used in a function that returns a value, so failures are
        // recorded with EXPECT and reported to the caller as null.
        if (!screen) return nullptr;
        screen->nameField().setText("bob");
        EXPECT_TRUE(driver.tapTag(LeaveMessageRules::kFindByNameTag)) << driver.error();
        // The wait view came up (the reply may have taken it down already).
        EXPECT_NE(screen->activeView(), nullptr);
        SKAlertView* offer = awaitAlert();
        EXPECT_NE(offer, nullptr);
        if (!offer) return nullptr;
        EXPECT_EQ(offer->title(), "提示");
        EXPECT_EQ(offer->message(), "查找牧友成功,是否前去逛逛");
        EXPECT_EQ(offer->buttonTitleAtIndex(0), "前去逛逛");
        EXPECT_EQ(offer->buttonTitleAtIndex(1), "返回游戏");
        // The wait view blocks interaction while the search runs; with the offer up, the block
        // must be gone or its buttons could not be tapped.
        EXPECT_FALSE(app.interaction().blocked());
        EXPECT_EQ(lastOf(3106).value("Name"), "bob");
        return screen;
    }
};

} // namespace

TEST_F(LeaveScreensNet, EachUseSendsItsActAndTheSuccessAlertLeadsBackToTheGame) {
    // The recipient is not typed on the screen but comes from the data pool; it is the FarmID
    // expected with act 2006 below.
    pool([](CDataPool& p) { p.m_nLeaveMessUid = 20006; });
    const std::string thirty = "你好牧场主，今天的小猪长得真快！我也想养一只，明天去你家看看";
    // Guards the test data: one character more or less and the loop would no longer try a text of
    // exactly thirty characters.
    ASSERT_EQ(utf16Length(thirty), 30u);
    const struct {
        int code;
        int act;
        const char* success;
    } rows[] = {{3, 2006, "留言成功"}, {5, 2008, "反馈成功"}, {4, 3305, "喊喇叭成功"}};
    int closed = 0;
    for (const auto& row : rows) {
        auto screen = open<LeaveMesView>(row.code);
        ASSERT_NE(screen, nullptr) << row.code;
        // The tap gives the text view the keyboard; typed text goes to the view being edited.
        ASSERT_TRUE(driver.tapView(&screen->textView())) << driver.error();
        driver.type(thirty);
        ASSERT_EQ(screen->textView().text(), thirty);
        ASSERT_TRUE(driver.tapText("提交")) << driver.error();
        ASSERT_NE(screen->activeView(), nullptr) << "the wait view came up";
        EXPECT_EQ(screen->activeView()->m_strTip(), "数据提交中...");
        SKAlertView* alert = awaitAlert();
        ASSERT_NE(alert, nullptr) << row.code;
        EXPECT_EQ(alert->message(), row.success);
        EXPECT_EQ(lastOf(row.act).value("Msg"), thirty);
        if (row.act == 2006) {
            EXPECT_EQ(lastOf(row.act).value("FarmID"), "20006");
        }
        ASSERT_TRUE(driver.tapText("回到游戏")) << driver.error();
        driver.frames(40);
        // Each pass must bring exactly one return to the game, so the running total is 1, 2 and
        // then 3.
        EXPECT_EQ(toGame, ++closed);
        EXPECT_EQ(nav->viewControllers().size(), 1u);
    }
}

TEST_F(LeaveScreensNet, VisitingTheFoundPlayerLoadsHisRanch) {
    InfoInputScreens screens;
    setInputScreens(&screens);
    // Taken before the search, so that only a ranch load caused by this visit can satisfy the wait
    // below.
    const size_t before = env.server()->requestsFor(1088).size();
    ASSERT_NE(findBob(), nullptr);
    ASSERT_TRUE(driver.tapText("前去逛逛")) << driver.error();
    driver.frames(40);
    EXPECT_EQ(toGame, 1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    ASSERT_TRUE(awaitRequest(1088, before + 1));
    EXPECT_EQ(env.server()->requestsFor(1088).back().value("FarmID"), "20006");
    EXPECT_EQ(OSInputRequest::m_nFriendId.load(), 0u) << "the id was used";
}

TEST_F(LeaveScreensNet, WithoutAClientThereIsNothingToVisitAndBackToGameVisitsNothing) {
    // Compared at the very end, so it covers both halves of the test: the visit that could not
    // start and the plain return to the game.
    const size_t before = env.server()->requestsFor(1088).size();
    ASSERT_NE(findBob(), nullptr);
    ASSERT_TRUE(driver.tapText("前去逛逛")) << driver.error();
    driver.frames(40);
    EXPECT_EQ(toGame, 1) << "the screen closes all the same";
    EXPECT_EQ(OSInputRequest::m_nFriendId.load(), 20006u) << "kept for a visit that can start";

    InfoInputScreens screens;
    // From here a visit could start, and the id kept from the first half is still set. The return
    // button must not set it off.
    setInputScreens(&screens);
    ASSERT_NE(findBob(), nullptr);
    ASSERT_TRUE(driver.tapText("返回游戏")) << driver.error();
    driver.frames(40);
    EXPECT_EQ(toGame, 2);
    // A request that should not come cannot be waited for, so a stray one gets 200 ms of real time
    // to reach the server before the counts are compared.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(env.server()->requestsFor(1088).size(), before);
}

// The server answers a search for nobody without a player: no offer to visit.
TEST_F(LeaveScreensNet, ASearchThatFindsNobodyOffersNoVisit) {
    InfoInputScreens screens;
    setInputScreens(&screens);
    const size_t before = env.server()->requestsFor(1088).size();
    auto screen = open<AddFriendView>(6);
    ASSERT_NE(screen, nullptr);
    screen->nickField().setText("没有这个人");
    // Tag 110 searches by nickname: the request is expected to carry the Nick field, where the
    // search in findBob carries Name.
    ASSERT_TRUE(driver.tapTag(110)) << driver.error();
    SKAlertView* alert = awaitAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), AddFriendView::kNotFound);
    // The single button sets this alert apart from the offer to visit, which has two.
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(lastOf(3106).value("Nick"), "没有这个人");
    ASSERT_TRUE(driver.tapText("确定")) << driver.error();
    driver.frames(40);
    EXPECT_EQ(toGame, 0) << "the screen stays for another search";
    EXPECT_FALSE(app.interaction().blocked());
    EXPECT_EQ(nav->topViewController(), screen->controller());
    EXPECT_EQ(env.server()->requestsFor(1088).size(), before);
}
