// Ranch acts through real sockets to the local game server: every starter's
// act, keys and sections as the server recorded them, the reply's sections in
// their order, and what each listed error code does beside the envelope's toast.
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/IEventTimeSink.h"
#include "FzClient/protocol/IMainScreenLink.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/ActNetTest.h"
#include "tools/devserver/lib/Envelope.h"
#include "tests/support/StarterSent.h"
#include "tests/support/Xml.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <functional>
#include <map>

using namespace GEngine;
using devserver::Envelope;
using tillora::test::CallLog;
using tillora::test::kNeighbour;
using tillora::test::kPlayer;
using R = GEngine::RanchActRequest;
using Keys = std::map<std::string, std::string>;

namespace {

// Scripts replies on the local game server, runs one ranch act at a time through the client and
// compares what the server recorded, what the delegate was told and what changed in the shared
// CDataPool. A table covers the starters with a reply carrying every section; further tests leave
// sections out, fill them with values or make one fail. The error tests answer with a code instead
// and watch the pool, the main screen link, the event time sink and a frame. Stamps, ranch id and
// prizes live in the pool, so they are set before each act, and the pool is touched under its
// critical section.
constexpr unsigned kNone = R::kNone;

// Every section an act reply may carry, own and visited, each empty.
const char kAllSections[] =
    "<Anml/><LScene/><Pack/><VScene/><Task/><PrvMsg/><Fri/><Mkt/><SysMsg/><Brd/><NewsMsg/><fAnml/><fVScene/><fLScene/>";

class RanchActNet : public tillora::test::ActNetTest {
protected:
    void SetUp() override {
        ActNetTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before the pool is touched.
        if (HasFatalFailure()) return;
        holdStamps();
    }

    // Stamps the acts send as stored, -1 included; the guide's values (kept
    // though the guide does not run) and two prizes of the wheel.
    void holdStamps() {
        // Taken once for the whole reset, so another thread that locks the pool cannot see half of
        // the new values.
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = CDataPool::getInsance();
        DataState& own = pool->getDataState(WHOSE_OWN_RANCH);
        // Each stamp has its own number, so a starter that sends the wrong one shows at once: "10"
        // can only come from the own LScene stamp, "30" only from the visited one.
        own.setStt(STT_LSCENE, 10);
        own.setStt(STT_VSCENE, 11);
        own.setStt(STT_ANML, -1);
        own.setStt(STT_PRVMSG, 15);
        own.setStt(STT_PACK, 18);
        own.setStt(STT_TASK, 20);
        own.setStt(STT_FRI, 21);
        DataState& visited = pool->getDataState(WHOSE_FRIEND_RANCH);
        visited.setStt(STT_LSCENE, 30);
        visited.setStt(STT_VSCENE, 31);
        visited.setStt(STT_ANML, 34);
        // These two come back as UVID "77" and Step "3" in the InitMyFarm row.
        tillora::test::parseGuideVisit(pool->m_guideData, "77", "3");
        pool->m_guideData.setRunning(false);
        // Cleared first because this function runs again for every row; otherwise the prizes would
        // pile up and GiftList would grow.
        pool->m_lottPrizeData.clearPrizeData();
        // Added as 3, then 8, while the startLotteryObj row expects GiftList "8,3": the order sent
        // is not the order of adding.
        for (uint32_t gift : {3u, 8u}) {
            auto prize = std::make_unique<tag_lott_prize_info>();
            prize->GiftId = gift;
            pool->m_lottPrizeData.addPrizeData(std::move(prize));
        }
        // The ranch's id and whose ranch it is are two separate values. The row "getMedalInfo
        // visited" changes only the id, and that alone makes the act send FarmID.
        pool->setCurRanchId(kPlayer);
        pool->setCurRanch(WHOSE_OWN_RANCH);
    }
};

// One row of the table: the call to make, what the server must have recorded for it, and the
// change bits the reply must leave behind.
struct StarterCase {
    const char* name;
    e_whose_ranch whose;
    std::function<void(R&)> start;
    int act;
    // The stamps sent need not match the sections applied. The own clearTrack sends no SttPack yet
    // applies the pack (0x100), and GetTask sends the task's kind as SttTask, "2", not the stored
    // stamp 20.
    Keys keys;
    // Bits seen in the rows: 1 LScene, 2 VScene, 4 Anml, 0x20 PrvMsg, 0x100 Pack, 0x400 Task,
    // 0x800 Fri. The comparison keeps only 0xFBF, so 0x40 and all above 0x800 drop out and
    // InitMyFarm's 0xFFFF is expected as 0xFBF.
    unsigned ownMask;
    // Uses the same low bits for the visited sections, 1, 2 and 4; bearFriendAnimal's 6 is the
    // visited VScene and Anml. It counts only when whose is the friend's ranch.
    unsigned visitedMask;
    // Null when the row needs nothing beyond the common stamps.
    std::function<void(CDataPool&)> setup;
};

// Every starter: its act, the keys and values the server recorded, the sections
// the request applies its reply with, and the change bits those sections leave
// (a reply carrying every section: own bits as parsed, visited ones only on a
// visited ranch).
TEST_F(RanchActNet, EveryStarterSendsItsActKeysAndStampsAndAppliesItsSections) {
    const Keys pl = {{"SttPack", "18"}, {"SttLScene", "10"}};
    // The base comes in by value, so shared sets such as pl stay as they are. A key in both takes
    // its value from the second: pl with Type "2" still has SttPack and SttLScene.
    auto with = [](Keys base, const Keys& more) {
        for (const auto& kv : more) base[kv.first] = kv.second;
        return base;
    };
    const Keys all = {{"SttAnml", "-1"}, {"SttPack", "18"}, {"SttVScene", "11"}, {"SttLScene", "10"}};
    const Keys lscene = {{"SttLScene", "10"}};
    const Keys anmlL = {{"SttAnml", "-1"}, {"SttLScene", "10"}};
    const std::string farm = std::to_string(kNeighbour);
    const auto own = WHOSE_OWN_RANCH;
    const auto visited = WHOSE_FRIEND_RANCH;
    // Optional arguments have a row with a value and one without. A missing one, given as kNone, 0
    // or a kind of -1 depending on the starter, must leave its key out altogether, not send it
    // empty or as a number: bearMyAnimal(kNone) records only the four stamps.
    const StarterCase cases[] = {
        {"FinishGuideConfirm", own, [](R& r) { r.FinishGuideConfirm(); }, 1086, {}, 0, 0, nullptr},
        {"InitMyFarm", own, [](R& r) { r.InitMyFarm(); }, 1087, with(all, {{"UVID", "77"}, {"Step", "3"}}), 0xFFFF, 0,
         nullptr},
        {"openPayment", own, [](R& r) { r.openPayment(); }, 1011, {}, 0, 0, nullptr},
        {"getMatchInfo", own, [](R& r) { r.getMatchInfo(); }, 3711, {}, 0, 0, nullptr},
        {"getRandomFriendInfo", own, [](R& r) { r.getRandomFriendInfo(); }, 3102, {}, 0, 0, nullptr},
        {"getConfirmFriend", own, [](R& r) { r.getConfirmFriend(); }, 3108, {}, 0, 0, nullptr},
        {"GetRank", own, [](R& r) { r.GetRank(); }, 3701, {}, 0, 0, nullptr},
        {"getLotteryInfo refresh", own, [](R& r) { r.getLotteryInfo(true); }, 3307, with(pl, {{"Refurbish", "1"}}),
         0x101, 0, nullptr},
        {"getLotteryInfo", own, [](R& r) { r.getLotteryInfo(false); }, 3307, pl, 0x101, 0, nullptr},
        {"startLotteryObj", own, [](R& r) { r.startLotteryObj(2, 4321); }, 3306,
         with(pl, {{"Type", "2"}, {"Rand", "4321"}, {"GiftList", "8,3"}, {"SttPrvMsg", "15"}}), 0x121, 0, nullptr},
        {"harvestMyAnimal", own, [](R& r) { r.harvestMyAnimal(); }, 3503, with(pl, {{"SttVScene", "11"}}), 0x103, 0,
         nullptr},
        {"BailSelf", own, [](R& r) { r.BailSelf(); }, 3515, lscene, 1, 0, nullptr},
        {"BailFriend", visited, [](R& r) { r.BailFriend(); }, 3516,
         with(lscene, {{"FarmID", farm}, {"fSttLScene", "30"}}), 1, 1, nullptr},
        {"ExpendMyFarm premium", own, [](R& r) { r.ExpendMyFarm(true); }, 3513, with(lscene, {{"Type", "1"}}), 1, 0,
         nullptr},
        {"ExpendMyFarm gold", own, [](R& r) { r.ExpendMyFarm(false); }, 3513, with(lscene, {{"Type", "0"}}), 1, 0,
         nullptr},
        {"CompoundMyFarm", own, [](R& r) { r.CompoundMyFarm(55); }, 3421, with(pl, {{"CompoundID", "55"}}), 0x101, 0,
         nullptr},
        {"bearMyAnimal", own, [](R& r) { r.bearMyAnimal(101); }, 3605, with(all, {{"AnmlID", "101"}}), 0x107, 0,
         nullptr},
        {"bearMyAnimal none", own, [](R& r) { r.bearMyAnimal(kNone); }, 3605, all, 0x107, 0, nullptr},
        {"bearFriendAnimal", visited, [](R& r) { r.bearFriendAnimal(201); }, 3606,
         with(pl, {{"AnmlID", "201"}, {"FarmID", farm}, {"fSttAnml", "34"}, {"fSttVScene", "31"}}), 0x101, 6, nullptr},
        {"OestrusFriend", visited, [](R& r) { r.OestrusFriend(202); }, 3607,
         with(pl, {{"AnmlID", "202"}, {"FarmID", farm}, {"fSttAnml", "34"}}), 0x101, 4, nullptr},
        {"fridAnimalIll", visited, [](R& r) { r.fridAnimalIll(202); }, 3504,
         with(lscene, {{"AnmlID", "202"}, {"FarmID", farm}, {"fSttAnml", "34"}}), 1, 4, nullptr},
        {"dropMyAnimal", own, [](R& r) { r.dropMyAnimal(101); }, 3512, with(anmlL, {{"AnmlID", "101"}}), 5, 0, nullptr},
        {"dropMyAnimal mature", own, [](R& r) { r.dropMyAnimal(kNone); }, 3512, anmlL, 5, 0, nullptr},
        {"evolveAnimal own", own, [](R& r) { r.evolveAnimal(103); }, 3501, with(anmlL, {{"AnmlID", "103"}}), 5, 0,
         nullptr},
        {"evolveAnimal visited", visited, [](R& r) { r.evolveAnimal(202); }, 3502,
         with(lscene, {{"AnmlID", "202"}, {"FarmID", farm}, {"fSttAnml", "34"}}), 1, 4, nullptr},
        {"cureAnimal own", own, [](R& r) { r.cureAnimal(102); }, 3505, with(anmlL, {{"AnmlID", "102"}}), 5, 0, nullptr},
        {"cureAnimal visited", visited, [](R& r) { r.cureAnimal(202); }, 3506,
         with(lscene, {{"AnmlID", "202"}, {"FarmID", farm}, {"fSttAnml", "34"}}), 1, 4, nullptr},
        {"clearTrack own", own, [](R& r) { r.clearTrack(); }, 3509,
         {{"SttAnml", "-1"}, {"SttVScene", "11"}, {"SttLScene", "10"}}, 0x107, 0, nullptr},
        {"clearTrack visited", visited, [](R& r) { r.clearTrack(); }, 3510,
         with(lscene, {{"FarmID", farm}, {"fSttAnml", "34"}, {"fSttVScene", "31"}, {"fSttLScene", "30"}}), 0x101, 7,
         nullptr},
        {"StealFriend", visited, [](R& r) { r.StealFriend(); }, 3514,
         with(pl, {{"FarmID", farm}, {"fSttVScene", "31"}}), 0x101, 2, nullptr},
        {"startBreedObj own", own, [](R& r) { r.startBreedObj(101, 103, 2, 5); }, 3601,
         with(all, {{"AnmlID1", "101"}, {"AnmlID2", "103"}, {"Num", "2"}, {"uEnergy", "5"}}), 0x107, 0, nullptr},
        {"startBreedObj own none", own, [](R& r) { r.startBreedObj(kNone, kNone, kNone, 5); }, 3601,
         with(all, {{"uEnergy", "5"}}), 0x107, 0, nullptr},
        {"startBreedObj friend", visited, [](R& r) { r.startBreedObj(101, kNeighbour, 201, 1, 6); }, 3602,
         with(all, {{"AnmlID1", "101"}, {"AnmlID2", "201"}, {"Num", "1"}, {"FarmID", farm}, {"uEnergy", "6"},
                    {"fSttAnml", "34"}, {"fSttVScene", "31"}}),
         0x105, 4, nullptr},
        {"startSysBreedObj", own, [](R& r) { r.startSysBreedObj(101, 1002, 1, 7); }, 3604,
         {{"AnmlID", "101"}, {"ObjID", "1002"}, {"Num", "1"}, {"uEnergy", "7"}, {"SttAnml", "-1"}, {"SttPack", "18"},
          {"SttLScene", "10"}},
         0x107, 0, nullptr},
        {"GetGeniusList", own, [](R& r) { r.GetGeniusList(kNeighbour); }, 3608, {{"FarmID", farm}}, 0, 0, nullptr},
        {"GetGeniusList none", own, [](R& r) { r.GetGeniusList(kNone); }, 3608, {}, 0, 0, nullptr},
        {"getGraphTask G", own, [](R& r) { r.getGraphTask(3, 0); }, 3609, {{"G", "3"}}, 0, 0, nullptr},
        {"getGraphTask GC", own, [](R& r) { r.getGraphTask(0, 4); }, 3609, {{"GC", "4"}}, 0, 0, nullptr},
        {"getGraphTaskGift", own, [](R& r) { r.getGraphTaskGift(7); }, 3610, with(pl, {{"GraphTaskID", "7"}}), 0x101,
         0, nullptr},
        {"getGraphTaskGift none", own, [](R& r) { r.getGraphTaskGift(0); }, 3610, pl, 0x101, 0, nullptr},
        {"GetTask", own, [](R& r) { r.GetTask(11, TASK_TYPE_OTHER); }, 3428, {{"TaskID", "11"}, {"SttTask", "2"}},
         0x400, 0, nullptr},
        {"GetTask no kind", own, [](R& r) { r.GetTask(11, static_cast<e_task_type>(-1)); }, 3428, {{"TaskID", "11"}},
         0x400, 0, nullptr},
        {"ResignTask", own, [](R& r) { r.ResignTask(11); }, 3429, {{"TaskID", "11"}}, 0x400, 0, nullptr},
        {"addFriend", own, [](R& r) { r.addFriend(20003); }, 3101, {{"FarmID", "20003"}}, 0, 0, nullptr},
        {"addConfirmFriend", own, [](R& r) { r.addConfirmFriend(20003); }, 3105,
         {{"FarmID", "20003"}, {"SttFri", "21"}}, 0x800, 0, nullptr},
        {"DeleteConfirmFriend", own, [](R& r) { r.DeleteConfirmFriend(20003); }, 3109, {{"FarmID", "20003"}}, 0, 0,
         nullptr},
        {"deleteFriend", own, [](R& r) { r.deleteFriend(20003); }, 3103, {{"FarmID", "20003"}}, 0, 0, nullptr},
        {"DeletePrv", own, [](R& r) { r.DeletePrv(31); }, 2007, {{"MsID", "31"}, {"SttPrvMsg", "15"}}, 0x20, 0,
         nullptr},
        {"ApplyMatch", own, [](R& r) { r.ApplyMatch(9); }, 3712, with(lscene, {{"RID", "9"}}), 1, 0, nullptr},
        {"ApplyMatch none", own, [](R& r) { r.ApplyMatch(kNone); }, 3712, lscene, 1, 0, nullptr},
        {"getMedalInfo own", own, [](R& r) { r.getMedalInfo(); }, 3714, {}, 0, 0, nullptr},
        {"getMedalInfo visited", own, [](R& r) { r.getMedalInfo(); }, 3714, {{"FarmID", farm}}, 0, 0,
         [](CDataPool& p) { p.setCurRanchId(kNeighbour); }},
    };
    for (const StarterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Replies change stamps and prizes: each case starts from the same ones.
        holdStamps();
        // Has to follow the reset above, which sets the ranch id back to the player's and would
        // undo the change. The lock ends with this block, so the act itself runs without it.
        if (c.setup) {
            CAutoLock lock(&CDataPool::s_critSec);
            c.setup(*CDataPool::getInsance());
        }
        std::shared_ptr<CallLog> log;
        // A fatal failure inside the helper would only leave the helper; this ends the test as
        // well, before log, which may then still be null, is used below.
        ASSERT_NO_FATAL_FAILURE(tillora::test::expectStarterSent(server(), c, kAllSections, log));
        // The sections applied leave their bits; the visited ones only on a visited ranch.
        EXPECT_EQ(log->ownMaskAtEnd(), static_cast<int>(c.ownMask & 0xFBF));
        EXPECT_EQ(log->visitedMaskAtEnd(), c.whose == WHOSE_FRIEND_RANCH ? static_cast<int>(c.visitedMask & 7) : 0);
        // Whatever result call an act makes, didUpdata comes after it, and the request ends
        // exactly once.
        EXPECT_EQ(log->calls().back(), "didUpdata");
        EXPECT_EQ(log->endCount(), 1);
    }
}

// The own sections in their order, then the visited ones: a section's parser
// sees what the sections before it applied.
TEST_F(RanchActNet, SectionsMarkedWhenAskedAnimalsOnlyWhenPresent) {
    // Own mask 0x107 without "Anml" and "LScene" in the reply: LScene is marked
    // anyway, the animals are not.
    server().script(3605, Envelope(3605).result("<VScene/><Pack/>").reply());
    std::shared_ptr<CallLog> log;
    ASSERT_TRUE(tillora::test::runRanchAct(WHOSE_OWN_RANCH, kPlayer, [](R& r) { r.bearMyAnimal(101); }, log));
    // 0x107 is LScene 1, VScene 2, Anml 4 and Pack 0x100. Without the 4 for the missing animals it
    // is 0x103, and the 1 stays although the reply had no LScene.
    EXPECT_EQ(log->ownMaskAtEnd(), 0x103);

    // A visited act whose reply has no "fAnml": the visited animals stay, bit 4 is not set.
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The list must hold something beforehand: had the missing section been applied as an
        // empty one, the size checked at the end would be 0 instead of 1.
        auto a = std::make_unique<Animal>(nullptr);
        a->uID = 202;
        CDataPool::getInsance()->m_fridAnimalData.addActiveAnimal(std::move(a));
    }
    server().script(3510, Envelope(3510).result("<fVScene/>").reply());
    ASSERT_TRUE(tillora::test::runRanchAct(WHOSE_FRIEND_RANCH, kNeighbour, [](R& r) { r.clearTrack(); }, log));
    // 2 for the fVScene that came and 1 for the fLScene that did not, which is marked anyway like
    // its own counterpart.
    EXPECT_EQ(log->visitedMaskAtEnd(), 3);
    // The reply carried neither LScene nor Pack, so both own bits, 1 and 0x100, come from what the
    // request asks for and not from the text received.
    EXPECT_EQ(log->ownMaskAtEnd(), 0x101);
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(CDataPool::getInsance()->m_fridAnimalData.getActiveAniamlSize(), 1);
}

TEST_F(RanchActNet, ReplySectionsReachTheRanchTheyBelongTo) {
    // The reply mixes own sections with visited ones, told apart by the leading f. The values
    // differ on purpose, 777 gold against 55, so a section applied to the wrong ranch cannot pass.
    server().script(3510, Envelope(3510)
                              .result("<LScene><uGold>777</uGold></LScene><Pack><Prdt><uObjID>2001</uObjID>"
                                      "<uNum>9</uNum></Prdt></Pack>"
                                      "<fAnml><Mode>1</Mode><Item><uID>205</uID><uBaseID>1001</uBaseID></Item></fAnml>"
                                      "<fVScene><Stt>44</Stt><uCurTrackID>0</uCurTrackID></fVScene>"
                                      "<fLScene><uGold>55</uGold></fLScene><fSttDynMsg>3</fSttDynMsg>"
                                      "<Exp>4</Exp><BBS>http://bbs</BBS>")
                              .reply());
    std::shared_ptr<CallLog> log;
    ASSERT_TRUE(tillora::test::runRanchAct(WHOSE_FRIEND_RANCH, kNeighbour, [](R& r) { r.clearTrack(); }, log));
    // The 4 handed to the delegate is the reply's Exp.
    EXPECT_EQ(log->joined(), "didClearTrack 1 4|didUpdata");
    // 7 for the three visited sections plus 0x40. The same act in the table leaves just 7, and the
    // reply there has no fSttDynMsg.
    EXPECT_EQ(log->visitedMaskAtEnd(), 0x47);
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::getInsance();
    EXPECT_EQ(pool->m_myUserInfo.uGold, 777u);
    EXPECT_EQ(pool->m_fridUserInfo.uGold, 55u);
    // Asserted first because the next line dereferences the element found.
    ASSERT_NE(pool->m_packageInfo.valuePackElementById(PACK_ACT_PRODUCT, 2001), nullptr);
    EXPECT_EQ(pool->m_packageInfo.valuePackElementById(PACK_ACT_PRODUCT, 2001)->uNum, 9u);
    ASSERT_EQ(pool->m_fridAnimalData.getActiveAniamlSize(), 1);
    EXPECT_EQ(pool->m_fridAnimalData.valueActiveAnimalByIndex(0)->uID, 205u);
    // The visited animal must not show up among the player's own as well.
    EXPECT_EQ(pool->m_myAnimalData.valueActiveAnimalById(205), nullptr);
    EXPECT_EQ(pool->getDataState(WHOSE_FRIEND_RANCH).getStt(STT_VSCENE), 44);
    EXPECT_EQ(pool->m_messData.getFridDynChange(), 1);
    EXPECT_EQ(pool->m_strBBSUrl, "http://bbs");
}

// A section that fails while it applies (here the memory giving out for an
// animal's actor) ends the reply: what came before stands, the act's result
// and didUpdata wait for a reply that applies whole, the format toast shows.
TEST_F(RanchActNet, ASectionFailingHalfWayLeavesTheResultUnreported) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        env.actors().failAt(1);
    }
    server().script(3605, Envelope(3605)
                              .result("<Anml><Item><uID>501</uID><uBaseID>1001</uBaseID></Item></Anml>"
                                      "<LScene><uGold>9</uGold></LScene><ObjID>1001</ObjID>")
                              .reply());
    std::shared_ptr<CallLog> log;
    ASSERT_TRUE(tillora::test::runRanchAct(WHOSE_OWN_RANCH, kPlayer, [](R& r) { r.bearMyAnimal(101); }, log));
    // Neither the act's result nor didUpdata reached the delegate, so a caller cannot take the
    // half-applied reply for a finished act.
    EXPECT_EQ(log->joined(), "");
    EXPECT_EQ(env.protocol().toasts(), std::vector<std::string>{"[53373]"});
    EXPECT_FALSE(env.protocol().waitingShown());
    CAutoLock lock(&CDataPool::s_critSec);
    // LScene was in the same reply but is applied after the failing animals, so its gold of 9
    // never arrived.
    EXPECT_NE(CDataPool::getInsance()->m_myUserInfo.uGold, 9u);
    env.actors().failAt(0);
}

// ---- error codes ----

class RecordingMain : public IMainScreenLink {
public:
    void showOwnRanch() override { ++shown; }
    // Keeps the masks in the order of the calls. The tests compare the whole list, so an extra
    // call fails as surely as a missing one.
    void startUpdate(unsigned int mask) override { steps.push_back(mask); }
    int shown = 0;
    std::vector<unsigned int> steps;
};

// Stands in for the receiver of the next poll times and keeps each pair as own ranch, then
// friend's ranch.
class RecordingTimes : public IEventTimeSink {
public:
    void setNextEventTime(int own, int friendRanch) override { times.push_back({own, friendRanch}); }
    std::vector<std::pair<int, int>> times;
};

class LoggingFrame : public QvFrame {
public:
    LoggingFrame() : QvFrame(0, 0, false) {}
    void frameWillUpdate(int own, int fri) override { updates.push_back({own, fri}); }
    std::vector<std::pair<int, int>> updates;
};

// Adds the listeners an error code may reach and puts values into the pool that are not zero, so
// that a code clearing one of them can be seen. The acts are then run through fail(), which
// scripts the refusal and returns what the delegate was told.
class RanchActErrors : public RanchActNet {
protected:
    void SetUp() override {
        RanchActNet::SetUp();
        setMainScreenLink(&main);
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = CDataPool::getInsance();
        CDataPool::setEventTimeSink(&times);
        pool->m_myUserInfo.bLoaded = true;
        pool->m_fridUserInfo.bLoaded = true;
        pool->m_myUserInfo.uStgFill = 7;
        pool->m_fridUserInfo.IsSteal = 1;
        pool->m_fridUserInfo.uReserved1 = 9;
    }
    // The link and the sink are set outside the fixture but point at its members main and times,
    // so both must be cleared before those are destroyed.
    void TearDown() override {
        setMainScreenLink(nullptr);
        CDataPool::setEventTimeSink(nullptr);
    }

    // The act answered with the code; the request's delegate log.
    std::shared_ptr<CallLog> fail(int act, int code, e_whose_ranch whose, const std::function<void(R&)>& start) {
        server().script(act, Envelope(act, code).dscp("refused").reply());
        std::shared_ptr<CallLog> log;
        // A function that returns a value cannot use ASSERT, so a failed run is recorded here and
        // the log is returned all the same. The ranch id follows from whose: the player's for the
        // own ranch, the neighbour's otherwise.
        EXPECT_TRUE(tillora::test::runRanchAct(whose, whose == WHOSE_OWN_RANCH ? kPlayer : kNeighbour, start, log));
        return log;
    }
    // Sets the id only and takes the lock itself, so callers invoke it before they open their own
    // locked block.
    void showRanch(uint32_t id) {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool::getInsance()->setCurRanchId(id);
    }

    RecordingMain main;
    RecordingTimes times;
};

TEST_F(RanchActErrors, AGoneMessageIsDeletedHereAsAfterASuccessfulDeletion) {
    auto* frame = new LoggingFrame();
    // Registered for the low sixteen bits of both masks, so the change bit this test expects,
    // 0x20, is among them.
    frame->registerRetFlag(0xFFFF, 0xFFFF);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        NavigateAction::pushQvFrame(frame, true);
        CDataPool* pool = CDataPool::getInsance();
        // Two messages, so that deleting number 31 can be told from emptying the whole list.
        for (uint32_t id : {31u, 32u}) {
            auto* m = new tag_leave_mess();
            m->uID = id;
            pool->m_messData.addLeaveMess(m, WHOSE_OWN_RANCH);
        }
        // Two unread of kind 4; removing one message must bring the count down to 1.
        pool->m_messData.setUnreadMessNum(4, 2);
    }
    // The frame stamp is static and carries over from earlier tests, so only its growth by one can
    // be checked.
    const int stamp = NavigateAction::s_nFrameStt;
    auto log = fail(2007, 10009, WHOSE_OWN_RANCH, [](R& r) { r.DeletePrv(31); });
    // The delegate hears of message 31 although the server refused, but no didUpdata follows as it
    // does after an accepted act.
    EXPECT_EQ(log->joined(), "didDeletePrv (null) 31 0");
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::getInsance();
    ASSERT_EQ(pool->m_messData.getMessVecSize(4, true), 1);
    EXPECT_EQ(pool->m_messData.getMessVecElement(4, 0, WHOSE_OWN_RANCH)->uID, 32u);
    EXPECT_EQ(pool->m_messData.getUnreadMessNum(4), 1);
    EXPECT_EQ(NavigateAction::s_nFrameStt, stamp + 1);
    // 0x20 is the same bit a successful DeletePrv leaves in the table above; the visited side
    // stays 0.
    EXPECT_EQ(NavigateAction::s_nMyRetFlag, 0x20);
    EXPECT_EQ(NavigateAction::s_nFridRetFlag, 0);
    EXPECT_EQ(frame->updates, (std::vector<std::pair<int, int>>{{0x20, 0}}));
    // The cache follows.
    MessData reread;
    // Read from disk into a fresh object, so this checks what was stored and not what the pool
    // still has in memory.
    reread.readPrvMess(CDataPool::s_strUserDataPath);
    ASSERT_EQ(reread.getMessVecSize(4, true), 1);
    EXPECT_EQ(reread.getMessVecElement(4, 0, WHOSE_OWN_RANCH)->uID, 32u);
}

TEST_F(RanchActErrors, TheSameCodeOnAnotherActChangesNothing) {
    // 10009 removes a message only as the answer to act 2007; for act 3503 it leaves no delegate
    // call and no change bit.
    auto log = fail(3503, 10009, WHOSE_OWN_RANCH, [](R& r) { r.harvestMyAnimal(); });
    EXPECT_EQ(log->joined(), "");
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(NavigateAction::s_nMyRetFlag, 0);
    // The envelope's own handling is not tied to the act, so the server's description still
    // appears as the toast.
    EXPECT_EQ(env.protocol().toasts().back(), "refused");
}

TEST_F(RanchActErrors, StorageCodesClearTheShownRanchsValueAndRefreshTheActState) {
    for (int code : {35031, 35141, 35142}) {
        SCOPED_TRACE(code);
        {
            CAutoLock lock(&CDataPool::s_critSec);
            // Set again for every code, because the round before left both at 0 and the checks
            // below would then prove nothing.
            CDataPool::getInsance()->m_myUserInfo.uStgFill = 7;
            CDataPool::getInsance()->m_fridUserInfo.IsSteal = 1;
        }
        showRanch(kPlayer);
        fail(3503, code, WHOSE_OWN_RANCH, [](R& r) { r.harvestMyAnimal(); });
        {
            CAutoLock lock(&CDataPool::s_critSec);
            EXPECT_EQ(CDataPool::getInsance()->m_myUserInfo.uStgFill, 0u);
            // With the player's ranch shown only the storage value is cleared; the friend's steal
            // flag waits for the second act, with the neighbour's ranch shown.
            EXPECT_EQ(CDataPool::getInsance()->m_fridUserInfo.IsSteal, 1u);
        }
        showRanch(kNeighbour);
        fail(3514, code, WHOSE_FRIEND_RANCH, [](R& r) { r.StealFriend(); });
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(CDataPool::getInsance()->m_fridUserInfo.IsSteal, 0u);
    }
    // Three codes on two acts make six updates, each with mask 16. The parentheses matter: with
    // braces this would be a list of the two numbers 6 and 16.
    EXPECT_EQ(main.steps, (std::vector<unsigned int>(6, 16)));
    // The envelope's display came first, as for any code.
    EXPECT_EQ(env.protocol().toasts().size(), 6u);
}

TEST_F(RanchActErrors, FriendCureRefusalClearsTheValueAfterTheStealFlagOnlyForThatAct) {
    // The same code on the own cure, act 3505, must leave the friend's value of 9 alone. Only act
    // 3506 below may clear it.
    fail(3505, 35061, WHOSE_OWN_RANCH, [](R& r) { r.cureAnimal(102); });
    {
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(CDataPool::getInsance()->m_fridUserInfo.uReserved1, 9u);
    }
    fail(3506, 35061, WHOSE_FRIEND_RANCH, [](R& r) { r.cureAnimal(202); });
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(CDataPool::getInsance()->m_fridUserInfo.uReserved1, 0u);
    // The steal flag is loaded next to the cleared value and has to keep its 1.
    EXPECT_EQ(CDataPool::getInsance()->m_fridUserInfo.IsSteal, 1u);
}

TEST_F(RanchActErrors, PollCodesAskForTheShownRanchsPollInFiveSeconds) {
    showRanch(kPlayer);
    fail(3503, 35051, WHOSE_OWN_RANCH, [](R& r) { r.harvestMyAnimal(); });
    showRanch(kNeighbour);
    // 35011 is answered while the neighbour's ranch is shown, so the five seconds go to the
    // friend's side.
    fail(3514, 35011, WHOSE_FRIEND_RANCH, [](R& r) { r.StealFriend(); });
    fail(3514, 35012, WHOSE_FRIEND_RANCH, [](R& r) { r.StealFriend(); });  // not a listed code
    CAutoLock lock(&CDataPool::s_critSec);
    // A side that is not asked for gets -1. The first pair comes from 35051 on the player's ranch,
    // the second from 35011 on the neighbour's, and 35012 adds no third.
    EXPECT_EQ(times.times, (std::vector<std::pair<int, int>>{{5, -1}, {-1, 5}}));
    // Unlike the storage codes, these ask for no update from the main screen.
    EXPECT_TRUE(main.steps.empty());
}

} // namespace
