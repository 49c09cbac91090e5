// The registration screen against the local game server in-process, through
// the real toolkit on a fake clock: the form's rules before anything is sent,
// the fields a refusal empties, registration then login from the login screen,
// and from the trial ranch the hand-over of the guest's ranch under the game lock.
#include "Classes/AccountRegisterView.h"

#include "Classes/LoginView.h"
#include "Classes/RegisterRules.h"
#include "Classes/TilloraAppDelegate.h"
#include "FzClient/IGuideScreens.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzClient/update/ResUpdate.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "IPhoneView/EAGLView.h"
#include "IPhoneView/WaitView.h"
#include "Platform/shellkit/SKNotificationCenter.h"
#include "Platform/shellkit/SKScreenKeyboard.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/classes/net/LoginSideNet.h"
#include "tools/devserver/lib/Envelope.h"

#include <gtest/gtest.h>

#include <functional>

using namespace GEngine;

namespace {

// One player, no update to offer, and a trial ranch every guest starts on.
const char* const kWorld = R"(<Scenario>
  <Accounts><User name="demo" pwd="demo1234" uid="20001"/></Accounts>
  <Ranch uid="20001"><LScene stt="1"><strNick>demo</strNick></LScene></Ranch>
  <Resources path="/update/" version="10000" source="10000"/>
  <Trial>
    <Phase n="1" steps="1,2,3" raiseOn="3503"/>
    <Ranch>
      <LScene stt="2"><strNick>trial</strNick><uFeedMax>100</uFeedMax></LScene>
      <Anml stt="2"><Item><uID>1</uID><uBaseID>1001</uBaseID></Item>
        <Item><uID>2</uID><uBaseID>1002</uBaseID></Item></Anml>
    </Ranch>
  </Trial>
</Scenario>)";

// The guide's screens as the client installs them; records whether the game
// lock was held when they were asked to hide.
struct RecordingGuide : IGuideScreens {
    // Counts the calls, so a test can tell a guide hidden once from one hidden twice or not at
    // all.
    int hidden = 0;
    bool underLock = false;
    void hideGuide() override {
        ++hidden;
        // The lock has to be sampled inside the call. By the time a test could look, the caller
        // has let it go.
        underLock = CDataPool::s_critSec.isHeldByCurrentThread();
    }
};

// Adds to the login-side fixture the scenario above, a listener for the game's resume notification
// and the registration screen itself. Tests open the screen with openScreen, or through the login
// screen's own button, and read the outcome from the alert, the navigation, the server's request
// log and resumedBy.
class RegisterScreenNet : public tillora::test::LoginSideNet {
protected:
    // An empty set of texts still counts as given, so the table with the built-in ids is
    // installed. Leaving the argument out would install none.
    RegisterScreenNet() : LoginSideNet(tillora::test::TestLanguage::Texts{}) {}
    void SetUp() override {
        // The base goes first because it makes the centre that the next line uses.
        LoginSideNet::SetUp();
        center->setPlatType(10001);
        play(kWorld);
        // A notification without a "FarmView" entry is kept as an empty string, so it still counts
        // as a resume and fails the comparison with the expected name.
        resumed = app.notifications().addObserver(EAGLView::kIPhoneToGameNotify, [this](const SKNotification& n) {
            auto it = n.userInfo.find("FarmView");
            resumedBy.push_back(it == n.userInfo.end() ? std::string() : it->second);
        });
        // Comes last, once the scenario is playing and the listener is in place.
        showLogin(loginServices());
    }
    void TearDown() override {
        // The guide a test installs is a local of its body and already destroyed here, so the
        // pointer to it must go before the base lets remaining work finish.
        setGuideScreens(nullptr);
        LoginSideNet::TearDown();
    }
    // Runs from the base's teardown while the application still exists. The observer's callback
    // captures this fixture, so it is taken out along with the screen.
    void dropScreens() override {
        screen.reset();
        app.notifications().removeObserver(resumed);
    }
    // The screen over the login screen, as code 27 or "注册" opens it.
    void openScreen(bool fromTryPlay, bool clientRuns = true) {
        AccountRegisterView::Services s;
        s.deviceId = kDevice;
        // The flag is captured by value because the screen keeps the function after openScreen has
        // returned.
        s.clientExists = [clientRuns] { return clientRuns; };
        screen = std::make_shared<AccountRegisterView>(app, *center, s);
        screen->setIsFromTryPlay(fromTryPlay);
        // Pushed without animation, so one frame is enough and the fake clock need not move.
        nav->pushViewController(screen, false);
        driver.frames(1);
    }
    // Writes straight into the fields without keys or focus. Leaving out the invitation empties
    // that field, so a value from an earlier pass of a loop does not stay behind.
    void fill(const std::string& name, const std::string& password, const std::string& again,
              const std::string& invite = std::string()) {
        screen->nameField().setText(name);
        screen->passwordField().setText(password);
        screen->againField().setText(again);
        screen->inviteField().setText(invite);
    }
    // False as well when the screen has no wait view. A view that is there but lets events through
    // does not count as waiting.
    bool waiting() const { return screen->waitView() && screen->waitView()->ignoresEvents(); }
    // A guest on the trial ranch, his guide finished on the server when asked.
    void playAsGuest(bool finishGuide) {
        // A failed ASSERT leaves this helper but not the test that called it, so the test's own
        // later checks still run.
        ASSERT_TRUE(driver.tapText(LoginView::kTextTryPlay)) << driver.error();
        ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
        unsigned guest = 0;
        {
            // The lock covers the reads and ends with the block, so the waits below run without
            // it.
            CAutoLock lock(&CDataPool::s_critSec);
            CDataPool* pool = CDataPool::getInsance();
            guest = pool->m_loginInfo.uUserID;
            // Kept for the tests, which look for the same number in the registration and in the
            // hand-over request.
            visitId = pool->m_guideData.getVisitID();
            ASSERT_TRUE(pool->m_guideData.isRunning()) << "the trial runs the guide";
        }
        ASSERT_NE(visitId, 0u);
        // The guide stays running here, which is the state the "GuideRunning" case and the Back
        // test start from.
        if (!finishGuide) return;
        (new RanchActRequest(WHOSE_OWN_RANCH, guest))->FinishGuideConfirm();
        // Each poll takes the lock anew rather than holding it across the wait. Both flags are
        // asked because a guide that never ran would also be "not running"; isEnded tells the two
        // apart.
        ASSERT_TRUE(until([&] {
            CAutoLock lock(&CDataPool::s_critSec);
            const CDataPool* pool = CDataPool::getInsance();
            return !pool->m_guideData.isRunning() && pool->m_guideData.isEnded();
        })) << "the finish confirmation ends the guide";
    }

    // The fixture's own share keeps the screen alive after it is popped, so a test can still read
    // its fields.
    std::shared_ptr<AccountRegisterView> screen;
    std::vector<std::string> resumedBy;
    int resumed = 0;
    unsigned visitId = 0;
};

TEST_F(RegisterScreenNet, EachBrokenRuleShowsItsOwnMessageAndSendsNothing) {
    struct Case {
        const char* name;
        const char* password;
        const char* again;
        const char* message;
    };
    // Where several rules are broken the order shows: an empty password is told as empty, not as
    // too short. The name "a1234567890123456789x" has 21 characters, one past the limit, "pasS"
    // differs from "pass" by case alone, and in the last row the passwords agree so that only
    // their length is left to object to.
    const Case cases[] = {
        {"", "pass", "pass", "账号或密码不能为空"},
        {"tester01", "", "", "账号或密码不能为空"},
        {"abc", "pass", "pass", "账号长度请保持在4-20位"},
        {"a1234567890123456789x", "pass", "pass", "账号长度请保持在4-20位"},
        {"tester_01", "pass", "pass", "账号由英文字母或数字组成，请勿包含其他字符"},
        {"tester王", "pass", "pass", "账号由英文字母或数字组成，请勿包含其他字符"},
        {"Qvtester", "pass", "pass", "账号前两个字符请勿包含Qv"},
        {"qVtester", "pass", "pass", "账号前两个字符请勿包含Qv"},
        {"tester01", "pass", "pasS", "两次输入密码不一致,请确认"},
        {"tester01", "abc", "abc", "密码长度不能小于4位"},
    };
    openScreen(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string("/") + c.password + "/" + c.again);
        fill(c.name, c.password, c.again);
        // The handler of the button is called directly. The alert must stand within two frames,
        // with no wait for the network, because these rules are checked on the spot.
        screen->onRegistActionClick();
        driver.frames(2);
        ASSERT_NE(alert(), nullptr) << driver.dump();
        EXPECT_EQ(alert()->title(), "提示");
        EXPECT_EQ(alert()->message(), c.message);
        EXPECT_FALSE(waiting());
        EXPECT_FALSE(screen->m_bReg());
        // The alert is closed and given a second of fake time, so the next row cannot read this
        // row's alert as its own.
        alert()->dismissWithClickedButtonIndex(0);
        clock.advance(1.0);
        driver.frames(2);
    }
    // Anything sent by mistake gets time to arrive before the count. The count covers every act,
    // so it also shows that opening the login screen sent nothing.
    settle();
    EXPECT_EQ(server->requestCount(), 0u) << "a form error sends nothing";
}

TEST_F(RegisterScreenNet, ARefusalEmptiesTheFieldsItsCodeNamesUnderTheTitleOfAFailure) {
    struct Case {
        int code;
        bool name, password, again, invite;  // emptied
    };
    // Of these, 10028 spares the invitation, 10029 empties nothing else, 10030 empties the whole
    // form and 20003 leaves it as typed.
    const Case cases[] = {
        {10028, true, true, true, false},
        {10029, false, false, false, true},
        {10030, true, true, true, true},
        {20003, false, false, false, false},
    };
    openScreen(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The reply is scripted before the click, so the server refuses with this row's code
        // whatever the scenario would have said about the name.
        server->script(1000, devserver::Envelope(1000, c.code).dscp("拒绝" + std::to_string(c.code)).reply());
        // All four fields are filled again on each pass, or a field emptied by the previous row
        // would look emptied by this one.
        fill("tester01", "pass01", "pass01", "INV7");
        screen->onRegistActionClick();
        // Read straight after the click, before until lets the reply in. Later the wait view would
        // already have let go.
        EXPECT_TRUE(waiting()) << "注册中请稍候...";
        EXPECT_NE(driver.dump().find("注册中请稍候..."), std::string::npos);
        ASSERT_TRUE(until([&] { return alert() != nullptr; })) << driver.dump();
        EXPECT_EQ(alert()->title(), "注册失败");
        EXPECT_EQ(alert()->message(), "拒绝" + std::to_string(c.code));
        // Comparing emptiness with the flag checks both directions: a field that should go is gone
        // and one that should stay is still filled.
        EXPECT_EQ(screen->nameField().text().empty(), c.name);
        EXPECT_EQ(screen->passwordField().text().empty(), c.password);
        EXPECT_EQ(screen->againField().text().empty(), c.again);
        EXPECT_EQ(screen->inviteField().text().empty(), c.invite);
        EXPECT_FALSE(waiting());
        EXPECT_FALSE(screen->m_bReg());
        alert()->dismissWithClickedButtonIndex(0);
        driver.frames(2);
    }
    // One request for each row. This also guards the at(0) below, which would throw on an empty
    // list.
    ASSERT_EQ(sent(1000), 4u);
    const auto r = server->requestsFor(1000).at(0);
    EXPECT_EQ(r.value("Usr"), "tester01");
    EXPECT_EQ(r.value("IvCode"), "INV7");
    EXPECT_EQ(r.value("Imei"), kDevice);
    // A refused registration must not go on to the login.
    EXPECT_EQ(sent(1001), 0u);
}

TEST_F(RegisterScreenNet, ABrokenReplyIsToldUnderThePlainTitleAndTheFormStays) {
    // A reply that is no XML, then no server at all.
    openScreen(false);
    devserver::Reply broken;
    // The root element is never closed, so the body cannot be parsed as XML.
    broken.body = "<Tillora><Act>1000</Act>";
    server->script(1000, broken);
    // The first pass meets the scripted broken reply. The server is stopped at the end of it, so
    // the second pass meets a refused connection, and the loop's text is the start of the message
    // each of them gives.
    for (const char* start : {"格式出错", "HTTP错误:"}) {
        SCOPED_TRACE(start);
        fill("tester01", "pass01", "pass01");
        screen->onRegistActionClick();
        ASSERT_TRUE(until([&] { return alert() != nullptr; })) << driver.dump();
        EXPECT_EQ(alert()->title(), "提示");
        // Only the start is compared, since what follows depends on the parser or the HTTP client.
        EXPECT_EQ(alert()->message().rfind(start, 0), 0u) << alert()->message();
        EXPECT_FALSE(waiting());
        EXPECT_FALSE(screen->m_bReg());
        // Unlike a refusal by code, a failure of the transport says nothing about the fields, so
        // the player can simply try again.
        EXPECT_EQ(screen->nameField().text(), "tester01") << "nothing is cleared";
        alert()->dismissWithClickedButtonIndex(0);
        driver.frames(2);
        server.stop();
    }
    EXPECT_EQ(enterCount, 0);
}

TEST_F(RegisterScreenNet, AnUnreachableServerIsToldAndNothingIsSent) {
    AccountRegisterView::Services s;
    s.deviceId = kDevice;
    // Answers "unreachable" at once, before the call returns, so the screen must cope with an
    // answer that arrives inside its own request for it. openScreen sets no probe, which is why
    // the screen is built by hand here.
    s.probe = [](std::function<void(bool)> done) { done(false); };
    screen = std::make_shared<AccountRegisterView>(app, *center, s);
    nav->pushViewController(screen, false);
    driver.frames(1);
    fill("tester01", "pass01", "pass01");
    screen->onRegistActionClick();
    ASSERT_TRUE(until([&] { return alert() != nullptr; })) << driver.dump();
    EXPECT_EQ(alert()->title(), "提示");
    EXPECT_EQ(alert()->message(), "无法连接服务器");
    EXPECT_FALSE(waiting());
    EXPECT_FALSE(screen->m_bReg());
    // The local server is up all the while; a count of zero shows that the probe's answer alone
    // kept the registration back.
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(RegisterScreenNet, FromTheLoginScreenTheNewAccountLogsInAndTheScreenLeaves) {
    ASSERT_TRUE(driver.tapText(LoginView::kTextRegister)) << driver.error();
    // A second of fake time lets the push finish before the navigation is read.
    clock.advance(1.0);
    driver.frames(2);
    // Held past its pop, to look at its fields afterwards.
    auto opened = std::dynamic_pointer_cast<AccountRegisterView>(nav->viewControllers().back());
    ASSERT_NE(opened, nullptr) << "注册 opens the registration screen";
    EXPECT_FALSE(opened->isFromTryPlay());
    // Real keys: Return walks name, password, again, invitation, then registers.
    ASSERT_TRUE(driver.tapTag(AccountRegisterView::kNameTag)) << driver.error();
    driver.type("tester01");
    ASSERT_TRUE(driver.key("Return"));
    driver.type("secret77");
    // Tab is used once in place of Return, to show that both move on to the next field.
    ASSERT_TRUE(driver.key("Tab"));
    driver.type("secret77");
    ASSERT_TRUE(driver.key("Return"));
    EXPECT_EQ(opened->againField().text(), "secret77");
    EXPECT_EQ(opened->passwordField().text(), "secret77");
    EXPECT_EQ(sent(1000), 0u) << "Return in the repeated password moves to the invitation";
    // The focus is in the empty invitation now, and Return there sends the form.
    ASSERT_TRUE(driver.key("Return"));
    // Set as soon as the form is sent and still set while the reply is outstanding.
    EXPECT_TRUE(opened->m_bReg());
    ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
    // Waits out late work, so a second registration or login would be counted below.
    settle();
    ASSERT_EQ(sent(1000), 1u);
    ASSERT_EQ(sent(1001), 1u);
    const auto all = server->requests();
    // Starting past the end marks "not found". The two counts asserted above make sure that both
    // indices are set before they are used.
    size_t registered = all.size(), loggedIn = all.size();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].act == 1000) registered = i;
        if (all[i].act == 1001) loggedIn = i;
    }
    EXPECT_LT(registered, loggedIn) << "1000, then 1001";
    EXPECT_EQ(all.at(registered).value("Usr"), "tester01");
    EXPECT_FALSE(all.at(registered).has("IvCode")) << "an empty invitation is left out";
    EXPECT_EQ(all.at(loggedIn).value("Usr"), "tester01");
    EXPECT_EQ(all.at(loggedIn).value("Pwd"), "secret77");
    EXPECT_EQ(nav->topViewController(), login.get()) << "the registration screen popped";
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(enterCount, 1);
    EXPECT_TRUE(resumedBy.empty()) << "from the login screen nothing resumes a game";
    // The dump lists what is on screen, so the password must not stand in it as plain text.
    EXPECT_EQ(driver.dump().find("secret77"), std::string::npos);
    EXPECT_TRUE(opened->passwordField().text().empty()) << "the typed password went once the account existed";
    EXPECT_TRUE(opened->againField().text().empty());
    {
        // The account is read from the shared data pool under the game lock, as elsewhere.
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(CDataPool::getInsance()->m_loginInfo.strAccount, "tester01");
    }
}

TEST_F(RegisterScreenNet, AVerdictAlertAfterTheRegistrationIsTheLoginsOwn) {
    // Turns the scenario's resources from "nothing to offer" into an offer: source goes from 10000
    // to 20040 while version stays, and one file is listed. The self-closed element has to become
    // an open one with its own end tag to hold the file.
    std::string offer = kWorld, error;
    const std::string none = R"(source="10000"/>)";
    offer.replace(offer.find(none), none.size(), R"(source="20040">
    <File client="/res/update/notice.txt" url="notice.txt">牧场公告</File></Resources>)");
    // Replaces the scenario that SetUp started, and has to happen before the registration so that
    // the login after it meets the offer.
    ASSERT_TRUE(server.play(offer, &error)) << error;
    openScreen(false);
    fill("tester03", "pass03", "pass03");
    screen->onRegistActionClick();
    // The account exists by now; the question comes from the login that follows, and it is asked
    // over the registration screen.
    ASSERT_TRUE(until([&] { return screen->verdictAlert() != nullptr; })) << driver.dump();
    EXPECT_EQ(enterCount, 0);
    EXPECT_EQ(nav->topViewController(), screen.get()) << "the screen stays while a verdict is open";
    // Declines the update and goes on, which lets the login finish and the screen leave.
    ASSERT_TRUE(driver.tapText("继续使用")) << driver.error() << driver.dump();
    ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
    EXPECT_EQ(nav->topViewController(), login.get());
}

TEST_F(RegisterScreenNet, BackFromTheLoginScreensRegistrationResumesNothing) {
    openScreen(false);
    // The form is filled with valid values, so the zero request count below shows that Back drops
    // them rather than sending them.
    fill("tester01", "pass01", "pass01");
    ASSERT_TRUE(driver.tapText(AccountRegisterView::kTextBack)) << driver.error();
    clock.advance(1.0);
    driver.frames(2);
    EXPECT_EQ(nav->topViewController(), login.get());
    EXPECT_TRUE(resumedBy.empty());
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(RegisterScreenNet, ThePhonesKeyboardMovesTheScreenUpForTheLowFieldsOnly) {
    struct Step {
        int tag;
        double y;  // the screen's top once the move has ended
    };
    // The order covers each kind of move: from no shift to a shift, between two shifted fields,
    // back down, and up again straight to the lowest field.
    const Step steps[] = {
        {AccountRegisterView::kNameTag, 0},
        {AccountRegisterView::kAgainTag, AccountRegisterView::kAgainShift},
        {AccountRegisterView::kInviteTag, AccountRegisterView::kInviteShift},
        {AccountRegisterView::kPasswordTag, 0},
        {AccountRegisterView::kInviteTag, AccountRegisterView::kInviteShift},
        {AccountRegisterView::kNameTag, 0},
    };
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        // A keyboard of height 0 covers nothing, so on the desktop pass every step expects 0. It
        // is set before the screen is opened.
        app.setKeyboard(std::make_unique<SKScreenKeyboard>(phone ? SKScreenKeyboard::kPhoneHeight : 0));
        openScreen(false);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.tag);
            ASSERT_TRUE(driver.tapTag(step.tag)) << driver.error();
            // The move is animated, so the frame is read after a second of fake time and not
            // halfway.
            clock.advance(1.0);
            driver.frames(2);
            EXPECT_EQ(screen->view()->frame().y, phone ? step.y : 0);
        }
        screen->hiddenKeyBoard();
        clock.advance(1.0);
        driver.frames(2);
        EXPECT_EQ(screen->view()->frame().y, 0) << "the keyboard gone, the screen is back";
        // Back to the bare login screen, so the second pass starts from the same stack as the
        // first.
        nav->popViewControllerAnimated(false);
    }
}

// From the trial ranch: the guide over, or still running, and the client there or gone.
struct TrialCase {
    // Becomes the end of the test's name, where GoogleTest accepts just letters, digits and
    // underscores, and no duplicates.
    const char* label;
    bool guideFinished;
    bool clientRuns;
    // Expected when the guide is finished and the client is there; either one missing is enough to
    // stop the hand-over.
    bool ranchHandedOver;
};

class RegisterFromTrial : public RegisterScreenNet, public ::testing::WithParamInterface<TrialCase> {};

TEST_P(RegisterFromTrial, TheGuestsRanchBecomesHisOnlyAfterTheGuideAndTheGameResumes) {
    const TrialCase& c = GetParam();
    playAsGuest(c.guideFinished);
    // Installed after the guide has been played, so hides from the trial itself are not counted
    // and the one expected below comes from the registration.
    RecordingGuide guide;
    setGuideScreens(&guide);
    openScreen(true, c.clientRuns);
    fill("tester02", "pass02", "pass02");
    screen->onRegistActionClick();
    ASSERT_TRUE(until([&] { return !resumedBy.empty(); })) << driver.dump();
    // The resume may be seen before the hand-over request has reached the server, so the request
    // gets a wait of its own.
    if (c.ranchHandedOver) {
        ASSERT_TRUE(until([&] { return sent(1087) == 1; })) << driver.dump();
    }
    // Also gives an unwanted hand-over or login time to show up before the counts are read.
    settle();
    EXPECT_EQ(resumedBy, std::vector<std::string>{"AccountRegisterView"}) << "IPhoneToGameNotify {FarmView: screen}";
    EXPECT_EQ(nav->topViewController(), login.get()) << "the screen popped";
    // The one entry is the guest's, from playAsGuest.
    EXPECT_EQ(enterCount, 1) << "no login after a registration from the game";
    EXPECT_EQ(sent(1001), 0u);
    ASSERT_EQ(sent(1000), 1u);
    // Sent in all three cases, including those where the ranch is not handed over.
    EXPECT_EQ(server->requestsFor(1000).at(0).value("VisitId"), std::to_string(visitId));
    EXPECT_FALSE(waiting());
    EXPECT_TRUE(screen->passwordField().text().empty());
    EXPECT_TRUE(screen->againField().text().empty());
    EXPECT_EQ(guide.hidden, c.ranchHandedOver ? 1 : 0);
    ASSERT_EQ(sent(1087), c.ranchHandedOver ? 1u : 0u);
    // The rest looks into the 1087 request, which the other two cases do not have.
    if (!c.ranchHandedOver) return;
    EXPECT_TRUE(guide.underLock) << "the guide is hidden under the game lock";
    const auto r = server->requestsFor(1087).at(0);
    EXPECT_EQ(r.value("UVID"), std::to_string(visitId));
    EXPECT_EQ(r.resultCode, 10000) << "the server took the trial ranch over";
    unsigned uid = 0;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Read after the registration, so this is the new player's id and no longer the guest's.
        // It is copied out to compare without the lock.
        uid = CDataPool::getInsance()->m_loginInfo.uUserID;
    }
    EXPECT_EQ(r.value("UID"), std::to_string(uid)) << "sent as the new player";
    EXPECT_GE(uid, 20000u);
}

INSTANTIATE_TEST_SUITE_P(Table, RegisterFromTrial,
                         ::testing::Values(TrialCase{"GuideOver", true, true, true},
                                           TrialCase{"GuideRunning", false, true, false},
                                           TrialCase{"NoClient", true, false, false}),
                         [](const ::testing::TestParamInfo<TrialCase>& info) { return info.param.label; });

TEST_F(RegisterScreenNet, BackFromTheTrialsRegistrationResumesTheGame) {
    // The guide is left running: going back has to resume the game whether or not the trial is
    // finished.
    playAsGuest(false);
    openScreen(true);
    ASSERT_TRUE(driver.tapText(AccountRegisterView::kTextBack)) << driver.error();
    clock.advance(1.0);
    driver.frames(2);
    EXPECT_EQ(resumedBy, std::vector<std::string>{"AccountRegisterView"});
    EXPECT_EQ(nav->topViewController(), login.get());
    EXPECT_EQ(sent(1000), 0u);
}

} // namespace
