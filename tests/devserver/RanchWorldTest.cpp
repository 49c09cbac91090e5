// The local server's ranch world: ranches and tables out of a scenario, items
// found and changed, stamps that move with every change, the sections an act's
// reply carries, and the changes handed on once an act is answered.
#include "tools/devserver/lib/ActTurn.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/SignatureRule.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

using namespace devserver;

namespace {

const char kScenario[] = R"(<Scenario>
  <Ranch uid="20001">
    <LScene stt="5" mode="1"><uGold>100</uGold><strNick>p</strNick></LScene>
    <Anml stt="2"><Item><uID>4</uID><uBaseID>1001</uBaseID></Item><Item><uID>9</uID></Item></Anml>
    <Pack stt="3"><Prdt><uObjID>2001</uObjID><uNum>2</uNum></Prdt><Feed><uObjID>3001</uObjID><uNum>1</uNum></Feed></Pack>
    <Mkt><Feed><uObjID>3001</uObjID><uGold>5</uGold></Feed></Mkt>
    <Brd stt="2" check="7"><Item><uID>1</uID></Item></Brd>
  </Ranch>
  <Ranch uid="20002"><VScene stt="1"><uStgFill>3</uStgFill></VScene></Ranch>
  <Ranch><LScene/></Ranch>
  <World><Medal uid="20002"><Item/></Medal><Medal uid="20001"><Item><uObjID>5</uObjID></Item></Medal></World>
</Scenario>)";

RecordedRequest request(const std::string& query) {
    RecordedRequest r;
    r.parseTarget("/index.php?" + query, SignatureRule());
    return r;
}

class RanchWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scenario.parse(kScenario)) << scenario.error();
        world.load(scenario);
    }
    Scenario scenario;
    RanchWorld world;
};

TEST_F(RanchWorldTest, RanchesWithAnIdAndTheWorldsTables) {
    EXPECT_EQ(world.ranchIds(), (std::vector<unsigned>{20001, 20002}));
    EXPECT_FALSE(world.has(0));
    EXPECT_EQ(world.section(20009, "LScene"), nullptr);
    const TiXmlElement* medal = world.table("Medal", 20001);
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(RanchWorld::number(medal->FirstChildElement("Item"), "uObjID"), 5);
    EXPECT_EQ(world.table("Race"), nullptr);
}

TEST_F(RanchWorldTest, ItemsAreFoundByIdAndKindAndChangedInPlace) {
    std::string kind;
    ASSERT_NE(world.packItem(20001, 3001, &kind), nullptr);
    EXPECT_EQ(kind, "Feed");
    EXPECT_NE(world.shopItem(20001, 3001, &kind), nullptr);
    EXPECT_EQ(world.packItem(20001, "Prdt", 3001), nullptr);

    world.addToPack(20001, "Prdt", 2001, 3);
    world.addToPack(20001, "Egg", 1002, 1);
    EXPECT_EQ(RanchWorld::number(world.packItem(20001, 2001), "uNum"), 5);
    EXPECT_EQ(RanchWorld::number(world.packItem(20001, 1002), "uNum"), 1);
    EXPECT_FALSE(world.takeFromPack(20001, 3001, 2));  // holds one
    EXPECT_TRUE(world.takeFromPack(20001, 3001, 1));
    // At 0 the item stays listed, so a reply tells the client it went.
    ASSERT_NE(world.packItem(20001, 3001), nullptr);
    EXPECT_EQ(RanchWorld::number(world.packItem(20001, 3001), "uNum"), 0);
    EXPECT_EQ(world.stamp(20001, "Pack"), 6);

    const TiXmlElement* born = world.addAnimal(20001, 1002);
    EXPECT_EQ(RanchWorld::number(born, "uID"), 10);
    EXPECT_TRUE(world.removeAnimal(20001, 4));
    EXPECT_FALSE(world.removeAnimal(20001, 4));
    EXPECT_EQ(world.animal(20001, 4), nullptr);
    EXPECT_EQ(world.stamp(20001, "Anml"), 4);
}

TEST_F(RanchWorldTest, ASectionIsWrittenAsTheReplyCarriesIt) {
    EXPECT_EQ(world.sectionXml(20001, "Brd", "Brd"),
              "<Brd><Stt>2</Stt><SttBrdCheck>7</SttBrdCheck><Item><uID>1</uID></Item></Brd>");
    EXPECT_EQ(world.sectionXml(20001, "LScene", "fLScene", 0),
              "<fLScene><Stt>5</Stt><Mode>0</Mode><uGold>100</uGold><strNick>p</strNick></fLScene>");
    // A section the scenario lacks is empty, without a stamp.
    EXPECT_EQ(world.sectionXml(20002, "Anml", "fAnml"), "<fAnml></fAnml>");
}

TEST_F(RanchWorldTest, ChangesAreHandedOnOnceEachWhenTheActIsAnswered) {
    std::vector<std::string> seen;
    world.setListener([&](unsigned uid, const TiXmlElement& s) {
        seen.push_back(std::to_string(uid) + " " + s.ValueStr() + " " + s.Attribute("stt"));
    });
    world.touch(20001, "LScene");
    world.touch(20001, "LScene");
    world.touch(20002, "VScene");
    EXPECT_TRUE(seen.empty());
    world.publish();
    EXPECT_EQ(seen, (std::vector<std::string>{"20001 LScene 7", "20002 VScene 2"}));
    world.publish();
    EXPECT_EQ(seen.size(), 2u);
}

// The reply carries a section the query names with a stamp the server no
// longer has, own ranch by "Stt", visited by "fStt"; the animals and the pack
// whole, so removals reach the client.
TEST_F(RanchWorldTest, AnActsReplyCarriesTheSectionsTheClientLacks) {
    const RecordedRequest r =
        request("Act=3514&FarmID=20002&SttLScene=5&SttPack=2&SttAnml=-1&UID=20001&fSttVScene=0&fSttAnml=1");
    ActTurn turn(world, r);
    EXPECT_TRUE(turn.visiting());
    ServerTexts::Text why;
    EXPECT_TRUE(turn.ranchesKnown(why));
    EXPECT_TRUE(turn.spend("uGold", 40));
    EXPECT_FALSE(turn.spend("uGold", 61));
    turn.visitedEvent(ServerTexts::say(ServerTexts::VisitorStole, "p"));
    turn.result("Exp", 1);
    const std::string body = turn.answer().body;
    TiXmlDocument doc;
    doc.Parse(body.c_str());
    ASSERT_FALSE(doc.Error()) << body;
    const TiXmlElement* result = doc.RootElement()->FirstChildElement("Result");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(RanchWorld::number(result, "Exp"), 1);
    // LScene: the gold went, the stamp moved past the 5 sent.
    const TiXmlElement* lscene = result->FirstChildElement("LScene");
    ASSERT_NE(lscene, nullptr);
    EXPECT_EQ(RanchWorld::number(lscene, "Stt"), 6);
    EXPECT_EQ(RanchWorld::number(lscene, "uGold"), 60);
    ASSERT_NE(result->FirstChildElement("Pack"), nullptr);
    EXPECT_EQ(RanchWorld::number(result->FirstChildElement("Pack"), "Mode"), 1);
    EXPECT_EQ(RanchWorld::number(result->FirstChildElement("Anml"), "Mode"), 1);
    EXPECT_EQ(result->FirstChildElement("VScene"), nullptr);  // not asked
    // Visited: VScene and Anml asked with stamps the world does not hold (it
    // holds 1 and none), the event told with the dynamic messages' stamp.
    ASSERT_NE(result->FirstChildElement("fVScene"), nullptr);
    EXPECT_EQ(RanchWorld::number(result->FirstChildElement("fVScene"), "uStgFill"), 3);
    EXPECT_NE(result->FirstChildElement("fAnml"), nullptr);
    EXPECT_EQ(RanchWorld::number(result, "fSttDynMsg"), 1);
    ASSERT_NE(world.section(20002, "DynMsg")->FirstChildElement("Item"), nullptr);
    EXPECT_EQ(RanchWorld::text(world.section(20002, "DynMsg")->FirstChildElement("Item"), "strMsg"),
              "p偷了你牧场的东西");
}

TEST_F(RanchWorldTest, ARanchTheWorldLacksIsNamedInTheRefusal) {
    const RecordedRequest r = request("Act=3503&UID=20001&FarmID=20009");
    ActTurn turn(world, r);
    ServerTexts::Text why;
    EXPECT_FALSE(turn.ranchesKnown(why));
    EXPECT_EQ(why.utf8(), "没有这个牧场（20009）");
    const Reply refused = turn.fail(why);
    EXPECT_EQ(refused.resultCode, 90001);
    EXPECT_NE(refused.body.find("<Dscp>没有这个牧场（20009）</Dscp>"), std::string::npos);
}

} // namespace
