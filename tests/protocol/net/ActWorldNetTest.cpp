// Acts against the local game server playing the demo scenario, to the server
// and back: the server changes its ranches the simple way (a harvest puts the
// products into the pack, a purchase takes the price, a cure clears the
// illness), the reply brings the changed sections, and the data pool shows the
// same as the server; a later pull of the ranch agrees.
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/ItemMatchInfo.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/ActNetTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <type_traits>

using namespace GEngine;
using tillora::test::CallLog;
using tillora::test::kNeighbour;
using tillora::test::kOtherNeighbour;
using tillora::test::kPlayer;
using G = GEngine::GoodsActionRequest;
using R = GEngine::RanchActRequest;
using S = devserver::ServerTexts;

namespace {

// A text of the local server as the client holds it (GBK).
template <typename... A>
std::string said(S::Id id, const A&... args) {
    // The expected text is built with the server's own ServerTexts, so a change of wording there
    // needs no change here. The conversion is checked with EXPECT because ASSERT cannot be used in
    // a function that returns a value; on a failed conversion the test is marked failed and
    // whatever is in `out` is returned.
    std::string out;
    EXPECT_TRUE(utf8ToGbk(S::say(id, args...).utf8(), out)) << id;
    return out;
}

// Takes no lock itself. The tests hold CDataPool::s_critSec around each use, and around each
// pointer got from it, because the replies change the same pool.
CDataPool& pool() { return *CDataPool::getInsance(); }

// An object missing from the pack and one with a count of zero both give 0, so an expectation of 0
// would not tell the two apart.
uint32_t packCount(int kind, uint32_t obj) {
    const tag_base_pack_data* item = pool().m_packageInfo.valuePackElementById(kind, obj);
    return item ? item->uNum : 0;
}

// The ids come in the order the pool keeps the animals, unsorted, so the expected lists in the
// tests fix that order too. The caller holds the pool's lock for the whole walk.
std::vector<uint32_t> animalIds(e_whose_ranch whose) {
    std::vector<uint32_t> ids;
    AnimalData& a = pool().getAnimalData(whose);
    for (int i = 0; i < a.getActiveAniamlSize(); ++i) ids.push_back(a.valueActiveAnimalByIndex(i)->uID);
    return ids;
}

// Each test starts with the player's home ranch loaded into the pool. The numbers the tests count
// from are the same each time: 15800 gold, 40 QvB, animals 101 to 104, five products 2001 and two
// eggs 1001.
class ActWorldNet : public tillora::test::ActNetTest {
protected:
    // A failed ASSERT in the base's SetUp ends that function alone, not this one, hence the check
    // before going on. If loadHome() fails, the fatal failure keeps the test body from running
    // against an empty pool.
    void SetUp() override {
        ActNetTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(env.loadHome());
    }
    // With no toast so far it gives an empty string instead of reading the end of an empty list.
    // It looks at the last toast alone: earlier ones of the same test do not disturb the
    // comparison.
    std::string lastToast() {
        const auto toasts = env.protocol().toasts();
        return toasts.empty() ? std::string() : toasts.back();
    }
};

TEST_F(ActWorldNet, AHarvestPutsTheWaitingAnimalsProductsIntoThePack) {
    uint32_t exp = 0;
    {
        // The braces give the lock back before act() starts, since the reply changes the pool
        // while the test waits there. The experience is remembered rather than written as a
        // number, so the check below is of the difference.
        CAutoLock lock(&CDataPool::s_critSec);
        ASSERT_EQ(packCount(PACK_ACT_PRODUCT, 2001), 5u);
        exp = pool().m_myUserInfo.uExp;
    }
    auto log = act(WHOSE_OWN_RANCH, [](R& r) { r.harvestMyAnimal(); });
    // The log joins the delegate calls with "|" and the arguments of each with spaces. The whole
    // text is compared, so a call too many, one missing or another order fails as well.
    EXPECT_EQ(log->joined(), "didHarvestMyAniml 1 " + said(S::Harvested, 1) + "|didUpdata");
    CAutoLock lock(&CDataPool::s_critSec);
    // One waiting animal gives one product: 5 + 1 = 6, and one point of experience with it.
    EXPECT_EQ(packCount(PACK_ACT_PRODUCT, 2001), 6u);
    EXPECT_EQ(pool().m_myUserInfo.uExp, exp + 1);
    // The other kinds came back whole with the pack.
    EXPECT_EQ(packCount(PACK_ACT_FEED, 3001), 40u);
}

// The main task: the scenario's current one (7) is done by a harvest, the reply
// telling the client; a second harvest leaves it done.
TEST_F(ActWorldNet, AHarvestDoesTheCurrentMainTask) {
    // Puts the task's id and its state S into one text, so "7:0" against "7:1" shows in a single
    // comparison which task is current and whether it is done. It locks on each call, and returns
    // a copy, so nothing of the pool is held while an act runs.
    const auto current = [] {
        CAutoLock lock(&CDataPool::s_critSec);
        const TaskInfo* t = pool().m_taskData.getCurMainTask();
        return t ? std::to_string(t->ID) + ":" + std::to_string(t->S) : std::string("none");
    };
    ASSERT_EQ(current(), "7:0");
    act(WHOSE_OWN_RANCH, [](R& r) { r.harvestMyAnimal(); });
    EXPECT_EQ(current(), "7:1") << "the harvest did it";
    // Claimed, the main line moves on to its next task, not yet done.
    auto log = goods(WHOSE_OWN_RANCH, [](G& r) { r.startTaskGift(7, TASK_TYPE_MAIN); });
    // Asking rfind for position 0 and comparing with 0 is a test of the beginning: the call must
    // start with task 7 and the two numbers after it, while the rest of its arguments is left
    // open. The full log is printed on a mismatch.
    EXPECT_EQ(log->joined().rfind("didGetTaskGift 7 1 1 ", 0), 0u) << log->joined();
    CAutoLock lock(&CDataPool::s_critSec);
    // The pointer is asserted first because the next line reads through it. State 0 is the not yet
    // done state that task 7 had before the harvest.
    ASSERT_NE(pool().m_taskData.valueTaskInfoById(99999, TASK_TYPE_MAIN), nullptr);
    EXPECT_EQ(pool().m_taskData.valueTaskInfoById(99999, TASK_TYPE_MAIN)->S, 0);
}

TEST_F(ActWorldNet, APurchaseTakesThePriceAndPutsTheGoodsIntoThePack) {
    auto log = goods(WHOSE_OWN_RANCH, [](G& r) { r.startPurchase(1001, SHOP_ACT_ANIMAL, 2, MONEY_TYPE_GOLD); });
    // The three numbers are the gold paid, the QvB paid and the number bought. Two eggs for 600
    // gold make 300 each, so a reply that charged for one piece would show 300 here.
    EXPECT_EQ(log->joined(), "didPurchaseObj 600 0 2");
    {
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(pool().m_myUserInfo.uGold, 15800u - 600);
        // The pack held two eggs 1001 before, so two more make four: bought goods are added to the
        // entry already there and do not replace its count.
        EXPECT_EQ(packCount(PACK_ACT_EGG, 1001), 4u);
    }
    log = goods(WHOSE_OWN_RANCH, [](G& r) { r.startPurchase(4001, SHOP_ACT_TOOL, 1, MONEY_TYPE_QVB); });
    // Bought with the other money, the same call has the price in its second place: 0 gold, 2 QvB,
    // one piece. QvB goes from 40 to 38 below.
    EXPECT_EQ(log->joined(), "didPurchaseObj 0 2 1");
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(pool().m_myUserInfo.uQvB, 40u - 2);
    EXPECT_EQ(packCount(PACK_ACT_TOOL, 4001), 2u);
}

TEST_F(ActWorldNet, APurchaseBeyondTheMoneyIsRefusedAndChangesNothing) {
    auto log = goods(WHOSE_OWN_RANCH, [](G& r) { r.startPurchase(11203, SHOP_ACT_DECORATE, 2, MONEY_TYPE_QVB); });
    // An empty log means that the delegate heard nothing at all, neither the purchase nor an
    // update. The refusal is seen from the other two sides: the toast on the client and the code
    // the server recorded for its last request.
    EXPECT_EQ(log->joined(), "");
    EXPECT_EQ(lastToast(), said(S::NotEnoughQvB));
    EXPECT_EQ(server().requests().back().resultCode, 32881);
    CAutoLock lock(&CDataPool::s_critSec);
    // The money and the count are those from before the act, so neither the price nor the goods
    // were booked on the client.
    EXPECT_EQ(pool().m_myUserInfo.uQvB, 40u);
    EXPECT_EQ(packCount(PACK_ACT_DECORATE, 11203), 1u);
}

TEST_F(ActWorldNet, ACureClearsTheIllness) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The illness is held twice, as uSick and as a bit of uFlag. Both are asserted before the
        // cure, as otherwise the checks after it could pass on an animal that had never been ill.
        ASSERT_NE(pool().m_myAnimalData.valueActiveAnimalById(102), nullptr);
        ASSERT_EQ(pool().m_myAnimalData.valueActiveAnimalById(102)->uSick, 1);
        ASSERT_TRUE(pool().m_myAnimalData.valueActiveAnimalById(102)->uFlag & Animal::FLAG_SICK);
    }
    auto log = act(WHOSE_OWN_RANCH, [](R& r) { r.cureAnimal(102); });
    // The first number is 0 for an animal of the own ranch; the cure on a friend's ranch further
    // down has 1 in that place. The last one is the animal's id.
    EXPECT_EQ(log->joined(), "didCureAnimal 0 1 102|didUpdata");
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The animal is looked up again after the act. A pointer from before it must not be kept,
        // since the reply may have rebuilt the list it points into.
        const Animal* cured = pool().m_myAnimalData.valueActiveAnimalById(102);
        ASSERT_NE(cured, nullptr);
        EXPECT_EQ(cured->uSick, 0);
        EXPECT_FALSE(cured->uFlag & Animal::FLAG_SICK);
    }
    // Cured already: the server has nothing to do.
    log = act(WHOSE_OWN_RANCH, [](R& r) { r.cureAnimal(102); });
    // The refused second cure calls no delegate method, didUpdata included, and leaves the
    // server's text as the last toast.
    EXPECT_EQ(log->joined(), "");
    EXPECT_EQ(lastToast(), said(S::NoSickAnimal));
}

// An act with nothing (left) to work on is refused with the game's code for
// that case and the server's text, and changes nothing; the client takes the
// code as it takes it from any server: the storage codes drop the collect and
// steal marks of the ranch shown.
TEST_F(ActWorldNet, AnActWithNothingToDoIsRefusedWithTheGamesCode) {
    // One row of the table. `farm` must be the ranch that `whose` means: the player's own id for
    // the own ranch, the visited neighbour's for a friend's. `start` runs twice in rows where the
    // first act still finds something to do.
    struct Case {
        const char* name;
        e_whose_ranch whose;
        unsigned farm;
        bool firstDoesIt;  // the demo ranch has one of it: the first act succeeds
        std::function<void(R&)> start;
        int code;
        S::Id text;
    };
    // The rows share one server and one pool, so each finds the ranch as the rows before it left
    // it, and their order counts. The row that evolves all has no first act of its own and relies
    // on the harvest two rows above it.
    const Case cases[] = {
        {"harvest", WHOSE_OWN_RANCH, kPlayer, true, [](R& r) { r.harvestMyAnimal(); }, 35031, S::NothingToHarvest},
        {"cure all", WHOSE_OWN_RANCH, kPlayer, true, [](R& r) { r.cureAnimal(R::kNone); }, 35051, S::NoSickAnimal},
        // The harvest took the one waiting animal's product: none waits to grow.
        {"evolve all", WHOSE_OWN_RANCH, kPlayer, false, [](R& r) { r.evolveAnimal(R::kNone); }, 35011,
         S::NothingToEvolve},
        {"clear the track", WHOSE_OWN_RANCH, kPlayer, true, [](R& r) { r.clearTrack(); }, 35091, S::NoTrack},
        {"drop the mature", WHOSE_OWN_RANCH, kPlayer, true, [](R& r) { r.dropMyAnimal(R::kNone); }, 90001,
         S::NoneToDrop},
        {"bail out of no prison", WHOSE_OWN_RANCH, kPlayer, false, [](R& r) { r.BailSelf(); }, 90001, S::NotInPrison},
        {"steal where nothing is", WHOSE_FRIEND_RANCH, kOtherNeighbour, false, [](R& r) { r.StealFriend(); }, 35141,
         S::NothingToSteal},
        {"make the ill ill", WHOSE_FRIEND_RANCH, kNeighbour, true, [](R& r) { r.fridAnimalIll(202); }, 35041,
         S::AlreadyIll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The visit brings the friend's ranch into the pool before the act on it. The two friend
        // rows are about different neighbours, so each makes its own visit.
        if (c.whose == WHOSE_FRIEND_RANCH) {
            ASSERT_TRUE(env.visit(c.farm));
        }
        std::shared_ptr<CallLog> log;
        // This first run uses up what the demo ranch has. A log that is not empty proves that it
        // was carried out, so the refusal measured afterwards comes from there being nothing left.
        if (c.firstDoesIt) {
            ASSERT_TRUE(tillora::test::runRanchAct(c.whose, c.farm, c.start, log));
            ASSERT_NE(log->joined(), "");
        }
        {
            // The marks are set after the first act, because its reply may bring fresh values for
            // them, and just before the refused one. 7 and 1 are values other than 0, so a mark
            // that was dropped can be told from one left alone.
            CAutoLock lock(&CDataPool::s_critSec);
            pool().m_myUserInfo.uStgFill = 7;
            pool().m_fridUserInfo.IsSteal = 1;
        }
        // Read after the first act, as that one may itself pay: dropping the mature animals brings
        // 20 gold. The refused act is measured against this sum and not against the 15800 of the
        // start.
        const uint32_t gold = [] {
            CAutoLock lock(&CDataPool::s_critSec);
            return pool().m_myUserInfo.uGold;
        }();
        const size_t asked = server().requestCount();
        ASSERT_TRUE(tillora::test::runRanchAct(c.whose, c.farm, c.start, log));
        const auto requests = server().requests();
        // Exactly one request more: a refusal is an answer and is not sent again. It also makes
        // sure that back() below is the request of this act.
        ASSERT_EQ(requests.size(), asked + 1);
        EXPECT_EQ(requests.back().resultCode, c.code);
        EXPECT_EQ(log->joined(), "");
        EXPECT_EQ(lastToast(), said(c.text));
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(pool().m_myUserInfo.uGold, gold);
        const bool storageCode = c.code == 35031 || c.code == 35141;
        // Looks at the mark that belongs to the ranch shown. The harvest (35031) expects uStgFill
        // to go from 7 to 0 and the theft (35141) IsSteal from 1 to 0; curing (35051) must leave
        // the 7, and making ill (35041) the 1.
        EXPECT_EQ(c.whose == WHOSE_OWN_RANCH ? pool().m_myUserInfo.uStgFill : pool().m_fridUserInfo.IsSteal,
                  storageCode ? 0u : (c.whose == WHOSE_OWN_RANCH ? 7u : 1u));
    }
}

TEST_F(ActWorldNet, DroppingTheMatureAnimalsLeavesTheYoungOnBothSides) {
    auto log = act(WHOSE_OWN_RANCH, [](R& r) { r.dropMyAnimal(R::kNone); });
    // The 20 is the gold paid, which the last line finds in the pool. 4294967295 is the largest
    // 32-bit unsigned value; it stands in both last places because no single animal was named.
    EXPECT_EQ(log->joined(), "didDropMyAnimal 1 20 4294967295 4294967295|didUpdata");
    CAutoLock lock(&CDataPool::s_critSec);
    // Of the four animals 101 and 102 were mature and are gone; 103 and 104 keep their ids and
    // their order.
    EXPECT_EQ(animalIds(WHOSE_OWN_RANCH), (std::vector<uint32_t>{103, 104}));
    EXPECT_EQ(pool().m_myUserInfo.uGold, 15800u + 20);
}

TEST_F(ActWorldNet, HatchingAnEggAddsAnAnimal) {
    auto log = goods(WHOSE_OWN_RANCH, [](G& r) { r.startHatchAnimal(1001, 1); });
    EXPECT_EQ(log->joined(), "didHatchAnimal " + said(S::Hatched, 1) + " 1 2");
    CAutoLock lock(&CDataPool::s_critSec);
    // The new animal is put last and gets the id after the highest one, 104 + 1 = 105. Its uBaseID
    // is the id of the egg it came from, and of the two eggs one is left.
    EXPECT_EQ(animalIds(WHOSE_OWN_RANCH), (std::vector<uint32_t>{101, 102, 103, 104, 105}));
    EXPECT_EQ(pool().m_myAnimalData.valueActiveAnimalById(105)->uBaseID, 1001u);
    EXPECT_EQ(packCount(PACK_ACT_EGG, 1001), 1u);
}

TEST_F(ActWorldNet, StealingOnAVisitedRanchChangesItAndTellsOfItsNews) {
    ASSERT_TRUE(env.visit(kNeighbour));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The starting amount is asserted so that the 9 below is known to be one less and not
        // simply the neighbour's usual amount.
        ASSERT_EQ(pool().m_fridUserInfo.uStgFill, 10u);
    }
    auto log = act(WHOSE_FRIEND_RANCH, [](R& r) { r.StealFriend(); });
    EXPECT_EQ(log->joined(), "didStealFriend 1 0 " + said(S::StoleNothing) + " 1 100 0 0|didUpdata");
    // The mask is compared whole: 0x42 is the bits 0x40 and 0x02 together, and a bit more or fewer
    // in it fails the test.
    EXPECT_EQ(log->visitedMaskAtEnd(), 0x42);
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(pool().m_fridUserInfo.uStgFill, 9u);
    EXPECT_EQ(pool().m_messData.getFridDynChange(), 1);
}

TEST_F(ActWorldNet, CuringAFriendsAnimalChangesTheVisitedCopyOnly) {
    ASSERT_TRUE(env.visit(kNeighbour));
    // The neighbour's animal 202 falls ill, then is cured.
    auto log = act(WHOSE_FRIEND_RANCH, [](R& r) { r.fridAnimalIll(202); });
    // The animal has to be ill first, otherwise the cure would have nothing to work on. The scope
    // below confirms that the illness reached the visited copy.
    EXPECT_EQ(log->joined(), "didFridAnimalIll 1|didUpdata");
    {
        CAutoLock lock(&CDataPool::s_critSec);
        ASSERT_NE(pool().m_fridAnimalData.valueActiveAnimalById(202), nullptr);
        EXPECT_EQ(pool().m_fridAnimalData.valueActiveAnimalById(202)->uSick, 1);
    }
    log = act(WHOSE_FRIEND_RANCH, [](R& r) { r.cureAnimal(202); });
    EXPECT_EQ(log->joined(), "didCureAnimal 1 1 202|didUpdata");
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(pool().m_fridAnimalData.valueActiveAnimalById(202)->uSick, 0);
    // Animal 202 must not turn up among the player's own: a reply about the visited ranch that was
    // put into the wrong half of the pool would be caught here.
    EXPECT_EQ(pool().m_myAnimalData.valueActiveAnimalById(202), nullptr);
}

TEST_F(ActWorldNet, ALaterPullOfTheRanchShowsWhatTheActsChanged) {
    goods(WHOSE_OWN_RANCH, [](G& r) { r.startPurchase(3001, SHOP_ACT_FEED, 10, MONEY_TYPE_GOLD); });
    act(WHOSE_OWN_RANCH, [](R& r) { r.harvestMyAnimal(); });
    // A client that lost its copy pulls the pack and the scene again.
    {
        // The pool is damaged by hand to play the loss. The state numbers go to -1 together with
        // the data: the pull asks for changes, and the client must not claim to hold the current
        // state of sections it has just emptied.
        CAutoLock lock(&CDataPool::s_critSec);
        pool().m_packageInfo.clearPackage();
        pool().m_myUserInfo.uGold = 0;
        pool().getDataState(WHOSE_OWN_RANCH).setStt(STT_PACK, -1);
        pool().getDataState(WHOSE_OWN_RANCH).setStt(STT_LSCENE, -1);
    }
    // Both bits are needed, as the feed and products come with the pack section while the gold
    // comes with the scene section.
    ASSERT_TRUE(env.pull(kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH, STT_BIT_PACK | STT_BIT_LSCENE));
    CAutoLock lock(&CDataPool::s_critSec);
    // 40 + 10 feed makes 50, and the products went from 5 to 6 by the harvest. Ten pieces for 50
    // gold leave 15750. These numbers can come from the server alone, since the client's own were
    // wiped.
    EXPECT_EQ(packCount(PACK_ACT_FEED, 3001), 50u);
    EXPECT_EQ(packCount(PACK_ACT_PRODUCT, 2001), 6u);
    EXPECT_EQ(pool().m_myUserInfo.uGold, 15800u - 50);
}

TEST_F(ActWorldNet, TheLotteryChargesItsPriceAndPaysAPrizeOfTheWheel) {
    auto log = act(WHOSE_OWN_RANCH, [](R& r) { r.getLotteryInfo(false); });
    EXPECT_EQ(log->joined(), "didGetLotteryInfo|didUpdata");
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The size is asserted before the first prize is read by its index. Two prices are listed
        // for one turn, 200 gold or 19 QvB.
        ASSERT_EQ(pool().m_lottPrizeData.getLottPrizeInfoSize(), 6);
        EXPECT_EQ(pool().m_lottPrizeData.valueLottPrizeInfoByIndex(0)->GiftId, 9001u);  // the largest chance
        EXPECT_EQ(pool().m_lottPrizeData.nGold, 200u);
        EXPECT_EQ(pool().m_lottPrizeData.nQvB, 19u);
    }
    // The wheel lists the gifts last to first; Rand 1 picks the second of them.
    log = act(WHOSE_OWN_RANCH, [](R& r) { r.startLotteryObj(2, 1); });
    // Asserted, because the next lines read calls()[0]. That call is checked at its two ends: the
    // gift's id at the beginning and, by its last three characters, the price at the end.
    ASSERT_EQ(log->calls().size(), 2u);
    EXPECT_EQ(log->calls()[0].rfind("didLotteryBeginObj 9005 ", 0), 0u) << log->calls()[0];
    EXPECT_EQ(log->calls()[0].substr(log->calls()[0].size() - 3), " 19");
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(pool().m_myUserInfo.uQvB, 40u - 19);
    // The turn was paid in QvB, 40 - 19 = 21, so the price of 200 gold must not have been taken.
    // The gold instead rises by the 20 that this prize pays.
    EXPECT_EQ(pool().m_myUserInfo.uGold, 15800u + 20);
}

TEST_F(ActWorldNet, DeletingAPrivateMessageTwiceEndsTheSameHere) {
    auto log = act(WHOSE_OWN_RANCH, [](R& r) { r.DeletePrv(31); });
    EXPECT_EQ(log->joined(), "didDeletePrv " + said(S::MessageDeleted) + " 31 1|didUpdata");
    {
        CAutoLock lock(&CDataPool::s_critSec);
        ASSERT_EQ(pool().m_messData.getMessVecSize(4, true), 1);
        EXPECT_EQ(pool().m_messData.getMessVecElement(4, 0, WHOSE_OWN_RANCH)->uID, 32u);
    }
    // The server has no message 31 any more: the client counts it as deleted.
    log = act(WHOSE_OWN_RANCH, [](R& r) { r.DeletePrv(31); });
    // The second time there is no text, logged as "(null)", the last number is 0 instead of 1, and
    // no didUpdata follows, as nothing on the ranch changed. Message 32 is still the one left.
    EXPECT_EQ(log->joined(), "didDeletePrv (null) 31 0");
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(pool().m_messData.getMessVecSize(4, true), 1);
}

TEST_F(ActWorldNet, RanksMatchesMedalsAndPictureTasksComeFromTheWorld) {
    // The logs of these four acts are not looked at. What counts is the data each leaves in its
    // own part of the pool, read afterwards under one lock.
    act(WHOSE_OWN_RANCH, [](R& r) { r.GetRank(); });
    act(WHOSE_OWN_RANCH, [](R& r) { r.getMatchInfo(); });
    act(WHOSE_OWN_RANCH, [](R& r) { r.getMedalInfo(); });
    act(WHOSE_OWN_RANCH, [](R& r) { r.getGraphTask(0, 0); });
    CAutoLock lock(&CDataPool::s_critSec);
    const RankData& ranks = pool().m_rankData;
    ASSERT_EQ(ranks.getRankItemSize(), 2);
    EXPECT_EQ(ranks.getRankNum(), 2);
    const RankItem* levels = ranks.valueRankItemByIndex(0);
    ASSERT_EQ(levels->getRankInfoSize(), 4);
    EXPECT_EQ(levels->valueRankInfoByIndex(0)->UID, kOtherNeighbour);  // level 20, then 15, 12 and 8
    EXPECT_EQ(levels->nMyRank, 3);
    ASSERT_EQ(pool().m_matchData.getMatchSize(), 1);
    // The match pages are this server's, at the address the client reached it by.
    const ItemMatchInfo* match = pool().m_matchData.valueMatchInfoByIndex(0);
    ASSERT_EQ(match->getBtnSize(), 2);
    // The expected address is asked of the running server instead of being written out, so the
    // test does not depend on the port it listens on.
    EXPECT_EQ(match->valueMatchBtnItemByIndex(0)->Url, server().url("/web/match?id=1"));
    EXPECT_EQ(match->valueMatchBtnItemByIndex(1)->Url, server().url("/web/match/rules?id=1"));
    ASSERT_EQ(pool().m_medalData.getMedalSize(), 1);
    EXPECT_EQ(pool().m_medalData.valueMedalInfoByIndex(0)->uObjID, 11203u);
    EXPECT_EQ(pool().m_graphTaskData.getCheck(), 1200u);
    ASSERT_EQ(pool().m_graphTaskData.getActTaskSize(), 1);
    EXPECT_EQ(pool().m_graphTaskData.valueActTaskInfoByIndex(0)->ID, 7u);
}

TEST_F(ActWorldNet, FriendsAreAddedAndRemovedOnBothRanches) {
    // The pending request of 20003 is taken.
    auto log = act(WHOSE_OWN_RANCH, [](R& r) { r.getConfirmFriend(); });
    {
        CAutoLock lock(&CDataPool::s_critSec);
        ASSERT_EQ(pool().m_confirmFriendList.getItemSize(), 1);
        // nUID is signed while the neighbour's id is unsigned; the cast avoids a comparison of
        // mixed signs.
        EXPECT_EQ(pool().m_confirmFriendList.valueItemByIndex(0)->nUID, static_cast<int>(kOtherNeighbour));
    }
    log = act(WHOSE_OWN_RANCH, [](R& r) { r.addConfirmFriend(kOtherNeighbour); });
    EXPECT_EQ(log->joined(), "didAddConfirmFriend 0 20003|didUpdata");
    // The first confirmation used the request up, so the same call again is refused with the text
    // for a missing request.
    log = act(WHOSE_OWN_RANCH, [](R& r) { r.addConfirmFriend(kOtherNeighbour); });
    EXPECT_EQ(lastToast(), said(S::NoFriendRequest));
    log = act(WHOSE_OWN_RANCH, [](R& r) { r.deleteFriend(kNeighbour); });
    EXPECT_EQ(log->joined(), "didDeleteFriend 20002|didUpdata");
    // The friend list the server holds now, pulled again.
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Makes the client's state of the friend list out of date, so that the pull of changes
        // brings the server's list and the check does not rest on what the client booked by
        // itself.
        pool().getDataState(WHOSE_OWN_RANCH).setStt(STT_FRI, -1);
    }
    ASSERT_TRUE(env.pull(kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH, STT_BIT_FRI));
    CAutoLock lock(&CDataPool::s_critSec);
    std::vector<uint32_t> ids;
    for (int i = 0; i < pool().m_friendData.getFriendNum(); ++i)
        ids.push_back(pool().m_friendData.getFriendInfoByIndex(i)->uUserID);
    // Sorted because the order of the list is not what is tested. 20003 came in by the confirmed
    // request, 20002 was deleted, and 20004 was a friend that no act here touched.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<uint32_t>{20003, 20004}));
}

} // namespace

namespace {

// A ranch where every act has something to work on.
const char kEveryActScenario[] = R"(<Scenario>
  <Ranch uid="20001">
    <LScene stt="1"><uGold>100000</uGold><uQvB>1000</uQvB><uLTicket>5</uLTicket><uEnergy>100</uEnergy>
      <uUpGold>100</uUpGold><uDayGift>1</uDayGift><uGreener>1</uGreener><uPM>60</uPM><uWthID>15501</uWthID>
      <uFeedLevel>20</uFeedLevel><uMaxFeedLevel>30</uMaxFeedLevel><uLevel>10</uLevel><strNick>p</strNick></LScene>
    <VScene stt="1"><uCurTrackID>4001</uCurTrackID></VScene>
    <Anml stt="1">
      <Item><uID>1</uID><uBaseID>1001</uBaseID><uWait>1</uWait><uBear>1</uBear><uSick>1</uSick></Item>
      <Item><uID>2</uID><uBaseID>1001</uBaseID><uCurSeason>9</uCurSeason></Item>
      <Item><uID>3</uID><uBaseID>1002</uBaseID><uIsPet>1</uIsPet></Item>
      <Item><uID>4</uID><uBaseID>1001</uBaseID><uCurSeason>3</uCurSeason><uCanBear>1</uCanBear></Item>
      <Item><uID>5</uID><uBaseID>1002</uBaseID><uCurSeason>3</uCurSeason><nSex>1</nSex></Item>
      <Item><uID>6</uID><uBaseID>1001</uBaseID><uCurSeason>3</uCurSeason><uCanBear>1</uCanBear></Item>
    </Anml>
    <Pack stt="1"><Egg><uObjID>1001</uObjID><uNum>5</uNum></Egg><Prdt><uObjID>2001</uObjID><uNum>5</uNum>
      <uPrice>20</uPrice></Prdt><Feed><uObjID>3001</uObjID><uNum>10</uNum></Feed><Feed><uObjID>3005</uObjID><uNum>20</uNum></Feed><Prps><uObjID>4001</uObjID>
      <uNum>30</uNum></Prps><Prps><uObjID>11181</uObjID><uNum>5</uNum></Prps><Prps><uObjID>11182</uObjID>
      <uNum>5</uNum></Prps><Prps><uObjID>13101</uObjID><uNum>5</uNum></Prps><Prps><uObjID>11191</uObjID><uNum>2</uNum></Prps><Ornm><uObjID>11203</uObjID><uNum>1</uNum><uKind>22</uKind></Ornm></Pack>
    <Mkt stt="1"><Egg><uObjID>1001</uObjID><uGold>10</uGold></Egg></Mkt>
    <PrvMsg stt="1"><Item><uID>31</uID></Item></PrvMsg>
    <Fri stt="1"><I><U>20002</U><R>1</R></I></Fri>
    <Task><Item><ID>11</ID><T>1</T><G>1</G></Item><Item><ID>12</ID><T>4</T><G>4</G><S>1</S></Item></Task>
  </Ranch>
  <Ranch uid="20002">
    <LScene stt="1"><uPM>60</uPM><uWthID>15501</uWthID><strNick>n</strNick></LScene>
    <VScene stt="1"><uStgFill>5</uStgFill><uCurTrackID>4001</uCurTrackID></VScene>
    <Anml stt="1"><Item><uID>201</uID><uBaseID>1001</uBaseID><uBear>1</uBear></Item>
      <Item><uID>202</uID><uBaseID>1001</uBaseID><uCanBear>1</uCanBear></Item></Anml>
  </Ranch>
  <Ranch uid="20003"><LScene stt="1"><strNick>o</strNick></LScene></Ranch>
  <Ranch uid="20005"><LScene stt="1"><strNick>q</strNick></LScene></Ranch>
  <World><GraphTask uid="20001"><Item><ID>7</ID></Item></GraphTask><FriendRequest uid="20001" from="20003"/>
    <FriendRequest uid="20001" from="20005"/><Recipe id="5" result="2002"><Need id="2001" num="1"/></Recipe></World>
</Scenario>)";

// Asks to be a friend, as 20003 does, and is turned down.
constexpr unsigned kAnotherAsker = 20005;

// Brings its own scenario in place of the demo one and, unlike ActWorldNet, loads no home ranch:
// the test below compares the number of requests with the number of acts, and a pull would add to
// it.
class EveryActNet : public tillora::test::ActNetTest {
protected:
    EveryActNet() : ActNetTest(kEveryActScenario) {}
};

// Every ranch act and item action, one after the other on a ranch that has
// what each needs: the local server answers each with success.
TEST_F(EveryActNet, TheLocalServerAnswersEveryActWithSuccess) {
    using Start = std::function<void()>;
    // One act on the own or the visited ranch, run to its end.
    const auto on = [](e_whose_ranch whose, auto start) -> Start {
        // Captures by copy, because the returned function runs long after the call of on() that
        // made it has ended. Each run gets a log of its own, which is not examined.
        return [whose, start] {
            std::shared_ptr<CallLog> log;
            const unsigned farm = whose == WHOSE_OWN_RANCH ? kPlayer : kNeighbour;
            // The type of the lambda's parameter decides the runner: one that can be called with a
            // RanchActRequest goes to runRanchAct, any other is taken for an item action. The
            // branch is chosen while compiling, as the other one would not compile for it.
            if constexpr (std::is_invocable_v<decltype(start), R&>)
                EXPECT_TRUE(tillora::test::runRanchAct(whose, farm, start, log));
            else
                EXPECT_TRUE(tillora::test::runGoodsAct(whose, farm, start, log));
        };
    };
    const auto own = [&](auto start) { return on(WHOSE_OWN_RANCH, start); };
    const auto visited = [&](auto start) { return on(WHOSE_FRIEND_RANCH, start); };
    // The same function under a second name. It tells the reader that an item action follows; the
    // choice between the two requests is still made by the lambda's parameter.
    const auto& ownGoods = own;
    const auto& visitedGoods = visited;
    // Written as escaped bytes so that the encoding of the source file cannot change them. The
    // lambda that uses it captures a copy, which keeps the c_str() pointer valid while the act is
    // started.
    const std::string track = "\xC4\xE3\xBA\xC3";  // GBK
    // The order is part of the test, since each act leaves the ranch changed for the next. 20003
    // is confirmed as a friend before being deleted and then asked anew, task 11 is accepted
    // before it is given up, and 202 is made ill before it is cured. A new act belongs after the
    // ones that provide what it needs, and the scenario must hold enough goods for it.
    const Start acts[] = {
        own([](R& r) { r.FinishGuideConfirm(); }),
        own([](R& r) { r.InitMyFarm(); }),
        own([](R& r) { r.openPayment(); }),
        own([](R& r) { r.getMatchInfo(); }),
        own([](R& r) { r.getRandomFriendInfo(); }),
        own([](R& r) { r.getConfirmFriend(); }),
        own([](R& r) { r.GetRank(); }),
        own([](R& r) { r.getLotteryInfo(true); }),
        own([](R& r) { r.startLotteryObj(1, 3); }),
        own([](R& r) { r.harvestMyAnimal(); }),
        own([](R& r) { r.BailSelf(); }),
        // Hatched before the expansion gives the ranch a population limit (of 1).
        ownGoods([](G& r) { r.startHatchAnimal(1001, 1); }),
        own([](R& r) { r.ExpendMyFarm(false); }),
        own([](R& r) { r.CompoundMyFarm(5); }),
        own([](R& r) { r.bearMyAnimal(1); }),
        own([](R& r) { r.dropMyAnimal(2); }),
        own([](R& r) { r.evolveAnimal(1); }),
        own([](R& r) { r.cureAnimal(1); }),
        own([](R& r) { r.clearTrack(); }),
        own([](R& r) { r.startBreedObj(4, 5, 1, 10); }),
        own([](R& r) { r.startSysBreedObj(6, 1002, 1, 5); }),
        own([](R& r) { r.GetGeniusList(R::kNone); }),
        own([](R& r) { r.getGraphTask(0, 0); }),
        own([](R& r) { r.getGraphTaskGift(7); }),
        own([](R& r) { r.GetTask(11, TASK_TYPE_MAIN); }),
        own([](R& r) { r.ResignTask(11); }),
        own([](R& r) { r.addConfirmFriend(kOtherNeighbour); }),
        own([](R& r) { r.DeleteConfirmFriend(kAnotherAsker); }),
        own([](R& r) { r.deleteFriend(kOtherNeighbour); }),
        own([](R& r) { r.addFriend(kOtherNeighbour); }),
        own([](R& r) { r.DeletePrv(31); }),
        own([](R& r) { r.ApplyMatch(1); }),
        own([](R& r) { r.getMedalInfo(); }),
        visited([](R& r) { r.BailFriend(); }),
        visited([](R& r) { r.bearFriendAnimal(201); }),
        visited([](R& r) { r.OestrusFriend(202); }),
        visited([](R& r) { r.fridAnimalIll(202); }),
        visited([](R& r) { r.evolveAnimal(202); }),
        visited([](R& r) { r.cureAnimal(202); }),
        visited([](R& r) { r.clearTrack(); }),
        visited([](R& r) { r.StealFriend(); }),
        visited([](R& r) { r.startBreedObj(5, kNeighbour, 202, 1, 5); }),
        ownGoods([](G& r) { r.startPurchase(1001, SHOP_ACT_ANIMAL, 1, MONEY_TYPE_GOLD); }),
        ownGoods([](G& r) { r.startSaleAllObj(2); }),
        ownGoods([](G& r) { r.startSaleObj(1001, 1, PACK_ACT_EGG); }),
        ownGoods([](G& r) { r.startGiftObj(kNeighbour, 1001, PACK_ACT_EGG, 1); }),
        ownGoods([](G& r) { r.startAddBaseFeed(5); }),
        ownGoods([](G& r) { r.startAddSpecialFeed(3001, 1, 0); }),
        ownGoods([](G& r) { r.startDrawBox(4001); }),
        ownGoods([](G& r) { r.startCubeWeather(); }),
        ownGoods([](G& r) { r.startUseProperty(4001, 1, PACK_ACT_TOOL); }),
        ownGoods([](G& r) { r.startUseOrnm(11203, 1, SCENE_TYPE_TOTEM); }),
        ownGoods([](G& r) { r.ChangeSex(4001, 1); }),
        ownGoods([](G& r) { r.GoldExchange(1); }),
        ownGoods([](G& r) { r.Ligation(4001, 1); }),
        ownGoods([](G& r) { r.ReBear(4001, 1); }),
        ownGoods([](G& r) { r.startSetWeather(4001); }),
        ownGoods([](G& r) { r.startDayGift(); }),
        ownGoods([](G& r) { r.startGreenerGift(); }),
        // Task 11 was given up above: the claim is of another.
        ownGoods([](G& r) { r.startTaskGift(12, TASK_TYPE_SPECIAL); }),
        ownGoods([](G& r) { r.startAddPetBaseFeed(3); }),
        ownGoods([](G& r) { r.startAddPetSpecialFeed(3001, 3); }),
        visitedGoods([](G& r) { r.startAddBaseFeed(5); }),
        visitedGoods([](G& r) { r.startAddSpecialFeed(3001, 202, kNeighbour); }),
        visitedGoods([](G& r) { r.startCubeWeather(); }),
        visitedGoods([track](G& r) { r.startThrowTrack(4001, track.c_str()); }),
        visitedGoods([](G& r) { r.FriendLigation(4001, 202); }),
        visitedGoods([](G& r) { r.FriendReBear(4001, 202); }),
        visitedGoods([](G& r) { r.startSetWeather(4001); }),
    };
    for (const Start& start : acts) start();

    const auto requests = env.server().requests();
    // Each entry must have sent exactly one request. An act that the client held back, or one that
    // was sent twice, shows here before the codes are looked at.
    ASSERT_EQ(requests.size(), sizeof(acts) / sizeof(acts[0]));
    std::set<int> answered;
    for (const auto& r : requests) {
        // EXPECT and not ASSERT, so that one run names every act that was refused. The set folds
        // repeats together, such as the weather act done on both ranches.
        EXPECT_EQ(r.resultCode, 10000) << "act " << r.act;
        answered.insert(r.act);
    }
    const std::set<int> everyAct = {1086, 1087, 1011, 2007, 3101, 3102, 3103, 3105, 3108, 3109, 3306, 3307, 3421,
                                    3428, 3429, 3501, 3502, 3503, 3504, 3505, 3506, 3509, 3510, 3512, 3513, 3514,
                                    3515, 3516, 3601, 3602, 3604, 3605, 3606, 3607, 3608, 3609, 3610, 3701, 3711,
                                    3712, 3714, 3288, 3301, 3302, 3303, 3401, 3402, 3403, 3404, 3405, 3406, 3407,
                                    3409, 3410, 3411, 3412, 3413, 3414, 3415, 3416, 3422, 3423, 3424, 3425, 3426,
                                    3427, 3451, 3452};
    // Equal sets work in both directions: an act dropped from the list above is missing here, and
    // a newly added one fails until its number is entered in everyAct too.
    EXPECT_EQ(answered, everyAct);
    // A refusal would have shown its text to the player, so an empty list says from the client's
    // side what the codes say from the server's.
    EXPECT_TRUE(env.protocol().toasts().empty());
}

} // namespace
