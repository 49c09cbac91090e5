// The request delegate against the local game server: a reply reaches the open
// screen as its alert, the server's own text for 90001, and a screen closed
// while its request runs (the reply held back by the server) is freed and the
// late reply dropped without touching it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "IPhoneView/FarmView.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/FarmViewDelegate.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/InputNetFixture.h"
#include "tools/devserver/lib/Envelope.h"

using namespace GEngine;
using httptest::Recorder;

namespace {

constexpr int kLeaveMsg = 2006;

// The screen's delegate, telling the test when the request has let it go.
class WatchedDelegate : public FarmViewDelegate {
public:
    WatchedDelegate(std::weak_ptr<IRequestScreen> screen, SKMainQueue& queue, Recorder& r)
        : FarmViewDelegate(std::move(screen), queue), m_r(r) {}
    ~WatchedDelegate() override { m_r.gone(); }
    void didLeaveMess() override {
        m_r.add("didLeaveMess");
        FarmViewDelegate::didLeaveMess();
    }
    void didRequestError(e_error_code code, const char* text) override {
        m_r.add("didRequestError " + std::to_string(code));
        FarmViewDelegate::didRequestError(code, text);
    }

private:
    Recorder& m_r;
};

class FarmViewDelegateNet : public tillora::test::InputNetFixture {
protected:
    FarmViewDelegateNet() {
        acts.addUser("alice", "pa", 20005);
        acts.addUser("bob", "pb", 20006);
        nav = std::make_shared<SKNavigationController>(std::make_shared<SKViewController>());
        app.window().setRootViewController(nav);
    }
    void SetUp() override {
        InputNetFixture::SetUp();
        logIn("alice", "pa");
    }
    std::shared_ptr<FarmView> open() {
        auto screen = std::make_shared<FarmView>(SKRect{0, 0, 480, 320}, "留言(限制30个字)");
        NativeScreenFrame::push(screen, *nav);
        driver.frames(40);
        return screen;
    }
    // As the leave-message screen sends: the wait view, then the request.
    void leaveMessage(const std::shared_ptr<FarmView>& screen, Recorder& r) {
        screen->startActiveView("数据提交中...");
        auto* request = new OSInputRequest;
        request->setDelegate(new WatchedDelegate(screen, app.mainQueue(), r));
        ASSERT_TRUE(request->startLeaveMsg(20006, "你好"));
    }

    // Sends, waits for the reply (the one callback expected) and runs the main
    // thread's frames: the alert shown then.
    SKAlertView* sendAndShow(const std::shared_ptr<FarmView>& screen, const std::string& callback) {
        Recorder r;
        leaveMessage(screen, r);
        EXPECT_TRUE(r.waitGone());
        EXPECT_EQ(r.events(), (std::vector<std::string>{callback}));
        driver.frames(2);
        return app.window().visibleAlert();
    }

    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    std::shared_ptr<SKNavigationController> nav;
};

} // namespace

TEST_F(FarmViewDelegateNet, TheReplyReachesTheOpenScreenAsItsAlert) {
    auto screen = open();
    SKAlertView* alert = sendAndShow(screen, "didLeaveMess");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "留言成功");
    EXPECT_FALSE(app.interaction().blocked());
}

TEST_F(FarmViewDelegateNet, ServerTextOf90001IsShown) {
    env.server()->script(kLeaveMsg, devserver::Envelope(kLeaveMsg, ERROR_CODE_SERVER_TEXT).dscp("留言太频繁").reply());
    auto screen = open();
    SKAlertView* alert = sendAndShow(screen, "didRequestError 90001");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "留言太频繁");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
}

TEST_F(FarmViewDelegateNet, AScreenClosedWhileItsRequestRunsDropsTheReply) {
    env.server()->script(kLeaveMsg, devserver::Envelope(kLeaveMsg).reply().delay(500));
    int toGame = 0;
    const int token = app.notifications().addObserver(FarmView::kToGameNotification,
                                                      [&](const SKNotification&) { ++toGame; });
    auto screen = open();
    Recorder r;
    leaveMessage(screen, r);
    ASSERT_TRUE(app.interaction().blocked());

    // Closed from outside its touches (the window, the host), then freed.
    std::weak_ptr<FarmView> watch = screen;
    screen->cancelAction();
    screen.reset();
    driver.frames(40);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(app.interaction().blocked());
    EXPECT_EQ(toGame, 1);

    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(r.events(), (std::vector<std::string>{"didLeaveMess"}));  // the reply came, late
    driver.frames(2);                                                  // its post runs and finds no screen
    EXPECT_EQ(app.window().visibleAlert(), nullptr);
    EXPECT_EQ(app.mainQueue().waiting(), 0u);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    app.notifications().removeObserver(token);
}
