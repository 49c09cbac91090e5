// The login screen and its update verdicts against the local game server
// in-process, through the real toolkit on a fake clock: presses as the player
// makes them, the acts and keys the server recorded, the alerts and the update
// view the replies lead to, and what reaches "LoginToGameNotify".
#include "Classes/LoginView.h"

#include "AccessPlat/NDDataCenter.h"
#include "AccessPlat/SinaCenter.h"
#include "Classes/AccountView.h"
#include "Classes/TilloraAppDelegate.h"
#include "Classes/UpdateView.h"
#include "FzClient/data/Account.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/update/ResUpdate.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CPlistWriter.h"
#include "FzCore/base/CSettings.h"
#include "IPhoneView/WaitView.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNotificationCenter.h"
#include "Platform/shellkit/SKProgressView.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/classes/net/LoginSideNet.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace GEngine;

namespace {

// The two marks are filled in by world(): the version is the application's verdict and the source
// is the resources' verdict. The two files are what an accepted update downloads.
const char* const kWorld = R"(<Scenario>
  <Accounts><User name="demo" pwd="demo1234" uid="20001"/></Accounts>
  <Resources path="/update/" version="%VERSION%" source="%SOURCE%">
    <File client="/res/update/notice.txt" url="notice.txt">牧场公告</File>
    <File client="/res/update/season.txt" url="season/spring.txt">春季的草场</File>
  </Resources>
</Scenario>)";

// The numbers 9 and 8 are the lengths of the marks "%VERSION%" and "%SOURCE%" and must change with
// them. If a mark is missing from the text, find() gives npos and replace() throws.
std::string world(const std::string& version, const std::string& source) {
    std::string xml = kWorld;
    xml.replace(xml.find("%VERSION%"), 9, version);
    xml.replace(xml.find("%SOURCE%"), 8, source);
    return xml;
}

class LoginScreenNet : public tillora::test::LoginSideNet {
protected:
    LoginScreenNet() : LoginSideNet(tillora::test::TestLanguage::Texts{{20010, ""}, {20020, ""}, {20030, ""}, {20040, ""}, {20002, ""}}) {}
    void SetUp() override {
        // The kit has to exist before the base SetUp(), which hands it to the platform center only
        // if it is set. The platform type comes after, because the base SetUp() is what creates
        // the center.
        kit = std::make_shared<FakePlatformKit>();
        LoginSideNet::SetUp();
        center->setPlatType(10001);
    }
    // Sets the center before the view is built on it. A test may call this again to get a new
    // screen over the same stored data. Quitting is only counted in quits, so the screen goes on
    // living after it and the test can continue.
    void open(int platType, bool multi = false) {
        center->setMultiPlatEnable(multi);
        center->setPlatType(platType);
        LoginView::Services s = loginServices();
        s.quit = [this] { ++quits; };
        showLogin(s);
    }
    // Goes through the real focus: the tap selects the name field and Tab moves on to the password
    // field, where the second text lands. A failed ASSERT here leaves only this helper, not the
    // test that called it.
    void type(const std::string& name, const std::string& password) {
        ASSERT_TRUE(driver.tapTag(LoginView::kNameTag)) << driver.error();
        driver.type(name);
        ASSERT_TRUE(driver.key("Tab"));
        driver.type(password);
    }
    bool shows(const std::string& text) const { return driver.dump().find(text) != std::string::npos; }
    // Without a wait view this is false; with one, it is the blocking of events that counts, not
    // whether the view exists.
    bool waiting() const { return login->waitView() && login->waitView()->ignoresEvents(); }
    bool waitAlert(const std::string& text) {
        return until([&] { return shows(text); });
    }
    // The demo account's login, and "开始升级" on the offer.
    void startUpdate() {
        // Needs a world with the verdicts 10000 and 20040 played beforehand: any other application
        // verdict would bring its own alert first, and the wait for "[20040]" would fail.
        open(10001);
        type("demo", "demo1234");
        login->onLoginClick();
        ASSERT_TRUE(waitAlert("[20040]")) << driver.dump();
        ASSERT_TRUE(driver.tapText("开始升级")) << driver.error();
    }
    // Static, as whole() is, so that path handlers can call it without capturing the fixture.
    static devserver::Reply failed(int status) {
        devserver::Reply reply;
        reply.status = status;
        reply.body = "broken";
        return reply;
    }
    static devserver::Reply whole(const std::string& body) {
        devserver::Reply reply;
        reply.body = body;
        return reply;
    }

    int quits = 0;
};

TEST_F(LoginScreenNet, TypedKeysReach1001AndASecondPressWithinTheDelaySendsNothing) {
    play(world("10000", "10000"));
    open(10001);
    type("demo", "demo1234");
    ASSERT_TRUE(driver.key("Return"));
    EXPECT_TRUE(waiting()) << "the wait view blocks while the login starts";
    EXPECT_TRUE(shows("正在登录游戏服务器..."));
    // The screen's own guard: a press while the login starts is ignored.
    login->onLoginClick();
    login->onTryPlay();
    ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
    // Entering once doesn't prove that nothing else is under way. Running the screen until it is
    // quiet gives a late second request the time to reach the server before the counts are read.
    settle();
    EXPECT_EQ(sent(1001), 1u);
    EXPECT_EQ(sent(1002), 0u);
    const auto r = server->requestsFor(1001).at(0);
    EXPECT_EQ(r.value("Usr"), "demo");
    EXPECT_EQ(r.value("Imei"), "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(waiting()) << "the wait view stopped";
    EXPECT_TRUE(login->passwordField().text().empty()) << "the typed password went with the request";
    EXPECT_FALSE(login->isLogin());
    EXPECT_EQ(enterCount, 1) << "verdicts 10000/10000 enter at once, no alert";
    EXPECT_FALSE(shows("提示"));
}

TEST_F(LoginScreenNet, AGuestSendsTheVisitIdOfTheGuestFileOrZero) {
    play(world("10000", "10000"));
    open(10001);
    ASSERT_TRUE(driver.tapText(LoginView::kTextTryPlay)) << driver.error();
    ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
    EXPECT_EQ(server->requestsFor(1002).at(0).value("UVID"), "0");
    EXPECT_TRUE(login->isTryPlay());

    // The file is written while the same screen stays open, so the second press shows that the
    // visit id is read at each press and not kept from the first.
    CPlistValue dict(CPlistValue::PLIST_DICT);
    dict.addEntry(LoginFlow::kGuestKey, CPlistValue::string("10077"));
    ASSERT_TRUE(CPlistWriter().writeToFile(LoginFlow::guestFilePath(center->documentPath()), dict));
    ASSERT_TRUE(driver.tapText(LoginView::kTextTryPlay)) << driver.error();
    // enterCount adds up over the test, so the second entry is awaited as 2.
    ASSERT_TRUE(until([&] { return enterCount == 2; })) << driver.dump();
    EXPECT_EQ(server->requestsFor(1002).at(1).value("UVID"), "10077");
}

// The guest file keeps what the guest login handed out: with it the next "试玩"
// is the same guest, back on his trial ranch.
TEST_F(LoginScreenNet, AGuestComingBackWithTheGuestFileIsTheSameGuestOnHisTrial) {
    std::string xml = world("10000", "10000");
    // Inserted before the last closing tag, so the account and resources of the common world stay.
    // The demo ranch and the trial ranch are separate entries, which gives the guest a trial of
    // his own to return to.
    xml.insert(xml.rfind("</Scenario>"), R"(<Ranch uid="20001"><LScene stt="1"><strNick>demo</strNick></LScene></Ranch>
      <Trial><Phase n="1" steps="1,2"/>
      <Ranch><LScene stt="1"><strNick>trial</strNick></LScene></Ranch></Trial>)");
    play(xml);
    open(10001);
    // Returns nothing and hands its results out by reference, because ASSERT needs a void
    // function. If one fails, the ids stay 0 and the checks after the first call stop the test.
    // The ids are read under the pool's lock.
    const auto guest = [&](int entries, uint32_t& uid, uint32_t& visitId) {
        ASSERT_TRUE(driver.tapText(LoginView::kTextTryPlay)) << driver.error();
        ASSERT_TRUE(until([&] { return enterCount == entries; })) << driver.dump();
        CAutoLock lock(&CDataPool::s_critSec);
        uid = CDataPool::getInsance()->m_loginInfo.uUserID;
        visitId = CDataPool::getInsance()->getGuideVisitId();
    };
    uint32_t first = 0, firstVisit = 0;
    guest(1, first, firstVisit);
    ASSERT_NE(first, 0u);
    ASSERT_NE(firstVisit, 0u);
    // What entering the game writes.
    CPlistValue dict(CPlistValue::PLIST_DICT);
    // The file holds the visit id, not the user id: it is the visit id that goes out as "UVID" and
    // brings back both the same user and the same trial.
    dict.addEntry(LoginFlow::kGuestKey, CPlistValue::string(std::to_string(firstVisit)));
    ASSERT_TRUE(CPlistWriter().writeToFile(LoginFlow::guestFilePath(center->documentPath()), dict));

    uint32_t again = 0, againVisit = 0;
    guest(2, again, againVisit);
    EXPECT_EQ(server->requestsFor(1002).at(1).value("UVID"), std::to_string(firstVisit));
    EXPECT_EQ(again, first) << "the same guest";
    EXPECT_EQ(againVisit, firstVisit) << "on the same trial";
}

TEST_F(LoginScreenNet, TypesWithoutAnAccountLoginShowTheRefusalAndNoWaitView) {
    play(world("10000", "10000"));
    for (int platType : {10000, 10004}) {
        SCOPED_TRACE(platType);
        open(platType);
        login->nameField().setText("demo");
        login->passwordField().setText("demo1234");
        login->onLoginClick();
        driver.frames(2);
        EXPECT_TRUE(shows("此版本不支持该平台登录")) << driver.dump();
        EXPECT_FALSE(waiting());
        ASSERT_TRUE(driver.tapText("确定")) << driver.error();
        // Lets the alert finish closing before the next pass opens another screen.
        driver.frames(30);
    }
    // Counted after both passes: the refusal is made on the client, and the server hears of
    // neither type.
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(LoginScreenNet, AnEmptyFieldIsRefusedAndAWrongPasswordShowsItsTextAndStopsTheWait) {
    play(world("10000", "10000"));
    open(10001);
    // The empty password is refused before anything is sent. The second try then only sets the
    // password, since "demo" is still in the name field, and this time the refusal is the
    // server's.
    type("demo", "");
    login->onLoginClick();
    driver.frames(2);
    EXPECT_TRUE(shows("账号或密码不能为空"));
    ASSERT_TRUE(driver.tapText("确定")) << driver.error();
    driver.frames(30);
    login->passwordField().setText("wrong");
    login->onLoginClick();
    ASSERT_TRUE(waitAlert("[20002]")) << driver.dump();
    EXPECT_FALSE(waiting());
    EXPECT_EQ(enterCount, 0);
}

TEST_F(LoginScreenNet, RememberedPasswordFillsTheFieldsNextTime) {
    play(world("10000", "10000"));
    open(10001);
    type("demo", "demo1234");
    login->onBtnCheckClick();
    EXPECT_TRUE(login->remChecked());
    login->onLoginClick();
    ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
    // A new view with new fields, so whatever it shows must come from what the login stored, not
    // from the text typed earlier.
    open(10001);
    EXPECT_EQ(login->nameField().text(), "demo");
    EXPECT_EQ(login->passwordField().text(), "demo1234");
    EXPECT_TRUE(login->remChecked());
    // The field dumps as dots, never the password.
    EXPECT_EQ(driver.dump().find("demo1234"), std::string::npos);
}

// The application's and the resources' verdicts, from the server's reply.
struct VerdictCase {
    // The first two fields go into the world's marks: version is what the server says of the
    // application, source what it says of the resources.
    const char* version;
    const char* source;
    const char* alertText;                 // the alert shown first
    std::vector<const char*> buttons;      // tapped in turn
    int entered;                           // "LoginToGameNotify" at the end
    // True when the server got requests beyond the login itself.
    bool filesFetched;
};

class LoginVerdicts : public LoginScreenNet, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(LoginVerdicts, EachButtonLeadsWhereItSays) {
    const VerdictCase& c = GetParam();
    play(world(c.version, c.source));
    open(10001);
    type("demo", "demo1234");
    login->onLoginClick();
    ASSERT_TRUE(waitAlert(c.alertText)) << driver.dump();
    // A tap can bring up the next alert, as "继续" brings the one with "继续使用", so each button is
    // awaited before it is tapped.
    for (const char* button : c.buttons) {
        ASSERT_TRUE(until([&] { return driver.findText(button) != nullptr; })) << button << "\n" << driver.dump();
        ASSERT_TRUE(driver.tapText(button)) << driver.error();
        driver.frames(2);
    }
    // An expected entry can be waited for, but its absence can't. With entered at 0 the test goes
    // straight to settle(), and the count read after it shows that nobody got in.
    if (c.entered) {
        ASSERT_TRUE(until([&] { return enterCount == c.entered; })) << driver.dump();
    }
    settle();
    EXPECT_EQ(enterCount, c.entered);
    EXPECT_FALSE(waiting());
    // Compares all requests with the logins among them. Entering without an update gives 1 > 1,
    // false; an update adds the list and the files to the one login, so the left side is true.
    EXPECT_EQ(server->requestCount() > sent(1001), c.filesFetched) << "the list and files";
}

// The application's verdict is shown before the resources': with 20020 or 20010 next to 20040, the
// first alert is the application's. Only when the application gets 10000 does the resource alert
// come first. "返回" ends each road it is tapped on with no entry and no download.
INSTANTIATE_TEST_SUITE_P(
    Table, LoginVerdicts,
    ::testing::Values(
        // Another application code with an offered update: "继续" leads to the
        // resource alert, whose "继续使用" enters without a download.
        VerdictCase{"20020", "20040", "[20020]", {"继续", "继续使用"}, 1, false},
        VerdictCase{"20020", "20040", "[20020]", {"返回"}, 0, false},
        VerdictCase{"20010", "20040", "[20010]", {"返回"}, 0, false},
        VerdictCase{"10000", "20040", "[20040]", {"继续使用"}, 1, false},
        VerdictCase{"10000", "20030", "[20030]", {"返回"}, 0, false},
        VerdictCase{"10000", "20040", "[20040]", {"开始升级"}, 1, true}));

TEST_F(LoginScreenNet, TheBlockedVersionOffersOnlyBack) {
    play(world("20010", "10000"));
    open(10001);
    type("demo", "demo1234");
    login->onLoginClick();
    ASSERT_TRUE(waitAlert("[20010]")) << driver.dump();
    // The table taps "返回" for this verdict too, but wouldn't notice a second button. Here the
    // alert itself is asked, so a way past the block would fail the test.
    ASSERT_NE(login->verdictAlert(), nullptr);
    EXPECT_EQ(login->verdictAlert()->numberOfButtons(), 1);
    EXPECT_EQ(login->verdictAlert()->buttonTitleAtIndex(0), "返回");
}

TEST_F(LoginScreenNet, TheUpdateShowsEachFileAFailedFileIsRetriedAndTheGameFollows) {
    play(world("10000", "20040"));
    // The second file fails once, then comes whole.
    int seasonAsked = 0;
    // Covers only the folder of the second file; the first still comes from the world. The counter
    // is raised after the comparison: the first request sees 0 and gets the 500, the second sees 1
    // and gets the whole text.
    server->setPathHandler("/update/season/", [&seasonAsked](const devserver::RecordedRequest&) {
        return seasonAsked++ == 0 ? failed(500) : whole("春季的草场");
    });
    startUpdate();
    ASSERT_TRUE(waitAlert("下载失败")) << ::testing::PrintToString(server->logLines());
    ASSERT_NE(login->updateView(), nullptr);
    EXPECT_TRUE(driver.dump().find("UpdateView") != std::string::npos) << "the update view shows";
    EXPECT_EQ(enterCount, 0);
    ASSERT_TRUE(driver.tapText("重试")) << driver.error();
    ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
    // One failed request and one after "重试": the download doesn't try again by itself before
    // asking the player.
    EXPECT_EQ(seasonAsked, 2);
    EXPECT_EQ(driver.dump().find("UpdateView"), std::string::npos) << "the update view left";
    EXPECT_EQ(tillora::test::readFile(folders.path() + "/res/update/season.txt"), "春季的草场");
}

TEST_F(LoginScreenNet, CancellingAFailedDownloadOnTheStorePlatformOpensItsLoginAgain) {
    play(world("10000", "20040"));
    // Here the list itself fails, before any file is asked for, which is why the alert has another
    // text than that of a failed file.
    server->setPathHandler("/update/config.dat", [](const devserver::RecordedRequest&) { return failed(404); });
    // Own accounts first; the store platform's type only for the cancel.
    startUpdate();
    ASSERT_TRUE(waitAlert("下载配置文件失败")) << driver.dump();
    EXPECT_FALSE(login->updateView()->listWait().ignoresEvents()) << "the list's wait view stopped";
    // Clears what the kit recorded so far, so that a login found below can only come from the
    // cancel. The platform type is switched while the alert is still up, and initViewByPlat()
    // makes the open screen follow it.
    kit->clearCalls();
    center->setPlatType(10002);
    login->initViewByPlat();
    ASSERT_TRUE(driver.tapText("取消")) << driver.error();
    driver.frames(40);
    ASSERT_FALSE(kit->calls().empty());
    // The recorded calls are texts that start with the call's name; rfind() with position 0
    // matches only at the start, so "logout" doesn't pass for "login".
    EXPECT_NE(std::find_if(kit->calls().begin(), kit->calls().end(),
                           [](const std::string& c) { return c.rfind("login", 0) == 0; }),
              kit->calls().end())
        << ::testing::PrintToString(kit->calls());
    EXPECT_EQ(enterCount, 0);
}

TEST_F(LoginScreenNet, TheStorePlatformsCancelQuitsAndItsFailureOffersRetryOrQuit) {
    open(10002);
    EXPECT_TRUE(login->defaultPanel().hidden());
    EXPECT_FALSE(login->platformPanel().hidden());
    ASSERT_TRUE(driver.tapText(LoginView::kTextPlatformLogin)) << driver.error();
    // The screen treats -12 as the player's own cancel and quits at once. The -3 further down is
    // taken as a fault and leads to the question instead.
    kit->finishLogin(false, -12);
    driver.frames(2);
    EXPECT_EQ(quits, 1) << "a cancelled platform login ends the application";

    kit->finishLogin(false, -3);
    ASSERT_TRUE(waitAlert("登录故障,是否重新登录?")) << driver.dump();
    kit->clearCalls();
    ASSERT_TRUE(driver.tapText("重试")) << driver.error();
    driver.frames(30);
    const std::vector<std::string> calls = kit->calls();
    ASSERT_GE(calls.size(), 2u) << ::testing::PrintToString(calls);
    // A retry first logs out and only then logs in, so the order of the calls matters and not just
    // their presence.
    EXPECT_EQ(calls.front().rfind("logout", 0), 0u) << ::testing::PrintToString(calls);
    EXPECT_EQ(calls.back().rfind("login", 0), 0u) << ::testing::PrintToString(calls);

    kit->finishLogin(false, -3);
    ASSERT_TRUE(waitAlert("登录故障,是否重新登录?")) << driver.dump();
    ASSERT_TRUE(driver.tapText("退出")) << driver.error();
    driver.frames(2);
    // One from the cancel and one from "退出"; the retry between them added none.
    EXPECT_EQ(quits, 2);
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(LoginScreenNet, WithSeveralPlatformsTheStorePlatformsCancelStays) {
    // The same cancel code as with a single platform, but with several to choose from the screen
    // stays open and only the wait ends.
    open(10002, true);
    ASSERT_TRUE(driver.tapText(LoginView::kTextPlatformLogin)) << driver.error();
    kit->finishLogin(false, -12);
    driver.frames(2);
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(waiting());
}

// The bind check after the verdicts, with the platform's flag as the reply set it.
struct BindCase {
    int platType;
    int flag;
    int entered;
};

class LoginBindCheck : public LoginScreenNet, public ::testing::WithParamInterface<BindCase> {};

TEST_P(LoginBindCheck, TheFlagDecidesBetweenStayingBindingAndTheGame) {
    const BindCase& c = GetParam();
    open(c.platType);
    // Called directly, without a server: this step stores the flag with the platform it belongs
    // to, and otherPlatAccHasBindVerify() then decides by it. The order must be kept, or the check
    // would judge an older flag.
    login->otherPlatLoginQvServerResult(c.flag);
    if (c.platType == 10002) { EXPECT_EQ(center->getNDDataCenter().qvAccountBindFlag(), c.flag); }
    if (c.platType == 10003) { EXPECT_EQ(center->getSinaData().sinaBindQvFlag(), c.flag); }
    login->otherPlatAccHasBindVerify();
    driver.frames(2);
    EXPECT_EQ(enterCount, c.entered);
}

// On 10002 and 10003 only flag 3 leads into the game; 1, 2 and 54004 keep the player out. Own
// accounts have nothing to bind, so 10001 and 10005 enter even with flags that stop the others.
INSTANTIATE_TEST_SUITE_P(Table, LoginBindCheck,
                         ::testing::Values(BindCase{10002, 1, 0}, BindCase{10002, 2, 0}, BindCase{10002, 3, 1},
                                           BindCase{10003, 54004, 0}, BindCase{10003, 3, 1}, BindCase{10001, 54004, 1},
                                           BindCase{10005, 2, 1}));

TEST_F(LoginScreenNet, TheVersionLabelAndThePlatformNameFollowTheSettings) {
    // The label's name is looked up by platform type, so 10003 gives the second entry. With a
    // single platform the label is hidden.
    center->platInfoArr() = {{"游戏账号", 10001}, {"微博(本地)", 10003}};
    open(10003, true);
    EXPECT_EQ(login->versionLabel().text(), "V1.2.11");
    EXPECT_EQ(login->platLabel().text(), "微博(本地)");
    EXPECT_FALSE(login->platLabel().hidden());
    open(10001, false);
    EXPECT_TRUE(login->platLabel().hidden());
}

// The microblog road: the credential check at the service, then 1101.
const char* const kMicroblogWorld = R"(<Scenario>
  <Accounts>
    <User name="demo" pwd="demo1234" uid="20001"/>
    <Link name="demo" wname="mumu@weibo" wpwd="mumu1234"/>
  </Accounts>
  <Microblog path="/mb/" key="1618033988">
    <User name="mumu@weibo" password="mumu1234" id="5100000000001" screen_name="mumu"/>
    <User name="ahua@weibo" password="ahua1234" id="5100000000002" screen_name="ahua"/>
  </Microblog>
</Scenario>)";

// The world knows two microblog users, but only "mumu@weibo" is linked to a game account.
// "ahua@weibo" passes the credential check and is then held up by the game server's reply.
class MicroblogLogin : public LoginScreenNet {
protected:
    void SetUp() override {
        LoginScreenNet::SetUp();
        play(kMicroblogWorld);
        // The service address and key must be set before the login is pressed, so that the check
        // goes to the local server under the same path and key as in the world.
        server.settings().set(CSettings::kMicroblogBaseUrl, server.url("/mb/"));
        server.settings().set(CSettings::kMicroblogAppKey, "1618033988");
        open(10003);
    }
    void press(const std::string& name, const std::string& password) {
        login->nameField().setText(name);
        login->passwordField().setText(password);
        login->onLoginClick();
    }
};

TEST_F(MicroblogLogin, ALinkedAccountIsCheckedThenSends1101AndEnters) {
    press("mumu@weibo", "mumu1234");
    ASSERT_TRUE(until([&] { return enterCount == 1; }))
        << center->getSinaData().sinaBindQvFlag() << ::testing::PrintToString(server->logLines()) << driver.dump();
    EXPECT_EQ(sent(1101), 1u);
    EXPECT_EQ(center->getSinaData().sinaBindQvFlag(), 3);
    EXPECT_FALSE(waiting());
    EXPECT_FALSE(shows("提示"));
}

TEST_F(MicroblogLogin, AnUnlinkedAccountGets54004AndNoGameNoAlert) {
    press("ahua@weibo", "ahua1234");
    // The server records the request before the client has handled the reply, so the flag is
    // awaited together with the count.
    ASSERT_TRUE(until([&] { return sent(1101) == 1 && center->getSinaData().sinaBindQvFlag() == 54004; }))
        << driver.dump();
    settle();
    EXPECT_EQ(enterCount, 0) << "the binding screen's turn, not the game's";
    EXPECT_FALSE(waiting());
    EXPECT_FALSE(shows("提示"));
}

TEST_F(MicroblogLogin, ARefusedCheckShowsNothingStopsTheWaitAndTheButtonWorksAgain) {
    press("mumu@weibo", "wrong");
    // No alert and no request to the game server mark the end of a refused check, so the guard
    // letting go is the sign to wait for.
    ASSERT_TRUE(until([&] { return !login->isLogin(); })) << driver.dump();
    settle();
    EXPECT_FALSE(waiting()) << "no alert for the microblog, yet the wait view stopped";
    EXPECT_FALSE(shows("提示"));
    EXPECT_EQ(center->getSinaData().sinaBindQvFlag(), 40302) << "the service's code is the bind flag";
    EXPECT_EQ(sent(1101), 0u);
    // The guard let go: the next press checks again.
    press("mumu@weibo", "mumu1234");
    ASSERT_TRUE(until([&] { return enterCount == 1; })) << driver.dump();
}

// The remembered accounts: at most four rows and the back row; a delete
// rewrites acc.dat and erases the stored password.
TEST_F(LoginScreenNet, TheAccountListShowsFourAccountsAndTheBackRowAndADeleteRewritesTheFile) {
    {
        // The block frees the pool's lock before the screen is opened and frames run.
        CAutoLock lock(&CDataPool::s_critSec);
        AccountInfo& accounts = CDataPool::getInsance()->m_accountInfo;
        // Pushed from oldest to newest, and the last one pushed comes first in the list. So "a1"
        // fills the fields, and "e5", the fifth, is the one without a row.
        for (const char* name : {"e5", "d4", "c3", "b2", "a1"})
            ASSERT_TRUE(accounts.pushNewAccount(Account(name, std::string("pw-") + name, 1, 1), ACT_SYS_OWN));
        ASSERT_TRUE(accounts.writeAccount(CDataPool::s_strCommDataPath.c_str(), ACT_SYS_OWN));
    }
    ASSERT_TRUE(store.contains(ACT_SYS_OWN, "a1")) << "remembered passwords are in the store";
    open(10001);
    EXPECT_EQ(login->nameField().text(), "a1") << "the newest account fills the fields";
    ASSERT_TRUE(driver.tapText(LoginView::kTextAccounts)) << driver.error();
    driver.frames(40);
    // The list is the view added last, so it is taken from the back of the subviews. If no "a1" is
    // on screen the cast gets null, and the next check stops the test.
    auto* list = dynamic_cast<AccountView*>(driver.findText("a1") ? login->view()->subviews().back().get() : nullptr);
    ASSERT_NE(list, nullptr) << driver.dump();
    EXPECT_EQ(list->rowCount(), 5);
    for (const char* name : {"a1", "b2", "c3", "d4", "返回"}) EXPECT_NE(driver.findText(name), nullptr) << name;
    EXPECT_EQ(driver.findText("e5"), nullptr);

    const std::string before = tillora::test::readFile(CDataPool::s_strCommDataPath + "/acc.dat");
    // Rows count from 0 with the newest first, so 1 is "b2". The list goes from 5 rows to 4, while
    // the file keeps four accounts, the unshown "e5" among them.
    list->deleteAccount(1);
    driver.frames(2);
    EXPECT_EQ(list->rowCount(), 4);
    EXPECT_EQ(driver.findText("b2"), nullptr);
    EXPECT_FALSE(store.contains(ACT_SYS_OWN, "b2")) << "the deleted account's password is gone";
    EXPECT_TRUE(store.contains(ACT_SYS_OWN, "a1"));
    const std::string after = tillora::test::readFile(CDataPool::s_strCommDataPath + "/acc.dat");
    EXPECT_NE(after, before);
    std::vector<std::string> names;
    for (const Account& a : AccountInfo::parseAccountFile(after)) names.push_back(a.strName);
    EXPECT_EQ(names, (std::vector<std::string>{"a1", "c3", "d4", "e5"}));

    // Choosing a row fills the fields and closes the list.
    ASSERT_TRUE(driver.tapText("c3")) << driver.error();
    driver.frames(40);
    EXPECT_EQ(login->nameField().text(), "c3");
    EXPECT_EQ(login->passwordField().text(), "pw-c3");
    EXPECT_EQ(driver.findText("返回"), nullptr) << "the list closed";
}

} // namespace
