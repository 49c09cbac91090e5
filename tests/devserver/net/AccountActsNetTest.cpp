// The account acts of the local server over loopback: ties of store-platform
// and microblog logins to game accounts (with the reasons a tie is refused),
// the microblog login nobody is bound to, the profile, nickname, password and
// search acts, and a guest who registers taking the trial ranch along.
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/BindActs.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Scenario.h"

#include "tests/support/ScenarioActsNet.h"
#include "tests/support/ServerReply.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace devserver;

namespace {

// demo (20001) with a ranch; other (20002) tied to the platform account
// u-other; the microblog users fan (not bound) and old (bound to demo); an
// update offer, so the login replies carry Up; the trial of the guide.
const char kWorld[] = R"(<Scenario>
  <Accounts>
    <User name="demo" pwd="pw" uid="20001" nick="牧场主"/>
    <User name="other" pwd="op" uid="20002" nick="老王"/>
    <Link name="other" appUin="u-other"/>
    <Link name="demo" wname="old@blog" wpwd="ob"/>
    <Update version="10000" source="20040" url="http://127.0.0.1/res/list.txt" md5="abc"/>
  </Accounts>
  <Microblog key="k">
    <User name="fan@blog" password="fb" id="51"/>
    <User name="old@blog" password="ob" id="52"/>
  </Microblog>
  <Ranch uid="20001"><LScene stt="3"><strNick>牧场主</strNick></LScene></Ranch>
  <Ranch uid="20002"><LScene stt="1"><strNick>老王</strNick></LScene></Ranch>
  <Trial>
    <Phase n="1" steps="1,2" raiseOn="3503"/>
    <Ranch><LScene stt="2"><strNick>trial</strNick><uGold>77</uGold></LScene>
      <Anml stt="2"><Item><uID>1</uID><uBaseID>1001</uBaseID></Item></Anml></Ranch>
  </Trial>
</Scenario>)";

class AccountActsNet : public tillora::test::ScenarioActsNet {
protected:
    void SetUp() override { play(kWorld); }
    // "usr/status" of the reply's App.
    static std::string app(const TiXmlElement* root) {
        const TiXmlElement* a = child(root, "App");
        return a ? text(a, "Usr") + "/" + text(a, "Status") : "none";
    }
    // The session keys of a login reply, for the acts that want them.
    static Keys sessionOf(const TiXmlElement* login) {
        return {{"UID", text(login, "UId")}, {"Session", text(login, "Session")}, {"SKey", text(login, "SKey")}};
    }
    Keys login(const std::string& name, const std::string& pwd) {
        const TiXmlElement* root = ask(1001, {{"Usr", name}, {"Pwd", pwd}});
        EXPECT_EQ(code(root), 10000) << name;
        return sessionOf(root);
    }
    static Keys with(Keys keys, const Keys& more) {
        for (const auto& k : more) keys[k.first] = k.second;
        return keys;
    }
    // The player a platform login is tied to ("" when none).
    std::string platformPlayer(const std::string& uin) {
        const TiXmlElement* root = ask(1101, {{"AppID", "10002"}, {"AppUin", uin}, {"AppSession", "s"}});
        return text(child(root, "App"), "Usr") == "3" ? text(child(root, "App"), "Name") : "";
    }
};

TEST_F(AccountActsNet, StorePlatformBindRefusalsSayWhyAndTieNothing) {
    struct Case {
        const char* usr;
        const char* pwd;
        const char* uin;
        const char* session;
        int status;
    };
    const Case cases[] = {
        {"nobody", "pw", "u-new", "s", BindActs::kNoSuchAccount},
        {"demo", "bad", "u-new", "s", BindActs::kWrongPassword},
        {"other", "op", "u-new", "s", BindActs::kAccountBoundElsewhere},
        {"demo", "pw", "u-other", "s", BindActs::kPlatformBound},
        {"demo", "pw", "u-new", "", BindActs::kServerError},
        {"demo", "pw", "", "s", BindActs::kServerError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.usr) + " " + c.uin);
        const TiXmlElement* root = ask(1102, {{"AppID", "10002"}, {"Usr", c.usr}, {"Pwd", c.pwd}, {"AppUin", c.uin},
                                             {"AppSession", c.session}});
        ASSERT_NE(root, nullptr);
        // The client reads the reason from App, so the act itself succeeds.
        EXPECT_EQ(code(root), 10000);
        EXPECT_EQ(app(root), "1/" + std::to_string(c.status));
        EXPECT_EQ(child(root, "Session"), nullptr) << "a refused bind logs nobody in";
    }
    EXPECT_EQ(platformPlayer("u-new"), "");
    EXPECT_EQ(platformPlayer("u-other"), "other");

    const TiXmlElement* bound =
        ask(1102, {{"AppID", "10002"}, {"Usr", "demo"}, {"Pwd", "pw"}, {"AppUin", "u-new"}, {"AppSession", "s"}});
    EXPECT_EQ(app(bound), "3/200");
    EXPECT_EQ(text(bound, "UId"), "20001");
    EXPECT_EQ(platformPlayer("u-new"), "demo");
}

// Creating an account for a platform login that has one would have replaced
// it (a new id and password for the same name): the player's ranch was lost.
TEST_F(AccountActsNet, CreatingAgainForATiedLoginKeepsTheAccountItHas) {
    const Keys fresh = {{"AppID", "10002"}, {"AppUin", "u-9"}, {"AppSession", "s"}, {"AppNick", "nine"}};
    const TiXmlElement* created = ask(1103, fresh);
    ASSERT_EQ(app(created), "3/");
    const std::string name = text(child(created, "App"), "Name"), pwd = text(child(created, "App"), "Pwd");
    const std::string uid = text(created, "UId");
    ASSERT_FALSE(name.empty());

    EXPECT_EQ(app(ask(1103, fresh)), "1/" + std::to_string(BindActs::kPlatformBound));
    EXPECT_EQ(app(ask(1103, {{"AppID", "10002"}, {"AppUin", "u-other"}, {"AppSession", "s"}})),
              "1/" + std::to_string(BindActs::kPlatformBound));
    EXPECT_EQ(app(ask(1103, {{"AppID", "10002"}, {"AppUin", "u-10"}})), "1/" + std::to_string(BindActs::kServerError));
    EXPECT_EQ(login(name, pwd)["UID"], uid);
    EXPECT_EQ(platformPlayer("u-9"), name);

    // Likewise a microblog account: the second creation logs into the first.
    const Keys blog = {{"AppID", "10003"}, {"wname", "fan@blog"}, {"wpwd", "fb"}};
    const TiXmlElement* first = ask(1103, blog);
    ASSERT_EQ(code(first), 10000);
    const TiXmlElement* second = ask(1103, blog);
    EXPECT_EQ(text(second, "UId"), text(first, "UId"));
    EXPECT_EQ(text(second, "Name"), text(first, "Name"));
    EXPECT_EQ(text(second, "Pwd"), text(first, "Pwd"));
}

TEST_F(AccountActsNet, AMicroblogLoginNobodyIsBoundToGets54004WithTheVerdictsThenBindsOrCreates) {
    const Keys fan = {{"AppID", "10003"}, {"wname", "fan@blog"}, {"wpwd", "fb"}};
    const TiXmlElement* unbound = ask(1101, fan);
    EXPECT_EQ(code(unbound), 54004);
    ASSERT_NE(child(unbound, "Up"), nullptr) << "the client runs the update verdicts before the bind screen";
    EXPECT_STREQ(child(unbound, "Up")->Attribute("Source"), "20040");
    EXPECT_EQ(child(unbound, "Session"), nullptr);
    // The wrong password is not a login the service knows.
    EXPECT_EQ(code(ask(1101, with(fan, {{"wpwd", "x"}}))), 20001);

    const TiXmlElement* linked = ask(1101, {{"AppID", "10003"}, {"wname", "old@blog"}, {"wpwd", "ob"}});
    EXPECT_EQ(code(linked), 10000);
    EXPECT_EQ(text(linked, "Name"), "demo");
    EXPECT_EQ(text(linked, "UId"), "20001");

    // Bound to another player, the next login is his.
    ASSERT_EQ(code(ask(1102, with(fan, {{"Usr", "other"}, {"Pwd", "op"}}))), 10000);
    const TiXmlElement* now = ask(1101, fan);
    EXPECT_EQ(code(now), 10000);
    EXPECT_EQ(text(now, "Name"), "other");
}

TEST_F(AccountActsNet, ATakenNicknameIsRefusedAndNothingOfTheSettingsIsStored) {
    const Keys demo = login("demo", "pw");
    EXPECT_EQ(code(ask(3001, with(demo, {{"Nick", "老王"}, {"Sig1", "new"}}))), 90001);
    const TiXmlElement* info = child(child(ask(3002, demo), "Result"), "info");
    EXPECT_EQ(text(info, "Nick"), "牧场主");
    EXPECT_EQ(text(info, "Sig1"), "");

    // Its own nickname again is no clash.
    EXPECT_EQ(code(ask(3001, with(demo, {{"Nick", "牧场主"}, {"Sig1", "hi"}, {"Sex", "0"}}))), 10000);
    ASSERT_EQ(code(ask(3001, with(demo, {{"Nick", "小牧"}}))), 10000);
    info = child(child(ask(3002, demo), "Result"), "info");
    EXPECT_EQ(text(info, "Nick"), "小牧");
    EXPECT_EQ(text(info, "Sig1"), "hi");
    EXPECT_EQ(text(info, "Sex"), "0");
    // The ranch shows it, under a new stamp the pull follows.
    const TiXmlElement* pull = child(child(ask(1088, with(demo, {{"SttLScene", "3"}})), "Result"), "LScene");
    ASSERT_NE(pull, nullptr);
    EXPECT_EQ(text(pull, "strNick"), "小牧");
    // The old one is free for others, the new one not.
    const Keys other = login("other", "op");
    EXPECT_EQ(code(ask(3001, with(other, {{"Nick", "小牧"}}))), 90001);
    EXPECT_EQ(code(ask(3001, with(other, {{"Nick", "牧场主"}}))), 10000);
}

TEST_F(AccountActsNet, TheNewPasswordIsTheNextLoginsAndTheOldOneNoLonger) {
    const Keys demo = login("demo", "pw");
    EXPECT_EQ(code(ask(3004, with(demo, {{"Pwd1", "wrong"}, {"Pwd2", "next"}}))), 20002);
    EXPECT_EQ(code(ask(1001, {{"Usr", "demo"}, {"Pwd", "pw"}})), 10000) << "a refused change changes nothing";
    const Keys again = login("demo", "pw");
    EXPECT_EQ(code(ask(3004, with(again, {{"Pwd1", "pw"}, {"Pwd2", "next"}}))), 10000);
    EXPECT_EQ(code(ask(1001, {{"Usr", "demo"}, {"Pwd", "pw"}})), 20002);
    EXPECT_EQ(code(ask(1001, {{"Usr", "demo"}, {"Pwd", "next"}})), 10000);
}

TEST_F(AccountActsNet, TheSearchFindsByLoginNameOrByNickname) {
    const Keys demo = login("demo", "pw");
    struct Case {
        const char* key;
        const char* value;
        const char* found;  // "" none
    };
    const Case cases[] = {
        {"Name", "other", "20002"}, {"Nick", "老王", "20002"}, {"Name", "老王", ""},
        {"Nick", "other", ""},      {"Nick", "", ""},          {"Name", "", ""},
    };
    for (const Case& c : cases) {
        const TiXmlElement* result = child(ask(3106, with(demo, {{c.key, c.value}})), "Result");
        EXPECT_EQ(tillora::test::resultCode(result), 10000);
        EXPECT_EQ(text(result, "U"), c.found) << c.key << "=" << c.value;
    }
}

TEST_F(AccountActsNet, AGuestWhoRegistersTakesTheTrialRanchAsHisOwn) {
    const TiXmlElement* guest = ask(1002, {{"UVID", "0"}});
    ASSERT_EQ(code(guest), 10000);
    const std::string visitId = text(child(child(guest, "Result"), "Visit"), "VisitID");
    ASSERT_FALSE(visitId.empty());

    const TiXmlElement* registered = ask(1000, {{"Usr", "tester02"}, {"Pwd", "pass"}});
    ASSERT_EQ(code(registered), 10000);
    const Keys player = sessionOf(registered);
    const TiXmlElement* farm = child(ask(1087, with(player, {{"UVID", visitId}, {"Step", "2"}})), "Result");
    ASSERT_EQ(tillora::test::resultCode(farm), 10000);
    EXPECT_EQ(text(child(farm, "LScene"), "uGold"), "77");

    // The next login is his own ranch, the guide done.
    const Keys again = login("tester02", "pass");
    EXPECT_EQ(again.at("UID"), player.at("UID"));
    const TiXmlElement* pull = child(ask(1088, with(again, {{"SttLScene", "0"}, {"SttAnml", "0"}})), "Result");
    EXPECT_EQ(text(child(pull, "LScene"), "uGold"), "77");
    EXPECT_NE(child(child(pull, "Anml"), "Item"), nullptr);
    EXPECT_EQ(child(pull, "Visit"), nullptr);
}

} // namespace
