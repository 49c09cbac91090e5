// The binding screen against the local game server in-process, through the
// real toolkit on a fake clock: a store-platform login (the fake kit) or a
// microblog login (the local microblog service) that no game account is tied
// to reaches the screen over the login screen; creating, binding with typed
// keys, the refusals the server gives, and giving up, with the acts and keys
// the server recorded, what reaches "LoginToGameNotify", the kit's calls, and
// what the data pool keeps of the microblog login afterwards.
#include "Classes/AccountBindView.h"

#include "AccessPlat/NDDataCenter.h"
#include "AccessPlat/SinaCenter.h"
#include "Classes/LoginView.h"
#include "Classes/TilloraAppDelegate.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/update/ResUpdate.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "IPhoneView/WaitView.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNotificationCenter.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/classes/net/LoginSideNet.h"
#include "tools/devserver/lib/BindActs.h"
#include "tools/devserver/lib/Envelope.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace GEngine;

namespace {

// demo and other are players, other tied to the platform account 91000009;
// the platform account 91000002 and the microblog account ahua@weibo are tied
// to nobody. The verdicts are quiet, so the bind check follows every login.
const char* const kWorld = R"(<Scenario>
  <Accounts>
    <User name="demo" pwd="demo1234" uid="20001"/>
    <User name="other" pwd="other1234" uid="20002"/>
    <Link name="other" appUin="91000009"/>
    <Link name="demo" wname="mumu@weibo" wpwd="mumu1234"/>
  </Accounts>
  <Microblog path="/mb/" key="1618033988">
    <User name="mumu@weibo" password="mumu1234" id="5100000000001" screen_name="mumu"/>
    <User name="ahua@weibo" password="ahua1234" id="5100000000002" screen_name="ahua"/>
  </Microblog>
  <Resources path="/update/" version="10000" source="10000">
    <File client="/res/update/notice.txt" url="notice.txt">牧场公告</File>
  </Resources>
</Scenario>)";

class AccountBindNet : public tillora::test::LoginSideNet {
protected:
    void SetUp() override {
        // The kit and the values its login will report are ready before the base SetUp runs.
        // Account 91000002 has no Link in kWorld, which is what makes its login end at the binding
        // screen.
        kit = std::make_shared<FakePlatformKit>();
        kit->setLoginValues({"Tillora牧场", "sess-91", "91000002", "新来的牧友"});
        LoginSideNet::SetUp();
        play(kWorld);
        server.settings().set(CSettings::kMicroblogBaseUrl, server.url("/mb/"));
        // The key has to equal the one of the Microblog element in kWorld, since both sides of the
        // credential check work from it.
        server.settings().set(CSettings::kMicroblogAppKey, "1618033988");
    }
    void open(int platType) {
        center->setPlatType(platType);
        showLogin(loginServices());
    }
    // The pointer owns nothing: the lock() is a temporary that ends with the statement. Fetch it
    // anew after turning the main queue, because it is null once the screen has been released or
    // when there is no login screen.
    AccountBindView* screen() const { return login ? login->bindScreen().lock().get() : nullptr; }
    // A screen that has closed can still exist until the next main queue turn, so a non-null
    // pointer alone does not mean that the player sees it.
    bool shown() const { return screen() && !screen()->closed() && screen()->view()->superview(); }
    // The unbound platform account's login through the kit, up to the binding screen.
    void reachFromStorePlatform() {
        open(10002);
        // A failed ASSERT in a helper ends the helper and not the test that called it; the test
        // then goes on without the binding screen.
        ASSERT_TRUE(driver.tapText(LoginView::kTextPlatformLogin)) << driver.error();
        // The kit does not answer by itself: the login stays open until the test finishes it here.
        kit->finishLogin(true, 0);
        ASSERT_TRUE(until([&] { return shown(); })) << driver.dump() << ::testing::PrintToString(server->logLines());
    }
    // The unbound microblog account's login, up to the binding screen.
    void reachFromMicroblog() {
        open(10003);
        login->nameField().setText("ahua@weibo");
        login->passwordField().setText("ahua1234");
        login->onLoginClick();
        ASSERT_TRUE(until([&] { return shown(); })) << driver.dump() << ::testing::PrintToString(server->logLines());
    }
    // Name, Tab, password, Return: as the player binds.
    void typeAndReturn(const std::string& name, const std::string& password) {
        // Only the name field is tapped; Tab has to carry the focus to the password, and Return
        // there has to send the form, so this checks the key handling as well as the request.
        ASSERT_TRUE(driver.tapTag(AccountBindView::kNameTag)) << driver.error();
        driver.type(name);
        ASSERT_TRUE(driver.key("Tab"));
        driver.type(password);
        ASSERT_TRUE(driver.key("Return"));
    }
    bool alertShown() {
        return until([&] { return alert() != nullptr; });
    }
    // Needs at least one recorded request, as back() on an empty list is undefined. The tests call
    // it after waiting for an effect of the reply, when the request must have arrived.
    devserver::RecordedRequest lastOf(int act) { return server->requestsFor(act).back(); }
    static std::string microblogSecrets() {
        // The pool is read under its lock, and the text is built before the lock goes. Two empty
        // fields give "/", the value the tests use for wiped secrets.
        CAutoLock lock(&CDataPool::s_critSec);
        const SinaUser& sina = CDataPool::getInsance()->m_sinaUser;
        return sina.strUserName + "/" + sina.strPassword;
    }
    // True while the screen has a wait view that is blocking input; false too when the screen is
    // gone, so it is paired with shown() where that matters.
    bool waiting() const { return screen() && screen()->waitView() && screen()->waitView()->ignoresEvents(); }
};

TEST_F(AccountBindNet, AnUnboundStorePlatformLoginOpensTheScreenOverTheLoginScreen) {
    reachFromStorePlatform();
    // 2 is the store flag that BindCheck turns into the binding screen for platform 10002.
    EXPECT_EQ(center->getNDDataCenter().qvAccountBindFlag(), 2);
    EXPECT_EQ(screen()->infoLabel().text(), AccountBindView::kTextInfoStore);
    EXPECT_EQ(screen()->view()->superview(), login->view().get()) << "a subview of the login screen";
    EXPECT_EQ(enterCount, 0);
    EXPECT_EQ(sent(1101), 1u);
    EXPECT_EQ(lastOf(1101).value("AppUin"), "91000002");
    // Every control inside the 480 x 320 screen.
    for (const auto& v : screen()->view()->subviews()) {
        // Frames are compared in the coordinates of the screen's own view, and direct subviews
        // alone are looked at.
        const SKRect f = v->frame();
        EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.width <= 480 && f.y + f.height <= 320) << v->className();
    }
}

TEST_F(AccountBindNet, CreatingOnTheStorePlatformSendsItsValuesAndEntersTheGame) {
    reachFromStorePlatform();
    // The weak handle is taken while the screen lives. Later screen() gives null for a released
    // screen, but only the handle can show that nobody still holds the object.
    std::weak_ptr<AccountBindView> handle = login->bindScreen();
    ASSERT_TRUE(driver.tapText(AccountBindView::kTextCreate)) << driver.error();
    // Checked right after the tap, before the main queue has a chance to bring the reply and end
    // the wait.
    EXPECT_EQ(screen()->waitView()->m_strTip(), AccountBindView::kTextCreating);
    ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
    // The session, account and nickname come from the values given to the kit in SetUp, so this
    // follows them from the kit's login through to the creation request.
    const devserver::RecordedRequest q = lastOf(1103);
    EXPECT_EQ(q.value("AppID"), "10002");
    EXPECT_EQ(q.value("AppUin"), "91000002");
    EXPECT_EQ(q.value("AppSession"), "sess-91");
    EXPECT_EQ(q.value("AppNick"), "新来的牧友");
    EXPECT_EQ(q.value("Imei"), kDevice);
    {
        // The inner scope gives the lock back before settle() turns the main queue, whose
        // callbacks may need the pool themselves.
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(CDataPool::getInsance()->getActType(), ACT_SYS_91);
        EXPECT_EQ(CDataPool::getInsance()->m_loginInfo.strAccount, "nd_91000002") << "the new account is the login's";
    }
    settle();
    EXPECT_TRUE(handle.expired()) << "the screen went";
    EXPECT_EQ(driver.dump().find(AccountBindView::kTextInfoStore), std::string::npos);
    // Counted again after settling, so that a second notification sent while the screen goes away
    // would be noticed.
    EXPECT_EQ(enterCount, 1);
}

TEST_F(AccountBindNet, AFailedCreationSaysSoAndTheScreenStays) {
    reachFromStorePlatform();
    // The scripted answer replaces the server's own, which would have created the account as in
    // the test before. It is set before the tap so that it is there when the request arrives.
    server->script(1103, devserver::Envelope(1103).root("<App><Usr>1</Usr><Status>205</Status></App>").reply());
    ASSERT_TRUE(driver.tapText(AccountBindView::kTextCreate)) << driver.error();
    ASSERT_TRUE(alertShown()) << driver.dump();
    EXPECT_EQ(alert()->title(), "提示");
    EXPECT_EQ(alert()->message(), "对不起，创建Qv账户失败");
    EXPECT_FALSE(waiting());
    // Closing on failure would leave the player without a way to retry, so the screen must stay up
    // and take input again.
    EXPECT_TRUE(shown());
    EXPECT_EQ(enterCount, 0);
    // The next request says what it does, not the first one's tip.
    ASSERT_TRUE(driver.tapText("确定")) << driver.error();
    screen()->nameField().setText("demo");
    screen()->passwordField().setText("demo1234");
    // The handler is called directly instead of through the button; the wait view's text can then
    // be read before any frame runs.
    screen()->onBindOldAccountClick();
    EXPECT_EQ(screen()->waitView()->m_strTip(), AccountBindView::kTextBinding);
    ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
}

TEST_F(AccountBindNet, AWrongPasswordShowsItsStatusEmptiesBothFieldsAndTheRightOneEnters) {
    reachFromStorePlatform();
    typeAndReturn("demo", "wrong-pw");
    // The field is empty before any answer has been waited for, so it is the sending that clears
    // it and not the refusal.
    EXPECT_TRUE(screen()->passwordField().text().empty()) << "the typed password went with the request";
    ASSERT_TRUE(alertShown()) << driver.dump();
    EXPECT_EQ(alert()->message(), "原Qv账户密码错误,绑定失败");
    // The name goes only with the refusal: this status empties both fields, while the microblog
    // refusal below keeps the name.
    EXPECT_TRUE(screen()->nameField().text().empty());
    EXPECT_TRUE(screen()->passwordField().text().empty());
    EXPECT_FALSE(waiting());
    const devserver::RecordedRequest q = lastOf(1102);
    // The failed request is examined too: it must carry the typed name together with the platform
    // account and session that the game account would be tied to.
    EXPECT_EQ(q.value("Usr"), "demo");
    EXPECT_EQ(q.value("AppUin"), "91000002");
    EXPECT_EQ(q.value("AppSession"), "sess-91");
    EXPECT_EQ(enterCount, 0);

    ASSERT_TRUE(driver.tapText("确定")) << driver.error();
    typeAndReturn("demo", "demo1234");
    ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
    // One request for the refused try and one for the accepted one; a higher count would mean that
    // Return had sent the form twice.
    EXPECT_EQ(sent(1102), 2u);
    settle();
    EXPECT_EQ(screen(), nullptr);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // 20001 is demo's uid in kWorld, so the player is in with the account just bound.
        EXPECT_EQ(CDataPool::getInsance()->m_loginInfo.uUserID, 20001u);
    }
}

TEST_F(AccountBindNet, EachRefusalShowsItsStatusMessageAndAnUnknownStatusAnEmptyBody) {
    struct Case {
        const char* name;
        const char* password;
        int scriptedStatus;  // 0: the server's own answer
        const char* message;
    };
    // The first three rows get their refusal from kWorld itself: "nobody" is not listed, demo has
    // another password, and other is already linked to 91000009. The last three use demo's right
    // password, which the server would accept, so their status has to be scripted. 204 stands for
    // a status without a text and must still raise an alert.
    const Case cases[] = {
        {"nobody", "pw123456", 0, "原Qv账户不存在,绑定失败"},
        {"demo", "wrong", 0, "原Qv账户密码错误,绑定失败"},
        {"other", "other1234", 0, "原Qv账户已经被其他91账号绑定过"},
        {"demo", "demo1234", devserver::BindActs::kPlatformBound, "91账号已经被绑定"},
        {"demo", "demo1234", devserver::BindActs::kServerError, "服务器错误"},
        {"demo", "demo1234", 204, ""},
    };
    reachFromStorePlatform();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.scriptedStatus));
        // Scripted for this row alone and before the tap; rows with 0 must reach the server's own
        // check.
        if (c.scriptedStatus)
            server->script(1102, devserver::Envelope(1102)
                                     .root("<App><Usr>1</Usr><Status>" + std::to_string(c.scriptedStatus) +
                                           "</Status></App>")
                                     .reply());
        screen()->nameField().setText(c.name);
        screen()->passwordField().setText(c.password);
        ASSERT_TRUE(driver.tapText(AccountBindView::kTextBind)) << driver.error();
        ASSERT_TRUE(alertShown()) << driver.dump();
        EXPECT_EQ(alert()->title(), "提示");
        EXPECT_EQ(alert()->message(), c.message);
        EXPECT_TRUE(screen()->nameField().text().empty());
        EXPECT_TRUE(screen()->passwordField().text().empty());
        ASSERT_TRUE(driver.tapText("确定")) << driver.error();
        // alertShown() is satisfied by any alert, so the dismissed one has to be gone before the
        // next row, or its message would be compared with the wrong case.
        driver.frames(2);
    }
    EXPECT_EQ(enterCount, 0);
    EXPECT_TRUE(shown());
}

TEST_F(AccountBindNet, AnEmptyFieldIsRefusedAndNothingIsSent) {
    reachFromStorePlatform();
    // Both fields empty and each one empty alone: checking just one of them would let one of these
    // forms through.
    const std::pair<const char*, const char*> forms[] = {{"", ""}, {"demo", ""}, {"", "demo1234"}};
    for (const auto& form : forms) {
        screen()->nameField().setText(form.first);
        screen()->passwordField().setText(form.second);
        ASSERT_TRUE(driver.tapText(AccountBindView::kTextBind)) << driver.error();
        ASSERT_TRUE(alertShown());
        EXPECT_EQ(alert()->message(), "账户名或者密码不能为空");
        EXPECT_FALSE(waiting());
        ASSERT_TRUE(driver.tapText("确定")) << driver.error();
        driver.frames(2);
    }
    // Settling first gives a request sent by mistake the time to arrive; counted at once, zero
    // would prove little.
    settle();
    EXPECT_EQ(sent(1102), 0u);
}

TEST_F(AccountBindNet, BackOnTheStorePlatformLogsOutWithOneAndOpensItsLoginForTheLoginScreen) {
    reachFromStorePlatform();
    // The login that led here left its own calls in the kit; without this the exact comparison
    // below would fail.
    kit->clearCalls();
    ASSERT_TRUE(driver.tapText(AccountBindView::kTextBack)) << driver.error();
    // The order matters: the logout comes first, so that the new login does not start on the
    // session being given up.
    EXPECT_EQ(kit->calls(), (std::vector<std::string>{"logout 1", "login 0"}));
    settle();
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(enterCount, 0);
    EXPECT_NE(driver.dump().find(LoginView::kTextPlatformLogin), std::string::npos) << "the login screen stays";
    // Giving up must neither bind nor create, so both acts are counted together.
    EXPECT_EQ(sent(1102) + sent(1103), 0u);

    // The login it opened answers the login screen: the same account comes back here.
    kit->finishLogin(true, 0);
    ASSERT_TRUE(until([&] { return shown(); })) << driver.dump();
    // One login request for each arrival at the screen. The account is still tied to nobody, so it
    // lands here again.
    EXPECT_EQ(sent(1101), 2u);
}

// The screen leaves inside its handler, but is not freed there: the caller of
// the handler holds no reference (a reply's closure, a button's action), and
// reads the screen after the handler returns. Freed inside, the reads below
// would touch freed memory (AddressSanitizer stops the test).
TEST_F(AccountBindNet, TheScreenIsReleasedOnALaterTurnNeverInsideItsOwnHandler) {
    reachFromStorePlatform();
    // Three ways out: the back button, a successful bind and a successful creation. The handlers
    // are called directly, as a reply or a button would, so that the screen can be looked at
    // before the main queue turns.
    const std::function<void(AccountBindView&)> closers[] = {
        [](AccountBindView& s) { s.onBtnBackClick(); },
        [](AccountBindView& s) { s.onAccountBind(3, 200); },
        [](AccountBindView& s) { s.onCreateNewAccout(3); },
    };
    int round = 0;
    for (const auto& closeIt : closers) {
        SCOPED_TRACE(round++);
        // The first round finds the screen open from the setup above; later rounds have closed it
        // and need another platform login.
        if (!shown()) {
            kit->finishLogin(true, 0);
            ASSERT_TRUE(until([&] { return shown(); })) << driver.dump();
        }
        std::weak_ptr<AccountBindView> handle = login->bindScreen();
        // Both the temporary from lock() and the handle own nothing after this statement, so the
        // test does not keep the screen alive by itself and hide an early release.
        AccountBindView* raw = handle.lock().get();
        ASSERT_NE(raw, nullptr);
        closeIt(*raw);
        // Reading through the raw pointer is valid because the release is queued; it must stop
        // before the frame below, after which the object is gone.
        EXPECT_TRUE(raw->closed());
        EXPECT_EQ(raw->view()->superview(), nullptr) << "off the login screen at once";
        EXPECT_FALSE(handle.expired()) << "still held until the main queue's next turn";
        driver.frames(1);
        EXPECT_TRUE(handle.expired()) << "released from the main queue";
    }
    // Back does not enter the game; the bind and the creation do so once each, which makes two.
    EXPECT_EQ(enterCount, 2);
}

TEST_F(AccountBindNet, ALateReplyForAScreenThatWentIsDropped) {
    reachFromStorePlatform();
    // Usr 3 is the answer of a successful bind, so a handler still listening would enter the game
    // and be seen in enterCount. The delay leaves room to close the screen first.
    server->script(1102, devserver::Envelope(1102).root("<App><Usr>3</Usr></App>").reply().delay(300));
    screen()->nameField().setText("demo");
    screen()->passwordField().setText("demo1234");
    screen()->onBindOldAccountClick();
    std::weak_ptr<AccountBindView> handle = login->bindScreen();
    // Gone before the reply comes (as a test may; the wait view blocks the player).
    screen()->onBtnBackClick();
    settle();
    // The wait for the request comes before the sleep, so that the 300 ms delay is measured from a
    // request the server really has.
    ASSERT_TRUE(until([&] { return sent(1102) == 1; }));
    // The server's delay runs in real time, which the fake clock does not move. 400 ms outlasts
    // the 300, and settle() then delivers whatever has come in.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    settle();
    EXPECT_TRUE(handle.expired());
    EXPECT_EQ(enterCount, 0) << "the bound reply reached no screen";
}

// The microblog road: the credential check, 1101 answered 54004, the screen.
TEST_F(AccountBindNet, AnUnboundMicroblogLoginOpensTheScreenAndCreatingEntersAndWipesItsSecrets) {
    reachFromMicroblog();
    // 54004 is the value BindCheck sends to the binding screen for 10003, as 2 is for the store
    // platform.
    EXPECT_EQ(center->getSinaData().sinaBindQvFlag(), 54004);
    EXPECT_EQ(screen()->infoLabel().text(), AccountBindView::kTextInfoMicroblog);
    EXPECT_EQ(microblogSecrets(), "ahua@weibo/ahua1234") << "kept for the screen's requests";
    ASSERT_TRUE(driver.tapText(AccountBindView::kTextCreate)) << driver.error();
    ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
    const devserver::RecordedRequest q = lastOf(1103);
    EXPECT_EQ(q.value("AppID"), "10003");
    EXPECT_EQ(q.value("wname"), "ahua@weibo");
    EXPECT_EQ(q.value("wpwd"), "ahua1234");
    EXPECT_EQ(q.value("AppFID"), "TRUE");
    // Wiped by the time the game is entered, before the screen itself has been released.
    EXPECT_EQ(microblogSecrets(), "/") << "bound: the pool keeps neither";
    settle();
    EXPECT_EQ(screen(), nullptr);

    // The next login of that microblog account is bound: straight to the game.
    login->nameField().setText("ahua@weibo");
    login->passwordField().setText("ahua1234");
    login->onLoginClick();
    ASSERT_TRUE(until([&] { return enterCount == 2; })) << driver.dump() << ::testing::PrintToString(server->logLines());
    // The creation tied the account on the server, so the same login is now answered with 3 where
    // it had 54004 before, and the bind check lets it through.
    EXPECT_EQ(center->getSinaData().sinaBindQvFlag(), 3);
    EXPECT_FALSE(shown());
}

TEST_F(AccountBindNet, BindingAMicroblogLoginKeepsItsSecretsForARetryAndWipesThemOnceBound) {
    reachFromMicroblog();
    typeAndReturn("demo", "wrong");
    ASSERT_TRUE(alertShown()) << driver.dump();
    EXPECT_FALSE(alert()->message().empty()) << "the server's refusal is named";
    EXPECT_FALSE(waiting());
    // Binding sends the microblog name and password along, so wiping them on a refusal would leave
    // the second try without them.
    EXPECT_EQ(microblogSecrets(), "ahua@weibo/ahua1234") << "the player may try again";
    // A refusal by result code keeps the name; the typed password went with the request.
    EXPECT_EQ(screen()->nameField().text(), "demo");
    EXPECT_TRUE(screen()->passwordField().text().empty());
    ASSERT_TRUE(driver.tapText("确定")) << driver.error();
    // The name is still in its field, so only the password is typed; typing the name again would
    // hide a field emptied by mistake.
    ASSERT_TRUE(driver.tapTag(AccountBindView::kPasswordTag)) << driver.error();
    driver.type("demo1234");
    ASSERT_TRUE(driver.key("Return"));
    ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
    const devserver::RecordedRequest q = lastOf(1102);
    EXPECT_EQ(q.value("AppID"), "10003");
    EXPECT_EQ(q.value("Usr"), "demo");
    EXPECT_EQ(q.value("wname"), "ahua@weibo");
    EXPECT_EQ(q.value("AppFID"), "TRUE");
    EXPECT_EQ(microblogSecrets(), "/");
}

TEST_F(AccountBindNet, GivingUpAMicroblogLoginWipesItsSecretsAndLeavesTheKitAlone) {
    reachFromMicroblog();
    kit->clearCalls();
    ASSERT_TRUE(driver.tapText(AccountBindView::kTextBack)) << driver.error();
    EXPECT_TRUE(kit->calls().empty()) << ::testing::PrintToString(kit->calls());
    // Checked before settle(): the secrets go within the back handler and do not wait for the
    // screen's release.
    EXPECT_EQ(microblogSecrets(), "/");
    settle();
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(enterCount, 0);
    EXPECT_EQ(sent(1102) + sent(1103), 0u);
    // The login screen takes the next login.
    login->nameField().setText("mumu@weibo");
    login->passwordField().setText("mumu1234");
    login->onLoginClick();
    // mumu@weibo is linked to demo in kWorld, so this login passes the bind check; the abandoned
    // login has left nothing behind that stops it.
    ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
}

} // namespace
