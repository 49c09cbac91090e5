// The newcomer guide on the local server, over loopback: trials started by the
// guest and the newcomer logins on copies of the trial ranch, the guide's values
// on every reply to a player in a trial (the run list only in the login reply),
// the phase raised by the reply to the phase's last act with a section the main
// screen refreshes from, the finish answered with Lead 1, and the trial ranch
// becoming the player's own.
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/ServerTexts.h"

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

// The player 20001 (not in the guide), the game's own ranch 10001 (no guest may
// get its id), the newcomer 20030, and the trial: a waiting animal, a hungry
// one, feed in the pack and room in the trough.
const char kWorld[] = R"(<Scenario>
  <Accounts>
    <User name="demo" pwd="d" uid="20001"/>
    <User name="newbie" pwd="n" uid="20030"/>
  </Accounts>
  <Ranch uid="20001"><LScene stt="3"><strNick>demo</strNick></LScene>
    <Anml stt="4"><Item><uID>7</uID><uBaseID>1003</uBaseID></Item></Anml></Ranch>
  <Ranch uid="10001"><LScene stt="1"><strNick>game</strNick></LScene></Ranch>
  <Trial>
    <Phase n="1" steps="1,2,3" raiseOn="3503"/>
    <Phase n="2" steps="4,5"/>
    <Newcomer uid="20030"/>
    <Ranch>
      <LScene stt="2"><strNick>trial</strNick><uFeedMax>100</uFeedMax></LScene>
      <VScene stt="2"><uFeedNum>10</uFeedNum></VScene>
      <Anml stt="2"><Item><uID>1</uID><uBaseID>1001</uBaseID><uWait>1</uWait></Item>
        <Item><uID>2</uID><uBaseID>1002</uBaseID><uHunger>1</uHunger></Item></Anml>
      <Pack stt="2"><Feed><uObjID>3001</uObjID><uNum>5</uNum></Feed></Pack>
    </Ranch>
  </Trial>
</Scenario>)";

class GuideActsNet : public tillora::test::ScenarioActsNet {
protected:
    void SetUp() override { play(kWorld); }
    static int count(const TiXmlElement* e, const char* name) {
        int n = 0;
        for (const TiXmlElement* c = child(e, name); c; c = c->NextSiblingElement(name)) ++n;
        return n;
    }
    static std::string code(const TiXmlElement* result) { return text(child(result, "Error"), "Code"); }
    // The run list of a Visit as "phase:list" pieces.
    static std::vector<std::string> runList(const TiXmlElement* visit) {
        std::vector<std::string> out;
        for (const TiXmlElement* i = child(child(visit, "StepList"), "Item"); i; i = i->NextSiblingElement("Item"))
            out.push_back(text(i, "Phase") + ":" + text(i, "List"));
        return out;
    }
    // A guest logged in: its id and its login reply's Result.
    unsigned guest(const TiXmlElement** loginResult = nullptr) {
        const TiXmlElement* root = ask(1002, {{"UVID", "0"}});
        if (loginResult) *loginResult = child(root, "Result");
        return static_cast<unsigned>(std::stoul("0" + text(root, "UId")));
    }
    // A guest who registered (name, password) from his trial under way, which
    // then goes on as the new player's: the player's id; the guest's id and the
    // trial's visit id through the references.
    unsigned registeredFromTrial(const std::string& name, const std::string& password, unsigned& guestId,
                                 std::string& visitId) {
        const TiXmlElement* login = nullptr;
        guestId = guest(&login);
        visitId = text(child(login, "Visit"), "VisitID");
        const TiXmlElement* reg = ask(1000, as(guestId, {{"Pwd", password}, {"Usr", name}, {"VisitId", visitId}}));
        return static_cast<unsigned>(std::stoul("0" + text(reg, "UId")));
    }
};

TEST_F(GuideActsNet, AGuestPlaysACopyOfTheTrialRanchUnderAnIdNoOtherRanchHolds) {
    const TiXmlElement* login = nullptr;
    const unsigned uid = guest(&login);
    ASSERT_NE(uid, 0u);
    EXPECT_LT(uid, 20000u);
    EXPECT_NE(uid, 10001u) << "the game's own ranch";
    const TiXmlElement* visit = child(login, "Visit");
    ASSERT_NE(visit, nullptr);
    EXPECT_NE(text(visit, "VisitID"), "0");
    EXPECT_EQ(text(visit, "Lead"), "0");
    EXPECT_EQ(text(visit, "Phase"), "1");
    EXPECT_EQ(runList(visit), (std::vector<std::string>{"1:1,2,3", "2:4,5"}));

    const TiXmlElement* pull = result(1088, as(uid, {{"SttAnml", "1"}, {"SttLScene", "1"}, {"SttPack", "1"}}));
    EXPECT_EQ(code(pull), "10000");
    EXPECT_EQ(count(child(pull, "Anml"), "Item"), 2);
    EXPECT_EQ(text(child(pull, "LScene"), "strNick"), "trial");
    EXPECT_EQ(text(child(child(pull, "Pack"), "Feed"), "uObjID"), "3001");
    ASSERT_EQ(count(pull, "Visit"), 1);
    EXPECT_EQ(text(child(pull, "Visit"), "VisitID"), text(visit, "VisitID"));
    EXPECT_TRUE(runList(child(pull, "Visit")).empty()) << "the client appends every run list it reads";
    // The game's own ranch is untouched.
    EXPECT_EQ(text(child(result(1088, as(20001, {{"FarmID", "10001"}, {"SttLScene", "1"}})), "LScene"), "strNick"),
              "game");
}

TEST_F(GuideActsNet, AGuestNamingAnotherRanchGetsAnIdOfItsOwn) {
    for (const char* uvid : {"10001", "20001", "20030"}) {
        const TiXmlElement* root = ask(1002, {{"UVID", uvid}});
        EXPECT_EQ(code(child(root, "Result")), "10000") << uvid;
        EXPECT_NE(text(root, "UId"), uvid);
        EXPECT_LT(std::stoul("0" + text(root, "UId")), 20000u) << uvid;
    }
    EXPECT_EQ(text(child(result(1088, as(20001, {{"FarmID", "10001"}, {"SttLScene", "1"}})), "LScene"), "strNick"),
              "game");
    EXPECT_EQ(text(child(result(1088, as(20001, {{"SttLScene", "1"}})), "LScene"), "strNick"), "demo");
    // A guest coming back under its own id keeps it.
    const unsigned first = guest();
    const TiXmlElement* again = ask(1002, {{"UVID", std::to_string(first)}});
    EXPECT_EQ(text(again, "UId"), std::to_string(first));
}

// The visit id a guest keeps ("tryplay.plist") is his trial ranch's: logging
// in with it again brings him back under his id to the trial as he left it,
// the run list again for the new client; a trial that is over (the guide
// finished) is not played again, he gets a new one under his id.
TEST_F(GuideActsNet, AGuestComingBackWithHisVisitIdGetsHisTrialUnderWayUnderHisId) {
    struct Case {
        bool finished;
        const char* phase;
        const char* step;
        const char* wait;  // the first animal's, harvested in the trial under way
    };
    for (const Case& c : {Case{false, "2", "1", "0"}, Case{true, "1", "0", "1"}}) {
        SCOPED_TRACE(c.finished ? "the trial over" : "the trial under way");
        const TiXmlElement* login = nullptr;
        const unsigned uid = guest(&login);
        const std::string visitId = text(child(login, "Visit"), "VisitID");
        EXPECT_EQ(visitId, std::to_string(uid));
        ASSERT_EQ(code(result(3503, as(uid, {{"UVID", visitId}}))), "10000");
        if (c.finished) {
            ASSERT_EQ(text(child(result(1086, as(uid, {{"UVID", visitId}})), "Visit"), "Lead"), "1");
        }

        const TiXmlElement* root = ask(1002, {{"UVID", visitId}});
        EXPECT_EQ(text(root, "UId"), std::to_string(uid));
        const TiXmlElement* visit = child(child(root, "Result"), "Visit");
        EXPECT_EQ(text(visit, "VisitID"), visitId);
        EXPECT_EQ(text(visit, "Lead"), "0");
        EXPECT_EQ(text(visit, "Phase"), c.phase);
        EXPECT_EQ(text(visit, "Step"), c.step);
        EXPECT_EQ(runList(visit), (std::vector<std::string>{"1:1,2,3", "2:4,5"}));
        const TiXmlElement* pull = result(1088, as(uid, {{"SttAnml", "1"}}));
        ASSERT_EQ(count(child(pull, "Anml"), "Item"), 2);
        EXPECT_EQ(text(child(child(pull, "Anml"), "Item"), "uWait"), c.wait);
        // A new guest on the same server is someone else.
        EXPECT_NE(guest(), uid);
    }
}

TEST_F(GuideActsNet, TwoGuestsGetTwoTrials) {
    const TiXmlElement* first = nullptr;
    const TiXmlElement* second = nullptr;
    const unsigned a = guest(&first);
    const unsigned b = guest(&second);
    EXPECT_NE(a, b);
    EXPECT_NE(text(child(first, "Visit"), "VisitID"), text(child(second, "Visit"), "VisitID"));
}

TEST_F(GuideActsNet, PlayersOutsideTheGuideGetNoVisit) {
    EXPECT_EQ(child(result(1001, {{"Pwd", "d"}, {"Usr", "demo"}}), "Visit"), nullptr);
    const TiXmlElement* pull = result(1088, as(20001, {{"SttAnml", "1"}}));
    EXPECT_EQ(code(pull), "10000");
    EXPECT_EQ(child(pull, "Visit"), nullptr);
    EXPECT_EQ(child(result(3503, as(20001)), "Visit"), nullptr);
    guest();
    EXPECT_EQ(child(result(1088, as(20001, {{"SttAnml", "1"}})), "Visit"), nullptr) << "another player's trial";
}

TEST_F(GuideActsNet, ThePhaseRisesOnlyInTheReplyToThePhasesLastActWithAMainScreenSection) {
    const unsigned uid = guest();
    // Acts of phase 1 that do not end it move the step, not the phase; pulls move neither.
    const TiXmlElement* plain = result(1011, as(uid));
    EXPECT_EQ(text(child(plain, "Visit"), "Phase"), "1");
    EXPECT_EQ(text(child(plain, "Visit"), "Step"), "1");
    EXPECT_EQ(text(child(result(1088, as(uid)), "Visit"), "Step"), "1");
    // The harvest ends phase 1. The query asks for no section, so the raise
    // brings one of its own.
    const TiXmlElement* harvest = result(3503, as(uid));
    ASSERT_EQ(code(harvest), "10000");
    EXPECT_EQ(text(child(harvest, "Visit"), "Phase"), "2");
    EXPECT_EQ(text(child(harvest, "Visit"), "Step"), "2");
    EXPECT_TRUE(child(harvest, "LScene") || child(harvest, "Anml"));
    EXPECT_EQ(text(child(harvest, "LScene"), "strNick"), "trial");
    // Phase 2 has no raising act: it ends with the finish.
    EXPECT_EQ(text(child(result(1011, as(uid)), "Visit"), "Phase"), "2");
}

TEST_F(GuideActsNet, ARaiseOnAReplyThatCarriesTheAnimalsAddsNothingMore) {
    const unsigned uid = guest();
    const TiXmlElement* harvest = result(3503, as(uid, {{"SttAnml", "2"}}));
    ASSERT_EQ(code(harvest), "10000");
    EXPECT_EQ(text(child(harvest, "Visit"), "Phase"), "2");
    EXPECT_NE(child(harvest, "Anml"), nullptr);
    EXPECT_EQ(child(harvest, "LScene"), nullptr);
}

TEST_F(GuideActsNet, ARefusedActRaisesNothing) {
    const unsigned uid = guest();
    ASSERT_EQ(code(result(3503, as(uid))), "10000");
    // Nothing left to harvest in phase 2: refused, no guide values.
    const TiXmlElement* again = result(3503, as(uid));
    EXPECT_NE(code(again), "10000");
    EXPECT_EQ(child(again, "Visit"), nullptr);
    EXPECT_EQ(text(child(result(1088, as(uid)), "Visit"), "Phase"), "2");
}

TEST_F(GuideActsNet, TheFinishAnswersLeadOne) {
    const unsigned uid = guest();
    const TiXmlElement* finish = result(1086, as(uid));
    EXPECT_EQ(code(finish), "10000");
    ASSERT_EQ(count(finish, "Visit"), 1);
    EXPECT_EQ(text(child(finish, "Visit"), "Lead"), "1");
    // Outside a trial too.
    EXPECT_EQ(text(child(result(1086, as(20001)), "Visit"), "Lead"), "1");
}

TEST_F(GuideActsNet, TheNewcomersTrialRanchBecomesHisOwnAndHisGuideStaysDone) {
    const TiXmlElement* login = result(1001, {{"Pwd", "n"}, {"Usr", "newbie"}});
    const TiXmlElement* visit = child(login, "Visit");
    ASSERT_NE(visit, nullptr);
    EXPECT_EQ(text(visit, "Lead"), "0");
    EXPECT_EQ(runList(visit).size(), 2u);
    const std::string visitId = text(visit, "VisitID");
    ASSERT_EQ(code(result(3503, as(20030))), "10000");
    EXPECT_EQ(text(child(result(1086, as(20030)), "Visit"), "Lead"), "1");

    const TiXmlElement* farm = result(1087, as(20030, {{"Step", "3"}, {"UVID", visitId}}));
    ASSERT_EQ(code(farm), "10000");
    EXPECT_EQ(text(child(farm, "Visit"), "Lead"), "1");
    const TiXmlElement* anml = child(farm, "Anml");
    ASSERT_EQ(count(anml, "Item"), 2) << "every section, the trial's animals";
    EXPECT_EQ(text(child(anml, "Item"), "uWait"), "0") << "harvested in the trial";
    EXPECT_EQ(text(child(farm, "LScene"), "strNick"), "trial");
    EXPECT_NE(child(farm, "Pack"), nullptr);
    EXPECT_NE(child(farm, "VScene"), nullptr);
    // The guide is over: no more guide values, and the next login starts none.
    EXPECT_EQ(child(result(1088, as(20030, {{"SttAnml", "1"}})), "Visit"), nullptr);
    EXPECT_EQ(child(result(1001, {{"Pwd", "n"}, {"Usr", "newbie"}}), "Visit"), nullptr);
    EXPECT_EQ(count(child(result(1088, as(20030, {{"SttAnml", "1"}})), "Anml"), "Item"), 2);
}

TEST_F(GuideActsNet, SettingUpTheRanchCopiesTheTrialIntoThePlayerWhoAsks) {
    const TiXmlElement* login = nullptr;
    const unsigned uid = guest(&login);
    const std::string visitId = text(child(login, "Visit"), "VisitID");
    ASSERT_EQ(code(result(3503, as(uid))), "10000");
    // The guest registered as 20001 (the registration comes later in the shell).
    const TiXmlElement* farm = result(1087, as(20001, {{"Step", "1"}, {"UVID", visitId}}));
    ASSERT_EQ(code(farm), "10000");
    EXPECT_EQ(text(child(farm, "LScene"), "strNick"), "trial");
    const TiXmlElement* pull = result(1088, as(20001, {{"SttAnml", "1"}, {"SttLScene", "1"}}));
    EXPECT_EQ(count(child(pull, "Anml"), "Item"), 2);
    EXPECT_EQ(text(child(pull, "LScene"), "strNick"), "trial");
    // A trial ends once: the same visit id again is unknown.
    EXPECT_EQ(code(result(1087, as(20001, {{"Step", "1"}, {"UVID", visitId}}))), "90001");
}

// The guide's register button: a guest registers (1000 with his visit id) while
// the guide runs, and the guide goes on with the new id in the request.
TEST_F(GuideActsNet, AGuestWhoRegistersDuringTheTrialPlaysItOnUnderTheNewIdAndKeepsItsRanch) {
    const TiXmlElement* login = nullptr;
    const unsigned uid = guest(&login);
    const std::string visitId = text(child(login, "Visit"), "VisitID");
    ASSERT_EQ(code(result(1011, as(uid, {{"Step", "0"}, {"UVID", visitId}}))), "10000");
    const TiXmlElement* reg =
        ask(1000, as(uid, {{"Pwd", "pass03"}, {"Usr", "tester03"}, {"UVID", visitId}, {"VisitId", visitId}}));
    const unsigned player = static_cast<unsigned>(std::stoul("0" + text(reg, "UId")));
    ASSERT_GE(player, 20000u);
    const TiXmlElement* regVisit = child(child(reg, "Result"), "Visit");
    EXPECT_EQ(text(regVisit, "VisitID"), visitId);
    EXPECT_EQ(text(regVisit, "Step"), "1") << "the registration is no step of the guide";

    // The guide's next acts: the trial's ranch and values, the phase raised.
    const Keys inTrial = {{"Step", "1"}, {"UVID", visitId}};
    const TiXmlElement* harvest = result(3503, as(player, inTrial));
    ASSERT_EQ(code(harvest), "10000");
    EXPECT_EQ(text(child(harvest, "Visit"), "VisitID"), visitId);
    EXPECT_EQ(text(child(harvest, "Visit"), "Phase"), "2");
    EXPECT_EQ(text(child(harvest, "Visit"), "Step"), "2");
    EXPECT_EQ(text(child(harvest, "LScene"), "strNick"), "trial");
    EXPECT_EQ(text(child(result(1086, as(player, inTrial)), "Visit"), "Lead"), "1");

    // The end of the guide makes the ranch his: the trial's animals, harvested in it.
    const TiXmlElement* farm = result(1087, as(player, {{"Step", "3"}, {"UVID", visitId}}));
    ASSERT_EQ(code(farm), "10000");
    ASSERT_EQ(count(child(farm, "Anml"), "Item"), 2);
    EXPECT_EQ(text(child(child(farm, "Anml"), "Item"), "uWait"), "0");
    EXPECT_EQ(child(result(1088, as(player, {{"SttAnml", "1"}})), "Visit"), nullptr) << "the guide is over";
    EXPECT_EQ(child(result(1001, {{"Pwd", "pass03"}, {"Usr", "tester03"}}), "Visit"), nullptr)
        << "his next login starts no trial";
    // The game's own ranch and the other player's are untouched.
    EXPECT_EQ(text(child(result(1088, as(20001, {{"SttLScene", "1"}})), "LScene"), "strNick"), "demo");
    EXPECT_EQ(text(child(result(1088, as(20001, {{"FarmID", "10001"}, {"SttLScene", "1"}})), "LScene"), "strNick"),
              "game");
}

// One who registered during the trial and left before its end is a newcomer:
// his next login starts the guide anew on a new trial.
TEST_F(GuideActsNet, APlayerWhoLeftTheTrialHeTookOverStartsItAnewAtHisNextLogin) {
    unsigned uid = 0;
    std::string visitId;
    const unsigned player = registeredFromTrial("tester06", "pass06", uid, visitId);
    ASSERT_EQ(code(result(3503, as(player, {{"UVID", visitId}}))), "10000");

    const TiXmlElement* again = result(1001, {{"Pwd", "pass06"}, {"Usr", "tester06"}});
    const TiXmlElement* visit = child(again, "Visit");
    ASSERT_NE(visit, nullptr);
    const std::string newVisit = text(visit, "VisitID");
    EXPECT_NE(newVisit, visitId);
    EXPECT_EQ(text(visit, "Lead"), "0");
    EXPECT_EQ(text(visit, "Phase"), "1");
    EXPECT_EQ(runList(visit).size(), 2u);
    const TiXmlElement* pull = result(1088, as(player, {{"SttAnml", "1"}}));
    EXPECT_EQ(text(child(pull, "Visit"), "VisitID"), newVisit);
    EXPECT_EQ(text(child(child(pull, "Anml"), "Item"), "uWait"), "1") << "a new copy of the trial";
    // Its end makes the ranch his; the old visit id is gone.
    EXPECT_EQ(code(result(1087, as(player, {{"Step", "1"}, {"UVID", visitId}}))), "90001");
    ASSERT_EQ(code(result(1087, as(player, {{"Step", "1"}, {"UVID", newVisit}}))), "10000");
    EXPECT_EQ(child(result(1001, {{"Pwd", "pass06"}, {"Usr", "tester06"}}), "Visit"), nullptr);
}

// A registration takes over only the caller's own trial under way.
TEST_F(GuideActsNet, ARegistrationNamingNoTrialOfItsCallerTakesNothingOver) {
    const TiXmlElement* login = nullptr;
    const unsigned other = guest(&login);
    const std::string othersVisit = text(child(login, "Visit"), "VisitID");
    const unsigned caller = guest();
    const struct {
        const char* name;
        std::string visitId;
        unsigned uid;
    } cases[] = {{"tester999", "999", caller},        {"tester0", "0", caller},          {"testerx", "x", caller},
                 {"testernone", othersVisit, 0},      {"testerothers", othersVisit, caller}};
    for (const auto& c : cases) {
        Keys keys = {{"Pwd", "pass04"}, {"Usr", c.name}, {"VisitId", c.visitId}};
        if (c.uid) keys["UID"] = std::to_string(c.uid);
        const TiXmlElement* reg = ask(1000, keys);
        const unsigned player = static_cast<unsigned>(std::stoul("0" + text(reg, "UId")));
        ASSERT_GE(player, 20000u) << c.name;
        EXPECT_NE(text(child(child(reg, "Result"), "Visit"), "VisitID"), othersVisit) << c.name;
        EXPECT_NE(code(result(3503, as(player))), "10000") << c.name << ": no ranch of his own yet";
    }
    // The other guest's trial goes on as his.
    const TiXmlElement* harvest = result(3503, as(other));
    ASSERT_EQ(code(harvest), "10000");
    EXPECT_EQ(text(child(harvest, "Visit"), "VisitID"), othersVisit);
    EXPECT_EQ(text(child(harvest, "Visit"), "Phase"), "2");
}

// After the hand-over the old ids lead a guest into a new trial, never into
// the ranch that became the player's.
TEST_F(GuideActsNet, AGuestNamingAHandedOverTrialGetsANewOne) {
    unsigned uid = 0;
    std::string visitId;
    const std::string player = std::to_string(registeredFromTrial("tester05", "pass05", uid, visitId));
    ASSERT_EQ(code(result(3503, as(std::stoul(player), {{"UVID", visitId}}))), "10000");
    ASSERT_EQ(code(result(1087, as(std::stoul(player), {{"Step", "2"}, {"UVID", visitId}}))), "10000");
    for (const std::string& uvid : {visitId, std::to_string(uid), player}) {
        const TiXmlElement* root = ask(1002, {{"UVID", uvid}});
        EXPECT_NE(text(root, "UId"), player) << uvid;
        const TiXmlElement* visit = child(child(root, "Result"), "Visit");
        EXPECT_NE(text(visit, "VisitID"), visitId) << uvid;
        EXPECT_EQ(text(visit, "Phase"), "1") << uvid;
    }
    // The player's ranch is as he left it: the waiting animal harvested.
    const TiXmlElement* pull = result(1088, as(std::stoul(player), {{"SttAnml", "1"}}));
    ASSERT_EQ(count(child(pull, "Anml"), "Item"), 2);
    EXPECT_EQ(text(child(child(pull, "Anml"), "Item"), "uWait"), "0");
    EXPECT_EQ(child(pull, "Visit"), nullptr);
}

// While the trial a guest took over into his registration goes on, his old
// visit id brings a guest into a new trial of another id, and the player's
// trial keeps that visit id alone.
TEST_F(GuideActsNet, TheVisitIdOfATrialTakenOverIsNoGuestsAgain) {
    unsigned uid = 0;
    std::string visitId;
    const unsigned player = registeredFromTrial("tester07", "pass07", uid, visitId);
    ASSERT_GE(player, 20000u);
    ASSERT_EQ(code(result(3503, as(player, {{"UVID", visitId}}))), "10000");

    const TiXmlElement* root = ask(1002, {{"UVID", visitId}});
    const std::string other = text(root, "UId");
    EXPECT_NE(other, visitId);
    EXPECT_NE(other, std::to_string(player));
    EXPECT_EQ(text(child(child(root, "Result"), "Visit"), "VisitID"), other);
    // The player's guide ends on his trial: the ranch he harvested in it.
    const TiXmlElement* farm = result(1087, as(player, {{"Step", "2"}, {"UVID", visitId}}));
    ASSERT_EQ(code(farm), "10000");
    EXPECT_EQ(text(child(child(farm, "Anml"), "Item"), "uWait"), "0");
    // The new guest's trial is untouched.
    const TiXmlElement* pull = result(1088, as(static_cast<unsigned>(std::stoul("0" + other)), {{"SttAnml", "1"}}));
    EXPECT_EQ(text(child(child(pull, "Anml"), "Item"), "uWait"), "1");
    EXPECT_EQ(text(child(pull, "Visit"), "VisitID"), other);
}

TEST_F(GuideActsNet, AnUnknownVisitIdIsRefusedAndChangesNothing) {
    for (const char* uvid : {"0", "999", "", "x"}) {
        const TiXmlElement* farm = result(1087, as(20001, {{"Step", "1"}, {"UVID", uvid}}));
        EXPECT_EQ(code(farm), "90001") << uvid;
        EXPECT_EQ(text(farm, "Dscp"), ServerTexts::say(ServerTexts::NoTrial, std::string(uvid)).utf8()) << uvid;
    }
    EXPECT_EQ(text(child(result(1088, as(20001, {{"SttLScene", "1"}})), "LScene"), "strNick"), "demo");
}

// A run that starts at the trial's end: the reply to the named act ends the
// guide; a guest who then registers (1000) gets the trial ranch as his own on 1087.
TEST_F(GuideActsNet, ATrialEndingOnAnActLetsTheGuestWhoRegistersKeepItsRanch) {
    std::string xml = kWorld;
    xml.replace(xml.find("<Trial>"), 7, R"(<Trial endOn="1088">)");
    Scenario ending;
    ASSERT_TRUE(ending.parse(xml)) << ending.error();
    DevServer other;
    installActHandlers(other, ending);
    ASSERT_TRUE(other.start(0));
    const auto ask = [&](int act, Keys keys) {
        const TiXmlElement* root = replies.ask(other.port(), act, std::move(keys));
        return root ? root->FirstChildElement("Result") : nullptr;
    };
    const TiXmlElement* root = replies.ask(other.port(), 1002, {{"UVID", "0"}});
    const unsigned guestId = static_cast<unsigned>(std::stoul("0" + text(root, "UId")));
    const TiXmlElement* visit = child(child(root, "Result"), "Visit");
    EXPECT_EQ(text(visit, "Lead"), "0") << "the guide starts";
    const std::string guestVisit = text(visit, "VisitID");
    EXPECT_EQ(text(child(ask(1011, as(guestId)), "Visit"), "Lead"), "0") << "other acts leave it running";
    EXPECT_EQ(text(child(ask(1088, as(guestId)), "Visit"), "Lead"), "1") << "the named act's reply ends it";
    const TiXmlElement* reg = replies.ask(other.port(), 1000, as(guestId, {{"Pwd", "pass02"}, {"Usr", "tester02"}}));
    const unsigned player = static_cast<unsigned>(std::stoul("0" + text(reg, "UId")));
    ASSERT_GE(player, 20000u);
    const TiXmlElement* farm = ask(1087, as(player, {{"Step", "1"}, {"UVID", guestVisit}}));
    ASSERT_EQ(code(farm), "10000");
    const TiXmlElement* pull = ask(1088, as(player, {{"SttAnml", "1"}, {"SttLScene", "1"}}));
    EXPECT_EQ(text(child(pull, "LScene"), "strNick"), "trial");
    EXPECT_EQ(count(child(pull, "Anml"), "Item"), 2);
}

} // namespace
