// The act's own part of a ranch act reply, one small reply per act, applied to
// a data pool with the test base data: what is stored, what the delegate hears,
// and the server numbers that are checked before they count or index.
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/protocol/IMainScreenLink.h"
#include "FzClient/protocol/RanchActReply.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/ITimeSource.h"
#include "tests/support/ActReplyTest.h"
#include "tests/support/GbkText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <map>

using namespace GEngine;
using tillora::test::CallLog;
using tillora::test::DataPoolEnv;
using tillora::test::gbk;
using tillora::test::LoggingActDelegate;
using R = GEngine::RanchActRequest;
using Strings = std::vector<std::string>;

namespace {

// Each test fills context and the pool, runs parse with an act code and reply text, then compares
// the pool and the call log. heard() gives the calls logged so far in the test, in order and
// joined with "|", so an expectation at the end of a test covers all its parses, and a call that
// should not have come shows up there too.
class RanchActReplyTest : public tillora::test::ActReplyTest<RanchActReply, LoggingActDelegate> {
protected:
    // Puts one animal into a list with just the values the acts look at. pKind comes from the
    // pool's base table, so kind has to be an id of the test base data; the maturity check
    // compares uCurSeason with that kind's MaxSeason. The list takes ownership, and the returned
    // pointer is only borrowed.
    Animal* addAnimal(AnimalData& animals, uint32_t id, uint32_t kind, uint32_t season) {
        auto a = std::make_unique<Animal>(nullptr);
        a->uID = id;
        a->uBaseID = kind;
        a->pKind = pool->valueBaseAnimalById(kind);
        a->uCurSeason = season;
        return animals.addActiveAnimal(std::move(a));
    }

    // Ids in list order, so one comparison shows both which animals are left and that the rest
    // kept their places.
    std::vector<uint32_t> animalIds(AnimalData& animals) {
        std::vector<uint32_t> ids;
        for (int i = 0; i < animals.getActiveAniamlSize(); ++i) ids.push_back(animals.valueActiveAnimalByIndex(i)->uID);
        return ids;
    }
};

// Acts whose reply is a few numbers or a text, handed on with the request's own
// ranch, animal and friend ids.
TEST_F(RanchActReplyTest, SimpleResultsReachTheDelegateWithTheRequestsOwnValues) {
    // Values that come from the request and not from the reply. The cases with an empty reply show
    // it: ACT_EVOLVE_VISITED still reports ranch 1 and animal 7, while the experience and gold it
    // would read fall back to 0.
    context.whose = WHOSE_FRIEND_RANCH;
    context.farmId = 20002;
    context.animalId = 7;
    context.deletedFriendId = 20009;
    // One set of numbers serves many acts. An act picks out what it needs and leaves the rest:
    // ACT_OESTRUS reports only the 12, ACT_FINISH_GUIDE reports no value, and ACT_OPEN_PAYMENT
    // makes no call at all.
    const std::string numbers = "<Exp>12</Exp><Gold>30</Gold><ToLimit>1</ToLimit>";
    const std::string dscp = "<Dscp>\xE5\xA5\xBD</Dscp>";  // UTF-8
    struct Case {
        e_act_code act;
        std::string reply;
        std::string heard;
    } cases[] = {
        {R::ACT_FINISH_GUIDE, numbers, "didFinishGuide"},
        {R::ACT_EVOLVE_OWN, numbers, "didEvolveAnimal 1 12 30 7"},
        {R::ACT_EVOLVE_VISITED, "", "didEvolveAnimal 1 0 0 7"},
        {R::ACT_FRIEND_ANIMAL_ILL, numbers, "didFridAnimalIll 12"},
        {R::ACT_CURE_OWN, numbers, "didCureAnimal 1 12 7"},
        {R::ACT_CURE_VISITED, numbers, "didCureAnimal 1 12 7"},
        {R::ACT_CLEAR_TRACK_OWN, numbers, "didClearTrack 1 12"},
        {R::ACT_CLEAR_TRACK_VISITED, "", "didClearTrack 1 0"},
        {R::ACT_OESTRUS, numbers, "didOestrus 12"},
        {R::ACT_COMPOUND, dscp, "didCompound " + gbk("\xE5\xA5\xBD")},
        {R::ACT_COMPOUND, "", "didCompound "},
        {R::ACT_GENIUS_LIST, "<CreHex>0A3z</CreHex>", "didGetGeniusList 0A3z"},
        {R::ACT_ADD_CONFIRM_FRIEND, numbers, "didAddConfirmFriend 1 20002"},
        {R::ACT_DELETE_FRIEND, numbers, "didDeleteFriend 20009"},
        {R::ACT_DELETE_CONFIRM_FRIEND, "", "didDeleteConfirmFriend"},
        {R::ACT_BAIL_SELF, "", "didBailSelf"},
        {R::ACT_BAIL_FRIEND, "", "didBailFriend"},
        {R::ACT_APPLY_MATCH, "", "didApplyMatch"},
        {R::ACT_OPEN_PAYMENT, numbers, ""},
        {R::ACT_EXPEND, numbers + dscp + "<QvB>4</QvB>", "didExpend 30 4 12 " + gbk("\xE5\xA5\xBD")},
        {R::ACT_HARVEST, "<Exp>3</Exp>" + dscp, "didHarvestMyAniml 3 " + gbk("\xE5\xA5\xBD")},
    };
    for (const Case& c : cases) {
        // A log of its own for each case, so that the expected text holds one call and a failure
        // names the act that caused it. The delegate lives for one round only, which is why
        // context.delegate is set anew before each parse.
        auto fresh = std::make_shared<CallLog>();
        LoggingActDelegate d(fresh);
        context.delegate = &d;
        parse(c.act, c.reply);
        EXPECT_EQ(fresh->joined(), c.heard) << "act " << c.act;
    }
}

TEST_F(RanchActReplyTest, WithoutADelegateNothingIsCalledAndStoresStillHappen) {
    context.delegate = nullptr;
    // Cleared first, so that the 1 found afterwards can only come from the reply.
    pool->m_fridUserInfo.IsFri = 0;
    parse(R::ACT_ADD_FRIEND, "<IsFri>1</IsFri>");
    EXPECT_EQ(pool->m_fridUserInfo.IsFri, 1u);
    // CreHex carries the match levels as text, one digit for each level: the single "3" becomes
    // level 3 at index 0.
    parse(R::ACT_HARVEST, "<CreHex>3</CreHex>");
    EXPECT_EQ(pool->m_myAnimalData.getMatchLevel(0), 3);
    EXPECT_EQ(heard(), "");
}

TEST_F(RanchActReplyTest, AddFriendStoresTheFriendFlagItReads) {
    // A start value that no reply sends. The first reply has no IsFri, and the 4 in its callback
    // shows that the held flag is reported then, not a default. The second reply lacks the other
    // two, which read as 0 for ToLimit and 4294967295, the unsigned form of -1, for U.
    pool->m_fridUserInfo.IsFri = 4;
    parse(R::ACT_ADD_FRIEND, "<ToLimit>2</ToLimit><U>20005</U>");
    parse(R::ACT_ADD_FRIEND, "<IsFri>1</IsFri>");
    EXPECT_EQ(heard(), "didAddFriend 4 2 20005|didAddFriend 1 0 4294967295");
    EXPECT_EQ(pool->m_fridUserInfo.IsFri, 1u);
}

TEST_F(RanchActReplyTest, RandomPlayersAndFriendRequestsFillTheirOwnLists) {
    // An entry from an earlier search. The size of 2 below shows that the reply replaces the list
    // and does not append to it.
    pool->m_findFriendList.addItem(std::make_unique<tag_friend_info_item_data>());
    parse(R::ACT_RANDOM_FRIEND, "<TotalNum>9</TotalNum>"
                                "<Item><Nick>\xE5\xA5\xBD</Nick><UID>20003</UID><PhotoID>900</PhotoID><Star>2</Star>"
                                "<SinaID>-2</SinaID></Item><Item><UID>20004</UID></Item>");
    const tag_friend_info_data& found = pool->m_findFriendList;
    EXPECT_EQ(found.nTotalNum, 9);
    ASSERT_EQ(found.getItemSize(), 2);
    EXPECT_EQ(found.valueItemByIndex(0)->strNick, gbk("\xE5\xA5\xBD"));
    EXPECT_EQ(found.valueItemByIndex(0)->nPhotoID, 900);  // stored as received
    EXPECT_EQ(found.valueItemByIndex(0)->nStar, 2);
    // A 32-bit number on the wire, widened with its sign.
    EXPECT_EQ(found.valueItemByIndex(0)->SinaWeibo, 0xFFFFFFFFFFFFFFFEull);
    // Elements missing from an item get defaults: -1 for the picture and an empty nick. A missing
    // TotalNum is -1 as well, as the confirm list below shows, so a total of -1 means that none
    // was sent, not that the list is empty.
    EXPECT_EQ(found.valueItemByIndex(1)->nPhotoID, -1);
    EXPECT_EQ(found.valueItemByIndex(1)->strNick, "");

    parse(R::ACT_CONFIRM_FRIEND, "<Item><UID>20006</UID></Item>");
    EXPECT_EQ(pool->m_confirmFriendList.nTotalNum, -1);
    ASSERT_EQ(pool->m_confirmFriendList.getItemSize(), 1);
    EXPECT_EQ(pool->m_confirmFriendList.valueItemByIndex(0)->nUID, 20006);
    // The two acts share the item format but not the list: the one confirm request leaves the two
    // random players in place.
    EXPECT_EQ(found.getItemSize(), 2);
    EXPECT_EQ(heard(), "didGetRandomFriendInfo|didGetConfirmFriend");
}

TEST_F(RanchActReplyTest, StealingDefaultsAndPrisonTime) {
    // Fixed wall clock of 1700000000000 ms, which is 1700000000 s. The reply gives the prison time
    // as a duration in seconds and the pool keeps the end time: 120 is stored as 1700000120.
    CManualTimeSource clock(1000, 1700000000000ULL);
    setTimeSource(&clock);
    pool->m_myUserInfo.uPM = 5;
    parse(R::ACT_STEAL, "<Exp>2</Exp><Dscp>x</Dscp>");
    // Without P, Baby, STime and HasObj the callback gets 1, 100, 0 and 0. The second reply sends
    // all four, and its P of 0 must arrive as 0 and not be taken for a missing value. The double
    // blank in its expected text is the empty Dscp.
    EXPECT_EQ(heard(), "didStealFriend 2 0 x 1 100 0 0");
    EXPECT_EQ(pool->m_myUserInfo.uPM, 5);  // no "uPM": the prison time stays
    parse(R::ACT_STEAL, "<P>0</P><Baby>3</Baby><STime>60</STime><HasObj>1</HasObj><uPM>120</uPM><CreHex>21</CreHex>");
    EXPECT_EQ(log->calls().back(), "didStealFriend 0 0  0 3 60 1");
    EXPECT_EQ(pool->m_myUserInfo.uPM, 1700000000 + 120);
    // Two digits fill two levels, the left one first: "21" gives 2 at index 0 and 1 at index 1.
    EXPECT_EQ(pool->m_myAnimalData.getMatchLevel(0), 2);
    EXPECT_EQ(pool->m_myAnimalData.getMatchLevel(1), 1);
    // The clock is a local of this test, so its pointer has to be taken back before the test
    // returns. The checks above are EXPECTs, which do not leave the function, so this line is
    // reached even when one of them fails.
    setTimeSource(nullptr);
}

TEST_F(RanchActReplyTest, DroppingRemovesTheAnimalOrEveryMatureOne) {
    AnimalData& own = pool->m_myAnimalData;
    addAnimal(own, 1, DataPoolEnv::kKindAdult, 4);  // past MaxSeason 3
    addAnimal(own, 2, DataPoolEnv::kKindAdult, 3);
    addAnimal(own, 3, DataPoolEnv::kKindSmall, 3);  // past MaxSeason 2
    addAnimal(own, 4, DataPoolEnv::kKindSmall, 1);
    // With an id, just that animal goes, whatever its season: animal 2 is at 3 of 3, not past its
    // maximum, while 1 and 3 are past theirs and stay for now.
    context.animalId = 2;
    parse(R::ACT_DROP_ANIMAL, "<Exp>1</Exp><Gold>9</Gold>");
    EXPECT_EQ(animalIds(own), (std::vector<uint32_t>{1, 3, 4}));
    // With kNone the act works on the whole list and takes each animal whose season is past its
    // kind's maximum: 1 with 4 against 3, and 3 with 3 against 2. Animal 4, at 1 of 2, stays. The
    // callback then reports kNone as 4294967295, the same number it gives for a ToPet that was not
    // sent.
    context.animalId = R::kNone;
    parse(R::ACT_DROP_ANIMAL, "<ToPet>5</ToPet>");
    EXPECT_EQ(animalIds(own), (std::vector<uint32_t>{4}));
    EXPECT_EQ(heard(), "didDropMyAnimal 1 9 4294967295 2|didDropMyAnimal 0 0 5 4294967295");
}

TEST_F(RanchActReplyTest, BreedingKeepsTheEnergyUnlessTheReplyGivesIt) {
    // A value other than 0, so that an energy overwritten with a default would be noticed when the
    // first reply sends none.
    pool->m_myUserInfo.uEnergy = 40;
    parse(R::ACT_BREED_OWN, "<ObjID>1001</ObjID><Exp>5</Exp>");
    EXPECT_EQ(pool->m_myUserInfo.uEnergy, 40u);
    parse(R::ACT_BREED_FRIEND, "<uEnergy>15</uEnergy><CreHex>9</CreHex><P>0</P><Dscp>d</Dscp>");
    EXPECT_EQ(pool->m_myUserInfo.uEnergy, 15u);
    EXPECT_EQ(pool->m_myAnimalData.getMatchLevel(0), 9);
    // A missing P counts as 1, as in the first call; the second reply sends 0 and the callback
    // gets 0.
    EXPECT_EQ(heard(), "didBreedObj 5 0 1001 1 0 |didBreedObj 0 0 0 0 1 d");
}

TEST_F(RanchActReplyTest, SystemBreedingTakesTheAtlasMaskOnlyWithANewKind) {
    // The mask here comes with an ObjID of 0, so it must not reach the levels: index 0 stays 0 and
    // the callback's last number is 0. With ObjID 1002 the same mask is stored and that number is
    // 1. The third reply has the kind but no mask, and the number is 0 again.
    parse(R::ACT_SYS_BREED, "<ObjID>0</ObjID><CreHex>5</CreHex>");
    EXPECT_EQ(pool->m_myAnimalData.getMatchLevel(0), 0);
    parse(R::ACT_SYS_BREED, "<ObjID>1002</ObjID><CreHex>5</CreHex><Exp>2</Exp>");
    EXPECT_EQ(pool->m_myAnimalData.getMatchLevel(0), 5);
    parse(R::ACT_SYS_BREED, "<ObjID>1002</ObjID>");
    EXPECT_EQ(heard(), "didSysBreedObj 0 0 0 |didSysBreedObj 2 1002 1 |didSysBreedObj 0 1002 0 ");
}

TEST_F(RanchActReplyTest, BirthMarksTheShownRanchsValue) {
    parse(R::ACT_BEAR_OWN, "<ObjID>1001</ObjID>");
    EXPECT_EQ(pool->m_myUserInfo.uStgFill, 2u);
    EXPECT_EQ(pool->m_fridUserInfo.IsSteal, 0u);
    // The second birth is parsed with another player's ranch as the current one. The mark is the
    // same 2, but it now lands in the friend's IsSteal, which the check above found still 0 after
    // the birth on the own ranch. An ObjID that was not sent is reported as 0.
    pool->setCurRanchId(20002);
    parse(R::ACT_BEAR_FRIEND, "");
    EXPECT_EQ(pool->m_fridUserInfo.IsSteal, 2u);
    EXPECT_EQ(heard(), "didBearAnimal 1001|didBearAnimal 0");
}

TEST_F(RanchActReplyTest, TakingATaskNeedsTheTaskElement) {
    // Three replies, two calls: without a Task element the delegate hears nothing, while an empty
    // one is enough for a call with the defaults 4294967295 for the id and 0 for G.
    parse(R::ACT_GET_TASK, "<Exp>1</Exp>");
    parse(R::ACT_GET_TASK, "<Task/>");
    parse(R::ACT_GET_TASK, "<Task><Item><ID>11</ID><G>2</G></Item></Task>");
    EXPECT_EQ(heard(), "didGetTask 4294967295 0|didGetTask 11 2");
}

TEST_F(RanchActReplyTest, GivingUpATaskSortsTheListsAndReportsItsId) {
    // Larger sort keys first: added the other way round.
    for (int id : {3, 5}) {
        // The task is handed over as a raw pointer and this test does not delete it. Adding 3
        // before 5 gives the reverse of the sorted order, so a sort is visible as a change from
        // {3, 5} to {5, 3}.
        auto* info = new TaskInfo();
        info->ID = id;
        info->Sort = static_cast<uint32_t>(id);
        pool->m_taskData.addNewTask(info, TASK_TYPE_MAIN);
    }
    const auto order = [&] {
        std::vector<int> ids;
        for (int i = 0; i < pool->m_taskData.getTaskInfoSize(TASK_TYPE_MAIN); ++i)
            ids.push_back(pool->m_taskData.valueTaskInfoByIndex(i, TASK_TYPE_MAIN)->ID);
        return ids;
    };
    // This has to be the first parse: once a reply with a delegate has sorted the list, nothing
    // would show that a reply without one leaves it alone.
    context.delegate = nullptr;
    parse(R::ACT_RESIGN_TASK, "<Task><Item><ID>12</ID></Item></Task>");
    EXPECT_EQ(order(), (std::vector<int>{3, 5}));  // only with a delegate
    context.delegate = &delegate;
    // Unlike taking a task, giving one up needs no Task element: the empty reply still sorts and
    // calls back, with 4294967295 as the id.
    parse(R::ACT_RESIGN_TASK, "");
    EXPECT_EQ(order(), (std::vector<int>{5, 3}));
    parse(R::ACT_RESIGN_TASK, "<Task><Item><ID>12</ID></Item></Task>");
    EXPECT_EQ(heard(), "didResignTask 4294967295|didResignTask 12");
}

TEST_F(RanchActReplyTest, DeletedPrivateMessageLeavesTheListAndTheCacheOnlyWithADelegate) {
    MessData& mess = pool->m_messData;
    for (uint32_t id : {4u, 9u}) {
        auto* m = new tag_leave_mess();
        m->uID = id;
        mess.addLeaveMess(m, WHOSE_OWN_RANCH);
    }
    // The 4 passed here and to the size and element calls picks a message list; it has nothing to
    // do with the message whose uID is 4. Two messages are held and both count as unread, so
    // removing one has to lower both numbers to 1.
    mess.setUnreadMessNum(4, 2);
    // A recognisable stamp for the private messages. Reading the cache back returns the stamp it
    // was written with, so the 6 further down shows that the own ranch's stamp was used.
    pool->getDataState(WHOSE_OWN_RANCH).setStt(STT_PRVMSG, 6);
    // Sends the cache file into the test's temporary folder, where it is read back below.
    CDataPool::s_strUserDataPath = folders.path();
    // The id of the deleted message comes from the request's parameters, as text. The reply does
    // not repeat it, so the 9 in the callback is this one.
    params["MsID"] = "9";

    context.delegate = nullptr;
    parse(R::ACT_DELETE_PRV, "<Dscp>ok</Dscp>");
    EXPECT_EQ(mess.getMessVecSize(4, true), 2);

    context.delegate = &delegate;
    parse(R::ACT_DELETE_PRV, "<Dscp>ok</Dscp>");
    ASSERT_EQ(mess.getMessVecSize(4, true), 1);
    EXPECT_EQ(mess.getMessVecElement(4, 0, WHOSE_OWN_RANCH)->uID, 4u);
    EXPECT_EQ(mess.getUnreadMessNum(4), 1);
    EXPECT_EQ(heard(), "didDeletePrv ok 9 1");
    // The cache holds what is left, under the own stamp.
    MessData reread;
    // A new object that holds nothing in memory, so what it finds was really written to the file
    // after the removal.
    EXPECT_EQ(reread.readPrvMess(folders.path()), 6);
    ASSERT_EQ(reread.getMessVecSize(4, true), 1);
    EXPECT_EQ(reread.getMessVecElement(4, 0, WHOSE_OWN_RANCH)->uID, 4u);
}

TEST_F(RanchActReplyTest, TheNewcomersRanchShowsTheMainScreenAndHidesTheWait) {
    // Counts the calls that show the ranch. startUpdate is there only because the interface
    // demands it.
    struct Main : IMainScreenLink {
        int shown = 0;
        void showOwnRanch() override { ++shown; }
        void startUpdate(unsigned int) override {}
    } main;
    setMainScreenLink(&main);
    parse(R::ACT_INIT_MY_FARM, "");
    // The link points to a local and must be taken back before the test ends. The second parse
    // then runs with no link at all: the delegate is still called, and the count stays at 1.
    setMainScreenLink(nullptr);
    parse(R::ACT_INIT_MY_FARM, "");
    EXPECT_EQ(main.shown, 1);
    EXPECT_EQ(heard(), "didInitMyFarm|didInitMyFarm");
}

// ---- lottery ----

TEST_F(RanchActReplyTest, LotteryPricesAreReadNextToTheWheelOrInsideIt) {
    // The cases share one pool and depend on their order: the last two send no price and expect
    // the 320 and 27 left by the third. Each price is looked up by itself, so in the third case
    // the gold comes from next to the wheel and the QvB from inside it.
    struct Case {
        std::string reply;
        uint32_t gold, qvb;
    } cases[] = {
        {"<Gold>300</Gold><QvB>25</QvB><Lottery/>", 300, 25},
        {"<Lottery><Gold>310</Gold><QvB>26</QvB></Lottery>", 310, 26},
        // Next to the wheel wins over inside it.
        {"<Gold>320</Gold><Lottery><Gold>1</Gold><QvB>27</QvB></Lottery>", 320, 27},
        // Neither: the prices held stay.
        {"<Lottery/>", 320, 27},
        {"", 320, 27},
    };
    for (const Case& c : cases) {
        parse(R::ACT_LOTTERY_INFO, c.reply);
        EXPECT_EQ(pool->m_lottPrizeData.nGold, c.gold) << c.reply;
        EXPECT_EQ(pool->m_lottPrizeData.nQvB, c.qvb) << c.reply;
    }
}

TEST_F(RanchActReplyTest, LotteryWheelReplacesThePrizesSortedByChance) {
    // A prize of an earlier wheel, which must be gone afterwards.
    auto old = std::make_unique<tag_lott_prize_info>();
    old->GiftId = 77;
    pool->m_lottPrizeData.addPrizeData(std::move(old));
    // Gift 12 comes twice. The later item replaces the earlier one, text and chance, so four items
    // make three prizes. Sorted from the highest chance down, 60, 50 and 10 give the gifts 12, 8
    // and 3.
    parse(R::ACT_LOTTERY_INFO, "<Gold>300</Gold><Lottery>"
                               "<Item><GiftId>3</GiftId><Dscp>three</Dscp><Chance>10</Chance></Item>"
                               "<Item><GiftId>8</GiftId><Chance>50</Chance></Item>"
                               "<Item><GiftId>12</GiftId><Dscp>first</Dscp><Chance>5</Chance></Item>"
                               "<Item><GiftId>12</GiftId><Dscp>twelve</Dscp><Chance>60</Chance></Item>"
                               "</Lottery>");
    const CLottPrizeData& prizes = pool->m_lottPrizeData;
    ASSERT_EQ(prizes.getLottPrizeInfoSize(), 3);
    EXPECT_EQ(prizes.valueLottPrizeInfoByIndex(0)->GiftId, 12u);
    EXPECT_EQ(prizes.valueLottPrizeInfoByIndex(0)->Dscp, "twelve");
    EXPECT_EQ(prizes.valueLottPrizeInfoByIndex(1)->GiftId, 8u);
    EXPECT_EQ(prizes.valueLottPrizeInfoByIndex(2)->GiftId, 3u);
    // The gift list goes by id, not by chance, so its order differs from that of the prizes.
    EXPECT_EQ(prizes.getLotterGiftList(), "3,8,12");
    EXPECT_EQ(heard(), "didGetLotteryInfo");
}

TEST_F(RanchActReplyTest, LotteryDrawReportsAPrizeOfTheWheelAndNothingElse) {
    // The draw is checked against the wheel held in the pool, so the prizes have to be there
    // before the first draw. Gift 99 is not among them and is reported as 0, but its text still
    // reaches the delegate.
    for (uint32_t id : {3u, 8u}) {
        auto p = std::make_unique<tag_lott_prize_info>();
        p->GiftId = id;
        pool->m_lottPrizeData.addPrizeData(std::move(p));
    }
    parse(R::ACT_LOTTERY_DRAW, "<Lottery><uQvBChange>19</uQvBChange><GiftId>8</GiftId><Dscp>win</Dscp></Lottery>");
    // A gift that is on no slot of the wheel is no prize.
    parse(R::ACT_LOTTERY_DRAW, "<Lottery><GiftId>99</GiftId><Dscp>odd</Dscp></Lottery>");
    // The values next to the wheel are not the draw's.
    parse(R::ACT_LOTTERY_DRAW, "<GiftId>8</GiftId><uQvBChange>5</uQvBChange>");
    EXPECT_EQ(heard(), "didLotteryBeginObj 8 win 19|didLotteryBeginObj 0 odd 0|didLotteryBeginObj 0  0");
}

// ---- picture tasks ----

TEST_F(RanchActReplyTest, PictureTasksWithANewerCheckReplaceTheTableAndItsFile) {
    GraphTaskData& graph = pool->m_graphTaskData;
    // The table is replaced when the reply's check differs from the held one, so the replies are
    // built from the held value and not from a fixed number.
    const uint32_t stored = graph.getCheck();
    // The shipped table (one task of id 7) is active.
    auto* act = new tag_graph_act_task_info();
    // The active entry points into the table. When the reply replaces the table, this record goes
    // with it, and the entry has to be set to the new record of the same id, or it would point to
    // one that no longer exists.
    act->pTaskInfo = graph.valueGraphTaskInfoById(DataPoolEnv::kGraphTask);
    graph.addActTaskInfo(act);
    ASSERT_NE(act->pTaskInfo, nullptr);

    std::string pairs;
    // Eight pairs, M from 1 to 8 and C from 11 to 18. The task keeps the first six, so the last
    // one held is P[5] with M 6 and C 16.
    for (int i = 1; i <= 8; ++i) pairs += "<P><M>" + std::to_string(i) + "</M><C>" + std::to_string(10 + i) + "</C></P>";
    parse(R::ACT_GRAPH_TASK,
          "<Graph><GCheck>" + std::to_string(stored + 5) +
              "</GCheck>"
              "<Item><ID>9</ID>" + pairs + "<Title>\xE5\xA5\xBD</Title><Dscp>d9</Dscp><Award>a9</Award></Item>"
              "<Item><ID>7</ID><Title>seven</Title></Item></Graph>");
    ASSERT_EQ(graph.getGraphTaskInfoSize(), 2);
    // Task 9 came first in the reply, but the table is ordered by id.
    EXPECT_EQ(graph.valueGraphTaskInfoByIndex(0)->ID, 7u);
    const tag_graph_task_info* nine = graph.valueGraphTaskInfoById(9);
    ASSERT_NE(nine, nullptr);
    // Only as many pairs as a task has room for.
    EXPECT_EQ(nine->P[0].M, 1u);
    EXPECT_EQ(nine->P[5].M, 6u);
    EXPECT_EQ(nine->P[5].C, 16u);
    EXPECT_EQ(nine->Title, gbk("\xE5\xA5\xBD"));
    EXPECT_EQ(nine->Award, "a9");
    EXPECT_EQ(graph.getGraphTaskNum(), 2);
    EXPECT_EQ(graph.getCheck(), stored + 5);
    // The active task points at the new record of its id.
    EXPECT_EQ(graph.valueActTaskInfoByIndex(0), graph.valueGraphTaskInfoById(7));
    EXPECT_EQ(graph.valueActTaskInfoByIndex(0)->Title, "seven");

    GraphTaskData reread;
    // Reads the saved table into an empty object: the file must have been rewritten with the new
    // tasks, down to the last pair of task 9.
    ASSERT_TRUE(reread.readTaskBin(getSavePath() + "/res/qvt2.dat"));
    ASSERT_EQ(reread.getGraphTaskInfoSize(), 2);
    EXPECT_EQ(reread.valueGraphTaskInfoById(9)->P[5].C, 16u);
    EXPECT_EQ(heard(), "didGetGraphGraphTask");
}

TEST_F(RanchActReplyTest, PictureTasksWithTheSameCheckKeepTheTableAndReplaceTheActiveList) {
    GraphTaskData& graph = pool->m_graphTaskData;
    const int size = graph.getGraphTaskInfoSize();
    const std::string before = tillora::test::readFile(getSavePath() + "/res/qvt2.dat");
    // An active entry from before. Two entries come with the reply, so a size of 2 shows that this
    // one was dropped.
    graph.addActTaskInfo(new tag_graph_act_task_info());
    // The check equals the held one, so task 50 is passed over and the file is not touched. The
    // active list and the match levels do not depend on the check and are still taken.
    parse(R::ACT_GRAPH_TASK, "<Graph><GCheck>" + std::to_string(graph.getCheck()) +
                                 "</GCheck><Item><ID>50</ID></Item></Graph>"
                                 "<GraphTask><Item><ID>7</ID><Status>3</Status></Item><Item><ID>60</ID></Item>"
                                 "</GraphTask><CreHex>4</CreHex>");
    EXPECT_EQ(graph.getGraphTaskInfoSize(), size);
    EXPECT_EQ(graph.valueGraphTaskInfoById(50), nullptr);
    EXPECT_EQ(tillora::test::readFile(getSavePath() + "/res/qvt2.dat"), before);
    ASSERT_EQ(graph.getActTaskSize(), 2);
    EXPECT_EQ(graph.valueActTaskInfoByIndex(0)->ID, 7u);
    EXPECT_EQ(graph.getActTaskEntry(0)->Status, 3u);
    // The entry is kept even though the table has no record for it, so code that walks the active
    // list must expect a null pTaskInfo. A Status that was not sent is 1.
    EXPECT_EQ(graph.getActTaskEntry(1)->pTaskInfo, nullptr);  // no task 60 in the table
    EXPECT_EQ(graph.getActTaskEntry(1)->Status, 1u);
    EXPECT_EQ(pool->m_myAnimalData.getMatchLevel(0), 4);
}

TEST_F(RanchActReplyTest, PictureTaskRewardRemovesTheTaskAndAddsTheNewOnes) {
    GraphTaskData& graph = pool->m_graphTaskData;
    auto* act = new tag_graph_act_task_info();
    act->pTaskInfo = graph.valueGraphTaskInfoById(DataPoolEnv::kGraphTask);
    graph.addActTaskInfo(act);
    // The request names the finished task; the reply does not say which one to remove.
    context.graphTaskId = DataPoolEnv::kGraphTask;
    // The reply brings a new entry with the very id that is being removed. One entry with Status 2
    // must be left: the finished one is gone and the new one has survived the removal.
    parse(R::ACT_GRAPH_TASK_GIFT, "<Exp>3</Exp><Gold>20</Gold><Dscp>done</Dscp>"
                                  "<GraphTask><Item><ID>7</ID><Status>2</Status></Item></GraphTask>");
    ASSERT_EQ(graph.getActTaskSize(), 1);
    EXPECT_EQ(graph.getActTaskEntry(0)->Status, 2u);
    // The context still names task 7, so even an empty reply removes it, and experience and gold
    // are reported as 0.
    parse(R::ACT_GRAPH_TASK_GIFT, "");
    EXPECT_EQ(graph.getActTaskSize(), 0);
    EXPECT_EQ(heard(), "didGetGraphTaskGift 3 20 done|didGetGraphTaskGift 0 0 ");
}

// ---- rankings, matches, medals ----

TEST_F(RanchActReplyTest, RankingsAreStoredSortedWithTheirCountsCheckedAgainstWhatCame) {
    parse(R::ACT_RANK, "<Exp>1</Exp>");
    EXPECT_EQ(heard(), "");  // no Rank, no callback
    // The list with Sort 2 comes first in the reply and must end up second. Its RankNum and Num
    // both promise more than is sent, and the other list's Num is negative.
    parse(R::ACT_RANK, "<Rank><RankNum>9</RankNum>"
                       "<RankItem><Sort>2</Sort><Nick>gold</Nick><Dscp>\xE9\x87\x91</Dscp><MyRank>4</MyRank>"
                       "<MyNum>80</MyNum><Num>10</Num>"
                       "<Item><ID>1</ID><UID>20003</UID><PID>801</PID><Nick>n1</Nick><SinaID>"
                       "18446744073709551615</SinaID><Num>900</Num></Item>"
                       "<Item><ID>2</ID><Num>700</Num></Item></RankItem>"
                       "<RankItem><Sort>1</Sort><Num>-4</Num><Item><ID>1</ID><SinaID>0</SinaID></Item></RankItem>"
                       "</Rank>");
    const RankData& ranks = pool->m_rankData;
    ASSERT_EQ(ranks.getRankItemSize(), 2);
    // A count of nine lists when two came: the screens count with what is there.
    EXPECT_EQ(ranks.getRankNum(), 2);
    const RankItem* first = ranks.valueRankItemByIndex(0);
    const RankItem* gold = ranks.valueRankItemByIndex(1);
    EXPECT_EQ(first->nSort, 1);
    EXPECT_EQ(first->nNum, 0);  // below 0 is none
    EXPECT_EQ(gold->nSort, 2);
    EXPECT_EQ(gold->nNum, 2);  // ten to show, two there
    EXPECT_EQ(gold->nMyRank, 4);
    EXPECT_EQ(gold->strMyNum, "80");
    const tag_base_rank* top = gold->valueRankInfoByIndex(0);
    EXPECT_EQ(top->UID, 20003u);
    EXPECT_EQ(top->PID, 801);
    // The SinaID here is the largest unsigned 64-bit number, which must still count as set. In the
    // other list an ID of 0 means no account.
    EXPECT_TRUE(top->bSina);
    // The display text is built while parsing, from the list's Dscp, a blank and the entry's Num.
    EXPECT_EQ(top->strShow, gbk("\xE9\x87\x91") + " 900");
    EXPECT_EQ(gold->valueRankInfoByIndex(1)->UID, 0xFFFFFFFFu);
    EXPECT_EQ(gold->valueRankInfoByIndex(1)->PID, -1);
    EXPECT_FALSE(first->valueRankInfoByIndex(0)->bSina);
    EXPECT_EQ(heard(), "didGetRank");

    // A negative count becomes 0, so the stored number stays between 0 and the number of lists
    // that came.
    parse(R::ACT_RANK, "<Rank><RankNum>-3</RankNum></Rank>");
    EXPECT_EQ(pool->m_rankData.getRankNum(), 0);
}

TEST_F(RanchActReplyTest, RankingDisplayTextStaysWithinItsBufferAtAWholeCharacter) {
    // "x" and 1534 Chinese characters: 3069 GBK bytes; the blank and a Chinese
    // value make 3072, one byte more than the text may hold, and the last
    // character would be cut in two.
    std::string unit = "x";
    // Each character is three bytes in UTF-8 and two in GBK, so the text has 1 + 2 * 1534 = 3069
    // bytes. The leading "x" makes that odd: without it the display text would come to 3071 bytes
    // and fit whole.
    for (int i = 0; i < 1534; ++i) unit += "\xE5\xA5\xBD";
    parse(R::ACT_RANK, "<Rank><RankNum>1</RankNum><RankItem><Sort>1</Sort><Dscp>" + unit +
                           "</Dscp><Item><ID>1</ID><Num>\xE5\xA5\xBD</Num></Item></RankItem></Rank>");
    const RankItem* item = pool->m_rankData.valueRankItemByIndex(0);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->strDscp.size(), 3069u);
    const std::string& show = item->valueRankInfoByIndex(0)->strShow;
    // The value is dropped as a whole and the blank before it stays, 3070 bytes in all.
    EXPECT_EQ(show, item->strDscp + " ");
    std::string back;
    // Only the success of the conversion matters here: half a character at the end would make it
    // fail.
    EXPECT_TRUE(gbkToUtf8(show, back));
}

TEST_F(RanchActReplyTest, MatchesAreClearedThenFilledOrTheNoMatchTextsKept) {
    // Both orders in the reply are reversed on purpose: match 5 comes before 3 and the text with
    // Sort 2 before Sort 1. Matches are kept by ID and their texts by Sort.
    parse(R::ACT_MATCH_INFO, "<Race><Item><ID>5</ID><Name>cup</Name><Dscp>d</Dscp>"
                             "<Btn><Item><Url>http://a</Url><Type>2</Type></Item></Btn>"
                             "<Text><Item><Title>t2</Title><Dscp>x</Dscp><Sort>2</Sort></Item>"
                             "<Item><Title>t1</Title><Sort>1</Sort></Item></Text></Item>"
                             "<Item><ID>3</ID></Item></Race>");
    MatchData& matches = pool->m_matchData;
    ASSERT_EQ(matches.getMatchSize(), 2);
    EXPECT_EQ(matches.valueMatchInfoByIndex(0)->ID, 3u);
    const ItemMatchInfo* cup = matches.valueMatchInfoById(5);
    EXPECT_EQ(cup->Name, "cup");
    ASSERT_EQ(cup->getBtnSize(), 1);
    EXPECT_EQ(cup->valueMatchBtnItemByIndex(0)->Url, "http://a");
    EXPECT_EQ(cup->valueMatchBtnItemByIndex(0)->Type, 2);
    ASSERT_EQ(cup->getDscpSize(), 2);
    EXPECT_EQ(cup->valueMatchDscpItemByIndex(0)->Title, "t1");

    // Marks both texts so that a change can be seen. A Race without matches sets the two together:
    // the Url from the reply, and the missing Dscp to empty, so no old text stays next to a new
    // address.
    matches.strUrl = "old";
    matches.strDscp = "old";
    parse(R::ACT_MATCH_INFO, "<Race><Url>http://none</Url></Race>");
    EXPECT_EQ(matches.getMatchSize(), 0);
    EXPECT_EQ(matches.strUrl, "http://none");
    EXPECT_EQ(matches.strDscp, "");
    parse(R::ACT_MATCH_INFO, "<Exp>1</Exp>");  // no Race: emptied, no callback
    EXPECT_EQ(matches.strUrl, "http://none");
    EXPECT_EQ(heard(), "didGetMatchInfo|didGetMatchInfo");
}

TEST_F(RanchActReplyTest, MatchLinesAreCutAtTheirSmallerBuffer) {
    // The same 600 characters go into a text line and into the match's own Dscp. The line is cut
    // to 256, while the match's larger buffer takes them all.
    std::string longLine(600, 'x');
    parse(R::ACT_MATCH_INFO, "<Race><Item><ID>1</ID><Text><Item><Dscp>" + longLine + "</Dscp></Item></Text>"
                             "<Dscp>" + longLine + "</Dscp></Item></Race>");
    const ItemMatchInfo* m = pool->m_matchData.valueMatchInfoById(1);
    ASSERT_NE(m, nullptr);
    // The converter keeps at most half its buffer in characters.
    EXPECT_EQ(m->valueMatchDscpItemByIndex(0)->Dscp.size(), 256u);
    EXPECT_EQ(m->Dscp.size(), 600u);
}

TEST_F(RanchActReplyTest, MedalsNeedTheirBaseRecordAndACountTheCallbackComesAlways) {
    // A medal from before, without a base record, which must not outlive the next reply.
    pool->m_medalData.addNewMedalInfo(std::make_unique<tag_medal_info_type>(tag_medal_info_type{nullptr, 1, 5}));
    // Four items, one medal: 99999 has no base record, and the counts -2 and 0 are not above zero.
    // The sign has to be checked before storing, because the stored count is unsigned and -2 would
    // turn into a huge number.
    parse(R::ACT_MEDAL_INFO, "<Medal>"
                             "<Item><uObjID>" + std::to_string(DataPoolEnv::kTotem) + "</uObjID><uNum>3</uNum></Item>"
                             "<Item><uObjID>99999</uObjID><uNum>1</uNum></Item>"
                             "<Item><uObjID>" + std::to_string(DataPoolEnv::kScene) + "</uObjID><uNum>-2</uNum></Item>"
                             "<Item><uObjID>" + std::to_string(DataPoolEnv::kTotem2) + "</uObjID><uNum>0</uNum></Item>"
                             "</Medal>");
    const MedalData& medals = pool->m_medalData;
    ASSERT_EQ(medals.getMedalSize(), 1);
    EXPECT_EQ(medals.valueMedalInfoByIndex(0)->uObjID, DataPoolEnv::kTotem);
    EXPECT_EQ(medals.valueMedalInfoByIndex(0)->uNum, 3u);
    EXPECT_EQ(medals.valueMedalInfoByIndex(0)->pBase, pool->valueBaseSceneById(DataPoolEnv::kTotem));
    // No Medal element at all: the list is still emptied and the delegate still called, unlike the
    // rankings and matches, which stay silent without their element.
    parse(R::ACT_MEDAL_INFO, "");
    EXPECT_EQ(medals.getMedalSize(), 0);
    EXPECT_EQ(heard(), "didGetMedalInfo|didGetMedalInfo");
}

} // namespace
