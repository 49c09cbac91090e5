// Compound on the local server (act 3421): a recipe of the World takes its
// products and its tool from the player's pack and puts the result in; a pack
// that cannot pay and an unknown recipe are refused and change nothing.
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/ServerTexts.h"

#include "tests/support/ScenarioActsNet.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <string>

using namespace devserver;
using S = ServerTexts;

namespace {

const char kWorld[] = R"(<Scenario>
  <Ranch uid="20001">
    <LScene stt="1"><strNick>p</strNick></LScene>
    <Pack stt="3">
      <Prdt><uObjID>2001</uObjID><uNum>5</uNum></Prdt>
      <Prdt><uObjID>2002</uObjID><uNum>1</uNum></Prdt>
      <Prps><uObjID>4005</uObjID><uNum>1</uNum></Prps>
    </Pack>
  </Ranch>
  <World>
    <Recipe id="1" tool="4005" tools="1" result="2006" count="2"><Need id="2001" num="3"/><Need id="2002" num="1"/></Recipe>
    <Recipe id="2" tool="4005" tools="1" result="4004" kind="Prps"><Need id="2001" num="1"/></Recipe>
    <Recipe id="4" result="2006"><Need id="2002" num="2"/></Recipe>
    <Recipe id="3" tool="4004" tools="1" result="2006"><Need id="2001" num="1"/></Recipe>
  </World>
</Scenario>)";

class CompoundActsNet : public tillora::test::ScenarioActsNet {
protected:
    void SetUp() override { play(kWorld); }
    // The reply's Result to an act of the player 20001.
    const TiXmlElement* act(int id, Keys keys = Keys()) { return result(id, as(20001, std::move(keys))); }
    // The reply's Result to a compound of that recipe, the pack's stamp sent as 3.
    const TiXmlElement* compound(int recipe) {
        return act(3421, {{"CompoundID", std::to_string(recipe)}, {"SttPack", "3"}});
    }
    // The counts of the reply's pack by object id.
    static std::map<long long, long long> pack(const TiXmlElement* result) {
        std::map<long long, long long> counts;
        const TiXmlElement* p = result->FirstChildElement("Pack");
        for (const TiXmlElement* e = p ? p->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
            if (e->FirstChildElement("uObjID")) counts[RanchWorld::number(e, "uObjID")] = RanchWorld::number(e, "uNum");
        return counts;
    }
};

TEST_F(CompoundActsNet, ARecipeTakesWhatItNeedsAndGivesItsResult) {
    const TiXmlElement* result = compound(1);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(code(result), 10000);
    EXPECT_EQ(RanchWorld::text(result, "Dscp"), S::say(S::Compounded, 1).utf8());
    const auto counts = pack(result);
    EXPECT_EQ(counts.at(2001), 2);
    EXPECT_EQ(counts.at(2002), 0) << "an item used up stays listed at 0, so the client drops it";
    EXPECT_EQ(counts.at(4005), 0);
    EXPECT_EQ(counts.at(2006), 2);
}

TEST_F(CompoundActsNet, AResultGoesUnderTheKindTheRecipeNames) {
    const TiXmlElement* result = compound(2);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(code(result), 10000);
    const TiXmlElement* tool = nullptr;
    for (const TiXmlElement* e = result->FirstChildElement("Pack")->FirstChildElement("Prps"); e;
         e = e->NextSiblingElement("Prps"))
        if (RanchWorld::number(e, "uObjID") == 4004) tool = e;
    ASSERT_NE(tool, nullptr) << "a tool made goes with the tools";
    EXPECT_EQ(RanchWorld::number(tool, "uNum"), 1) << "one when the recipe names no count";
}

TEST_F(CompoundActsNet, TooFewOrAnUnknownRecipeIsRefusedAndChangesNothing) {
    struct Case {
        int recipe;
        int code;
    } cases[] = {{3, 90001}, {4, 90001}, {9, 34211}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        const TiXmlElement* result = compound(c.recipe);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(code(result), c.code);
        EXPECT_EQ(RanchWorld::text(result, "Dscp"),
                  S::say(c.code == 34211 ? S::NoRecipe : S::TooFewToCompound).utf8());
        EXPECT_EQ(result->FirstChildElement("Pack"), nullptr) << "nothing changed, nothing to send";
    }
    // All still there: recipe 1 can still be made.
    const TiXmlElement* made = compound(1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(code(made), 10000);
}

// The ranch the run command plays: its atlas tasks come with the collection,
// and the recipe short only of the bell can be made once the bell is bought.
class RunScenarioNet : public CompoundActsNet {
protected:
    void SetUp() override {
        ASSERT_TRUE(scenario.load(TILLORA_RANCH_SCENARIO)) << scenario.error();
        start();
    }
    static int items(const TiXmlElement* e) {
        int n = 0;
        for (const TiXmlElement* i = e ? e->FirstChildElement("Item") : nullptr; i; i = i->NextSiblingElement("Item")) ++n;
        return n;
    }
};

TEST_F(RunScenarioNet, TheAtlasTasksComeWithTheirDefinitionsAndTheCollection) {
    const TiXmlElement* result = act(3609);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(code(result), 10000);
    EXPECT_EQ(items(result->FirstChildElement("Graph")), 3);
    EXPECT_EQ(RanchWorld::number(result->FirstChildElement("Graph"), "GCheck"), 1200);
    EXPECT_EQ(items(result->FirstChildElement("GraphTask")), 3);
    EXPECT_EQ(RanchWorld::text(result, "CreHex"), "0o0P0A050003");
    const TiXmlElement* genius = act(3608, {{"FarmID", "20004"}});
    ASSERT_NE(genius, nullptr);
    EXPECT_EQ(RanchWorld::text(genius, "CreHex"), "0A0505");
}

TEST_F(RunScenarioNet, TheRecipeShortOfTheBellIsMadeOnceTheBellIsBought) {
    for (int recipe : {1, 2, 3}) {
        const TiXmlElement* refused = compound(recipe);
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(code(refused), 90001) << recipe;
    }
    const TiXmlElement* bought = act(3288, {{"Num", "1"}, {"ObjID", "4004"}, {"Type", "1"}});
    ASSERT_NE(bought, nullptr);
    ASSERT_EQ(code(bought), 10000);
    const TiXmlElement* made = compound(2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(code(made), 10000);
    EXPECT_EQ(pack(made).at(4002), 4) << "two more first-aid kits";
}

} // namespace
