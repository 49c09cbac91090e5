// The match page's commands against the local game server, the page played by
// the recording web view: a sign-up that passes shows "报名成功", refreshes the
// message centre's form and loads the page again with the session suffix; a
// support sends its match, farm, votes and type; a refused one sends nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <memory>
#include <string>

#include "FzClient/protocol/IInputScreens.h"
#include "IPhoneView/BetView.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/WaitView.h"
#include "IPhoneView/WebScreens.h"
#include "Platform/shellkit/FakeWebView.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/webscreens/WebPageNetFixture.h"
#include "tools/devserver/lib/Envelope.h"

using namespace GEngine;

namespace {

// Stands in for the game's screens and keeps count of the form refreshes, the one call these tests
// check. The counter is atomic, so it can be read safely whichever thread the call comes in on.
class CountingScreens : public IInputScreens {
public:
    void settingsSaved() override {}
    void feedGiftReceived() override {}
    void infoFormChanged() override { ++infoForms; }
    void visitRanch(uint32_t) override {}
    std::atomic<int> infoForms{0};
};

class MatchCommandNet : public tillora::test::WebPageNetFixture {
protected:
    MatchCommandNet() {
        nav = std::make_shared<SKNavigationController>(std::make_shared<SKViewController>());
        app.window().setRootViewController(nav);
        // The hook gets the address of a member of this fixture, so the destructor has to take it
        // back. Its body runs before the members are destroyed, which means no call can reach a
        // counter that is gone.
        setInputScreens(&screens);
    }
    ~MatchCommandNet() override { setInputScreens(nullptr); }
    void SetUp() override {
        WebPageNetFixture::SetUp();
        // The suffix comes from the base fixture's SetUp, which must therefore have run first. The
        // address already ends with it here, and that matters for the reload checked below.
        address = env.server().url("/web/match?id=1") + suffix;
        auto view = std::make_unique<FakeWebView>();
        // The plain pointer is taken before the view is moved into the screen; it is good only
        // while that view lives.
        page = view.get();
        screen = std::make_shared<BetView>(SKRect{0, 0, 480, 320}, std::move(view), address, WebScreens::bridgeConfig());
        NativeScreenFrame::push(screen, *nav);
        driver.frames(40);
        ASSERT_EQ(page->loaded().size(), 1u);
        // The fake view leaves the end of a load to the test, so the first load is closed here
        // before a command is sent.
        page->finishLoad();
    }
    // Frames until the alert shows or the wait (20 s and 1000 frames) is over.
    SKAlertView* awaitAlert() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Both limits must run out before the wait ends: 1000 frames of 5 ms take about 5 s, so
        // the 20 s decide on a fast machine and the frame count on a slow one. Null comes back if
        // there is still no alert.
        for (int i = 0; !app.window().visibleAlert() && (i < 1000 || std::chrono::steady_clock::now() < end); ++i) {
            driver.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return app.window().visibleAlert();
    }

    CountingScreens screens;
    // Clock, application and driver stay in this order, because the later ones are built from the
    // earlier ones.
    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    std::shared_ptr<SKNavigationController> nav;
    std::shared_ptr<BetView> screen;
    FakeWebView* page = nullptr;
    std::string address;
};

} // namespace

TEST_F(MatchCommandNet, ASignUpThatPassesShowsTheSuccessRefreshesTheFormAndReloadsWithTheSuffix) {
    // The reply is laid ready before the command goes out, so the request cannot overtake it.
    env.server()->script(3712, devserver::Envelope(3712).reply());
    // The page claims level 0 where 10 is needed, yet the sign-up goes out, since the pool's level
    // 12 counts. False means the web view does not follow the link.
    EXPECT_FALSE(page->navigate(own("/web/qvMatch@qvApply(1,10,0,100,0)")));
    ASSERT_NE(screen->activeView(), nullptr);
    // No frame has run since the command, so the waiting text is set within the navigate call
    // itself.
    EXPECT_EQ(screen->activeView()->m_strTip(), "数据提交中，请稍候");
    SKAlertView* alert = awaitAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "报名成功");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "回到游戏");
    EXPECT_EQ(screens.infoForms.load(), 1);
    EXPECT_EQ(lastOf(3712).value("RID"), "1");
    std::string session;
    pool([&](CDataPool& p) { session = p.getLoginInfo().strSession; });
    EXPECT_EQ(lastOf(3712).value("Session"), session);

    // The reload asks for the page and is loaded again with the suffix.
    driver.frames(3);
    // The suffix stands twice in the expected address: once from SetUp and once more from the
    // reload, which adds it to whatever address the page had.
    EXPECT_EQ(page->loaded().back(), address + suffix);
    page->finishLoad();

    ASSERT_TRUE(driver.tapText("回到游戏")) << driver.error();
    driver.frames(40);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(MatchCommandNet, ASupportSendsItsMatchFarmVotesAndType) {
    // The first four arguments are the match, the farm, the votes and the type, and they come back
    // below as RID, FarmID, Num and Type.
    EXPECT_FALSE(page->navigate(own("/web/qvMatch@qvSupport(3,20001,25,2,10,0,100,0)")));
    SKAlertView* alert = awaitAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "成功支持好友");
    const devserver::RecordedRequest sent = lastOf(3713);
    EXPECT_EQ(sent.value("RID"), "3");
    EXPECT_EQ(sent.value("FarmID"), "20001");
    EXPECT_EQ(sent.value("Num"), "25");
    EXPECT_EQ(sent.value("Type"), "2");
    EXPECT_EQ(screens.infoForms.load(), 1);
}

TEST_F(MatchCommandNet, ARefusedCommandSendsNothing) {
    // The page says level 99; the pool's 12 is below the 13 needed.
    EXPECT_FALSE(page->navigate(own("/web/qvMatch@qvApply(1,13,99,100,99999)")));
    // The alert is there without a frame being run: the refusal is decided inside navigate, before
    // a request is made.
    ASSERT_NE(app.window().visibleAlert(), nullptr);
    EXPECT_EQ(app.window().visibleAlert()->message(), "您的等级不够,13以上牧场才能报名参赛，请加紧升级");
    // The first alert has to be gone before the second command, or the next check would read the
    // old message.
    ASSERT_TRUE(driver.tapText("确定")) << driver.error();
    driver.frames(40);
    EXPECT_FALSE(page->navigate(own("/web/qvMatch@qvSupport(3,20001,0,2,1,0,1,0)")));
    ASSERT_NE(app.window().visibleAlert(), nullptr);
    EXPECT_EQ(app.window().visibleAlert()->message(), "投票数目不能为0");
    // A few frames give a request that was merely put off the chance to go out before the server's
    // lists are checked.
    driver.frames(20);
    EXPECT_TRUE(env.server()->requestsFor(3712).empty());
    EXPECT_TRUE(env.server()->requestsFor(3713).empty());
}
