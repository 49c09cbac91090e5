// The ranch sections of a reply, each from a small element: user, lasting and
// changing scene, animals and their scene pass, inventory and shop; their
// defaults, their modes and their stamps.
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzClient/protocol/RanchReply.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/ITimeSource.h"
#include "tests/support/RanchPool.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/GbkText.h"
#include "tests/support/Xml.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

using namespace GEngine;
using tillora::test::Xml;
using tillora::test::gbk;
using tillora::test::DataPoolEnv;
using tillora::test::RanchPool;
using Strings = std::vector<std::string>;
using Ids = std::vector<uint32_t>;

namespace {

// The same instant in two units: the clock is set in milliseconds, while the end times the parsers
// store are compared in seconds. 1700000000000 ms / 1000 = kNow, so the two constants must change
// together.
constexpr uint64_t kNowMs = 1700000000000ULL;
constexpr int64_t kNow = 1700000000;

// Members are built in declaration order and torn down in reverse. The folders must exist before
// the ranch that takes them, and the lock is released before either of them goes away.
class RanchReplyTest : public ::testing::Test {
protected:
    // The manual clock is installed in the body, after all members are built, so it takes effect
    // just before the test itself runs.
    RanchReplyTest() : ranch(folders), lock(&CDataPool::s_critSec), pool(*CDataPool::getInsance()) {
        setTimeSource(&clock);
    }
    // This body runs before the members are destroyed, so the time source is unhooked while the
    // clock it points to still exists.
    ~RanchReplyTest() override { setTimeSource(nullptr); }

    // Ids come back in list order, so comparing them with an Ids literal checks the order and the
    // absence of duplicates as well as the membership.
    Ids animalIds(e_whose_ranch whose) {
        Ids ids;
        AnimalData& a = pool.getAnimalData(whose);
        for (int i = 0; i < a.getActiveAniamlSize(); ++i) ids.push_back(a.valueActiveAnimalByIndex(i)->uID);
        return ids;
    }
    Ids packIds(int kind) {
        Ids ids;
        for (size_t i = 0; i < pool.m_packageInfo.getPackVecSize(kind); ++i)
            ids.push_back(pool.m_packageInfo.getPackVecElement(kind, i)->uObjID);
        return ids;
    }
    // Index order matters here too: the animal category is expected in an order that differs from
    // the reply's.
    Ids shopIds(int kind) {
        Ids ids;
        for (size_t i = 0; i < pool.m_shopInfo.getShopVecSize(kind); ++i)
            ids.push_back(pool.m_shopInfo.getShopVecElement(kind, i)->uObjID);
        return ids;
    }
    // Runs the parse step alone. The scene pass, updateAnimalInfo, is left to the tests that need
    // it. The temporary document lives until the parse call returns, so no pointer into it may be
    // kept.
    void animals(const std::string& xml, e_whose_ranch whose = WHOSE_OWN_RANCH) {
        RanchReply::parseAnimalInfo(pool, *Xml(xml), whose);
    }
    void pack(const std::string& xml) { RanchReply::parsePackage(pool, *Xml(xml)); }
    void shop(const std::string& xml) { RanchReply::parseShop(pool, *Xml(xml)); }

    // Time stands still until a test calls advance(), whose argument is in milliseconds. That is
    // why the end times can be compared exactly instead of within a tolerance.
    CManualTimeSource clock{1000, kNowMs};
    DataPoolEnv folders{false};
    RanchPool ranch;
    // Held for the whole test body, so tests in this fixture can read and write the pool directly
    // without locking again.
    CAutoLock lock;
    CDataPool& pool;
};

// ---- user ----

TEST_F(RanchReplyTest, AvatarIdsOutsideTheirRangeAreStoredAs832) {
    // The cases sit on both edges of the accepted range 799 to 832. -5 shows that a negative
    // number is replaced as well, and the last case that a missing element keeps the stored 805.
    const std::vector<std::pair<std::string, uint32_t>> cases = {
        {"<uPhotoID>798</uPhotoID>", 832}, {"<uPhotoID>799</uPhotoID>", 799}, {"<uPhotoID>832</uPhotoID>", 832},
        {"<uPhotoID>833</uPhotoID>", 832}, {"<uPhotoID>-5</uPhotoID>", 832}, {"", 805},
    };
    for (const auto& [element, stored] : cases) {
        // Set again in each round; otherwise the missing-element case would see the 832 left by
        // the round before it. 805 is inside the range and differs from the replacement, so a kept
        // value can be told from a replaced one.
        pool.m_myUserInfo.uPhotoID = 805;
        RanchReply::parseUserInfo(pool, *Xml("<LScene>" + element + "</LScene>"), WHOSE_OWN_RANCH);
        EXPECT_EQ(pool.m_myUserInfo.uPhotoID, stored) << element;
    }
}

TEST_F(RanchReplyTest, ModeOneClearsWhatTheReplyRefillsAndKeepsTheRest) {
    tag_user_info& u = pool.m_fridUserInfo;
    // Fields are given values other than their cleared ones, so that the checks below can tell a
    // cleared field from a kept one.
    u.uUserID = 20002;
    u.uLevel = 9;
    u.strNick = "old";
    u.strSig1 = "sig";
    u.strDesignation = "title";
    u.uFeedNum = 3;
    u.SinaID = 55;
    u.FrdSet = 2;
    // The clearing comes before the reading, which is why uGold ends as 70 and not 0. With the
    // avatar cleared there is no valid old id to keep, so the missing element gives 832 here,
    // unlike in mode 0.
    RanchReply::parseUserInfo(pool, *Xml("<LScene><Mode>1</Mode><uGold>70</uGold></LScene>"), WHOSE_FRIEND_RANCH);
    EXPECT_EQ(u.uGold, 70u);
    EXPECT_EQ(u.uLevel, 0u);
    EXPECT_EQ(u.strNick, "");
    EXPECT_EQ(u.strSig1, "");
    EXPECT_EQ(u.uPhotoID, 832u) << "cleared, then no valid avatar";
    EXPECT_EQ(u.uUserID, 20002u);
    EXPECT_EQ(u.strDesignation, "title");
    // The feed count survives because it is delivered by the changing scene, whose own mode 1 is
    // what sets it to zero.
    EXPECT_EQ(u.uFeedNum, 3u);
    EXPECT_EQ(u.SinaID, 55u);
    EXPECT_EQ(u.FrdSet, 2);
    EXPECT_EQ(pool.m_myUserInfo.uGold, 0u) << "the other ranch is untouched";

    // Mode 0 changes only what it names, texts arrive in GBK.
    RanchReply::parseUserInfo(pool,
                              *Xml("<LScene><uLevel>4</uLevel><strNick>\xE9\x98\xBF\xE8\x8A\xB1</strNick>"
                                   "<SinaID>18446744073709551615</SinaID><L>x</L></LScene>"),
                              WHOSE_FRIEND_RANCH);
    EXPECT_EQ(u.uLevel, 4u);
    EXPECT_EQ(u.uGold, 70u);
    EXPECT_EQ(u.strNick, gbk("阿花"));
    // This is the largest unsigned 64-bit value. Reading it through a signed or 32-bit type would
    // change it.
    EXPECT_EQ(u.SinaID, 18446744073709551615ULL);
    EXPECT_EQ(u.L, "x");
}

TEST_F(RanchReplyTest, PrisonTimeCountsFromNowAndAMissingValueEndsIt) {
    tag_user_info& u = pool.m_myUserInfo;
    RanchReply::parseUserInfo(pool, *Xml("<LScene><uPM>600</uPM></LScene>"), WHOSE_OWN_RANCH);
    EXPECT_EQ(u.uPM, kNow + 600);
    // -1 is a marker for "no change" and not a duration; added to the clock it would give kNow -
    // 1.
    RanchReply::parseUserInfo(pool, *Xml("<LScene><uPM>-1</uPM></LScene>"), WHOSE_OWN_RANCH);
    EXPECT_EQ(u.uPM, kNow + 600) << "-1 keeps the time";
    // Moving the clock by 5 seconds separates the current time from kNow. A missing uPM counts as
    // 0 seconds from now, so the stored end becomes kNow + 5, which is neither 0 nor the old kNow
    // + 600.
    clock.advance(5000);
    RanchReply::parseUserInfo(pool, *Xml("<LScene/>"), WHOSE_OWN_RANCH);
    EXPECT_EQ(u.uPM, kNow + 5);
}

TEST_F(RanchReplyTest, SignatureOneIsEmptiedOnlyByAnEmptyElementInModeZero) {
    // An empty element and a missing one mean different things: in mode 0 the first erases the
    // text and the second keeps it. In mode 2 even the empty element keeps it.
    struct Case {
        const char* xml;
        const char* expected;
    };
    const Case cases[] = {
        {"<LScene><strSig1>new</strSig1></LScene>", "new"},
        {"<LScene><strSig1/></LScene>", ""},
        {"<LScene><Mode>2</Mode><strSig1/></LScene>", "kept"},
        {"<LScene/>", "kept"},
    };
    for (const Case& c : cases) {
        // Restored in each round because the second case leaves the text empty, which would hide
        // whether the later ones keep it.
        pool.m_myUserInfo.strSig1 = "kept";
        RanchReply::parseUserInfo(pool, *Xml(c.xml), WHOSE_OWN_RANCH);
        EXPECT_EQ(pool.m_myUserInfo.strSig1, c.expected) << c.xml;
    }
}

// ---- lasting scene ----

TEST_F(RanchReplyTest, APendingTotemTakesTheDefaultAndLaterTotemsWaitForTheReset) {
    tag_scene_info& s = pool.m_mySceneInfo;
    // An id of 0 and no id at all must lead to the same default totem and scene.
    for (const char* xml : {"<LScene><uTotemID>0</uTotemID></LScene>", "<LScene/>"}) {
        // Makes the totem and the scene pending again. Without it the second round would pass on
        // what the first one had stored.
        s.reset();
        RanchReply::parseConstSceneInfo(pool, *Xml(xml), WHOSE_OWN_RANCH);
        EXPECT_EQ(s.uTotemID, tag_scene_info::kDefaultTotem) << xml;
        EXPECT_EQ(s.uSceneID, tag_scene_info::kDefaultScene) << xml;
        ASSERT_NE(s.pTotem, nullptr);
        EXPECT_EQ(s.nTotemKind, tag_scene_info::kKindTotem);
        EXPECT_FALSE(s.bTotemPending);
        EXPECT_FALSE(s.bScenePending);
    }
    // Two rounds have run by now, yet one totem node exists: a new totem takes the place of the
    // old node instead of joining it.
    EXPECT_EQ(ranch.nodesWithId(CDataPool::kTotemNodeId), 1);
    EXPECT_EQ(pool.getSceneNodeSize(), 3u) << "the scene's two decorations and the totem";

    RanchReply::parseConstSceneInfo(pool, *Xml("<LScene><uTotemID>11203</uTotemID></LScene>"), WHOSE_OWN_RANCH);
    EXPECT_EQ(s.uTotemID, tag_scene_info::kDefaultTotem) << "not pending any more";
    // The same element that was ignored a moment ago is now accepted, so the pending flag decides
    // and not the id.
    s.reset();
    RanchReply::parseConstSceneInfo(pool, *Xml("<LScene><uTotemID>11203</uTotemID></LScene>"), WHOSE_OWN_RANCH);
    EXPECT_EQ(s.uTotemID, 11203u);
    EXPECT_EQ(s.pTotem->Model, 9003);
    // Changing from the default totem to 11203 also replaces the node, so the count stays at one.
    EXPECT_EQ(ranch.nodesWithId(CDataPool::kTotemNodeId), 1);
}

TEST_F(RanchReplyTest, WeatherStartDefaultsToThreeDaysAndTheStampIsStored) {
    tag_scene_info& s = pool.m_mySceneInfo;
    // Each old value differs from the default, which shows field by field what a reply without
    // usable weather does: the start returns to its default, the period stays at 7, and the
    // weather id stays because -1 means no change.
    s.WthFrom = 50;
    s.WthPeriod = 7;
    s.uWthID = 11201;
    RanchReply::parseConstSceneInfo(pool, *Xml("<LScene><Stt>12</Stt><uWthID>-1</uWthID></LScene>"), WHOSE_OWN_RANCH);
    EXPECT_EQ(s.WthFrom, tag_scene_info::kDefaultWeatherStart);
    EXPECT_EQ(s.WthPeriod, 7u);
    EXPECT_EQ(s.uWthID, 11201u);
    EXPECT_EQ(pool.m_myDataState.getStt(STT_LSCENE), 12);
    // The scene stamp is kept per ranch. Storing 12 for the own ranch must leave the visited one
    // at -1, its unknown value.
    EXPECT_EQ(pool.m_fridDataState.getStt(STT_LSCENE), -1);
    RanchReply::parseConstSceneInfo(
        pool, *Xml("<LScene><uWthID>11202</uWthID><WthPeriod>60</WthPeriod><WthFrom>30</WthFrom></LScene>"),
        WHOSE_OWN_RANCH);
    EXPECT_EQ(s.uWthID, 11202u);
    EXPECT_NE(s.pWeather, nullptr);
    EXPECT_EQ(s.WthPeriod, 60u);
    EXPECT_EQ(s.WthFrom, 30u);
    EXPECT_EQ(pool.m_myDataState.getStt(STT_LSCENE), 12) << "kept when missing";
}

// A visited ranch's scene while the own is shown: the record takes the ids, the
// 3D scene keeps the own decorations.
TEST_F(RanchReplyTest, TheSceneOfARanchNotShownStaysOutOfTheScene) {
    // Drawing the own scene first proves that nodes do get added when the ranch is the one shown;
    // without this the final count of 0 would prove little.
    RanchReply::parseConstSceneInfo(pool, *Xml("<LScene><uTotemID>11203</uTotemID></LScene>"), WHOSE_OWN_RANCH);
    ASSERT_EQ(pool.getSceneNodeSize(), 3u);
    // Emptied so that any node added for the visited ranch would show up as a count above 0.
    pool.clearSceneNodes();
    RanchReply::parseConstSceneInfo(pool, *Xml("<LScene><uTotemID>11202</uTotemID></LScene>"), WHOSE_FRIEND_RANCH);
    EXPECT_EQ(pool.m_fridSceneInfo.uTotemID, 11202u);
    EXPECT_EQ(pool.m_fridSceneInfo.uSceneID, tag_scene_info::kDefaultScene);
    EXPECT_EQ(pool.getSceneNodeSize(), 0u);
}

// ---- changing scene ----

TEST_F(RanchReplyTest, ChangingSceneModeOneZeroesFirstAndATrackTimeRestartsTheCountdown) {
    tag_user_info& u = pool.m_myUserInfo;
    // Values other than 0 everywhere, so that each 0 expected below must come from the clearing.
    // uFeedNum shows the order: it is zeroed first and then read as 5.
    u.uFeedNum = 9;
    u.uStgFill = 9;
    u.uLeftMatches = 9;
    u.ToLimit = 1;
    u.UFTrackTime = 300;
    u.nTrackEndTime = kNow + 100;
    pool.m_mySceneInfo.uCurTrackID = 11203;
    RanchReply::parseVolatileSceneInfo(pool, *Xml("<VScene><Stt>4</Stt><Mode>1</Mode><uFeedNum>5</uFeedNum></VScene>"),
                                       WHOSE_OWN_RANCH);
    EXPECT_EQ(u.uFeedNum, 5u);
    EXPECT_EQ(u.uStgFill, 0u);
    EXPECT_EQ(u.uLeftMatches, 0u);
    EXPECT_EQ(u.ToLimit, 0u);
    EXPECT_EQ(u.UFTrackTime, 0u);
    // The end time has to go together with the track time; otherwise the old countdown to kNow +
    // 100 would run on for a track that is gone.
    EXPECT_EQ(u.nTrackEndTime, 0);
    EXPECT_EQ(pool.m_mySceneInfo.uCurTrackID, 0u);
    EXPECT_EQ(pool.m_mySceneInfo.pTrack, nullptr);
    EXPECT_EQ(pool.m_myDataState.getStt(STT_VSCENE), 4);

    // Without a Mode element nothing is cleared first, so these values land on top of what the
    // record already holds.
    RanchReply::parseVolatileSceneInfo(pool,
                                       *Xml("<VScene><uCurTrackID>11203</uCurTrackID><UFTrackTime>120</UFTrackTime>"
                                            "<uStgFill>8</uStgFill><uLeftMatches>2</uLeftMatches><ToLimit>1</ToLimit>"
                                            "<strSig2>\xE5\xA5\xBD</strSig2></VScene>"),
                                       WHOSE_OWN_RANCH);
    EXPECT_EQ(pool.m_mySceneInfo.uCurTrackID, 11203u);
    EXPECT_NE(pool.m_mySceneInfo.pTrack, nullptr);
    EXPECT_EQ(u.UFTrackTime, 120u);
    // The end is the clock plus the track time, in seconds: 1700000000 + 120 = 1700000120.
    EXPECT_EQ(u.nTrackEndTime, kNow + 120);
    EXPECT_EQ(u.uStgFill, 8u);
    EXPECT_EQ(u.strSig2, gbk("好"));

    // Without a track time the countdown runs on to its end; matches and the
    // friend limit fall back to 0.
    clock.advance(60000);
    // 60 of the 120 seconds have passed. Recomputing the end from the kept UFTrackTime would give
    // kNow + 180, so the unchanged kNow + 120 shows that only a received track time restarts the
    // countdown.
    RanchReply::parseVolatileSceneInfo(pool, *Xml("<VScene/>"), WHOSE_OWN_RANCH);
    EXPECT_EQ(u.nTrackEndTime, kNow + 120);
    EXPECT_EQ(u.uStgFill, 8u);
    EXPECT_EQ(u.uLeftMatches, 0u);
    EXPECT_EQ(u.ToLimit, 0u);
    EXPECT_EQ(u.strSig2, gbk("好"));
}

// ---- animals ----

TEST_F(RanchReplyTest, ModeOneIsTheCompleteListModeTwoRemovesTheListedIds) {
    animals("<Anml><Stt>3</Stt><Mode>1</Mode>"
            "<Item><uID>1</uID><uBaseID>1001</uBaseID><uCurSeason>4</uCurSeason></Item>"
            "<Item><uID>2</uID><uBaseID>1002</uBaseID><nSex>1</nSex></Item>"
            "<Item><uID>3</uID><uBaseID>1001</uBaseID><uIsPet>1</uIsPet><uPetHP>7</uPetHP></Item>"
            "<Item><uID>4</uID><uBaseID>999</uBaseID></Item></Anml>");
    EXPECT_EQ(animalIds(WHOSE_OWN_RANCH), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(pool.m_myDataState.getStt(STT_ANML), 3);
    AnimalData& a = pool.m_myAnimalData;
    // The size is derived while parsing: animal 1, in season 4, gets 2, and animal 2, whose item
    // names no season, gets 1.
    EXPECT_EQ(a.valueActiveAnimalById(1)->nSize, 2);
    EXPECT_EQ(a.valueActiveAnimalById(2)->nSize, 1);
    EXPECT_TRUE(a.valueActiveAnimalById(2)->hasThisAnimla(Animal::FLAG_MALE));
    ASSERT_TRUE(a.valueActiveAnimalById(3)->isPet());
    EXPECT_EQ(a.valueActiveAnimalById(3)->getPet()->uPetHP, 7u);
    // The animal stays in the list all the same, so code that walks the list has to check pKind
    // before using it.
    EXPECT_EQ(a.valueActiveAnimalById(4)->pKind, nullptr) << "an unknown kind has no record";

    // Updates keep what an item leaves out where the default is kept.
    Animal* first = a.valueActiveAnimalById(1);
    // With no Mode the items are merged: id 1 is updated and keeps season 4, the new id 5 is
    // appended, and the animals not named stay. The missing Stt leaves the stamp at 3.
    animals("<Anml><Item><uID>1</uID><uBaseID>1001</uBaseID><uSick>1</uSick></Item>"
            "<Item><uID>5</uID><uBaseID>1002</uBaseID></Item></Anml>");
    EXPECT_EQ(a.valueActiveAnimalById(1), first) << "the same record";
    EXPECT_EQ(first->uCurSeason, 4u);
    EXPECT_TRUE(first->hasThisAnimla(Animal::FLAG_SICK));
    EXPECT_EQ(animalIds(WHOSE_OWN_RANCH), (Ids{1, 2, 3, 4, 5}));
    EXPECT_EQ(pool.m_myDataState.getStt(STT_ANML), 3);

    // Id 77 is not in the list and is passed over without disturbing the removal of id 2 or the
    // new stamp.
    animals("<Anml><Stt>4</Stt><Mode>2</Mode><Item><uID>2</uID></Item><Item><uID>77</uID></Item></Anml>");
    EXPECT_EQ(animalIds(WHOSE_OWN_RANCH), (Ids{1, 3, 4, 5}));
    EXPECT_EQ(pool.m_myDataState.getStt(STT_ANML), 4);

    // A complete list without items: every animal goes, the pet stays.
    animals("<Anml><Mode>1</Mode></Anml>");
    EXPECT_EQ(animalIds(WHOSE_OWN_RANCH), (Ids{3}));
    EXPECT_TRUE(animalIds(WHOSE_FRIEND_RANCH).empty());
}

// Uses no RanchPool, so there is no scene manager. The stamp must stay at -1: storing 5 would mark
// animals as received that were never read.
TEST(RanchReplyBare, WithoutASceneManagerNoAnimalIsReadAndTheStampStays) {
    DataPoolEnv folders(false);
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool& bare = *CDataPool::getInsance();
    ASSERT_EQ(CDataPool::getSceneMgr(), nullptr);
    const int mode = RanchReply::parseAnimalInfo(
        bare, *Xml("<Anml><Stt>5</Stt><Mode>1</Mode><Item><uID>1</uID></Item></Anml>"), WHOSE_OWN_RANCH);
    // The mode is still returned, because the caller hands it on to the scene pass.
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(bare.m_myAnimalData.getActiveAniamlSize(), 0);
    EXPECT_EQ(bare.m_myDataState.getStt(STT_ANML), -1);
    // There is nothing to compare here; the pass just has to return when neither a scene manager
    // nor animals exist.
    RanchReply::updateAnimalInfo(bare, bare.m_myAnimalData, mode);
}

TEST_F(RanchReplyTest, TheScenePassPlacesNewAnimalsOnceAndOnlyOnTheRanchShown) {
    animals("<Anml><Item><uID>7</uID><uBaseID>1001</uBaseID></Item></Anml>");
    // Drops whatever the parse recorded, so that the events below belong to the scene pass alone.
    ranch.actors().clear();
    RanchReply::updateAnimalInfo(pool, pool.m_myAnimalData, 0);
    // The order is part of the check: the node is there before the model is set, and the icon
    // comes after the placing.
    EXPECT_EQ(ranch.actors().events(), (Strings{"node 7", "model 7", "place 7", "icon 7"}));
    EXPECT_FALSE(pool.m_myAnimalData.valueActiveAnimalById(7)->bPlacePending);
    ranch.actors().clear();
    RanchReply::updateAnimalInfo(pool, pool.m_myAnimalData, 0);
    // Placing the animal cleared its pending flag, so a repeated pass refreshes the model and icon
    // but neither makes a second node nor moves the animal.
    EXPECT_EQ(ranch.actors().events(), (Strings{"model 7", "icon 7"}));
    EXPECT_EQ(ranch.actors().inScene(), (std::vector<int>{7}));

    // The visited ranch is not shown: its animals wait, pending.
    animals("<Anml><Item><uID>8</uID></Item></Anml>", WHOSE_FRIEND_RANCH);
    ranch.actors().clear();
    RanchReply::updateAnimalInfo(pool, pool.m_fridAnimalData, 0);
    EXPECT_TRUE(ranch.actors().events().empty());
    EXPECT_TRUE(pool.m_fridAnimalData.valueActiveAnimalById(8)->bPlacePending);
    EXPECT_EQ(ranch.actors().inScene(), (std::vector<int>{7}));

    // Removing an animal takes its actor out of the scene.
    animals("<Anml><Mode>2</Mode><Item><uID>7</uID></Item></Anml>");
    // No scene pass runs after the removal: the parse itself takes the actor out, so no actor is
    // left behind without its animal record.
    EXPECT_TRUE(ranch.actors().inScene().empty());
}

// ---- inventory ----

TEST_F(RanchReplyTest, AnInventoryCountOfZeroRemovesTheItemAndNeverAddsOne) {
    pack("<Pack><Stt>4</Stt><Feed><uObjID>3001</uObjID><uNum>5</uNum><uFrdUse>2</uFrdUse></Feed>"
         "<Feed><uObjID>3002</uObjID><uNum>1</uNum></Feed></Pack>");
    EXPECT_EQ(packIds(PACK_ACT_FEED), (Ids{3001, 3002}));
    // The downcast relies on the feed category holding tag_user_feed elements; the category and
    // the type have to match.
    auto* feed = static_cast<tag_user_feed*>(pool.m_packageInfo.valuePackElementById(PACK_ACT_FEED, 3001));
    EXPECT_EQ(feed->uFrdUse, 2u);
    EXPECT_NE(feed->getBaseObj(), nullptr);
    // An item without a base object is still listed, so users of the inventory must test
    // getBaseObj() for null.
    EXPECT_EQ(pool.m_packageInfo.valuePackElementById(PACK_ACT_FEED, 3002)->getBaseObj(), nullptr);
    EXPECT_TRUE(pool.m_packageInfo.isPackActRequest(PACK_ACT_FEED));
    EXPECT_EQ(pool.m_myDataState.getStt(STT_PACK), 4);

    // Four ways to add nothing: a count of 0, which also removes 3001, a missing count, which is
    // taken as 0, a missing id, and the id -1. What remains is 3002.
    pack("<Pack><Feed><uObjID>3001</uObjID><uNum>0</uNum></Feed><Feed><uObjID>3003</uObjID></Feed>"
         "<Feed><uNum>4</uNum></Feed><Feed><uObjID>-1</uObjID><uNum>4</uNum></Feed></Pack>");
    EXPECT_EQ(packIds(PACK_ACT_FEED), (Ids{3002}));
    EXPECT_EQ(pool.m_myDataState.getStt(STT_PACK), 4);
}

TEST_F(RanchReplyTest, ModeOneReplacesOnlyTheKindsTheReplyCarries) {
    // One item in each of the five categories, so that the next reply can show which of them it
    // touches.
    pack("<Pack><Egg><uObjID>1001</uObjID><uNum>1</uNum></Egg><Prdt><uObjID>2001</uObjID><uNum>2</uNum></Prdt>"
         "<Feed><uObjID>3001</uObjID><uNum>3</uNum></Feed><Prps><uObjID>4001</uObjID><uNum>4</uNum></Prps>"
         "<Ornm><uObjID>11203</uObjID><uNum>5</uNum></Ornm></Pack>");
    // Only the eggs are named, so only they are cleared before reading: 1001 goes and 1002 comes
    // in, while the other four categories keep their items.
    pack("<Pack><Mode>1</Mode><Egg><uObjID>1002</uObjID><uNum>6</uNum><uPrice>9</uPrice></Egg></Pack>");
    EXPECT_EQ(packIds(PACK_ACT_EGG), (Ids{1002}));
    EXPECT_EQ(pool.m_packageInfo.getPackVecElement(PACK_ACT_EGG, 0)->uPrice, 9u);
    EXPECT_EQ(packIds(PACK_ACT_PRODUCT), (Ids{2001}));
    EXPECT_EQ(packIds(PACK_ACT_FEED), (Ids{3001}));
    EXPECT_EQ(packIds(PACK_ACT_TOOL), (Ids{4001}));
    EXPECT_EQ(packIds(PACK_ACT_DECORATE), (Ids{11203}));

    // In mode 2 the id alone decides. 2001 is removed although its count says 7, and 4009, which
    // is not held, changes nothing.
    pack("<Pack><Mode>2</Mode><Prdt><uObjID>2001</uObjID><uNum>7</uNum></Prdt><Prps><uObjID>4009</uObjID></Prps></Pack>");
    EXPECT_TRUE(packIds(PACK_ACT_PRODUCT).empty());
    EXPECT_EQ(packIds(PACK_ACT_TOOL), (Ids{4001}));
}

// The inventory belongs to the player: its stamp is the own one whatever the
// request's ranch.
TEST_F(RanchReplyTest, InventoryAndShopStampsAreTheOwnRanchs) {
    // These entry points take no ranch argument, so the stamp cannot follow the ranch being
    // visited.
    RanchInfoRequest::parsePackage(*Xml("<Pack><Stt>8</Stt></Pack>"), PACK_ACT_EGG);
    RanchInfoRequest::parseShop(*Xml("<Mkt><Stt>9</Stt></Mkt>"), SHOP_ACT_FEED);
    EXPECT_EQ(pool.m_myDataState.getStt(STT_PACK), 8);
    EXPECT_EQ(pool.m_myDataState.getStt(STT_MKT), 9);
    EXPECT_EQ(pool.m_fridDataState.getStt(STT_PACK), -1);
    EXPECT_EQ(pool.m_fridDataState.getStt(STT_MKT), -1);
    EXPECT_TRUE(pool.m_shopInfo.isShopActRequst(SHOP_ACT_FEED));
}

// Each category has its own arrival mark: what was asked for (even when the
// reply holds none of it) and what the reply holds, nothing else.
TEST_F(RanchReplyTest, ListsArriveCategoryByCategory) {
    // The reply's contents and the requested category differ on purpose, so that the two sources
    // of an arrival mark can be told apart.
    RanchReply::parseShop(pool, *Xml("<Mkt><Feed><uObjID>3001</uObjID></Feed></Mkt>"), SHOP_ACT_TOOL);
    EXPECT_TRUE(pool.m_shopInfo.isShopActRequst(SHOP_ACT_TOOL)) << "asked for, none sold";
    EXPECT_TRUE(pool.m_shopInfo.isShopActRequst(SHOP_ACT_FEED)) << "in the reply";
    EXPECT_FALSE(pool.m_shopInfo.isShopActRequst(SHOP_ACT_ANIMAL));
    EXPECT_FALSE(pool.m_shopInfo.isShopActRequst(SHOP_ACT_DECORATE));

    // No category is passed here, so the only mark comes from the eggs found in the reply.
    RanchReply::parsePackage(pool, *Xml("<Pack><Egg><uObjID>1001</uObjID><uNum>1</uNum></Egg></Pack>"));
    EXPECT_TRUE(pool.m_packageInfo.isPackActRequest(PACK_ACT_EGG));
    EXPECT_FALSE(pool.m_packageInfo.isPackActRequest(PACK_ACT_TOOL)) << "the eggs are not the tools";
    // An empty reply still marks the requested category. That separates "asked and holding none"
    // from "not asked yet".
    RanchInfoRequest::parsePackage(*Xml("<Pack/>"), PACK_ACT_TOOL);
    EXPECT_TRUE(pool.m_packageInfo.isPackActRequest(PACK_ACT_TOOL));
    EXPECT_FALSE(pool.m_packageInfo.isPackActRequest(PACK_ACT_FEED));
}

// ---- shop ----

TEST_F(RanchReplyTest, ShopItemsTakeTheirKindsDefaultsAndAreNeverRemoved) {
    // The eggs arrive as 1002, 1001 so that the sorting shows. The id -1 and the Tech element add
    // nothing.
    shop("<Mkt><Egg><uObjID>1002</uObjID><uGold>8</uGold></Egg><Egg><uObjID>1001</uObjID></Egg>"
         "<Feed><uObjID>3001</uObjID><uOwnLimit>50</uOwnLimit></Feed>"
         "<Prps><uObjID>4001</uObjID><uPerLmt>3</uPerLmt><uDiscount>80</uDiscount></Prps>"
         "<Ornm><uObjID>11203</uObjID><uNum>12</uNum><uPerLmt>3</uPerLmt></Ornm>"
         "<Egg><uObjID>-1</uObjID></Egg><Tech><uObjID>1</uObjID></Tech></Mkt>");
    // Animals in their kinds' collection order (nMask 5 before 7).
    EXPECT_EQ(shopIds(SHOP_ACT_ANIMAL), (Ids{1001, 1002}));
    const ShopInfo& s = pool.m_shopInfo;
    // The default level depends on the category: a missing uLevel gives 0 for animals but 1 for
    // feed. The default uPerLmt is 10 in both.
    EXPECT_EQ(s.getShopVecElementById(SHOP_ACT_ANIMAL, 1002)->uLevel, 0u);
    EXPECT_EQ(s.getShopVecElementById(SHOP_ACT_ANIMAL, 1002)->uGold, 8u);
    EXPECT_EQ(s.getShopVecElementById(SHOP_ACT_ANIMAL, 1002)->uPerLmt, 10u);
    const auto* feed = static_cast<const tag_shop_feed*>(s.getShopVecElementById(SHOP_ACT_FEED, 3001));
    EXPECT_EQ(feed->uLevel, 1u);
    EXPECT_EQ(feed->uPerLmt, 10u);
    EXPECT_EQ(feed->uOwnLimit, 50u);
    EXPECT_NE(feed->getBaseObj(), nullptr);
    EXPECT_EQ(s.getShopVecElementById(SHOP_ACT_TOOL, 4001)->uPerLmt, 3u);
    EXPECT_EQ(s.getShopVecElementById(SHOP_ACT_TOOL, 4001)->uDiscount, 80u);
    const auto* ornament = static_cast<const tag_shop_decorate*>(s.getShopVecElementById(SHOP_ACT_DECORATE, 11203));
    EXPECT_EQ(ornament->uNum, 12u);
    // The reply says 3, but the element is not read for ornaments, so the default of 10 stays.
    EXPECT_EQ(ornament->uPerLmt, 10u) << "ornaments carry an amount instead";
    EXPECT_EQ(s.getShopVecSize(SHOP_ACT_SKILL), 0u);

    // A category that is not named keeps its items. For the named one the defaults apply again:
    // uOwnLimit is missing this time and falls from 50 to 0 instead of being kept, and 3001 is
    // updated without being listed twice.
    shop("<Mkt><Feed><uObjID>3001</uObjID><uSoldOut>1</uSoldOut></Feed></Mkt>");
    EXPECT_EQ(shopIds(SHOP_ACT_ANIMAL), (Ids{1001, 1002}));
    EXPECT_EQ(s.getShopVecElementById(SHOP_ACT_FEED, 3001)->uSoldOut, 1u);
    EXPECT_EQ(static_cast<const tag_shop_feed*>(s.getShopVecElementById(SHOP_ACT_FEED, 3001))->uOwnLimit, 0u);
    EXPECT_EQ(shopIds(SHOP_ACT_FEED), (Ids{3001}));
}

} // namespace
