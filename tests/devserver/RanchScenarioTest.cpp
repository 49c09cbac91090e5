// Ranches of a scenario and the ranch-information replies the server builds
// from them: which sections go out for which stamps, from which ranch, with
// which kinds; what a scenario may not hold.
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/RanchScenario.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/SignatureRule.h"

#include <gtest/gtest.h>

using namespace devserver;

namespace {

// Loads one scenario with two ranches and compares, mostly as exact text, the result XML that
// RanchScenario writes for hand-written queries. The path is Scenario::parse, then
// RanchScenario::load, then resultFor with a request parsed by request(); answer() wraps the
// outcome in a whole reply. The two ranches hold different stamps and extras, so the output shows
// which ranch a section came from. The last tests load other scenarios, to see what is refused and
// which handlers get installed.
const char* const kScenario =
    "<Scenario>"
    "<Ranch uid=\"1\"><Result><BBS>b</BBS></Result>"
    "<LScene stt=\"5\" mode=\"1\"><uLevel>3</uLevel></LScene>"
    "<Anml stt=\"2\" mode=\"1\"><Item><uID>7</uID></Item></Anml>"
    "<Brd stt=\"4\" check=\"9\"><Item><uID>1</uID></Item></Brd>"
    "<Pack stt=\"6\" mode=\"1\"><Egg><uObjID>1</uObjID></Egg><Feed><uObjID>2</uObjID></Feed>"
    "<Ornm><uObjID>3</uObjID></Ornm></Pack>"
    "<Msg id=\"N1\"><Item><ID>1</ID></Item></Msg>"
    "<Task stt=\"2\"><Item><ID>20011</ID></Item></Task>"
    "</Ranch>"
    "<Ranch uid=\"2\"><Result><IsFri>1</IsFri></Result>"
    "<LScene stt=\"3\"><uLevel>8</uLevel></LScene>"
    "<Brd stt=\"11\" check=\"12\"/>"
    "</Ranch>"
    "</Scenario>";

// The default rule is enough, as these queries carry no signature and the tests look only at what
// the ranch code reads from them.
RecordedRequest request(const std::string& query) {
    RecordedRequest r;
    r.parseTarget("/index.php?" + query, SignatureRule());
    return r;
}

std::string resultOf(const RanchScenario& s, const std::string& query) {
    std::string xml;
    ServerTexts::Text why;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a refusal is reported with
    // its reason and the text comparison in the caller still runs.
    EXPECT_TRUE(s.resultFor(request(query), xml, why)) << why.utf8();
    return xml;
}

class RanchScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Parsing has to come first, as load reads the parsed scenario. A failed ASSERT in SetUp
        // also keeps the test body from running on a half-loaded fixture.
        ASSERT_TRUE(scenario.parse(kScenario)) << scenario.error();
        ASSERT_TRUE(ranches.load(scenario)) << ranches.error();
    }
    Scenario scenario;
    RanchScenario ranches;
};

TEST_F(RanchScenarioTest, ASectionGoesOutWhenItsStampMovedOrWasNeverReceived) {
    // The animals are sent with stamp 1 against the 2 held, so they go out; LScene matches at 5
    // and stays away. The stt and mode attributes become the leading Stt and Mode elements, and
    // the ranch's Result extras come before the sections.
    EXPECT_EQ(resultOf(ranches, "Act=1088&SttAnml=1&SttLScene=5&UID=1"),
              "<BBS>b</BBS><Anml><Stt>2</Stt><Mode>1</Mode><Item><uID>7</uID></Item></Anml>");
    EXPECT_EQ(resultOf(ranches, "Act=1088&SttAnml=2&SttLScene=4&UID=1"),
              "<BBS>b</BBS><LScene><Stt>5</Stt><Mode>1</Mode><uLevel>3</uLevel></LScene>");
    // With both stamps current only the extras remain.
    EXPECT_EQ(resultOf(ranches, "Act=1088&SttAnml=2&SttLScene=5&UID=1"), "<BBS>b</BBS>");
    // Not asked, not sent; a check stamp travels with its list.
    EXPECT_EQ(resultOf(ranches, "Act=1088&SttBrd=3&SttBrdCheck=1000&UID=1"),
              "<BBS>b</BBS><Brd><Stt>4</Stt><SttBrdCheck>9</SttBrdCheck><Item><uID>1</uID></Item></Brd>");
}

TEST_F(RanchScenarioTest, NoticesGoOutUntilTheClientTookThem) {
    // "%FF" decodes to a single byte that is not the held id N1, so it counts as an id the client
    // has yet to replace.
    EXPECT_NE(resultOf(ranches, "Act=1088&MsgID=%FF&UID=1").find("<Msg><Item><ID>1</ID></Item></Msg>"),
              std::string::npos);
    EXPECT_NE(resultOf(ranches, "Act=1088&MsgID=N0&UID=1").find("<Msg>"), std::string::npos);
    // An empty MsgID also differs from N1, yet it asks for nothing.
    EXPECT_EQ(resultOf(ranches, "Act=1088&MsgID=&UID=1").find("<Msg>"), std::string::npos);
    EXPECT_EQ(resultOf(ranches, "Act=1088&MsgID=N1&UID=1").find("<Msg>"), std::string::npos);
}

// The task key names the list a client asks for, not a stamp it holds: the
// tasks go out whenever it is there, whatever its value.
TEST_F(RanchScenarioTest, TasksGoOutWheneverTheTaskKeyIsAsked) {
    // The value 2 equals the section's own stt, which would hold back a section compared by stamp.
    for (const char* type : {"1", "2", "4", "-1"})
        EXPECT_EQ(resultOf(ranches, std::string("Act=1088&SttTask=") + type + "&UID=1"),
                  "<BBS>b</BBS><Task><Stt>2</Stt><Item><ID>20011</ID></Item></Task>")
            << type;
    EXPECT_EQ(resultOf(ranches, "Act=1088&UID=1").find("<Task>"), std::string::npos);
}

// A visit: the neighbour's own sections and extras, the player's global ones.
TEST_F(RanchScenarioTest, TheFarmGivesTheRanchsSectionsAndThePlayerHisOwnLists) {
    // FarmID picks ranch 2 for LScene and the extras, while Brd comes from ranch 1, the UID:
    // stamps 4 and 9, not the 11 and 12 of ranch 2. LScene has no Mode here because ranch 2 gives
    // it no mode attribute.
    EXPECT_EQ(resultOf(ranches, "Act=1088&FarmID=2&SttBrd=1&SttBrdCheck=1000&SttLScene=1&UID=1"),
              "<IsFri>1</IsFri><LScene><Stt>3</Stt><uLevel>8</uLevel></LScene>"
              "<Brd><Stt>4</Stt><SttBrdCheck>9</SttBrdCheck><Item><uID>1</uID></Item></Brd>");
    // A player the scenario does not hold gets the ranch's sections alone.
    EXPECT_EQ(resultOf(ranches, "Act=1088&FarmID=2&SttBrd=1&SttLScene=1&UID=9"),
              "<IsFri>1</IsFri><LScene><Stt>3</Stt><uLevel>8</uLevel></LScene>");
}

TEST_F(RanchScenarioTest, InventoryAndShopCarryTheKindsAsked) {
    // Naming kinds narrows the pack: Egg and Ornm are asked for, so Feed is left out.
    EXPECT_EQ(resultOf(ranches, "Act=1088&Egg=1&Ornm=1&SttPack=1&UID=1"),
              "<BBS>b</BBS><Pack><Stt>6</Stt><Mode>1</Mode><Egg><uObjID>1</uObjID></Egg>"
              "<Ornm><uObjID>3</uObjID></Ornm></Pack>");
    // With no kind named nothing is filtered, and Feed is there again.
    EXPECT_NE(resultOf(ranches, "Act=1088&SttPack=1&UID=1").find("<Feed><uObjID>2</uObjID></Feed>"),
              std::string::npos);
}

TEST_F(RanchScenarioTest, AnUnknownRanchIsRefusedWithItsReason) {
    std::string xml;
    ServerTexts::Text why;
    EXPECT_FALSE(ranches.resultFor(request("Act=1088&FarmID=5&SttLScene=1&UID=1"), xml, why));
    EXPECT_EQ(why.utf8(), "没有这个牧场（5）");
    // The refusal is still a full envelope: code 90001, with the reason in Dscp where the client
    // can read it.
    const Reply reply = ranches.answer(request("Act=1088&FarmID=5&UID=1"));
    EXPECT_EQ(reply.resultCode, 90001);
    EXPECT_NE(reply.body.find("<Dscp>没有这个牧场（5）</Dscp>"), std::string::npos);
    const Reply good = ranches.answer(request("Act=1088&SttLScene=1&UID=1"));
    EXPECT_EQ(good.resultCode, 10000);
    EXPECT_NE(good.body.find("<Act>1088</Act>"), std::string::npos);
}

TEST(RanchScenarioFile, RefusesRanchesItCannotAnswer) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<Scenario><Ranch><LScene/></Ranch></Scenario>", "a Ranch without a numeric uid at row 1"},
        {"<Scenario><Ranch uid=\"x\"/></Scenario>", "a Ranch without a numeric uid at row 1"},
        {"<Scenario><Ranch uid=\"3\"><Animals/></Ranch></Scenario>", "Ranch 3: no section Animals"},
    };
    for (const auto& [text, error] : cases) {
        Scenario s;
        // These texts are well-formed scenarios, so parse accepts them. The refusal belongs to
        // RanchScenario::load, which is what knows the ranch rules.
        ASSERT_TRUE(s.parse(text));
        RanchScenario r;
        EXPECT_FALSE(r.load(s)) << text;
        EXPECT_EQ(r.error(), error);
        // The server then answers every pull with the reason.
        DevServer server;
        installActHandlers(server, s);
        EXPECT_TRUE(server.hasHandler(1088));
    }
    Scenario none;
    // No Ranch at all is not an error: act 1088 simply gets no handler, unlike a broken Ranch,
    // which still installs one.
    ASSERT_TRUE(none.parse("<Scenario/>"));
    DevServer server;
    installActHandlers(server, none);
    EXPECT_FALSE(server.hasHandler(1088));
}

TEST(RanchScenarioFile, TheDemoScenarioLoads) {
    Scenario s;
    ASSERT_TRUE(s.load(TILLORA_DEMO_SCENARIO)) << s.error();
    RanchScenario r;
    ASSERT_TRUE(r.load(s)) << r.error();
    for (unsigned uid : {20001u, 20002u, 20003u}) EXPECT_NE(r.ranch(uid), nullptr) << uid;
    // The count is exact, so a section added to or taken from this ranch in the demo file must be
    // matched here.
    EXPECT_EQ(r.ranch(20001)->sections.size(), 13u) << "every section the act answers";
}

} // namespace
