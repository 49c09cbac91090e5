// The local platform kit's screens against the local server's platform service
// on loopback, driven through the window as a player would: a wrong password
// and then the right one, closing the login (-12), the account centre and its
// logout, and a pay that credits its order serial once; no key, password or
// session in the log, the server's log or the view dump.
#include "AccessPlat/CHttpUrlLoader.h"
#include "AccessPlat/NDDataCenter.h"
#include "Platform/services/LocalPlatformKit.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/DoneLatch.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/ServerReply.h"
#include "tools/devserver/lib/AccountActs.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/PlatformService.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/Scenario.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace GEngine;
using devserver::PlatformService;

namespace {

// The same text as appKey in kWorld, and SetUp passes it along with the appId given there; the
// values have to be changed together.
const char kKey[] = "0123456789abcdef0123456789abcdef0123456789abcdef";

// The platform account is tied to the game user demo through player, and demo's uid names the
// ranch. The tests compare the nick, the app name and the passwords literally, so a change here
// has to be made there too.
const char kWorld[] = R"(<Scenario>
  <Accounts><User name="demo" pwd="d" uid="20001"/></Accounts>
  <Platform path="/platform/" appId="100200" appKey="0123456789abcdef0123456789abcdef0123456789abcdef" appName="牧场">
    <Account uin="91000001" password="nd-secret-pw" nick="九一牧友" player="demo"/>
  </Platform>
  <Ranch uid="20001"><LScene stt="3"><strNick>demo</strNick><uQvB>40</uQvB></LScene></Ranch>
</Scenario>)";

// Keeps each report of the login callback as "ok error": a login gives "1 0", a closed screen "0
// -12". As a list it also shows a second report that should not have come, which a single last
// value would hide.
struct LoginScreen {
    std::vector<std::string> heard;
};

// Joins a real HTTP client and a local server inside one process. Replies arrive on worker threads
// but are posted to the app's main queue, so a test sees them only by driving frames, mostly
// through until.
class LocalPlatformKitNet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scenario.parse(kWorld)) << scenario.error();
        devserver::installAccountActs(server, scenario);
        world = std::make_shared<devserver::RanchWorld>();
        world->load(scenario);
        service = PlatformService::fromScenario(scenario);
        ASSERT_TRUE(service);
        service->install(server, world);
        // Port 0 lets the system choose a free port, so the kit's address is asked from the server
        // only after this. The handlers are installed before it, so no request can arrive without
        // them.
        ASSERT_TRUE(server.start(0));
        SKMainQueue* queue = &app.mainQueue();
        // The bare queue pointer stays valid because app is a fixture member and TearDown drops
        // the loader before app is destroyed.
        loader = std::make_shared<CHttpUrlLoader>([queue](std::function<void()> task) { queue->post(std::move(task)); });
        kit = std::make_unique<LocalPlatformKit>(loader, server.url("/platform/"));
        dc = std::make_unique<NDDataCenter>(*kit, 100200, kKey);
    }
    void TearDown() override {
        // Releases handlers that still wait when a test stopped early at an ASSERT; they would
        // otherwise hold their requests for up to 20 s. Gates the test has opened itself are
        // marked a second time here.
        for (const auto& gate : gates) gate->mark();
        // Taken down in reverse of SetUp: the centre was built on the kit, and the kit on the
        // loader.
        dc.reset();
        kit.reset();
        loader.reset();
        EXPECT_TRUE(tillora::test::shutDownHttpClient());
    }

    // Frames until the condition holds (the replies come from the HTTP workers).
    bool until(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Gives up only when both limits are used up, 1500 rounds and 20 s. On a slow machine,
        // where 20 s hold few frames, the condition still gets its 1500 tries.
        for (int i = 0; i < 1500 || std::chrono::steady_clock::now() < end; ++i) {
            driver.frames(1);
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    std::string message() {
        SKView* v = driver.findTag(LocalPlatformKit::kTagMessage);
        // The text for a missing view makes a comparison fail with a readable value instead of
        // following a null pointer.
        return v ? v->dumpText() : "<no message>";
    }
    // The service answers the requests to its path only once the test lets them
    // go (20 s at most), so the player can act while one of them runs.
    std::shared_ptr<tillora::test::DoneLatch> holdAnswers(const std::string& path) {
        auto gate = std::make_shared<tillora::test::DoneLatch>();
        gates.push_back(gate);
        // The handler keeps shares of its own because server is declared before world and service
        // and is therefore destroyed after those members.
        std::shared_ptr<PlatformService> svc = service;
        std::shared_ptr<devserver::RanchWorld> w = world;
        server.setPathHandler(path, [svc, w, gate](const devserver::RecordedRequest& r) {
            gate->wait();
            // The answer is the service's normal one, just later. The handler stays in place after
            // the gate opens, so the second try in the pay test passes through it as well.
            return svc->answer(r, w.get());
        });
        return gate;
    }
    // Null when the tag is not on screen and also when the view is no text field, so callers need
    // the right screen open before they use the result.
    SKTextField* fieldOf(int tag) { return dynamic_cast<SKTextField*>(driver.findTag(tag)); }
    // The tap gives the field the focus the typing needs. Nothing here clears the field, so text
    // already in it is the caller's concern. A failed ASSERT leaves this helper but not the test
    // that called it.
    void typeInto(int tag, const std::string& text) {
        ASSERT_TRUE(driver.tapTag(tag)) << driver.error();
        driver.type(text);
    }
    // The platform login through the screens, with the password given.
    void logIn(const std::string& password, const std::shared_ptr<LoginScreen>& screen) {
        // The callback holds a plain pointer, so the test has to keep its screen for as long as a
        // report may come.
        LoginScreen* s = screen.get();
        dc->zaDererWithTarget(screen, [s](bool ok, int error) {
            s->heard.push_back(std::to_string(ok) + " " + std::to_string(error));
        });
        driver.frames(1);
        ASSERT_EQ(kit->screenShown(), "login");
        typeInto(LocalPlatformKit::kTagNumber, "91000001");
        typeInto(LocalPlatformKit::kTagPassword, password);
        // Returns with the request still running; the caller waits for its outcome with until, or
        // acts in the meantime.
        ASSERT_TRUE(driver.tapText("登录")) << driver.error();
    }
    // Logs in to the game server with a session from the platform, which shows whether that server
    // accepts it: 10000 for a live one, kCodeSessionRefused for a forged or logged-out one.
    int gameLoginCode(const std::string& session) {
        return tillora::test::replyCode(replies.ask(
            server.port(), 1101, {{"AppID", "10002"}, {"AppUin", "91000001"}, {"AppSession", session}, {"Imei", "x"}}));
    }

    // The order matters: app is built on clock and driver on both, and members are built from top
    // to bottom and destroyed from bottom to top.
    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    devserver::Scenario scenario;
    devserver::DevServer server;
    std::shared_ptr<devserver::RanchWorld> world;
    std::shared_ptr<PlatformService> service;
    std::shared_ptr<IUrlLoader> loader;
    std::unique_ptr<LocalPlatformKit> kit;
    std::unique_ptr<NDDataCenter> dc;
    std::vector<std::shared_ptr<tillora::test::DoneLatch>> gates;
    tillora::test::ActReplies replies;
};

} // namespace

TEST_F(LocalPlatformKitNet, AWrongPasswordStaysOnTheScreenThenTheRightOneLogsIn) {
    auto screen = std::make_shared<LoginScreen>();
    testing::internal::CaptureStderr();
    logIn("nd-wrong-pw", screen);
    // Read straight after the tap with no frame in between, so the wipe cannot depend on the
    // server's reply.
    EXPECT_EQ(fieldOf(LocalPlatformKit::kTagPassword)->text(), "") << "the typed password is wiped once sent";
    ASSERT_TRUE(until([&] { return message() == "平台账号的密码不对"; })) << message();
    EXPECT_TRUE(screen->heard.empty()) << "a refusal is the kit's own business";
    EXPECT_EQ(kit->screenShown(), "login");

    // Only the password is typed again; the account number is still in its field from the first
    // try.
    typeInto(LocalPlatformKit::kTagPassword, "nd-secret-pw");
    // Taken while the right password stands in its field, the moment at which a view dump could
    // give it away.
    const std::string dumpWhileTyped = driver.dump();
    ASSERT_TRUE(driver.tapText("登录")) << driver.error();
    ASSERT_TRUE(until([&] { return !screen->heard.empty(); })) << message();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"1 0"}));
    EXPECT_EQ(kit->screenShown(), "");
    dc->takeLoginValues();
    EXPECT_EQ(dc->zaDererUin(), "91000001");
    EXPECT_EQ(dc->ndNickName(), "九一牧友");
    EXPECT_EQ(dc->ndAppName(), "牧场");
    // An ASSERT because an empty session would spoil the search below: find with an empty string
    // succeeds at position 0, so every line would seem to contain it.
    ASSERT_EQ(dc->ndSessionId().size(), 32u);
    EXPECT_EQ(gameLoginCode(dc->ndSessionId()), 10000) << "the game server takes the kit's session";
    // The counterpart to the line above: without it, a server that took any session would pass as
    // well.
    EXPECT_EQ(gameLoginCode("forged"), PlatformService::kCodeSessionRefused);

    // Collected after the game logins, so the lines for the requests that carried the session are
    // searched too.
    std::vector<std::string> lines = server.logLines();
    lines.push_back(log);
    lines.push_back(dumpWhileTyped);
    lines.push_back(driver.dump());
    for (const std::string& line : lines)
        for (const std::string& secret : {std::string(kKey), std::string("nd-secret-pw"), std::string("nd-wrong-pw"),
                                          dc->ndSessionId()})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(LocalPlatformKitNet, ClosingTheLoginGivesMinus12AndDropsARunningReply) {
    auto screen = std::make_shared<LoginScreen>();
    // The login is answered only after the screen has been closed while its request runs.
    const auto answer = holdAnswers("/platform/login");
    // The gate has to be in place before this, as the request goes out with the tap.
    logIn("nd-secret-pw", screen);
    // Closed before the reply arrives: the reply is dropped, only -12 is heard.
    ASSERT_TRUE(driver.tapText("关闭")) << driver.error();
    // Heard during the tap itself, before another frame and while the server still holds its
    // answer.
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"0 -12"}));
    EXPECT_EQ(kit->screenShown(), "");
    answer->mark();
    ASSERT_TRUE(server.waitForAnswers(1));
    // The reply through the client first, so the frames below could show it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // No frames run in this loop, so a reply that comes in waits in the main queue for the frames
    // below. Without the wait the test could pass just because the reply was late.
    while (!tillora::test::httpClientIdle() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(tillora::test::httpClientIdle());
    for (int i = 0; i < 20; ++i) {
        driver.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"0 -12"}));
    // The reply brought a valid session; dropping it means that the kit does not store it either.
    EXPECT_TRUE(kit->loginValues().sessionId.empty());
}

TEST_F(LocalPlatformKitNet, EscClosesTheLoginAsItsCloseButtonDoesFocusedOrNot) {
    for (bool typing : {true, false}) {
        SCOPED_TRACE(typing ? "in the password field" : "nothing focused");
        auto screen = std::make_shared<LoginScreen>();
        LoginScreen* s = screen.get();
        dc->zaDererWithTarget(screen, [s](bool ok, int error) {
            s->heard.push_back(std::to_string(ok) + " " + std::to_string(error));
        });
        driver.frames(1);
        ASSERT_EQ(kit->screenShown(), "login");
        if (typing) {
            typeInto(LocalPlatformKit::kTagPassword, "nd-sec");
            // Makes sure that the first case really has a focused field; otherwise both rounds
            // would test the same thing.
            ASSERT_NE(app.window().focused(), nullptr);
        } else {
            // Clears the focus explicitly, whatever the screen focused when it opened.
            app.window().resignFocus();
        }
        ASSERT_TRUE(driver.key("Escape"));
        driver.frames(1);
        EXPECT_EQ(screen->heard, (std::vector<std::string>{"0 -12"}));
        EXPECT_EQ(kit->screenShown(), "");
        EXPECT_EQ(driver.findTag(LocalPlatformKit::kTagPassword), nullptr);
    }
    // Only the login closes on Esc: the account centre stays until "关闭".
    kit->enterAccountCenter(0);
    driver.frames(1);
    // The key call returns true here too although nothing closes, so the screen's name is what
    // decides.
    ASSERT_TRUE(driver.key("Escape"));
    EXPECT_EQ(kit->screenShown(), "account");
}

TEST_F(LocalPlatformKitNet, TheKitsSecretsTravelInPostBodiesNeverInTheAddress) {
    auto screen = std::make_shared<LoginScreen>();
    logIn("nd-secret-pw", screen);
    ASSERT_TRUE(until([&] { return !screen->heard.empty(); }));
    const std::string session = kit->loginValues().sessionId;
    // An empty session would be found in any target and make the check in the loop fail for the
    // wrong reason.
    ASSERT_FALSE(session.empty());
    ASSERT_TRUE(dc->payPlatformBeans(2));
    driver.frames(1);
    ASSERT_TRUE(driver.tapText("确认支付")) << driver.error();
    ASSERT_TRUE(until([&] { return message().find("支付成功") != std::string::npos; })) << message();
    kit->logout(0);
    // No screen waits for the logout's answer, so the test waits at the server for the third one
    // before it reads the requests.
    ASSERT_TRUE(server.waitForAnswers(3));
    const std::vector<devserver::RecordedRequest> seen = server.requests();
    int posts = 0;
    for (const devserver::RecordedRequest& r : seen) {
        // True when the path does not start with the prefix; rfind from position 0 can match only
        // there.
        if (r.path.rfind("/platform/", 0) != 0) continue;
        SCOPED_TRACE(r.path);
        // Counted because the loop would pass without a single check if no request matched the
        // prefix.
        ++posts;
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.query, "appid=100200");
        for (const std::string& secret : {std::string(kKey), std::string("nd-secret-pw"), session})
            EXPECT_EQ(r.target.find(secret), std::string::npos);
    }
    EXPECT_EQ(posts, 3) << "login, pay, logout";
}

TEST_F(LocalPlatformKitNet, TheAccountCentreShowsTheAccountAndLogsOut) {
    dc->openAccountCenter();
    driver.frames(1);
    EXPECT_EQ(kit->orientation(), IStorePlatformKit::kOrientationLandscape);
    EXPECT_EQ(message(), "还没有登录91账号");
    ASSERT_TRUE(driver.tapText("关闭")) << driver.error();
    EXPECT_EQ(kit->screenShown(), "");

    auto screen = std::make_shared<LoginScreen>();
    logIn("nd-secret-pw", screen);
    ASSERT_TRUE(until([&] { return !screen->heard.empty(); })) << message();
    // Saved before the logout, since the checks at the end need the old session to show that it no
    // longer works.
    const std::string session = kit->loginValues().sessionId;
    dc->openAccountCenter();
    driver.frames(1);
    EXPECT_EQ(kit->screenShown(), "account");
    EXPECT_NE(driver.findText("91账号：91000001"), nullptr) << driver.dump();
    EXPECT_NE(driver.findText("昵称：九一牧友"), nullptr);
    EXPECT_NE(driver.findText("应用：牧场"), nullptr);
    const size_t before = server.requestCount();
    ASSERT_TRUE(driver.tapText("注销")) << driver.error();
    EXPECT_EQ(kit->screenShown(), "");
    // The count runs from the server's start, so the logout is the answer after those already
    // requested. The screen has closed without waiting for it, and the session is over only once
    // the service has handled it.
    ASSERT_TRUE(server.waitForAnswers(before + 1));
    EXPECT_FALSE(service->sessionLive("91000001", session));
    EXPECT_EQ(gameLoginCode(session), PlatformService::kCodeSessionRefused);
}

TEST_F(LocalPlatformKitNet, APayCreditsItsSerialOnce) {
    ASSERT_TRUE(dc->payPlatformBeans(3));
    driver.frames(1);
    EXPECT_EQ(message(), "请先登录91账号");
    EXPECT_EQ(driver.findText("确认支付"), nullptr) << "nothing to confirm without an account";
    ASSERT_TRUE(driver.tapText("取消"));

    auto screen = std::make_shared<LoginScreen>();
    logIn("nd-secret-pw", screen);
    ASSERT_TRUE(until([&] { return !screen->heard.empty(); })) << message();
    tag_platform_order order;
    // Made by hand instead of through payPlatformBeans so that the same serial can be paid twice.
    // The 3 beans buy 30 Qv豆, ten for each.
    ASSERT_TRUE(NDDataCenter::makeOrder(3, order));
    kit->pay(order);
    driver.frames(1);
    EXPECT_NE(driver.findText("购买：30 Qv豆"), nullptr) << driver.dump();
    EXPECT_NE(driver.findText("合计：3.0 91豆"), nullptr);
    // The first payment is answered only after the second press.
    const auto answer = holdAnswers("/platform/pay");
    ASSERT_TRUE(driver.tapText("确认支付"));
    ASSERT_TRUE(driver.tapText("确认支付")) << "a second press while the first runs";
    // Opened after both presses, so the second one certainly fell while the first request was
    // running.
    answer->mark();
    ASSERT_TRUE(until([&] { return message().find("支付成功") != std::string::npos; })) << message();
    EXPECT_EQ(message(), "支付成功，得到 30 Qv豆");
    EXPECT_EQ(driver.findText("确认支付"), nullptr);
    ASSERT_TRUE(driver.tapText("完成"));

    // The same order once more (a player's second try): the service refuses the serial.
    kit->pay(order);
    driver.frames(1);
    ASSERT_TRUE(driver.tapText("确认支付"));
    ASSERT_TRUE(until([&] { return message() == "这张订单已经付过了"; })) << message();
    // Holds the one serial after two requests for it: the refused second try added nothing.
    EXPECT_EQ(service->creditedSerials(), (std::set<std::string>{order.serial}));
    size_t pays = 0;
    for (const auto& r : server.requests()) pays += r.path == "/platform/pay";
    EXPECT_EQ(pays, 2u) << "one request for the two presses, one for the second try";
}
