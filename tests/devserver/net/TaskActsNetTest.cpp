// The task acts on the local server, each followed by the task pull (1088) a
// client sends next: a taken task keeps its new state, a task given up is gone,
// a claim removes the task (one that opens again stays, not done) and moves the
// main line on; unknown and unfinished tasks are refused.
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/ServerTexts.h"

#include "tests/support/ScenarioActsNet.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <string>

using namespace devserver;
using S = ServerTexts;

namespace {

// Each item serves a case. Task 20011 starts at G 1 with Get 1 and no S, so it can be taken but
// not claimed. Tasks 20017 and 20019 are done (S 1) and differ in Again, which decides whether a
// claim reopens the task or removes it. Task 102 is the one given up. The World's MainLine holds
// only task 4, so the line goes from 3 to 4 and ends there.
const char kWorld[] = R"(<Scenario>
  <Ranch uid="20001">
    <LScene stt="1"><uTask>3</uTask><uGold>0</uGold><strNick>p</strNick></LScene>
    <Task>
      <Item><ID>3</ID><T>1</T><G>4</G><S>1</S></Item>
      <Item><ID>20011</ID><T>4</T><G>1</G><Get>1</Get></Item>
      <Item><ID>20017</ID><T>4</T><G>4</G><S>1</S><Again>1</Again></Item>
      <Item><ID>20019</ID><T>4</T><G>0</G><S>1</S></Item>
      <Item><ID>102</ID><T>2</T><G>2</G></Item>
    </Task>
  </Ranch>
  <World><MainLine><Item><ID>4</ID><T>1</T><G>4</G><S>1</S></Item></MainLine></World>
</Scenario>)";

// SetUp plays kWorld before each test body, so a test can rely on the starting values above
// whatever another test claimed or gave up.
class TaskActsNet : public tillora::test::ScenarioActsNet {
protected:
    void SetUp() override { play(kWorld); }
    // The reply's Result to an act of the player, or null.
    const TiXmlElement* act(int id, Keys keys) { return result(id, as(20001, std::move(keys))); }
    // The tasks a pull of list 4 brings, by id.
    std::map<long long, const TiXmlElement*> pulled() {
        // The pull is a request of its own, so what it brings shows the state the server kept, not
        // merely what the act's reply said.
        const TiXmlElement* result = act(1088, {{"SttTask", "4"}});
        std::map<long long, const TiXmlElement*> out;
        const TiXmlElement* task = result ? result->FirstChildElement("Task") : nullptr;
        // An item without an ID is filed under -1, and of two items with the same id the later one
        // wins, so the map's size counts distinct ids.
        for (const TiXmlElement* i = task ? task->FirstChildElement("Item") : nullptr; i; i = i->NextSiblingElement("Item"))
            out[RanchWorld::number(i, "ID", -1)] = i;
        return out;
    }
};

// Taking 20011 moves G from 1 to 2. The reply is checked first, then a pull shows that the server
// stored the same change.
TEST_F(TaskActsNet, ATakenTaskKeepsItsNewStateAndAnswersItsOwnType) {
    const TiXmlElement* result = act(3428, {{"TaskID", "20011"}, {"SttTask", "4"}});
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(code(result), 10000);
    // The code is asserted before this chain because it steps through Task without a null check
    // and so relies on a successful reply.
    const TiXmlElement* item = result->FirstChildElement("Task")->FirstChildElement("Item");
    EXPECT_EQ(RanchWorld::number(item, "T"), 4);
    EXPECT_EQ(RanchWorld::number(item, "G"), 2);
    const auto tasks = pulled();
    ASSERT_TRUE(tasks.count(20011));
    EXPECT_EQ(RanchWorld::number(tasks.at(20011), "G"), 2);
    // The fallback of -1 tells a missing Get from one reset to 0; only the latter passes.
    EXPECT_EQ(RanchWorld::number(tasks.at(20011), "Get", -1), 0);
}

TEST_F(TaskActsNet, AGivenUpTaskIsGone) {
    const TiXmlElement* result = act(3429, {{"TaskID", "102"}});
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(code(result), 10000);
    EXPECT_FALSE(pulled().count(102));
    EXPECT_NE(code(act(3429, {{"TaskID", "102"}})), 10000) << "a second time there is nothing to give up";
}

// Both claims run in one world. The reply still names 20019 with S 1 although the next pull no
// longer has it, while 20017 comes back with S 0 already in the reply.
TEST_F(TaskActsNet, AClaimRemovesTheTaskUnlessItOpensAgain) {
    const TiXmlElement* result = act(3427, {{"TaskID", "20019"}, {"SttTask", "4"}});
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(code(result), 10000);
    EXPECT_EQ(RanchWorld::text(result, "Dscp"), S::say(S::TaskReward).utf8());
    const TiXmlElement* item = result->FirstChildElement("Task")->FirstChildElement("Item");
    EXPECT_EQ(RanchWorld::number(item, "T"), 4);
    EXPECT_EQ(RanchWorld::number(item, "ID"), 20019);
    EXPECT_EQ(RanchWorld::number(item, "S"), 1);
    EXPECT_FALSE(pulled().count(20019));

    result = act(3427, {{"TaskID", "20017"}, {"SttTask", "4"}});
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(code(result), 10000);
    EXPECT_EQ(RanchWorld::number(result->FirstChildElement("Task")->FirstChildElement("Item"), "S", -1), 0);
    const auto tasks = pulled();
    ASSERT_TRUE(tasks.count(20017));
    EXPECT_EQ(RanchWorld::number(tasks.at(20017), "S", -1), 0) << "open again, not done";
    // G falls from 4 back to 1, the value the untaken 20011 starts with, so the reopened task has
    // to be taken again.
    EXPECT_EQ(RanchWorld::number(tasks.at(20017), "G"), 1);
}

TEST_F(TaskActsNet, ClaimingTheMainTaskMovesTheLineOn) {
    const TiXmlElement* result = act(3427, {{"TaskID", "3"}, {"SttTask", "1"}, {"SttLScene", "0"}});
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(code(result), 10000);
    const TiXmlElement* claimed = result->FirstChildElement("Task")->FirstChildElement("Item");
    EXPECT_EQ(RanchWorld::number(claimed, "ID"), 3);
    EXPECT_EQ(RanchWorld::number(claimed, "T"), 1);
    const TiXmlElement* next = claimed->NextSiblingElement("Item");
    ASSERT_NE(next, nullptr) << "the reply brings the next main task";
    EXPECT_EQ(RanchWorld::number(next, "ID"), 4);
    EXPECT_EQ(RanchWorld::number(result->FirstChildElement("LScene"), "uTask"), 4);
    const auto tasks = pulled();
    EXPECT_FALSE(tasks.count(3));
    // A pull with SttTask 4 brings the main task too, although its T is 1.
    EXPECT_TRUE(tasks.count(4));

    // The line has nothing after task 4: claiming it ends the line.
    result = act(3427, {{"TaskID", "4"}, {"SttTask", "1"}, {"SttLScene", "0"}});
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(code(result), 10000);
    // With no main task left, uTask reads 16777215 (0xFFFFFF) instead of an id.
    EXPECT_EQ(RanchWorld::number(result->FirstChildElement("LScene"), "uTask"), 16777215);
    EXPECT_EQ(result->FirstChildElement("Task")->FirstChildElement("Item")->NextSiblingElement("Item"), nullptr);
}

TEST_F(TaskActsNet, UnknownAndUnfinishedTasksAreRefused) {
    // Task 99 is not in kWorld, so taking, giving up and claiming must each answer with a code
    // other than 10000.
    for (int id : {3428, 3429, 3427}) {
        const TiXmlElement* result = act(id, {{"TaskID", "99"}});
        ASSERT_NE(result, nullptr) << id;
        EXPECT_NE(code(result), 10000) << id;
    }
    // The count is taken before the refused claim, to show that the refusal removes nothing.
    const auto before = pulled().size();
    EXPECT_NE(code(act(3427, {{"TaskID", "20011"}})), 10000) << "not done";
    EXPECT_EQ(pulled().size(), before);
}

} // namespace
