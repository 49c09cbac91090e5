// The ranch-information request through real sockets to the local game server
// playing the demo scenario: the section keys and stamps as the server recorded
// them, whole replies filling the data pool for the own ranch and a visited one,
// replies that come after the player moved on, replies that fail half-way, and
// the message caches a reply leaves behind.
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "tests/support/RanchTestEnv.h"
#include "tests/support/ServerProcess.h"
#include "tools/devserver/lib/Envelope.h"
#include "tests/support/GbkText.h"

#include <gtest/gtest.h>

#include <map>

using namespace GEngine;
using tillora::test::gbk;
using devserver::Envelope;
using tillora::test::kNeighbour;
using tillora::test::kOtherNeighbour;
using tillora::test::kPlayer;
using tillora::test::RanchTestEnv;
using Strings = std::vector<std::string>;
using Keys = std::map<std::string, std::string>;

namespace {

// Every test reads the same singleton. Once a request has run, the checks take
// CDataPool::s_critSec before going through this, and the lock's scope ends before the next
// request starts.
CDataPool& pool() { return *CDataPool::getInsance(); }

// The query's keys and decoded values, without the envelope's own.
Keys sectionKeys(const devserver::RecordedRequest& r) {
    Keys keys;
    // The four dropped keys are in the query whatever sections are asked for. FarmID is kept on
    // purpose, as its presence or absence is part of what the cases expect.
    for (const auto& p : r.params)
        if (p.key != "Act" && p.key != "Session" && p.key != "UID" && p.key != "SKey") keys[p.key] = p.value;
    return keys;
}

// The ids of a message list, in order.
std::vector<uint32_t> messIds(int kind, e_whose_ranch whose) {
    std::vector<uint32_t> ids;
    MessData& m = pool().m_messData;
    // The size call wants a flag for the own ranch while the element call wants the enum. Both are
    // derived from the same argument, so the index cannot run over the other ranch's list.
    for (int i = 0; i < m.getMessVecSize(kind, whose == WHOSE_OWN_RANCH); ++i)
        ids.push_back(m.getMessVecElement(kind, i, whose)->uID);
    return ids;
}

// Returns the ids in the pool's own order and reads records only, so an animal is listed whether
// or not it has an actor in the scene. Compare with env.actors().inScene() to tell the two apart.
// The caller holds the lock.
std::vector<uint32_t> animalIds(e_whose_ranch whose) {
    std::vector<uint32_t> ids;
    AnimalData& a = pool().getAnimalData(whose);
    for (int i = 0; i < a.getActiveAniamlSize(); ++i) ids.push_back(a.valueActiveAnimalByIndex(i)->uID);
    return ids;
}

// Keeps the order of the friend list, which is not by id: the demo scenario gives 20002, 20004,
// 20003. The caller holds the lock.
std::vector<uint32_t> friendIds() {
    std::vector<uint32_t> ids;
    for (int i = 0; i < pool().m_friendData.getFriendNum(); ++i)
        ids.push_back(pool().m_friendData.getFriendInfoByIndex(i)->uUserID);
    return ids;
}

// The delegate calls of a full load of the own ranch, in the order the sections are applied. In
// the entries with two numbers the first is the update mode (1 full, 2 changes) and the second the
// side (0 own, 1 visited). A change pull therefore gives "Anml 2 0" where this list has "Anml 1
// 0".
const Strings kFullLoadEvents = {"LScene 1 0", "Anml 1 0", "VScene 1 0", "Pack",    "Mess 1", "Mess 16", "Mess 8",
                                 "Mess 2",     "Mess 4",   "Mkt",        "Task",    "Fri",    "Msg",     "Finish 1 0"};

// GoogleTest builds a new fixture, and so a new environment, for each test. Within one test the
// state carries over from request to request, which the tests with several loads depend on.
class RanchInfoNet : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs its requests
    // against a server that did not start.
    void SetUp() override { ASSERT_TRUE(env.protocol().server().ok()); }
    devserver::DevServer& server() { return env.server(); }

    RanchTestEnv env;
};

// ---- the query ----

struct KeyCase {
    const char* name;
    // Goes out as FarmID only in rows for a visited ranch. Rows for the own ranch expect no
    // FarmID, and neither does the task request made from a neighbour's ranch.
    unsigned farm;
    RanchUpdateMode mode;
    e_whose_ranch whose;
    // Chooses the entry point under test, since the section, inventory, shop and task requests
    // each build their keys in a different way.
    std::function<void(RanchInfoRequest&)> start;
    // Runs under the pool lock after both records were reset, so a row names only the stamps that
    // differ from unknown (-1). Rows about inventory or shop kinds also set the received flags
    // here.
    std::function<void(DataState& own, DataState& visited)> stamps;
    // Compared as a whole map: a key too many fails the row just as a missing or wrong one does.
    Keys expected;
};

// Captures the bits by value because the returned function is called long after this one has
// ended. In the rows below 0x0007 is the user, scene and animal sections, 0x0400 adds the tasks,
// and 0x0060 the private and dynamic messages.
std::function<void(RanchInfoRequest&)> sections(unsigned bits) {
    return [bits](RanchInfoRequest& r) { r.startRequest(bits); };
}

// The rules behind the rows: an unknown stamp goes out as 1, or as 1000 for a check stamp, a full
// load of the own ranch sends what is stored, and a full load of a visited ranch sends 1 for
// everything.
TEST_F(RanchInfoNet, SectionKeysCarryTheStampsOfTheRightRanch) {
    const auto none = [](DataState&, DataState&) {};
    const std::vector<KeyCase> cases = {
        {"own full load, nothing received yet", kPlayer, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH, sections(0x0407), none,
         {{"SttLScene", "1"}, {"SttVScene", "1"}, {"SttAnml", "1"}, {"SttTask", "1"}}},
        {"own full load sends the stored own stamps", kPlayer, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH, sections(0x0407),
         [](DataState& own, DataState& visited) {
             // Stamps are stored for three of the four sections asked for. The fourth, STT_VSCENE,
             // is stored only in the visited record, so the expected "1" shows that the 9 there is
             // not picked up for the own ranch.
             own.setStt(STT_LSCENE, 5);
             own.setStt(STT_ANML, 7);
             own.setStt(STT_TASK, 2);
             visited.setStt(STT_VSCENE, 9);
         },
         {{"SttLScene", "5"}, {"SttVScene", "1"}, {"SttAnml", "7"}, {"SttTask", "2"}}},
        {"visiting asks for everything whatever an earlier visit left", kNeighbour, RANCH_UPDATE_FULL,
         WHOSE_FRIEND_RANCH, sections(0x0007),
         [](DataState& own, DataState& visited) {
             // Both records hold stamps here, the own one 5 and the visited one 9 three times, yet
             // three times "1" must go out. The visited record may still describe another
             // neighbour, and its stamps would make the server leave out sections the player has
             // not got.
             own.setStt(STT_LSCENE, 5);
             for (int i : {STT_LSCENE, STT_VSCENE, STT_ANML}) visited.setStt(i, 9);
         },
         {{"FarmID", "20002"}, {"SttLScene", "1"}, {"SttVScene", "1"}, {"SttAnml", "1"}}},
        {"a change pull of a neighbour sends the neighbour's stamps", kNeighbour, RANCH_UPDATE_CHANGES,
         WHOSE_FRIEND_RANCH, sections(0x0067),
         [](DataState& own, DataState& visited) {
             // The own 4 is a decoy: SttAnml must be the neighbour's 8. The two sections without a
             // stored stamp, STT_VSCENE and STT_PRVMSG, go out as 1.
             own.setStt(STT_ANML, 4);
             visited.setStt(STT_LSCENE, 9);
             visited.setStt(STT_ANML, 8);
             visited.setStt(STT_DYNMSG, 3);
         },
         {{"FarmID", "20002"},
          {"SttLScene", "9"},
          {"SttVScene", "1"},
          {"SttAnml", "8"},
          {"SttPrvMsg", "1"},
          {"SttDynMsg", "3"}}},
        {"system messages bring their check stamp", kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH,
         sections(STT_BIT_SYSMSG), none, {{"SttSysMsg", "1"}, {"SttSysMsgCheck", "1000"}}},
        {"a speaker check stamp brings its list", kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH,
         sections(STT_BIT_BRD_CHECK), none, {{"SttBrd", "1"}, {"SttBrdCheck", "1000"}}},
        {"a news check stamp brings its list, both as stored", kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH,
         sections(STT_BIT_NEWSMSG_CHECK),
         [](DataState& own, DataState&) {
             // Only the check bit is requested, yet both keys go out. The list stamp 3 and the
             // check stamp 5 differ so that a mix-up of the two would show.
             own.setStt(STT_NEWSMSG, 3);
             own.setStt(STT_NEWSMSG_CHECK, 5);
         },
         {{"SttNewsMsg", "3"}, {"SttNewsMsgCheck", "5"}}},
        {"every section unknown: plain stamps 1, check stamps 1000, the notice id as at start", kPlayer,
         RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH, sections(0xFFFF), none,
         {{"SttLScene", "1"},      {"SttVScene", "1"},    {"SttAnml", "1"},         {"SttBrd", "1"},
          {"SttSysMsg", "1"},      {"SttPrvMsg", "1"},    {"SttDynMsg", "1"},       {"SttNewsMsg", "1"},
          {"SttPack", "1"},        {"SttMkt", "1"},       {"SttTask", "1"},         {"SttFri", "1"},
          {"SttSysMsgCheck", "1000"}, {"SttBrdCheck", "1000"}, {"SttNewsMsgCheck", "1000"}, {"MsgID", "\xFF"}}},
        {"the notice id goes out as the poll stored it", kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH,
         sections(STT_BIT_MSG_ID), [](DataState& own, DataState&) { own.MsgID = "N7"; }, {{"MsgID", "N7"}}},
        {"inventory kinds", kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH,
         [](RanchInfoRequest& r) { r.startPackRequest(static_cast<e_package_act>(PACK_ACT_EGG | PACK_ACT_FEED)); },
         [](DataState& own, DataState& visited) {
             // The inventory belongs to the player, so the own 6 must go out and not the 99. The
             // stored stamp is used only because both kinds asked for are flagged as received.
             own.setStt(STT_PACK, 6);
             visited.setStt(STT_PACK, 99);
             CDataPool::getInsance()->m_packageInfo.setPackReqFlag(PACK_ACT_EGG | PACK_ACT_FEED);
         },
         {{"SttPack", "6"}, {"Egg", "1"}, {"Feed", "1"}}},
        {"an inventory kind never received is asked for as never received", kPlayer, RANCH_UPDATE_CHANGES,
         WHOSE_OWN_RANCH,
         [](RanchInfoRequest& r) { r.startPackRequest(static_cast<e_package_act>(PACK_ACT_EGG | PACK_ACT_FEED)); },
         [](DataState& own, DataState&) {
             // One stamp covers all kinds in the request. Eggs were received at stamp 6 but feed
             // was not, and sending 6 would let the server treat the feed as known too, so the
             // whole request falls back to 1.
             own.setStt(STT_PACK, 6);
             CDataPool::getInsance()->m_packageInfo.setPackReqFlag(PACK_ACT_EGG);
         },
         {{"SttPack", "1"}, {"Egg", "1"}, {"Feed", "1"}}},
        {"shop kinds on a neighbour's ranch take the own shop stamp", kNeighbour, RANCH_UPDATE_CHANGES,
         WHOSE_FRIEND_RANCH,
         [](RanchInfoRequest& r) { r.startShopRequest(static_cast<e_shop_act>(SHOP_ACT_SKILL | SHOP_ACT_DECORATE)); },
         [](DataState& own, DataState&) {
             // FarmID names the neighbour while the stamp comes from the own record. The visited
             // record has no shop stamp here, so reading the wrong one would send 1 instead of 3.
             own.setStt(STT_MKT, 3);
             CDataPool::getInsance()->m_shopInfo.setShopReqFlag(SHOP_ACT_SKILL | SHOP_ACT_DECORATE);
         },
         {{"FarmID", "20002"}, {"SttMkt", "3"}, {"Tech", "1"}, {"Ornm", "1"}}},
        {"a shop kind never received is asked for as never received", kPlayer, RANCH_UPDATE_CHANGES,
         WHOSE_OWN_RANCH, [](RanchInfoRequest& r) { r.startShopRequest(SHOP_ACT_TOOL); },
         [](DataState& own, DataState&) {
             // The flag is set for feed but the request asks for tools, so the stored 3 says
             // nothing about the kind wanted and 1 goes out.
             own.setStt(STT_MKT, 3);
             CDataPool::getInsance()->m_shopInfo.setShopReqFlag(SHOP_ACT_FEED);
         },
         {{"SttMkt", "1"}, {"Prps", "1"}}},
        {"an unknown task stamp goes out as it is, without a farm", kNeighbour, RANCH_UPDATE_CHANGES,
         WHOSE_FRIEND_RANCH, [](RanchInfoRequest& r) { r.startTaskRequest(TASK_TYPE_MAIN); }, none,
         {{"SttTask", "-1"}}},
        {"task kind 8 sends 2", kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH,
         [](RanchInfoRequest& r) { r.startTaskRequest(TASK_TYPE_EXTRA); },
         [](DataState& own, DataState&) { own.setStt(STT_TASK, 6); }, {{"SttTask", "2"}}},
    };
    // All rows run in one test body and share the pool, so each one has to build its own starting
    // state.
    for (const KeyCase& c : cases) {
        // Puts the row's name into each failure message below, which would otherwise show only the
        // line inside the loop.
        SCOPED_TRACE(c.name);
        {
            // Covers the preparation only and is released at the end of the block, before the
            // request runs.
            CAutoLock lock(&CDataPool::s_critSec);
            pool().m_myDataState = DataState();
            pool().m_fridDataState = DataState();
            // Besides the stamps, the received kinds decide what is sent, so they are cleared as
            // well. Otherwise the feed flag of one inventory row could reach the next row, which
            // needs feed to be unknown.
            pool().m_packageInfo.clearPackage();
            pool().m_shopInfo.clearShop();
            c.stamps(pool().m_myDataState, pool().m_fridDataState);
        }
        // A reply without any section: the scripted answer takes the place of the scenario's, and
        // only the request matters here.
        server().script(ACT_RANCH_INFO, Envelope(ACT_RANCH_INFO).reply());
        // A fatal check, so a request that does not complete ends the whole table. The checks
        // below let the remaining rows run.
        ASSERT_TRUE(env.run(c.farm, c.mode, c.whose, c.start));
        const auto request = env.lastRequest();
        EXPECT_EQ(request.act, ACT_RANCH_INFO);
        EXPECT_TRUE(request.keysInOrder);
        // The player's own id, also in the rows that visit a neighbour. The ranch asked for is
        // told by FarmID alone.
        EXPECT_EQ(request.value("UID"), "20001");
        EXPECT_EQ(sectionKeys(request), c.expected);
    }
    // The notice id's 0xFF byte is encoded, not sent raw.
    server().script(ACT_RANCH_INFO, Envelope(ACT_RANCH_INFO).reply());
    ASSERT_TRUE(env.pull(kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH, STT_BIT_MSG_ID));
    EXPECT_EQ(env.lastRequest().rawValue("MsgID"), "%FF");
}

// ---- whole replies from the demo scenario ----

TEST_F(RanchInfoNet, EnteringTheOwnRanchFillsEverySection) {
    // Records the delegate calls, which shows the order of the sections. The pool afterwards shows
    // only their result.
    Strings events;
    ASSERT_TRUE(env.loadHome(&events));
    EXPECT_EQ(events, kFullLoadEvents);
    EXPECT_TRUE(env.protocol().toasts().empty());

    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool& p = pool();
    // The set bits are 0 to 11 and bit 15, while bits 12 to 14 stay clear. The visited side's
    // flags stay 0 because this load concerned only the own ranch.
    EXPECT_EQ(NavigateAction::s_nMyRetFlag, 0x8FFF);
    EXPECT_EQ(NavigateAction::s_nFridRetFlag, 0);
    EXPECT_EQ(p.getCurRanch(), WHOSE_OWN_RANCH);
    EXPECT_EQ(p.getCurRanchId(), kPlayer);
    // The scenario's forum and chat pages, at the server the ranch came from.
    EXPECT_EQ(p.m_strBBSUrl, server().url("/web/bbs?f=2"));
    EXPECT_EQ(p.m_strChatUrl, server().url("/web/chat?r=1"));

    const tag_user_info& u = p.m_myUserInfo;
    EXPECT_TRUE(u.bLoaded);
    EXPECT_EQ(u.uUserID, kPlayer);
    EXPECT_EQ(u.strNick, gbk("小牧场主"));
    EXPECT_EQ(u.strSig1, gbk("欢迎来我的牧场"));
    EXPECT_EQ(u.strDesignation, gbk("养殖能手"));
    EXPECT_EQ(u.uPhotoID, 801u);
    EXPECT_EQ(u.uLevel, 12u);
    EXPECT_EQ(u.uGold, 15800u);
    EXPECT_EQ(u.uFeedLevel, 20u);
    EXPECT_EQ(u.uEnergy, 80u);
    EXPECT_EQ(u.IsSteal, 0u);
    EXPECT_EQ(u.uFeedNum, 120u);
    EXPECT_EQ(u.uStgFill, 35u);
    EXPECT_EQ(u.uLeftMatches, 2u);
    EXPECT_EQ(u.strSig2, gbk("今天天气不错"));

    const tag_scene_info& s = p.m_mySceneInfo;
    EXPECT_EQ(s.uTotemID, 11203u);
    // The id and the resolved model are separate results, so the test stops here if the pointer is
    // null before it reads the model through it.
    ASSERT_NE(s.pTotem, nullptr);
    EXPECT_EQ(s.pTotem->Model, 9003);
    EXPECT_EQ(s.nTotemKind, tag_scene_info::kKindTotem);
    EXPECT_FALSE(s.bTotemPending);
    EXPECT_EQ(s.uSceneID, 11201u);
    EXPECT_EQ(s.WthFrom, 1200u);
    EXPECT_EQ(s.WthPeriod, 3600u);
    // The scene's two decorations and one totem.
    EXPECT_EQ(p.getSceneNodeSize(), 3u);
    EXPECT_EQ(env.pool().nodesWithId(CDataPool::kTotemNodeId), 1);

    EXPECT_EQ(animalIds(WHOSE_OWN_RANCH), (std::vector<uint32_t>{101, 102, 103, 104}));
    // The animals are looked up by id from here on, so these checks do not depend on the order of
    // the list, which was compared above.
    const Animal* ewe = p.m_myAnimalData.valueActiveAnimalById(101);
    ASSERT_NE(ewe->pKind, nullptr);
    EXPECT_EQ(ewe->nSize, 2) << "the kind's Star";
    EXPECT_TRUE(ewe->hasThisAnimla(Animal::FLAG_HUNGRY | Animal::FLAG_CAN_BEAR));
    EXPECT_EQ(ewe->uNextFeed, 600u);
    EXPECT_TRUE(p.m_myAnimalData.valueActiveAnimalById(102)->hasThisAnimla(Animal::FLAG_MALE | Animal::FLAG_SICK));
    const Animal* pet = p.m_myAnimalData.valueActiveAnimalById(104);
    // Fatal, because the pet record read in the next lines exists only for an animal that is a
    // pet.
    ASSERT_TRUE(pet->isPet());
    EXPECT_EQ(pet->getPet()->uPetATK, 12u);
    EXPECT_EQ(pet->getPet()->uPetMAXHP, 50u);
    // The records and the actors are kept apart. This compares the scene itself, so an animal with
    // a record but no actor would be noticed.
    EXPECT_EQ(env.actors().inScene(), (std::vector<int>{101, 102, 103, 104}));

    const PackageInfo& pack = p.m_packageInfo;
    // A section pull names no kinds: every kind has arrived.
    EXPECT_TRUE(pack.isPackActRequest(PackageInfo::kAllPackKinds));
    ASSERT_EQ(pack.getPackVecSize(PACK_ACT_EGG), 2u);
    EXPECT_EQ(pack.getPackVecElement(PACK_ACT_EGG, 0)->uNum, 2u);
    // An inventory item refers to a base object for its kind. A null here would mean that the item
    // was taken without being linked to it.
    EXPECT_NE(pack.getPackVecElement(PACK_ACT_EGG, 0)->getBaseObj(), nullptr);
    // The lookup returns the common base type, and the cast relies on the feed list holding only
    // tag_user_feed. A static_cast of a null pointer stays null, so the check that follows still
    // catches a missing item.
    auto* feed = static_cast<tag_user_feed*>(pack.valuePackElementById(PACK_ACT_FEED, 3001));
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->uNum, 40u);
    EXPECT_EQ(feed->uFrdUse, 3u);
    EXPECT_EQ(pack.getPackVecSize(PACK_ACT_PRODUCT), 2u);
    // The store's tools of every kind, the speaker and the weather cube.
    EXPECT_EQ(pack.getPackVecSize(PACK_ACT_TOOL), 11u);
    EXPECT_EQ(pack.getPackVecSize(PACK_ACT_DECORATE), 1u);

    const ShopInfo& shop = p.m_shopInfo;
    EXPECT_EQ(shop.getShopVecSize(SHOP_ACT_ANIMAL), 2u);
    const tag_base_shop_data* shopFeed = shop.getShopVecElementById(SHOP_ACT_FEED, 3001);
    ASSERT_NE(shopFeed, nullptr);
    EXPECT_EQ(shopFeed->uLevel, 1u);
    EXPECT_EQ(shopFeed->uPerLmt, 10u);
    // The own limit is a field of the feed type only, so it needs the cast, while the level and
    // the limit above it are read from the base type.
    EXPECT_EQ(static_cast<const tag_shop_feed*>(shopFeed)->uOwnLimit, 999u);
    EXPECT_EQ(shop.getShopVecElementById(SHOP_ACT_TOOL, 4001)->uPerLmt, 5u);
    EXPECT_EQ(static_cast<const tag_shop_decorate*>(shop.getShopVecElementById(SHOP_ACT_DECORATE, 11203))->uNum, 100u);

    // In each message list the larger id comes first, and the unread counts further down equal the
    // list lengths: 2, 2, 1, 2 and 3.
    EXPECT_EQ(messIds(MESS_BRD, WHOSE_OWN_RANCH), (std::vector<uint32_t>{12, 11}));
    EXPECT_EQ(messIds(MESS_SYS, WHOSE_OWN_RANCH), (std::vector<uint32_t>{22, 21}));
    EXPECT_EQ(messIds(MESS_NEWS, WHOSE_OWN_RANCH), (std::vector<uint32_t>{51}));
    EXPECT_EQ(messIds(MESS_PRV, WHOSE_OWN_RANCH), (std::vector<uint32_t>{32, 31}));
    // Two at the same time: the larger id first.
    EXPECT_EQ(messIds(MESS_DYN, WHOSE_OWN_RANCH), (std::vector<uint32_t>{43, 42, 41}));
    const MessData& m = p.m_messData;
    EXPECT_EQ(m.getMessVecElement(MESS_PRV, 0, WHOSE_OWN_RANCH)->strMsg, gbk("明天一起比赛吧"));
    // Dynamic messages are also indexed by type. Message 41 is the only one of type 1 and 42 is
    // the first of type 2, while the full list above keeps all three.
    EXPECT_EQ(m.getDynTypeVecSize(DYN_TYPE_1), 1);
    EXPECT_EQ(m.getDynTypeVecElement(DYN_TYPE_1, 0)->uID, 41u);
    EXPECT_EQ(m.getDynTypeVecElement(DYN_TYPE_2, 0)->uID, 42u);
    EXPECT_EQ(m.getUnreadMessNum(MESS_BRD), 2);
    EXPECT_EQ(m.getUnreadMessNum(MESS_SYS), 2);
    EXPECT_EQ(m.getUnreadMessNum(MESS_NEWS), 1);
    EXPECT_EQ(m.getUnreadMessNum(MESS_PRV), 2);
    EXPECT_EQ(m.getUnreadMessNum(MESS_DYN), 3);
    // The new-message mark is kept apart from the unread count: private messages have two unread
    // but no mark, as the check after the loop shows.
    for (int kind : {MESS_BRD, MESS_SYS, MESS_DYN, MESS_NEWS}) EXPECT_TRUE(m.hasNewMess(kind)) << kind;
    EXPECT_FALSE(m.hasNewMess(MESS_PRV));

    EXPECT_EQ(friendIds(), (std::vector<uint32_t>{20002, 20004, 20003}));
    ASSERT_EQ(p.m_advertizeData.getInfoSize(), 1);
    EXPECT_EQ(p.m_advertizeData.valueAdvertizeInfoByIndex(0)->Title, gbk("新版本"));
    EXPECT_EQ(p.m_advertizeData.valueAdvertizeInfoByIndex(0)->Login, 1);

    const DataState& own = p.m_myDataState;
    // The stamps the reply carried, by index. STT_TASK stays at -1 even after a full load, so the
    // next section request sends 1 for the tasks and gets them again.
    const std::map<int, int> stamps = {{STT_LSCENE, 5},      {STT_VSCENE, 4},       {STT_ANML, 7},
                                       {STT_BRD, 2},         {STT_SYSMSG, 3},       {STT_PRVMSG, 3},
                                       {STT_DYNMSG, 6},      {STT_NEWSMSG, 2},      {STT_PACK, 6},
                                       {STT_MKT, 3},         {STT_TASK, -1},        {STT_FRI, 4},
                                       {STT_SYSMSG_CHECK, 4}, {STT_BRD_CHECK, 7},   {STT_NEWSMSG_CHECK, 5}};
    for (const auto& [index, stamp] : stamps) EXPECT_EQ(own.getStt(index), stamp) << index;
    EXPECT_EQ(own.MsgID, "");
    // The global lists' stamps are the same in both ranches' records.
    for (int index : {STT_BRD, STT_SYSMSG, STT_NEWSMSG, STT_SYSMSG_CHECK, STT_BRD_CHECK, STT_NEWSMSG_CHECK})
        EXPECT_EQ(p.m_fridDataState.getStt(index), own.getStt(index)) << index;
    // Unlike the shared lists above, a section that belongs to one ranch must leave the other
    // ranch's record unknown.
    EXPECT_EQ(p.m_fridDataState.getStt(STT_LSCENE), -1);
}

// The server answers only what moved: a change pull right after the full load
// changes nothing, yet every section asked for is reported.
TEST_F(RanchInfoNet, AChangePullWithCurrentStampsChangesNothing) {
    ASSERT_TRUE(env.loadHome());
    Strings events;
    ASSERT_TRUE(env.pull(kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH, 0xFFFF, &events));
    // Derived from the full load by changing only the mode: "LScene 1 0" becomes "LScene 2 0",
    // while "Mess 1" and "Pack" stay as they are.
    Strings expected = kFullLoadEvents;
    // The length test has to come first. For "Fri" the unsigned size() - 4 would wrap round to a
    // huge position and compare would throw std::out_of_range.
    for (std::string& e : expected)
        if (e.size() > 4 && e.compare(e.size() - 4, 4, " 1 0") == 0) e.replace(e.size() - 4, 4, " 2 0");
    EXPECT_EQ(events, expected);
    const Keys sent = sectionKeys(env.lastRequest());
    // This is the stamp the full load stored, not the 1 of an unknown section. It is what lets the
    // server leave the animals out of its answer.
    EXPECT_EQ(sent.at("SttAnml"), "7");
    EXPECT_EQ(sent.at("SttBrdCheck"), "7");
    EXPECT_EQ(sent.at("MsgID"), "");

    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(animalIds(WHOSE_OWN_RANCH), (std::vector<uint32_t>{101, 102, 103, 104}));
    EXPECT_EQ(pool().m_messData.getUnreadMessNum(MESS_DYN), 3) << "nothing was counted twice";
    EXPECT_EQ(pool().m_myUserInfo.strNick, gbk("小牧场主"));
    EXPECT_EQ(pool().m_packageInfo.getPackVecSize(PACK_ACT_FEED), 3u);
    EXPECT_EQ(env.actors().inScene(), (std::vector<int>{101, 102, 103, 104}));
}

// Three moves on one pool: home to a neighbour, on to a second neighbour, and home again. Each
// step depends on what the previous one left, above all on the last ranch and on the actors in the
// scene.
TEST_F(RanchInfoNet, VisitingANeighbourFillsTheVisitedRanchAndLeavesTheOwnAlone) {
    ASSERT_TRUE(env.loadHome());
    Strings events;
    ASSERT_TRUE(env.visit(kNeighbour, &events));
    EXPECT_EQ(events, (Strings{"LScene 1 1", "Anml 1 1", "VScene 1 1", "Finish 1 1"}));
    EXPECT_EQ(sectionKeys(env.lastRequest()),
              (Keys{{"FarmID", "20002"}, {"SttLScene", "1"}, {"SttVScene", "1"}, {"SttAnml", "1"}}));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool& p = pool();
        // Only the three ranch sections were asked for, 1 + 2 + 4. Starting the visit also put the
        // own side's flags, 0x8FFF after the load, back to 0.
        EXPECT_EQ(NavigateAction::s_nFridRetFlag, 0x7);
        EXPECT_EQ(NavigateAction::s_nMyRetFlag, 0);
        EXPECT_EQ(p.getCurRanch(), WHOSE_FRIEND_RANCH);
        EXPECT_EQ(p.getLastRanch(), WHOSE_OWN_RANCH);
        EXPECT_EQ(p.getCurRanchId(), kNeighbour);
        EXPECT_EQ(p.getLastRanchId(), kPlayer);
        // Compares addresses, because what matters is that the current user is the visited record
        // itself and not an equal copy.
        EXPECT_EQ(&p.getCurUserInfo(), &p.m_fridUserInfo);

        const tag_user_info& u = p.m_fridUserInfo;
        EXPECT_TRUE(u.bLoaded);
        EXPECT_EQ(u.uUserID, kNeighbour);
        EXPECT_EQ(u.strNick, gbk("邻居阿花"));
        EXPECT_EQ(u.IsFri, 1u);
        EXPECT_EQ(u.IsSteal, 1u);
        EXPECT_EQ(u.uFeedNum, 30u);
        // No totem given: the default one, in the scene instead of the own.
        EXPECT_EQ(p.m_fridSceneInfo.uTotemID, tag_scene_info::kDefaultTotem);
        EXPECT_EQ(p.m_fridSceneInfo.WthFrom, tag_scene_info::kDefaultWeatherStart);
        // The own scene had three nodes too, so this number alone would not show that they were
        // exchanged. The single totem node on the next line does: had the own totem stayed, there
        // would be two.
        EXPECT_EQ(p.getSceneNodeSize(), 3u);
        EXPECT_EQ(env.pool().nodesWithId(CDataPool::kTotemNodeId), 1);

        EXPECT_EQ(animalIds(WHOSE_FRIEND_RANCH), (std::vector<uint32_t>{201, 202}));
        // Leaving the ranch takes the actors out of the scene but keeps the animal records, so the
        // stored animal stamp of 7 still matches what the pool holds.
        EXPECT_EQ(animalIds(WHOSE_OWN_RANCH), (std::vector<uint32_t>{101, 102, 103, 104}));
        EXPECT_EQ(p.m_myAnimalData.valueActiveAnimalById(101)->getObject3D(), nullptr) << "own actors leave the scene";
        EXPECT_EQ(env.actors().inScene(), (std::vector<int>{201, 202}));

        EXPECT_EQ(p.m_fridDataState.getStt(STT_ANML), 3);
        EXPECT_EQ(p.m_fridDataState.getStt(STT_BRD_CHECK), 7) << "copied from the own record";
        // The own stamp stays at 7 next to the neighbour's 3. If the visit overwrote it, the next
        // pull at home would send the wrong stamp.
        EXPECT_EQ(p.m_myDataState.getStt(STT_ANML), 7);
        EXPECT_EQ(p.m_myUserInfo.strNick, gbk("小牧场主"));
    }

    // On to another neighbour: the first one's animals go, the own stay off.
    ASSERT_TRUE(env.visit(kOtherNeighbour));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(pool().getLastRanch(), WHOSE_FRIEND_RANCH);
        EXPECT_EQ(pool().getLastRanchId(), kNeighbour);
        EXPECT_EQ(animalIds(WHOSE_FRIEND_RANCH), (std::vector<uint32_t>{301}));
        EXPECT_EQ(env.actors().inScene(), (std::vector<int>{301}));
        EXPECT_EQ(pool().m_fridUserInfo.strNick, gbk("老王"));
        EXPECT_EQ(pool().m_fridUserInfo.IsSteal, 0u) << "not stated: no stealing";
    }

    // Home again: the visited ranch is emptied, the own animals come back.
    ASSERT_TRUE(env.loadHome());
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(pool().getCurRanch(), WHOSE_OWN_RANCH);
    EXPECT_TRUE(animalIds(WHOSE_FRIEND_RANCH).empty());
    EXPECT_EQ(env.actors().inScene(), (std::vector<int>{101, 102, 103, 104}));
    EXPECT_EQ(NavigateAction::s_nFridRetFlag, 0);
}

// The own ranch's change pull answered while a neighbour is shown: its private
// messages, friend order, events and animals land in the own ranch, stamps
// included; the neighbour's records and the scene on show stay as they were.
TEST_F(RanchInfoNet, AReplyForTheOwnRanchArrivingDuringAVisitLandsInTheOwnRanch) {
    ASSERT_TRUE(env.loadHome());
    ASSERT_TRUE(env.visit(kNeighbour));
    // The sections stand in another order here than the one they are applied in. The expected
    // events show animals first and friends last, so the order in the document does not count.
    server().script(ACT_RANCH_INFO,
                    Envelope(ACT_RANCH_INFO)
                        .result("<PrvMsg><Stt>9</Stt><Item><uID>33</uID><strMsg>hi</strMsg><Time>1700000900</Time>"
                                "</Item></PrvMsg>"
                                "<Fri><Stt>8</Stt><I><U>20005</U><R>4</R></I></Fri>"
                                "<DynMsg><Stt>10</Stt><Item><uID>44</uID><Type>1</Type><Time>1700000950</Time>"
                                "</Item></DynMsg>"
                                "<Anml><Stt>8</Stt><Item><uID>105</uID><uBaseID>1001</uBaseID></Item></Anml>")
                        .reply());
    Strings events;
    // Asks for the own ranch while the visited one is current. The side comes from the request,
    // not from the ranch on show.
    ASSERT_TRUE(env.pull(kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH,
                         STT_BIT_PRVMSG | STT_BIT_FRI | STT_BIT_DYNMSG | STT_BIT_ANML, &events));
    EXPECT_EQ(events, (Strings{"Anml 2 0", "Mess 8", "Mess 4", "Fri", "Finish 2 0"}));
    EXPECT_EQ(sectionKeys(env.lastRequest()),
              (Keys{{"SttPrvMsg", "3"}, {"SttFri", "4"}, {"SttDynMsg", "6"}, {"SttAnml", "7"}}));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool& p = pool();
        EXPECT_EQ(p.getCurRanch(), WHOSE_FRIEND_RANCH) << "still visiting";
        EXPECT_EQ(p.m_myDataState.getStt(STT_PRVMSG), 9);
        EXPECT_EQ(p.m_myDataState.getStt(STT_FRI), 8);
        EXPECT_EQ(p.m_myDataState.getStt(STT_DYNMSG), 10);
        EXPECT_EQ(p.m_myDataState.getStt(STT_ANML), 8);
        // These three lists stay unknown in the visited record. With the own stamps copied there,
        // the neighbour's sections would count as received although nothing had come.
        for (int index : {STT_PRVMSG, STT_FRI, STT_DYNMSG}) EXPECT_EQ(p.m_fridDataState.getStt(index), -1) << index;
        EXPECT_EQ(p.m_fridDataState.getStt(STT_ANML), 3);

        // The change reply carries only message 33, which joins the two stored ones at the front.
        // A change pull adds to the list and does not replace it.
        EXPECT_EQ(messIds(MESS_PRV, WHOSE_OWN_RANCH), (std::vector<uint32_t>{33, 32, 31}));
        EXPECT_TRUE(messIds(MESS_PRV, WHOSE_FRIEND_RANCH).empty());
        EXPECT_EQ(messIds(MESS_DYN, WHOSE_OWN_RANCH), (std::vector<uint32_t>{44, 43, 42, 41}));
        // The new message 44 has type 1 and joins 41 in the type index as well as in the full
        // list.
        EXPECT_EQ(p.m_messData.getDynTypeVecSize(DYN_TYPE_1), 2);
        EXPECT_EQ(p.m_messData.getFridDynChange(), 0);
        // The friend list, by contrast, is replaced: three friends before, only the one from the
        // reply afterwards.
        EXPECT_EQ(friendIds(), (std::vector<uint32_t>{20005}));
        // Exactly the four sections asked for: 0x800 for friends, 0x60 for private and dynamic
        // messages, 0x4 for animals. The other side's flags stay 0 because this pull was not for
        // the visited ranch.
        EXPECT_EQ(NavigateAction::s_nMyRetFlag, 0x0864);
        EXPECT_EQ(NavigateAction::s_nFridRetFlag, 0);

        // The new own animal waits for its ranch to be shown; the neighbour's
        // stay the only ones in the scene.
        EXPECT_EQ(animalIds(WHOSE_OWN_RANCH), (std::vector<uint32_t>{101, 102, 103, 104, 105}));
        EXPECT_TRUE(p.m_myAnimalData.valueActiveAnimalById(105)->bPlacePending);
        EXPECT_EQ(env.actors().inScene(), (std::vector<int>{201, 202}));

        // The own private cache holds the new message.
        MessData read;
        EXPECT_EQ(read.readPrvMess(CDataPool::s_strUserDataPath), 9);
        EXPECT_EQ(read.getMessVecSize(MESS_PRV, true), 3);
    }
    // Home again: the own animals take the scene; the server's complete list
    // no longer has 105.
    ASSERT_TRUE(env.loadHome());
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(env.actors().inScene(), (std::vector<int>{101, 102, 103, 104}));
}

// A neighbour's change pull that comes back after the player went on to another
// neighbour: the copy now holds the other ranch, so only the player's own lists
// apply.
TEST_F(RanchInfoNet, AChangePullForANeighbourLeftBehindAppliesOnlyThePlayersLists) {
    ASSERT_TRUE(env.loadHome());
    ASSERT_TRUE(env.visit(kNeighbour));
    ASSERT_TRUE(env.visit(kOtherNeighbour));
    // Each section has content that would be easy to recognise if it were applied. Only the
    // speaker list belongs to no ranch, so it alone may get through.
    server().script(ACT_RANCH_INFO,
                    Envelope(ACT_RANCH_INFO)
                        .result("<LScene><Stt>9</Stt><strNick>stale</strNick></LScene>"
                                "<Anml><Stt>9</Stt><Mode>1</Mode><Item><uID>299</uID></Item></Anml>"
                                "<DynMsg><Stt>9</Stt><Item><uID>79</uID><Time>1</Time></Item></DynMsg>"
                                "<Brd><Stt>3</Stt><SttBrdCheck>7</SttBrdCheck><Item><uID>13</uID></Item></Brd>")
                        .reply());
    Strings events;
    ASSERT_TRUE(env.pull(kNeighbour, RANCH_UPDATE_CHANGES, WHOSE_FRIEND_RANCH,
                         STT_BIT_LSCENE | STT_BIT_ANML | STT_BIT_DYNMSG | STT_BIT_BRD, &events));
    // The dropped sections are not reported either, but the reply still finishes normally, with
    // mode 2 and the visited side.
    EXPECT_EQ(events, (Strings{"Mess 1", "Finish 2 1"}));

    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool& p = pool();
    EXPECT_EQ(p.m_fridUserInfo.strNick, gbk("老王"));
    EXPECT_EQ(animalIds(WHOSE_FRIEND_RANCH), (std::vector<uint32_t>{301}));
    EXPECT_TRUE(messIds(MESS_DYN, WHOSE_FRIEND_RANCH).empty());
    // The stamps must not move along with the dropped data. With 9 stored, the next pull for the
    // ranch on show could miss sections the server takes as already delivered.
    for (int index : {STT_LSCENE, STT_ANML}) EXPECT_NE(p.m_fridDataState.getStt(index), 9) << index;
    EXPECT_EQ(p.m_fridDataState.getStt(STT_DYNMSG), -1);
    EXPECT_EQ(messIds(MESS_BRD, WHOSE_OWN_RANCH), (std::vector<uint32_t>{13, 12, 11}));
    // The speaker list is shared, so its stamp goes to both records even though the request was
    // made for a neighbour.
    EXPECT_EQ(p.m_myDataState.getStt(STT_BRD), 3);
    EXPECT_EQ(p.m_fridDataState.getStt(STT_BRD), 3);
    // Only the applied section is flagged, although four were requested.
    EXPECT_EQ(NavigateAction::s_nFridRetFlag, STT_BIT_BRD);
}

// The pollers' follow-up: a change pull of the sections whose stamps moved, for
// the ranch shown on that side, without the waiting view.
TEST_F(RanchInfoNet, TheChangeRequestOfThePollersPullsTheChangedSectionsQuietly) {
    ASSERT_TRUE(env.loadHome());
    // The delay keeps the request open while the check for the waiting view runs. With an instant
    // reply that check could pass simply because the request had already ended.
    server().script(ACT_RANCH_INFO,
                    Envelope(ACT_RANCH_INFO)
                        .result("<Brd><Stt>3</Stt><SttBrdCheck>7</SttBrdCheck><Item><uID>13</uID></Item></Brd>")
                        .reply()
                        .delay(300));
    // Shared ownership keeps the log alive for the checks below, whatever happens to the delegate
    // that writes to it.
    auto log = std::make_shared<tillora::test::RanchLog>();
    // Returns before the reply is there, so the test has to wait on the log before it reads events
    // or the pool.
    RanchInfoRequest::startChangeRequest(kPlayer, WHOSE_OWN_RANCH, STT_BIT_BRD | STT_BIT_ANML,
                                         new tillora::test::LoggingRanchDelegate(log));
    EXPECT_FALSE(env.protocol().waitingShown());
    ASSERT_TRUE(log->waitDone());
    EXPECT_EQ(log->events(), (Strings{"Anml 2 0", "Mess 1", "Finish 2 0"}));
    // The speaker bit alone brings both SttBrd and SttBrdCheck. All three values are those stored
    // by the full load.
    EXPECT_EQ(sectionKeys(env.lastRequest()), (Keys{{"SttAnml", "7"}, {"SttBrd", "2"}, {"SttBrdCheck", "7"}}));
    EXPECT_FALSE(env.protocol().waitingShown());
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(messIds(MESS_BRD, WHOSE_OWN_RANCH), (std::vector<uint32_t>{13, 12, 11}));
    // The reply has no animal section, yet the event list has "Anml 2 0": a section asked for is
    // reported even when nothing in it changed.
    EXPECT_EQ(animalIds(WHOSE_OWN_RANCH), (std::vector<uint32_t>{101, 102, 103, 104}));
    // The flags are those of the latest request only. The 0x8FFF of the full load is replaced, not
    // added to.
    EXPECT_EQ(NavigateAction::s_nMyRetFlag, STT_BIT_BRD | STT_BIT_ANML);
}

// ---- failures ----

// The third actor cannot be made: the user section before the animals stands
// with its stamp, the animals taken so far are whole records, and no stamp of
// the animals or a later section moves, so the next pull asks again.
TEST_F(RanchInfoNet, AReplyFailingHalfWayKeepsEarlierSectionsAndLaterStamps) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The first two animals get their actors and the third creation fails, which puts the
        // failure in the middle of one section.
        env.actors().failAt(3);
    }
    Strings events;
    // True here means that the request came to its end, not that it succeeded. The failure shows
    // in the events, which have neither the animals nor a finish, and in the toast.
    ASSERT_TRUE(env.loadHome(&events));
    EXPECT_EQ(events, (Strings{"LScene 1 0"}));
    EXPECT_EQ(env.protocol().toasts(), Strings{"[53373]"});
    EXPECT_FALSE(env.protocol().waitingShown());
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool& p = pool();
        EXPECT_EQ(p.m_myUserInfo.strNick, gbk("小牧场主"));
        EXPECT_EQ(p.m_myDataState.getStt(STT_LSCENE), 5);
        EXPECT_EQ(animalIds(WHOSE_OWN_RANCH), (std::vector<uint32_t>{101, 102}));
        // An animal is kept only together with its actor. The third one must not stay behind as a
        // record without an object.
        for (int i = 0; i < p.m_myAnimalData.getActiveAniamlSize(); ++i)
            EXPECT_NE(p.m_myAnimalData.valueActiveAnimalByIndex(i)->getObject3D(), nullptr);
        // Starts right after STT_LSCENE and runs to the last stamp, so the animals are covered as
        // well as the sections that were never reached.
        for (int index = STT_VSCENE; index < DataState::kStampCount; ++index)
            EXPECT_EQ(p.m_myDataState.getStt(index), -1) << index;
        EXPECT_EQ(p.m_myUserInfo.uFeedNum, 0u);
        EXPECT_EQ(p.m_packageInfo.getPackVecSize(PACK_ACT_FEED), 0u);
        EXPECT_EQ(p.m_messData.getMessVecSize(MESS_BRD, true), 0);
        // The animal section is flagged although it failed and its stamp did not move, so the flag
        // says that a section was begun and not that it is complete.
        EXPECT_EQ(NavigateAction::s_nMyRetFlag, STT_BIT_LSCENE | STT_BIT_ANML);
        // Zero turns the failure off again. It would otherwise still be set for the load that
        // follows.
        env.actors().failAt(0);
    }
    ASSERT_TRUE(env.loadHome(&events));
    EXPECT_EQ(events, kFullLoadEvents);
    const Keys sent = sectionKeys(env.lastRequest());
    // The retry shows why the stamps were held back: 5 says that the user section is already
    // there, while 1 asks for the animals from the start.
    EXPECT_EQ(sent.at("SttLScene"), "5");
    EXPECT_EQ(sent.at("SttAnml"), "1");
    CAutoLock lock(&CDataPool::s_critSec);
    // The two animals kept from the failed reply are not doubled when the complete list arrives.
    EXPECT_EQ(animalIds(WHOSE_OWN_RANCH), (std::vector<uint32_t>{101, 102, 103, 104}));
    EXPECT_EQ(env.actors().inScene(), (std::vector<int>{101, 102, 103, 104}));
    EXPECT_EQ(pool().m_myDataState.getStt(STT_PACK), 6);
}

// A delegate that fails on the inventory: everything up to the inventory is in,
// the speaker messages after it are not.
TEST_F(RanchInfoNet, ADelegateFailingOnASectionStopsTheReplyThere) {
    Strings events;
    // The last argument names the event on which the delegate fails. That call is not logged, so
    // the events end just before it.
    ASSERT_TRUE(env.run(kPlayer, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH, [](RanchInfoRequest& r) { r.startRequest(0xFFFF); },
                        &events, "Pack"));
    EXPECT_EQ(events, (Strings{"LScene 1 0", "Anml 1 0", "VScene 1 0"}));
    EXPECT_EQ(env.protocol().toasts(), Strings{"[53373]"});
    CAutoLock lock(&CDataPool::s_critSec);
    // The inventory's data and stamp are stored before the delegate is told, so its failure does
    // not undo them. This differs from a failure inside a section, where the stamp does not move.
    EXPECT_EQ(pool().m_myDataState.getStt(STT_PACK), 6);
    EXPECT_EQ(pool().m_packageInfo.getPackVecSize(PACK_ACT_FEED), 3u);
    // The speaker messages come next after the inventory, so they are the first section to show
    // that the rest was not applied.
    EXPECT_EQ(pool().m_myDataState.getStt(STT_BRD), -1);
    EXPECT_EQ(pool().m_messData.getMessVecSize(MESS_BRD, true), 0);
}

// A damaged element late in the reply: the document does not parse, so no
// section applies and every stamp stays.
TEST_F(RanchInfoNet, AReplyDamagedInItsLastSectionAppliesNothing) {
    server().script(ACT_RANCH_INFO,
                    devserver::Reply::raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tillora><Act>1088</Act><Result>"
                                          "<Error><Code>10000</Code></Error>"
                                          "<LScene><Stt>9</Stt><strNick>x</strNick></LScene>"
                                          "<Fri><Stt>3</Stt><I><U>1</U></Fri></Result></Tillora>"));
    Strings events;
    ASSERT_TRUE(env.pull(kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH, STT_BIT_LSCENE | STT_BIT_FRI, &events));
    // Not even the finish is reported, because the failure comes before the first section is
    // looked at.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(env.protocol().toasts(), Strings{"[53373]"});
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(pool().m_myDataState.getStt(STT_LSCENE), -1);
    EXPECT_EQ(pool().m_myDataState.getStt(STT_FRI), -1);
    EXPECT_EQ(pool().m_myUserInfo.strNick, "");
}

// The same network failure is shown in two ways: a full load puts up a message box, while a change
// pull leaves the ranch on show usable and only shows a toast.
TEST_F(RanchInfoNet, AFullLoadThatCannotReachTheServerShowsTheBrokenNetworkBox) {
    // Three dropped connections cover three attempts. An attempt beyond the scripted ones would be
    // answered from the scenario and the load would succeed.
    for (int i = 0; i < 3; ++i) server().script(ACT_RANCH_INFO, Envelope(ACT_RANCH_INFO).reply().dropBeforeHead());
    Strings events;
    ASSERT_TRUE(env.loadHome(&events));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(env.protocol().messageBoxShown());
    EXPECT_EQ(env.protocol().messageBoxTitle(), "[53324]");
    EXPECT_EQ(env.protocol().messageBoxText(), "[52403]");
    EXPECT_TRUE(env.protocol().toasts().empty());
    EXPECT_FALSE(env.protocol().waitingShown());

    // A change pull only toasts.
    env.protocol().clickMessageBoxButton();
    for (int i = 0; i < 3; ++i) server().script(ACT_RANCH_INFO, Envelope(ACT_RANCH_INFO).reply().dropBeforeHead());
    ASSERT_TRUE(env.pull(kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH, STT_BIT_LSCENE));
    // One single toast also confirms that the full load before it left none behind.
    EXPECT_EQ(env.protocol().toasts(), Strings{"[51008:[52306]]"});
    EXPECT_FALSE(env.protocol().messageBoxShown());
}

// ---- caches ----

TEST_F(RanchInfoNet, TheCacheFilesAReplyWritesReadBackThroughTheCacheReaders) {
    ASSERT_TRUE(env.loadHome());
    CAutoLock lock(&CDataPool::s_critSec);
    // An empty object separate from the pool's, so both the files and the live lists are at hand
    // for the comparison below.
    MessData read;
    uint32_t check = 0;
    // A reader returns the list stamp and hands the check stamp out through its argument. The
    // lists shared by everyone lie under the common path, the player's own under the user path.
    EXPECT_EQ(read.readBrdMess(CDataPool::s_strCommDataPath, check), 2);
    EXPECT_EQ(check, 7u);
    EXPECT_EQ(read.readSysMess(CDataPool::s_strCommDataPath, check), 3);
    // The same variable is used for all three lists. As the check stamps differ (7, 4, 5), a
    // reader that left it unchanged would be noticed.
    EXPECT_EQ(check, 4u);
    EXPECT_EQ(read.readNewsMess(CDataPool::s_strCommDataPath, check), 2);
    EXPECT_EQ(check, 5u);
    EXPECT_EQ(read.readDynMess(CDataPool::s_strUserDataPath), 6);
    EXPECT_EQ(read.readPrvMess(CDataPool::s_strUserDataPath), 3);
    const MessData& live = pool().m_messData;
    for (int kind : {MESS_BRD, MESS_SYS, MESS_NEWS, MESS_DYN, MESS_PRV}) {
        SCOPED_TRACE(kind);
        // Fatal, because the loop below uses one index for both lists and would run past the
        // shorter one.
        ASSERT_EQ(read.getMessVecSize(kind, true), live.getMessVecSize(kind, true));
        EXPECT_EQ(read.getUnreadMessNum(kind), live.getUnreadMessNum(kind));
        for (int i = 0; i < read.getMessVecSize(kind, true); ++i) {
            const BaseMess* a = read.getMessVecElement(kind, i, WHOSE_OWN_RANCH);
            const BaseMess* b = live.getMessVecElement(kind, i, WHOSE_OWN_RANCH);
            EXPECT_EQ(a->uID, b->uID);
            EXPECT_EQ(a->strMsg, b->strMsg);
            EXPECT_EQ(a->Time, b->Time);
        }
    }
    // The type index is rebuilt by the reader too, and not just the full list.
    EXPECT_EQ(read.getDynTypeVecSize(DYN_TYPE_2), 1);

    // A fresh start of the same player reads them back with their stamps, so the
    // first pull asks only for what moved since.
    pool().m_messData.clearMessData();
    pool().m_myDataState = DataState();
    pool().loadUserSaveDir();
    EXPECT_EQ(pool().m_myDataState.getStt(STT_BRD_CHECK), 7);
    EXPECT_EQ(pool().m_myDataState.getStt(STT_DYNMSG), 6);
    EXPECT_EQ(messIds(MESS_DYN, WHOSE_OWN_RANCH), (std::vector<uint32_t>{43, 42, 41}));
}

// ---- the server program ----

#ifdef TILLORA_DEVSERVER_PROGRAM
// The devserver program with the demo scenario, as the run command starts it,
// answers the own ranch and a neighbour's as the in-process server does.
TEST(RanchInfoProgram, TheDevserverProgramPlaysTheDemoRanch) {
    RanchTestEnv env;
    tillora::test::TempDir logs;
    // Declared after the log directory, so it is destroyed first: the directory outlives the
    // program that writes its log there.
    tillora::test::ServerProcess program;
    const uint16_t port = tillora::test::ServerProcess::freePort();
    ASSERT_TRUE(program.startListening({TILLORA_DEVSERVER_PROGRAM, "--scenario", tillora::test::demoScenarioPath(),
                                        "--port", std::to_string(port)},
                                       logs.file("devserver.log"), port));
    // Every server address is pointed at the program. If one were left, a request could go to the
    // in-process server and the comparison would prove nothing.
    for (int i = 0; i < CSettings::kServerUrlCount; ++i)
        env.protocol().server().settings().set(CSettings::serverUrlKey(i),
                                               tillora::test::ServerProcess::loopbackUrl(port, "/index.php"));
    Strings events;
    ASSERT_TRUE(env.loadHome(&events));
    EXPECT_EQ(events, kFullLoadEvents);
    ASSERT_TRUE(env.visit(kNeighbour));
    // The environment still runs its own server with the same scenario, so correct data alone
    // would not show who answered. The request count of zero does.
    EXPECT_EQ(env.server().requestCount(), 0u) << "the in-process server was not asked";
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(pool().m_myUserInfo.strNick, gbk("小牧场主"));
    EXPECT_EQ(pool().m_fridUserInfo.strNick, gbk("邻居阿花"));
    // The same ids as in the visiting test, so the program and the in-process server play the
    // scenario alike.
    EXPECT_EQ(animalIds(WHOSE_FRIEND_RANCH), (std::vector<uint32_t>{201, 202}));
    EXPECT_EQ(friendIds(), (std::vector<uint32_t>{20002, 20004, 20003}));
}

#endif

} // namespace
