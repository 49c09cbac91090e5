// Item actions through real sockets to the local game server: every starter's
// act, keys and sections as the server recorded them, the stamps (an unknown
// Anml, Pack or Mkt stamp goes out as 1, the others as stored), the track's
// message on the wire, starters for the other kind of ranch, and the ornament
// put up again from the reply.
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/ActNetTest.h"
#include "tools/devserver/lib/Envelope.h"
#include "tests/support/GbkText.h"
#include "tests/support/StarterSent.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace GEngine;
using tillora::test::gbk;
using devserver::Envelope;
using tillora::test::CallLog;
using tillora::test::DataPoolEnv;
using tillora::test::kNeighbour;
using tillora::test::kPlayer;
using G = GEngine::GoodsActionRequest;
using Keys = std::map<std::string, std::string>;

namespace {

// As an id this stands for "none given": the startTaskGift row that passes it expects no TaskID
// among its keys.
constexpr unsigned kNone = G::kNone;
// Handed to expectStarterSent with each row of the table. The names starting with f are the
// visited ranch's sections; the sections are all empty, so a row is about which of them are
// applied and not about their content.
const char kAllSections[] = "<Anml/><LScene/><VScene/><Mkt/><Pack/><fAnml/><fVScene/>";

class GoodsActionNet : public tillora::test::ActNetTest {
protected:
    // A fatal failure inside the base SetUp returns from that method alone, so it is asked for
    // here before the pool is touched.
    void SetUp() override {
        ActNetTest::SetUp();
        if (HasFatalFailure()) return;
        holdStamps();
    }

    // A nonzero argument makes the own scene, visitor scene, board, pack and task stamps -1. Anml
    // and Mkt are -1 either way, so the default already mixes unknown and stored stamps. The
    // visited ranch's stamps do not depend on the argument.
    void holdStamps(int unknownOrStored = 0) {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = CDataPool::getInsance();
        DataState& own = pool->getDataState(WHOSE_OWN_RANCH);
        const bool unknown = unknownOrStored != 0;
        // The stored stamps all differ, so a stamp sent under the wrong key shows up: SttVScene
        // with 10 instead of 11 would be the scene's stamp.
        own.setStt(STT_LSCENE, unknown ? -1 : 10);
        own.setStt(STT_VSCENE, unknown ? -1 : 11);
        own.setStt(STT_ANML, -1);
        own.setStt(STT_BRD, unknown ? -1 : 12);
        own.setStt(STT_PACK, unknown ? -1 : 18);
        own.setStt(STT_MKT, -1);
        own.setStt(STT_TASK, unknown ? -1 : 20);
        // These are expected back with an f in front: fSttLScene 30, fSttVScene 31 and fSttAnml
        // 34.
        DataState& visited = pool->getDataState(WHOSE_FRIEND_RANCH);
        visited.setStt(STT_LSCENE, 30);
        visited.setStt(STT_VSCENE, 31);
        visited.setStt(STT_ANML, 34);
        pool->setCurRanchId(kPlayer);
    }
};

// One row of the table: the ranch the request is made for, the call, and what must come of it. The
// call is a function on the request because the starters differ in their arguments.
struct StarterCase {
    const char* name;
    e_whose_ranch whose;
    std::function<void(G&)> start;
    int act;
    Keys keys;
    // The masks follow the stamp keys bit by bit: 1 goes with LScene, 2 with VScene, 4 with Anml,
    // 0x100 with Pack, 0x200 with Mkt and 0x400 with Task. A purchase sends SttPack, SttLScene and
    // SttMkt, hence 0x100 + 1 + 0x200 = 0x301.
    unsigned ownMask;
    // The same low bits for the fStt keys. Feeding at the neighbour's sends fSttAnml and
    // fSttVScene, 4 + 2 = 6, and the track adds fSttLScene, which makes 7.
    unsigned visitedMask;
};

TEST_F(GoodsActionNet, EveryStarterSendsItsActKeysAndStampsAndAppliesItsSections) {
    // The base comes in by value, so the shared key sets below stay as they are. An entry in the
    // second map replaces one of the same key.
    auto with = [](Keys base, const Keys& more) {
        for (const auto& kv : more) base[kv.first] = kv.second;
        return base;
    };
    // An unknown Anml or Mkt stamp goes out as 1.
    const Keys pl = {{"SttPack", "18"}, {"SttLScene", "10"}};
    // The key sets build on each other: pack and scene, then the animals, then the visitor scene.
    // A row adds its own keys to the smallest set that fits.
    const Keys pal = with(pl, {{"SttAnml", "1"}});
    const Keys pavl = with(pal, {{"SttVScene", "11"}});
    const std::string farm = std::to_string(kNeighbour);
    const auto own = WHOSE_OWN_RANCH;
    const auto visited = WHOSE_FRIEND_RANCH;
    // Some starters pick their act by the ranch: startAddBaseFeed is 3402 at home and 3403 at the
    // neighbour's, where FarmID joins the keys. startUseProperty turns its 5 into Enable 1, and
    // startUseOrnm shares its act 3410. The 99 given to startAddBaseFeed is not among the expected
    // keys. GoldExchange sends its 5 as ObjID and the player's own id as FarmID.
    const StarterCase cases[] = {
        {"startPurchase", own, [](G& r) { r.startPurchase(1001, SHOP_ACT_ANIMAL, 2, MONEY_TYPE_GOLD); }, 3288,
         with(pl, {{"ObjID", "1001"}, {"Num", "2"}, {"Type", "0"}, {"SttMkt", "1"}}), 0x301, 0},
        {"startPurchase premium", own, [](G& r) { r.startPurchase(1002, SHOP_ACT_ANIMAL, 1, MONEY_TYPE_QVB); }, 3288,
         with(pl, {{"ObjID", "1002"}, {"Num", "1"}, {"Type", "1"}, {"SttMkt", "1"}}), 0x301, 0},
        {"startSaleAllObj", own, [](G& r) { r.startSaleAllObj(3); }, 3301, with(pl, {{"T", "3"}}), 0x101, 0},
        {"startSaleObj", own, [](G& r) { r.startSaleObj(2001, 2, PACK_ACT_PRODUCT); }, 3302,
         with(pl, {{"ObjID", "2001"}, {"Num", "2"}}), 0x101, 0},
        {"startGiftObj", own, [](G& r) { r.startGiftObj(20003, 2001, PACK_ACT_PRODUCT, 1); }, 3303,
         with(pl, {{"ObjID", "2001"}, {"Num", "1"}, {"FarmID", "20003"}}), 0x101, 0},
        {"startHatchAnimal", own, [](G& r) { r.startHatchAnimal(1001, 1); }, 3401,
         with(pal, {{"ObjID", "1001"}, {"Num", "1"}}), 0x105, 0},
        {"startAddBaseFeed own", own, [](G& r) { r.startAddBaseFeed(10, 99, true); }, 3402, with(pavl, {{"Num", "10"}}),
         0x107, 0},
        {"startAddBaseFeed visited", visited, [](G& r) { r.startAddBaseFeed(10); }, 3403,
         with(pl, {{"Num", "10"}, {"FarmID", farm}, {"fSttAnml", "34"}, {"fSttVScene", "31"}}), 0x101, 6},
        {"startAddSpecialFeed own", own, [](G& r) { r.startAddSpecialFeed(3001, 101, 0); }, 3404,
         with(pavl, {{"ObjID", "3001"}, {"AnmlID", "101"}}), 0x107, 0},
        {"startAddSpecialFeed visited", visited, [](G& r) { r.startAddSpecialFeed(3001, 201, kNeighbour); }, 3405,
         with(pl, {{"ObjID", "3001"}, {"AnmlID", "201"}, {"FarmID", farm}, {"fSttAnml", "34"}, {"fSttVScene", "31"}}),
         0x101, 6},
        {"startDrawBox", own, [](G& r) { r.startDrawBox(4001); }, 3406, with(pl, {{"ObjID", "4001"}}), 0x101, 0},
        {"startCubeWeather own", own, [](G& r) { r.startCubeWeather(); }, 3407, pl, 0x101, 0},
        {"startCubeWeather visited", visited, [](G& r) { r.startCubeWeather(); }, 3424,
         with(pl, {{"FarmID", farm}, {"fSttLScene", "30"}}), 0x101, 1},
        {"startThrowTrack", visited, [](G& r) { r.startThrowTrack(4001, nullptr); }, 3409,
         with(pl, {{"ObjID", "4001"}, {"FarmID", farm}, {"fSttAnml", "34"}, {"fSttVScene", "31"}, {"fSttLScene", "30"}}),
         0x101, 7},
        {"startUseProperty on", own, [](G& r) { r.startUseProperty(4001, 5, PACK_ACT_TOOL); }, 3410,
         with(pl, {{"ObjID", "4001"}, {"Enable", "1"}}), 0x101, 0},
        {"startUseProperty off", own, [](G& r) { r.startUseProperty(4001, 0, PACK_ACT_TOOL); }, 3410,
         with(pl, {{"ObjID", "4001"}, {"Enable", "0"}}), 0x101, 0},
        {"startUseOrnm", own, [](G& r) { r.startUseOrnm(11203, 1, SCENE_TYPE_TOTEM); }, 3410,
         with(pl, {{"ObjID", "11203"}, {"Enable", "1"}}), 0x101, 0},
        {"ChangeSex", own, [](G& r) { r.ChangeSex(4001, 101); }, 3411, with(pal, {{"ObjID", "4001"}, {"AnmlID", "101"}}),
         0x105, 0},
        {"GoldExchange", own, [](G& r) { r.GoldExchange(5); }, 3412,
         with(pl, {{"ObjID", "5"}, {"FarmID", std::to_string(kPlayer)}}), 0x101, 0},
        {"Ligation", own, [](G& r) { r.Ligation(4001, 101); }, 3413, with(pal, {{"ObjID", "4001"}, {"AnmlID", "101"}}),
         0x105, 0},
        {"FriendLigation", visited, [](G& r) { r.FriendLigation(4001, 201); }, 3414,
         with(pl, {{"ObjID", "4001"}, {"AnmlID", "201"}, {"FarmID", farm}, {"fSttAnml", "34"}}), 0x101, 4},
        {"ReBear", own, [](G& r) { r.ReBear(4001, 101); }, 3415, with(pal, {{"ObjID", "4001"}, {"AnmlID", "101"}}),
         0x105, 0},
        {"FriendReBear", visited, [](G& r) { r.FriendReBear(4001, 201); }, 3416,
         with(pl, {{"ObjID", "4001"}, {"AnmlID", "201"}, {"FarmID", farm}, {"fSttAnml", "34"}}), 0x101, 4},
        {"startSetWeather own", own, [](G& r) { r.startSetWeather(11301); }, 3422, with(pl, {{"ObjID", "11301"}}),
         0x101, 0},
        {"startSetWeather visited", visited, [](G& r) { r.startSetWeather(11301); }, 3423,
         with(pl, {{"ObjID", "11301"}, {"FarmID", farm}, {"fSttLScene", "30"}}), 0x101, 1},
        {"startDayGift", own, [](G& r) { r.startDayGift(); }, 3425, pl, 0x101, 0},
        {"startGreenerGift", own, [](G& r) { r.startGreenerGift(); }, 3426, pl, 0x101, 0},
        // Kinds 1, 2 and 4 become the own task stamp first.
        {"startTaskGift", own, [](G& r) { r.startTaskGift(11, TASK_TYPE_SPECIAL); }, 3427,
         with(pl, {{"TaskID", "11"}, {"SttTask", "4"}}), 0x501, 0},
        {"startTaskGift other kind", own, [](G& r) { r.startTaskGift(kNone, TASK_TYPE_EXTRA); }, 3427,
         with(pl, {{"SttTask", "20"}}), 0x501, 0},
        {"startAddPetBaseFeed", own, [](G& r) { r.startAddPetBaseFeed(104); }, 3451, with(pavl, {{"AnmlID", "104"}}),
         0x107, 0},
        {"startAddPetSpecialFeed", own, [](G& r) { r.startAddPetSpecialFeed(3001, 104); }, 3452,
         with(pal, {{"ObjID", "3001"}, {"AnmlID", "104"}}), 0x105, 0},
    };
    for (const StarterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed before each row, because a starter can change the stamps: the special task gift
        // leaves the own task stamp at 4, while the row after it expects the stored 20.
        holdStamps();
        std::shared_ptr<CallLog> log;
        // A fatal failure in the helper would end the helper but not this loop; the macro ends the
        // test at the first row that fails. The helper fills in the log.
        ASSERT_NO_FATAL_FAILURE(tillora::test::expectStarterSent(server(), c, kAllSections, log));
        // The delegate must end exactly once for a request that was sent, just as it does for one
        // that was refused.
        EXPECT_EQ(log->endCount(), 1);
    }
}

// -1 stamps go out as 1 for Anml, Pack and Mkt only; the others as stored.
TEST_F(GoodsActionNet, UnknownStampsGoOutAsOneOnlyForAnimalsPackAndShop) {
    // Anml and Mkt are 1 in both rows because holdStamps leaves them at -1 in both. Pack is the
    // one that shows the rule from both sides: -1 goes out as 1, and 18 as 18.
    struct Case {
        bool unknown;
        Keys stamps;
    } cases[] = {
        {true, {{"SttAnml", "1"}, {"SttPack", "1"}, {"SttMkt", "1"}, {"SttVScene", "-1"}, {"SttLScene", "-1"},
                {"SttBrd", "-1"}, {"SttTask", "-1"}}},
        {false, {{"SttAnml", "1"}, {"SttPack", "18"}, {"SttMkt", "1"}, {"SttVScene", "11"}, {"SttLScene", "10"},
                 {"SttBrd", "12"}, {"SttTask", "20"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unknown);
        holdStamps(c.unknown ? 1 : 0);
        // The request count below is for this round alone; without clearing, the second row would
        // find two requests.
        server().clearRequests();
        server().script(3425, Envelope(3425).reply());
        std::shared_ptr<CallLog> log;
        ASSERT_TRUE(tillora::test::runGoodsAct(WHOSE_OWN_RANCH, kPlayer,
                                               [](G& r) {
                                                   // Sets the bits of all seven own stamps: 1 + 2 + 4 +
                                                   // 8 + 0x100 + 0x200 + 0x400 = 0x70F, with 8 for the
                                                   // board. Left alone, startDayGift sends just SttPack
                                                   // and SttLScene, as its row in the table above
                                                   // shows.
                                                   r.commentStateSet(0x70F);
                                                   r.startDayGift();
                                               },
                                               log));
        ASSERT_EQ(server().requests().size(), 1u);
        // Whole maps are compared, so a stamp too many fails here as well as a missing or wrong
        // one.
        EXPECT_EQ(tillora::test::actKeys(server().requests()[0]), c.stamps);
    }
}

// The text starts as GBK, must arrive as UTF-8, and must be encoded so that its own separators
// stay part of the value.
TEST_F(GoodsActionNet, TheTracksMessageIsConvertedAndEncodedOnTheWire) {
    server().script(3409, Envelope(3409).reply());
    std::shared_ptr<CallLog> log;
    // The ampersands, equal signs and the percent sign would split or garble the query if they
    // went out bare, and "FarmID=9" would compete with the real key.
    const std::string msg = gbk("\xE4\xBD\xA0\xE5\xA5\xBD & Act=1&FarmID=9 100%");  // "你好 & ..."
    ASSERT_TRUE(tillora::test::runGoodsAct(WHOSE_FRIEND_RANCH, kNeighbour,
                                           [&](G& r) { r.startThrowTrack(4001, msg.c_str()); }, log));
    ASSERT_EQ(server().requests().size(), 1u);
    const auto sent = server().requests()[0];
    EXPECT_EQ(sent.value("Msg"), "\xE4\xBD\xA0\xE5\xA5\xBD & Act=1&FarmID=9 100%");
    // The value before decoding: each byte of the two Chinese characters becomes a % and two hex
    // digits, a space becomes +, and &, = and % become %26, %3D and %25.
    EXPECT_EQ(sent.rawValue("Msg"), "%E4%BD%A0%E5%A5%BD+%26+Act%3D1%26FarmID%3D9+100%25");
    // The text could not add or change a key.
    EXPECT_EQ(sent.act, 3409);
    EXPECT_EQ(sent.value("FarmID"), std::to_string(kNeighbour));
    EXPECT_TRUE(sent.keysInOrder);
    EXPECT_EQ(log->joined(), "didThrowTrack");
}

// The limit counts UTF-8 bytes, not characters or GBK bytes, and the cut must not fall inside a
// character.
TEST_F(GoodsActionNet, ALongTrackMessageIsCutAtAWholeCharacterWithinItsBytes) {
    server().script(3409, Envelope(3409).reply());
    std::string utf8;
    for (int i = 0; i < 1000; ++i) utf8 += "\xE5\xA5\xBD";  // 3000 UTF-8 bytes
    std::shared_ptr<CallLog> log;
    // Each character takes two bytes in GBK, so the starter is given 2000 bytes that grow to 3000
    // when converted.
    const std::string msg = gbk(utf8);
    ASSERT_TRUE(tillora::test::runGoodsAct(WHOSE_FRIEND_RANCH, kNeighbour,
                                           [&](G& r) { r.startThrowTrack(4001, msg.c_str()); }, log));
    const std::string sent = server().requests().at(0).value("Msg");
    EXPECT_LT(sent.size(), G::kTrackMsgBytes);
    // Together with the line above this allows three lengths, the limit less 1, 2 or 3. Just one
    // of three neighbouring numbers divides by 3, so the text must be as long as whole characters
    // allow.
    EXPECT_GT(sent.size(), G::kTrackMsgBytes - 4);
    EXPECT_EQ(sent.size() % 3, 0u);
    // A length divisible by 3 could still hold the wrong bytes; the text must also be the
    // untouched beginning of the original.
    EXPECT_EQ(sent, utf8.substr(0, sent.size()));
}

// A starter for the other kind of ranch has nothing to ask: the request goes,
// with its delegate, and nothing reaches the server or shows the wait.
TEST_F(GoodsActionNet, AStarterForTheOtherKindOfRanchDeletesTheRequestUnsent) {
    // Starters for the player's own animals, run below as if at the neighbour's ranch.
    const std::function<void(G&)> wrongRanch[] = {
        [](G& r) { r.ReBear(4001, 201); },      [](G& r) { r.ChangeSex(4001, 201); },
        [](G& r) { r.Ligation(4001, 201); },    [](G& r) { r.startAddPetBaseFeed(201); },
        [](G& r) { r.startAddPetSpecialFeed(3001, 201); },
    };
    for (const auto& start : wrongRanch) {
        std::shared_ptr<CallLog> log;
        ASSERT_TRUE(tillora::test::runGoodsAct(WHOSE_FRIEND_RANCH, kNeighbour, start, log));
        EXPECT_EQ(log->endCount(), 1);
        // The delegate is let go without a callback, so a caller learns of the refusal from
        // neither a success nor an error.
        EXPECT_EQ(log->joined(), "");
    }
    std::shared_ptr<CallLog> log;
    // The reverse case: the two starters for a friend's animal, run on the own ranch.
    ASSERT_TRUE(tillora::test::runGoodsAct(WHOSE_OWN_RANCH, kPlayer, [](G& r) { r.FriendReBear(4001, 101); }, log));
    ASSERT_TRUE(tillora::test::runGoodsAct(WHOSE_OWN_RANCH, kPlayer, [](G& r) { r.FriendLigation(4001, 101); }, log));
    // Anything sent would be there by now: a request that follows is answered first.
    server().script(3425, Envelope(3425).reply());
    ASSERT_TRUE(tillora::test::runGoodsAct(WHOSE_OWN_RANCH, kPlayer, [](G& r) { r.startDayGift(); }, log));
    const auto requests = server().requests();
    // Seven refused starters came before this one, and the single request on record is the day
    // gift's.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].act, 3425);
    EXPECT_FALSE(env.protocol().waitingShown());
}

// An ornament put up: the reply's totem is applied again, although its id is
// the one already held (so the new ornament shows).
TEST_F(GoodsActionNet, AnOrnamentPutUpIsAppliedAgainFromTheReply) {
    {
        // The braces end the lock before the act is run, so the test does not hold the pool while
        // it waits for the reply.
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = CDataPool::getInsance();
        tag_scene_info& scene = pool->getSceneInfo(WHOSE_OWN_RANCH);
        // The scene already holds the very totem the reply will name, with nothing pending. A
        // check that merely compared ids would find nothing to do.
        scene.uTotemID = DataPoolEnv::kTotem2;
        scene.pTotem = pool->valueBaseSceneById(DataPoolEnv::kTotem2);
        scene.bTotemPending = false;
        // From no scene nodes at all, a totem node counted later can come from nowhere but the
        // reply.
        pool->clearSceneNodes();
    }
    const std::string reply = "<LScene><uTotemID>" + std::to_string(DataPoolEnv::kTotem2) + "</uTotemID></LScene>";
    server().script(3410, Envelope(3410).result(reply).reply());
    std::shared_ptr<CallLog> log;
    ASSERT_TRUE(tillora::test::runGoodsAct(WHOSE_OWN_RANCH, kPlayer,
                                           [](G& r) { r.startUseOrnm(DataPoolEnv::kTotem2, 1, SCENE_TYPE_TOTEM); }, log));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = CDataPool::getInsance();
        const tag_scene_info& scene = pool->getSceneInfo(WHOSE_OWN_RANCH);
        EXPECT_EQ(scene.uTotemID, DataPoolEnv::kTotem2);
        EXPECT_FALSE(scene.bTotemPending);
        // One node shows that the totem was applied, and that it was not applied twice.
        EXPECT_EQ(env.pool().nodesWithId(CDataPool::kTotemNodeId), 1);
    }
    EXPECT_EQ(log->joined(), "didUserProperty 11203 1 16");

    // A tool does not touch the scene.
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Back to no nodes, since the first half left a totem node behind.
        CDataPool::getInsance()->clearSceneNodes();
    }
    // Same act and same reply as before; just the starter differs, so the starter decides whether
    // the scene is applied again.
    server().script(3410, Envelope(3410).result(reply).reply());
    ASSERT_TRUE(tillora::test::runGoodsAct(WHOSE_OWN_RANCH, kPlayer,
                                           [](G& r) { r.startUseProperty(4001, 1, PACK_ACT_TOOL); }, log));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(env.pool().nodesWithId(CDataPool::kTotemNodeId), 0);
}

} // namespace
