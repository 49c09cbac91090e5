// Tying platform logins to game accounts on the local server over loopback:
// what a store-platform login answers before and after its account is bound,
// and the ranch an account created for a platform login starts on.
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Scenario.h"

#include "tests/support/FixtureServer.h"
#include "tests/support/ScenarioActsNet.h"
#include "tests/support/ServerReply.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <string>

using namespace devserver;

namespace {

// demo has a ranch; the trial's ranch is what a new account starts on.
const char kWorld[] = R"(<Scenario>
  <Accounts>
    <User name="demo" pwd="pw" uid="20001" nick="牧场主"/>
  </Accounts>
  <Microblog key="k">
    <User name="fan@blog" password="fb" id="51"/>
  </Microblog>
  <Ranch uid="20001"><LScene stt="3"><strNick>牧场主</strNick><uGold>900</uGold></LScene></Ranch>
  <Trial>
    <Phase n="1" steps="1,2" raiseOn="3503"/>
    <Ranch><LScene stt="2"><strNick>trial</strNick><uGold>77</uGold></LScene>
      <Anml stt="2"><Item><uID>1</uID><uBaseID>1001</uBaseID></Item></Anml></Ranch>
  </Trial>
</Scenario>)";

class PlatformBindNet : public tillora::test::ScenarioActsNet {
protected:
    void SetUp() override { play(kWorld); }
    // "usr name" of a platform login's App.
    std::string platformLogin(const std::string& uin) {
        const TiXmlElement* app = child(ask(1101, {{"AppID", "10002"}, {"AppUin", uin}, {"AppSession", "s"}}), "App");
        return text(app, "Usr") + " " + text(app, "Name");
    }
    // The own ranch's gold and whether it has animals, as the client's pull sees it.
    std::string ranchOf(const TiXmlElement* login) {
        const TiXmlElement* pull = child(ask(1088, {{"UID", text(login, "UId")},
                                                    {"Session", text(login, "Session")},
                                                    {"SKey", text(login, "SKey")},
                                                    {"SttLScene", "0"},
                                                    {"SttAnml", "0"}}),
                                         "Result");
        if (tillora::test::resultCode(pull) != 10000) return "no ranch";
        return text(child(pull, "LScene"), "uGold") + (child(child(pull, "Anml"), "Item") ? " animals" : "");
    }
};

TEST_F(PlatformBindNet, AnUnboundPlatformLoginAnswersTwoAndOnceBoundThreeWithTheAccountsRanch) {
    EXPECT_EQ(platformLogin("91000002"), "2 ") << "the client offers binding";
    const TiXmlElement* bound =
        ask(1102, {{"AppID", "10002"}, {"Usr", "demo"}, {"Pwd", "pw"}, {"AppUin", "91000002"}, {"AppSession", "s"}});
    ASSERT_EQ(code(bound), 10000);
    EXPECT_EQ(text(child(bound, "App"), "Usr"), "3");
    EXPECT_EQ(platformLogin("91000002"), "3 demo");
    const TiXmlElement* again = ask(1101, {{"AppID", "10002"}, {"AppUin", "91000002"}, {"AppSession", "s2"}});
    EXPECT_EQ(text(again, "UId"), "20001");
    EXPECT_EQ(ranchOf(again), "900") << "the chosen account's own ranch";
}

TEST_F(PlatformBindNet, AnAccountCreatedForAPlatformLoginStartsOnTheTrialRanchAsItsOwn) {
    const Keys roads[] = {
        {{"AppID", "10002"}, {"AppUin", "91000003"}, {"AppSession", "s"}, {"AppNick", "九一"}},
        {{"AppID", "10003"}, {"wname", "fan@blog"}, {"wpwd", "fb"}},
    };
    for (const Keys& road : roads) {
        SCOPED_TRACE(road.at("AppID"));
        const TiXmlElement* created = ask(1103, road);
        ASSERT_EQ(code(created), 10000);
        EXPECT_NE(text(created, "UId"), "20001");
        EXPECT_EQ(ranchOf(created), "77 animals");
        EXPECT_EQ(child(child(created, "Result"), "Visit"), nullptr) << "no guide to play";
    }
    const TiXmlElement* app = child(ask(1103, roads[0]), "App");
    EXPECT_EQ(text(app, "Usr"), "1") << "a second creation for the same login is refused";
    // A later login of the created microblog account keeps its ranch.
    const TiXmlElement* login = ask(1101, roads[1]);
    ASSERT_EQ(code(login), 10000);
    EXPECT_EQ(ranchOf(login), "77 animals");
    // demo's ranch is untouched.
    const TiXmlElement* demo = ask(1001, {{"Usr", "demo"}, {"Pwd", "pw"}});
    EXPECT_EQ(ranchOf(demo), "900");
}

// The scenario the run command plays (ranch.xml, beside the suites' demo
// scenario) has a microblog account tied to nobody, for the binding screen.
class DemoPlatformBindNet : public PlatformBindNet {
protected:
    void SetUp() override {
        std::string path = tillora::test::demoScenarioPath();
        path.replace(path.rfind('/') + 1, std::string::npos, "ranch.xml");
        ASSERT_TRUE(scenario.load(path)) << scenario.error();
        // These queries carry no signature; the acts are what is looked at.
        start(false);
    }
};

TEST_F(DemoPlatformBindNet, TheRunsUnboundMicroblogAccountCreatesOneAndItsNextLoginIsBound) {
    const Keys ahua = {{"AppID", "10003"}, {"wname", "ahua@weibo"}, {"wpwd", "ahua1234"}};
    EXPECT_EQ(code(ask(1101, ahua)), 54004);
    const TiXmlElement* created = ask(1103, ahua);
    ASSERT_EQ(code(created), 10000);
    EXPECT_EQ(ranchOf(created).substr(0, 3), "500") << "the trial's ranch, as its own";
    const TiXmlElement* again = ask(1101, ahua);
    ASSERT_EQ(code(again), 10000);
    EXPECT_EQ(text(again, "UId"), text(created, "UId"));
    EXPECT_EQ(text(again, "Name"), text(created, "Name"));
}

} // namespace
