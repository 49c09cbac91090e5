// The local server's friend acts on one ranch world, over loopback: what one
// act changes the others answer with (a request sent is the other player's to
// accept, a friend made or deleted is on both lists and in the pages), the
// limits, the random friend and the candidates the World names.
#include "tests/support/ScenarioActsNet.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

// 20001 with the friend 20002 (something to steal, an animal waiting, one ill)
// and room for two friends; 20004 whose own list is full; strangers 20003 and
// 20005. The add-random button brings 20004, then 20005; the dialog offers
// 20003, 20002, 20005.
const char kWorld[] = R"(<Scenario>
  <Ranch uid="20001"><LScene><strNick>me</strNick></LScene>
    <Fri limit="2"><I><U>20002</U><R>9</R></I></Fri></Ranch>
  <Ranch uid="20002"><LScene><strNick>ahua</strNick><uPhotoID>802</uPhotoID><uStar>4</uStar><SinaID>77</SinaID></LScene>
    <Anml><Item><uID>1</uID><uWait>1</uWait></Item><Item><uID>2</uID><uSick>1</uSick></Item>
      <Item><uID>3</uID><uIsPet>1</uIsPet></Item></Anml>
    <Pack><Prdt><uObjID>2001</uObjID><uNum>2</uNum></Prdt></Pack>
    <Fri><I><U>20001</U><R>1</R></I></Fri></Ranch>
  <Ranch uid="20003"><LScene><strNick>wang</strNick><uPhotoID>803</uPhotoID></LScene></Ranch>
  <Ranch uid="20004"><LScene><strNick>full</strNick></LScene><Fri limit="0"/></Ranch>
  <Ranch uid="20005"><LScene><strNick>zhuang</strNick></LScene>
    <Anml><Item><uID>9</uID><uSick>0</uSick></Item></Anml></Ranch>
  <World>
    <RandomFriend uid="20001" who="20004"/><RandomFriend uid="20001" who="20005"/>
    <Candidate uid="20001" who="20003"/><Candidate uid="20001" who="20002"/><Candidate uid="20001" who="20005"/>
  </World>
</Scenario>)";

class FriendActsNet : public tillora::test::ScenarioActsNet {
protected:
    void SetUp() override { play(kWorld); }
    // The reply's Result to the act of the player uid with the keys given.
    const TiXmlElement* ask(int act, unsigned uid, Keys keys = Keys()) { return result(act, as(uid, std::move(keys))); }
    static std::vector<std::string> uids(const TiXmlElement* result) {
        std::vector<std::string> out;
        for (const TiXmlElement* i = result ? result->FirstChildElement("Item") : nullptr; i;
             i = i->NextSiblingElement("Item"))
            out.push_back(text(i, "UID"));
        return out;
    }
    // The friends a page of these ids holds for the player, and the count.
    std::vector<std::string> page(unsigned uid, const std::string& ids, std::string* total = nullptr) {
        const TiXmlElement* r = ask(3110, uid, {{"ID", ids}});
        if (total) *total = text(r, "TotalNum");
        return uids(r);
    }
};

TEST_F(FriendActsNet, APageTellsOfFriendsOnlyWithWhatTheirRanchesShow) {
    const TiXmlElement* r = ask(3110, 20001, {{"ID", "20003,20002,"}});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(text(r, "TotalNum"), "1");
    EXPECT_EQ(text(r, "ItemNum"), "1");
    ASSERT_EQ(uids(r), std::vector<std::string>{"20002"}) << "20003 is no friend";
    const TiXmlElement* item = r->FirstChildElement("Item");
    EXPECT_EQ(text(item, "Nick"), "ahua");
    EXPECT_EQ(text(item, "PhotoID"), "802");
    EXPECT_EQ(text(item, "Star"), "4");
    EXPECT_EQ(text(item, "SinaWeibo"), "77");
    EXPECT_EQ(text(item, "Steal"), "1");
    EXPECT_EQ(text(item, "Wait"), "1");
    EXPECT_EQ(text(item, "Sick"), "1");
}

// A request sent is the other player's to answer; accepted, both are friends and
// the pages say so; deleted, both lists lose the other and the pages follow.
TEST_F(FriendActsNet, ARequestAcceptedAndAFriendDeletedShowOnBothSides) {
    const TiXmlElement* r = ask(3101, 20001, {{"FarmID", "20003"}});
    EXPECT_EQ(text(r, "IsFri"), "0");
    EXPECT_EQ(text(r, "ToLimit"), "0");
    EXPECT_TRUE(page(20001, "20003,").empty()) << "asked, not yet a friend";
    EXPECT_EQ(uids(ask(3108, 20003)), std::vector<std::string>{"20001"});
    ask(3101, 20001, {{"FarmID", "20003"}});
    EXPECT_EQ(text(ask(3108, 20003), "TotalNum"), "1") << "asked twice, one request";

    EXPECT_EQ(text(ask(3105, 20003, {{"FarmID", "20001"}}), "ToLimit"), "0");
    std::string total;
    EXPECT_EQ(page(20001, "20002,20003,", &total), (std::vector<std::string>{"20002", "20003"}));
    EXPECT_EQ(total, "2");
    EXPECT_EQ(page(20003, "20001,"), std::vector<std::string>{"20001"});
    EXPECT_EQ(text(ask(3108, 20003), "TotalNum"), "0");
    EXPECT_EQ(text(ask(3101, 20001, {{"FarmID", "20003"}}), "IsFri"), "1") << "friends already";

    ask(3103, 20001, {{"FarmID", "20003"}});
    EXPECT_EQ(page(20001, "20002,20003,", &total), std::vector<std::string>{"20002"});
    EXPECT_EQ(total, "1");
    EXPECT_TRUE(page(20003, "20001,").empty());
}

TEST_F(FriendActsNet, FullListsAreToldApart) {
    EXPECT_EQ(text(ask(3101, 20001, {{"FarmID", "20004"}}), "ToLimit"), "2") << "the other's list is full";
    EXPECT_EQ(text(ask(3101, 20005, {{"FarmID", "20001"}}), "ToLimit"), "0") << "20005 asks the player";
    // A second friend fills the player's two places.
    ask(3101, 20001, {{"FarmID", "20003"}});
    EXPECT_EQ(text(ask(3105, 20003, {{"FarmID", "20001"}}), "ToLimit"), "0");
    EXPECT_EQ(text(ask(3105, 20001, {{"FarmID", "20005"}}), "ToLimit"), "1") << "the own list is full";
    EXPECT_EQ(text(ask(3108, 20001), "TotalNum"), "1") << "the request waits";
    EXPECT_EQ(text(ask(3101, 20001, {{"FarmID", "20005"}}), "ToLimit"), "1");
    EXPECT_EQ(text(ask(3100, 20001), "ToLimit"), "1");
    EXPECT_TRUE(page(20001, "20005,").empty());
}

TEST_F(FriendActsNet, RandomFriendsComeAsTheWorldSaysThenAnyStranger) {
    const TiXmlElement* r = ask(3100, 20001);
    EXPECT_EQ(text(r, "ToLimit"), "2") << "20004's list is full";
    EXPECT_EQ(text(r, "U"), "");
    r = ask(3100, 20001);
    EXPECT_EQ(text(r, "U"), "20005");
    EXPECT_EQ(page(20005, "20001,"), std::vector<std::string>{"20001"}) << "friends both ways";
    EXPECT_EQ(text(ask(3100, 20001), "ToLimit"), "1") << "two friends: the list is full";
    ask(3103, 20001, {{"FarmID", "20005"}});
    r = ask(3100, 20001);
    EXPECT_EQ(text(r, "U"), "20003") << "the rows are used up: the first stranger";
}

TEST_F(FriendActsNet, CandidatesTurnByOneOnEveryAsk) {
    EXPECT_EQ(uids(ask(3102, 20001)), (std::vector<std::string>{"20003", "20002", "20005"}));
    EXPECT_EQ(uids(ask(3102, 20001)), (std::vector<std::string>{"20002", "20005", "20003"}));
    const TiXmlElement* r = ask(3102, 20001);
    EXPECT_EQ(text(r, "TotalNum"), "3");
    // Without rows of their own, a player is offered every other player.
    EXPECT_EQ(uids(ask(3102, 20003)), (std::vector<std::string>{"20001", "20002", "20004", "20005"}));
}

} // namespace

// The avatar change answers with the one user section, holding the new photo,
// even when the client's stamp asks for the whole section.
TEST_F(FriendActsNet, APhotoChangeAnswersWithOneUserSectionHoldingTheNewPhoto) {
    for (const Keys& keys : {Keys{{"PhotoID", "805"}, {"SttLScene", "7"}}, Keys{{"SttLScene", "7"}}}) {
        SCOPED_TRACE(keys.count("PhotoID") ? "with the photo" : "the stamp alone");
        const TiXmlElement* r = ask(3003, 20001, keys);
        ASSERT_NE(r, nullptr);
        int sections = 0;
        for (const TiXmlElement* s = r->FirstChildElement("LScene"); s; s = s->NextSiblingElement("LScene")) ++sections;
        EXPECT_EQ(sections, 1);
        EXPECT_EQ(text(r->FirstChildElement("LScene"), "uPhotoID"), "805");
    }
}
