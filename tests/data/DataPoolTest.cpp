/*
 * Drives the shared CDataPool singleton from creation to destruction and checks parameters, base
 * tables, message caches, ranch selection, web addresses, age texts, event times and decoration
 * nodes. Tests that need files set up a DataPoolEnv first, then obtain the pool through
 * getInsance; destroy ends that life, and the next getInsance starts from defaults again. Loading
 * has separate steps: LoadSceneConfig fills the parameters and scene model lists, loadBaseData the
 * tables, and loadUserSaveDir the caches of the user whose id is already set. Scene tests hold the
 * game lock, hand the pool a scene manager and count the nodes under its root to see what the pool
 * attached or removed.
 */
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/IEventTimeSink.h"
#include "FzClient/data/tag_scene_info.h"
#include "FzClient/protocol/CRanchStateMgr.h"
#include "FzClient/data/FileUtil.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "FzCore/scene/ISceneNode.h"
#include "FzCore/scene/IModelCache.h"
#include "tools/respack/lib/CfgPackWriter.h"
#include "FzCore/scene/CSceneManager.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/TestLanguage.h"
#include "tools/respack/lib/ModelXmlWriter.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>
#include <vector>

using namespace GEngine;
using tillora::test::DataPoolEnv;
using tillora::test::TestLanguage;

namespace {

// A scene manager without a driver: decoration nodes need no GL until drawn.
class SceneScope {
public:
    SceneScope() : manager(new CSceneManager(nullptr)) {}
    // In PoolScene this runs after TearDown has destroyed the pool, so the pool takes its nodes
    // out while the manager's root still exists.
    ~SceneScope() { manager->release(); }
    // Nodes under the root with that id.
    int countById(int id) const {
        int n = 0;
        ISceneNode* root = manager->getRootSceneNode();
        // Visits only direct children of the root, so a node nested deeper is not counted. The
        // cast relies on the root's children being scene nodes, and each id match adds 1 to the
        // sum.
        for (CNode* c = root->FindFirstChild(); c; c = root->FindNextChild(c))
            n += static_cast<ISceneNode*>(c)->getID() == id;
        return n;
    }
    // Counts direct children whatever their id, which exposes leftovers that a count for a single
    // id would miss.
    int children() const {
        int n = 0;
        ISceneNode* root = manager->getRootSceneNode();
        for (CNode* c = root->FindFirstChild(); c; c = root->FindNextChild(c)) ++n;
        return n;
    }
    CSceneManager* manager;
};

} // namespace

// Passing false gives an environment without scene.dat, so the defaults stay visible. Reads
// outside the range give 0 rather than 30, which lets a caller tell a bad index from an unloaded
// parameter.
TEST(DataPool, EveryParameterIsThirtyUntilSceneDatLoads) {
    DataPoolEnv env(false);
    CDataPool* pool = CDataPool::getInsance();
    for (int k = 0; k < CDataPool::kParamCount; ++k) ASSERT_EQ(pool->getParam(k), 30) << k;
    EXPECT_EQ(pool->getParam(-1), 0);
    EXPECT_EQ(pool->getParam(250), 0);
    EXPECT_FALSE(pool->LoadSceneConfig()) << "no scene.dat";
    EXPECT_EQ(pool->getParam(CDataPool::PARAM_SIGNATURE), 30) << "a missing file leaves the defaults";
    // Writes to 250 and -3 must simply be harmless; the valid write to 12 afterwards shows that
    // the setter still works.
    pool->setParam(250, 7);
    pool->setParam(-3, 7);
    pool->setParam(12, 7);
    EXPECT_EQ(pool->getParam(12), 7);
}

TEST(DataPool, SceneDatOverridesEveryParameterAndRaisesTheSignatureBy2000) {
    DataPoolEnv env;
    CDataPool* pool = CDataPool::getInsance();
    ASSERT_TRUE(pool->LoadSceneConfig());
    // The expected values follow the pattern index plus 100, so parameter 0 is 100 and 249 is 349.
    // The signature and the pet size have constants of their own.
    EXPECT_EQ(pool->getParam(0), 100);
    // The 2000 is added while the file is loaded: a pool that found no file reports the plain
    // default of 30 for the signature.
    EXPECT_EQ(pool->getParam(CDataPool::PARAM_SIGNATURE), DataPoolEnv::kStoredSignature + 2000);
    EXPECT_EQ(pool->getParam(CDataPool::PARAM_PET_SIZE), DataPoolEnv::kPetSize);
    EXPECT_EQ(pool->getParam(CDataPool::PARAM_MATCH_LEVEL), 163);
    EXPECT_EQ(pool->getParam(CDataPool::PARAM_MATCH_FEE), 164);
    EXPECT_EQ(pool->getParam(249), 349);
    // The list comparison also fixes the order of the models, and at() throws if the scene was not
    // loaded at all.
    EXPECT_EQ(pool->m_mapSceneModels.at(DataPoolEnv::kScene), (std::list<int>{9101, 9102}));
}

// The stored signature may lie anywhere in 32 bits; adding 2000 wraps the way
// the server's 32-bit arithmetic does, without undefined behaviour.
TEST(DataPool, SignatureNearTheTopOfTheRangeWrapsWithoutOverflow) {
    DataPoolEnv env(false);
    respack::SceneDat d = DataPoolEnv::sceneDat();
    // INT_MAX - 1999 is the smallest value that wraps: adding 2000 gives INT_MIN. INT_MAX becomes
    // INT_MIN + 1999, -2000 becomes 0, and INT_MIN becomes INT_MIN + 2000 without wrapping.
    for (int stored : {INT_MAX - 1999, INT_MAX, -2000, INT_MIN}) {
        d.params[19] = stored;
        const std::string path = env.dir().write("res/scene.dat", respack::writeSceneDat(d));
        CDataPool* pool = CDataPool::getInsance();
        ASSERT_TRUE(pool->LoadSceneConfig(path));
        // The sum is formed in uint32_t because unsigned arithmetic is defined modulo 2^32,
        // whereas the same addition in int would be undefined once it overflows.
        const int expected = static_cast<int>(static_cast<uint32_t>(stored) + 2000u);
        EXPECT_EQ(pool->getParam(19), expected) << stored;
        // Each stored value gets a new pool, so a result cannot come from the previous round.
        CDataPool::destroy();
    }
}

TEST(DataPool, HttpLayerReadsTheTimeoutParametersFromThePool) {
    DataPoolEnv env(false);
    // Also requires that no pool from an earlier test is still registered with the HTTP layer.
    EXPECT_EQ(getHttpParamSource(), nullptr);
    CDataPool* pool = CDataPool::getInsance();
    EXPECT_EQ(getHttpParamSource(), pool) << "the pool installs itself";
    int v = 0;
    // The return value tells whether the index exists and the value comes back through v. Index
    // 249 exists and reads the default of 30, while 250 below is refused.
    EXPECT_TRUE(pool->httpParam(249, v));
    EXPECT_EQ(v, 30);
    pool->setParam(249, 1005);
    pool->setParam(60, 3);
    pool->setParam(61, 5);
    pool->setParam(7, 77);
    EXPECT_TRUE(pool->httpParam(249, v));
    EXPECT_EQ(v, 1005);
    EXPECT_TRUE(pool->httpParam(60, v));
    EXPECT_EQ(v, 3);
    EXPECT_TRUE(pool->httpParam(61, v));
    EXPECT_EQ(v, 5);
    EXPECT_TRUE(pool->httpParam(7, v));
    EXPECT_EQ(v, 77);
    EXPECT_FALSE(pool->httpParam(250, v));
    // Destruction has to withdraw the registration too, or the HTTP layer would keep a pointer to
    // a deleted pool.
    CDataPool::destroy();
    EXPECT_EQ(getHttpParamSource(), nullptr) << "a destroyed pool is no longer asked";
}

// Each round fills the pool with tables, a user, an animal and a changed parameter, then destroys
// it. The checks at the top of the next round fail if any of that leaks through static state.
TEST(DataPool, MadeFilledDestroyedAndMadeAgainThreeTimes) {
    DataPoolEnv env;
    CDataPool* previous = nullptr;
    for (int life = 0; life < 3; ++life) {
        SCOPED_TRACE("life " + std::to_string(life));
        // peekInstance reports the current pool without making one, so it can be used to prove
        // that none exists.
        EXPECT_EQ(CDataPool::peekInstance(), nullptr);
        CDataPool* pool = CDataPool::getInsance();
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(CDataPool::getInsance(), pool);
        EXPECT_EQ(CDataPool::s_strCommDataPath, env.path() + "/Save");
        // A fresh pool: nothing of the previous life survives.
        EXPECT_EQ(pool->getParam(0), 30);
        EXPECT_EQ(pool->getBaseAnimalSize(), 0u);
        EXPECT_EQ(pool->m_myAnimalData.getActiveAniamlSize(), 0);
        EXPECT_EQ(pool->m_loginInfo.uUserID, 0u);
        EXPECT_EQ(pool->m_nChannel, 10000);
        EXPECT_EQ(pool->m_eActType, ACT_SYS_OWN);
        EXPECT_TRUE(pool->m_bLoginGift);

        ASSERT_TRUE(pool->LoadSceneConfig());
        ASSERT_TRUE(pool->loadBaseData());
        EXPECT_EQ(pool->getBaseAnimalSize(), 2u);
        ASSERT_NE(pool->valueBaseAnimalById(DataPoolEnv::kKindAdult), nullptr);
        EXPECT_EQ(pool->valueBaseAnimalById(DataPoolEnv::kKindAdult)->Star, 2);
        ASSERT_NE(pool->valueBaseSceneById(DataPoolEnv::kTotem), nullptr);
        EXPECT_EQ(pool->getBaseSystemBreedSize(), 1u);
        EXPECT_EQ(CDataPool::FEED_FULL, 90);
        ASSERT_NE(pool->valueBaseTaskById(DataPoolEnv::kMainTask, TASK_TYPE_MAIN), nullptr);
        EXPECT_EQ(pool->valueBaseTaskById(DataPoolEnv::kMainTask, TASK_TYPE_MAIN)->Title, "shipped");
        EXPECT_NE(pool->valueBaseTaskById(DataPoolEnv::kSpecialTask, TASK_TYPE_SPECIAL), nullptr);
        EXPECT_NE(pool->valueBaseTaskById(DataPoolEnv::kOtherTask, TASK_TYPE_OTHER), nullptr);
        EXPECT_EQ(pool->m_baseTaskData.MCheck, 1234u);
        EXPECT_EQ(pool->m_breedCompendInfo.matchCount(), 1u);
        EXPECT_EQ(pool->m_breedCompendInfo.advancedCount(), 1u);
        ASSERT_NE(pool->m_graphTaskData.valueGraphTaskInfoById(DataPoolEnv::kGraphTask), nullptr);
        EXPECT_EQ(pool->m_guideData.getGuideStepSize(), 2u);

        // The user id has to be in m_myUserInfo before loadUserSaveDir, which builds the folder
        // name from it: life 0 gives Save/20000 and life 2 gives Save/20002. The folder must exist
        // once the call returns.
        pool->setLoginSession(20000 + life, "s", "k");
        pool->m_myUserInfo.uUserID = 20000 + life;
        pool->loadUserSaveDir();
        EXPECT_EQ(CDataPool::s_strUserDataPath, env.path() + "/Save/" + std::to_string(20000 + life));
        EXPECT_TRUE(isDirExists(CDataPool::s_strUserDataPath.c_str()));

        // Leaves an active animal and a parameter of 999 behind on purpose; the next life must
        // again report 0 animals and 30.
        auto a = std::make_unique<Animal>(nullptr);
        a->uID = 1;
        pool->m_myAnimalData.addActiveAnimal(std::move(a));
        pool->setParam(0, 999);
        previous = pool;
        CDataPool::destroy();
        EXPECT_EQ(CDataPool::peekInstance(), nullptr);
        // The two paths are static strings that outlive the pool object, so destroy must empty
        // them explicitly.
        EXPECT_TRUE(CDataPool::s_strCommDataPath.empty());
        EXPECT_TRUE(CDataPool::s_strUserDataPath.empty());
    }
    (void)previous;
}

TEST(DataPool, BaseDataThatDoesNotParseLoadsNothingElse) {
    DataPoolEnv env;
    std::string pack;
    // A pack whose BaseData.xml is not XML.
    ASSERT_TRUE(respack::buildCfgPack({{"BaseData.xml", "<BaseData><Animals>"}}, pack));
    env.dir().write("cfg.dat", pack);
    CDataPool* pool = CDataPool::getInsance();
    // The unclosed elements make the parse fail, and loadBaseData must stop there. The
    // environment's task and match files are still in place, so their empty tables show that the
    // later steps did not run.
    EXPECT_FALSE(pool->loadBaseData());
    EXPECT_EQ(pool->getBaseAnimalSize(), 0u);
    EXPECT_EQ(pool->valueBaseTaskById(DataPoolEnv::kMainTask, TASK_TYPE_MAIN), nullptr);
    EXPECT_EQ(pool->m_breedCompendInfo.matchCount(), 0u);
    EXPECT_EQ(pool->m_guideData.getGuideStepSize(), 0u);
}

// The task-table download writes task.dat (and the picture-task reply qvt2.dat)
// into the save folder: that copy is the one read, the shipped copy is the
// fallback when it is missing or damaged.
TEST(DataPool, TaskTablesComeFromTheSaveFolderFirst) {
    DataPoolEnv env;
    // Two separate folders keep the sources apart: run holds the shipped tables and save holds the
    // downloaded ones. The title stored in each task.dat then reveals which copy was read.
    tillora::test::TempDir run, save;
    for (const char* f : {"res/match.dat", "res/qvmt.dat", "res/qvt2.dat"})
        run.write(f, tillora::test::readFile(env.dir().file(f)));
    run.write("res/task.dat", DataPoolEnv::taskDat("shipped"));
    save.write("res/task.dat", DataPoolEnv::taskDat("downloaded"));
    {
        CDataPool* pool = CDataPool::getInsance();
        ASSERT_TRUE(pool->loadBaseData(run.path(), save.path()));
        ASSERT_NE(pool->valueBaseTaskById(DataPoolEnv::kMainTask, TASK_TYPE_MAIN), nullptr);
        EXPECT_EQ(pool->valueBaseTaskById(DataPoolEnv::kMainTask, TASK_TYPE_MAIN)->Title, "downloaded");
        // Had both copies been read into the table, the main task would be there twice and the
        // size would be 2.
        EXPECT_EQ(pool->m_baseTaskData.valueVectorByType(TASK_TYPE_MAIN).size(), 1u) << "read once, not twice";
        EXPECT_NE(pool->m_graphTaskData.valueGraphTaskInfoById(DataPoolEnv::kGraphTask), nullptr)
            << "no saved picture tasks: the shipped ones";
        // The second load needs a new pool, since tasks left from the first one would hide which
        // copy it used.
        CDataPool::destroy();
    }
    std::string damaged = DataPoolEnv::taskDat("downloaded");
    // Cutting off the last three bytes leaves a file that exists but is incomplete. The loader has
    // to reject it and turn to the shipped copy, not merely test for the file's presence.
    damaged.resize(damaged.size() - 3);
    save.write("res/task.dat", damaged);
    {
        CDataPool* pool = CDataPool::getInsance();
        ASSERT_TRUE(pool->loadBaseData(run.path(), save.path()));
        ASSERT_NE(pool->valueBaseTaskById(DataPoolEnv::kMainTask, TASK_TYPE_MAIN), nullptr);
        EXPECT_EQ(pool->valueBaseTaskById(DataPoolEnv::kMainTask, TASK_TYPE_MAIN)->Title, "shipped");
        EXPECT_EQ(pool->m_baseTaskData.MCheck, 1234u);
    }
}

TEST(DataPool, UserSaveDirLoadsTheMessageCachesAndTheirStamps) {
    DataPoolEnv env;
    {
        // Caches written by an earlier session.
        MessData earlier;
        auto* brd = new tag_speaker_mess;
        brd->uID = 1;
        brd->strMsg = "b";
        earlier.addSpeakerMess(brd);
        auto* sys = new tag_sys_mess;
        sys->uID = 2;
        sys->strMsg = "s";
        earlier.addSysMess(sys);
        auto* dyn = new tag_dyn_mess;
        dyn->uID = 3;
        dyn->strMsg = "d";
        earlier.addDynMess(dyn, WHOSE_OWN_RANCH);
        // Either outcome is fine: the folder is created now or was there already.
        ASSERT_TRUE(createDir(env.dir().file("Save").c_str()) || isDirExists(env.dir().file("Save").c_str()));
        // Speaker and system messages are shared and go to Save itself, while dynamic messages
        // belong to one user and go to Save/20001. The stamps 41 to 45 all differ, so a value that
        // lands in the wrong slot is noticed.
        ASSERT_TRUE(earlier.writeBrdMess(env.dir().file("Save"), 41, 42));
        ASSERT_TRUE(earlier.writeSysMess(env.dir().file("Save"), 43, 44));
        ASSERT_TRUE(createDir(env.dir().file("Save/20001").c_str()));
        ASSERT_TRUE(earlier.writeDynMess(env.dir().file("Save/20001"), 45));
    }
    CDataPool* pool = CDataPool::getInsance();
    // Only the user id is set, with no login session, because that id alone selects the folder
    // whose caches are read.
    pool->m_myUserInfo.uUserID = 20001;
    pool->loadUserSaveDir();
    EXPECT_EQ(pool->m_messData.getMessVecSize(MESS_BRD, true), 1);
    EXPECT_EQ(pool->m_messData.getMessVecSize(MESS_DYN, true), 1);
    // The caches in the shared folder describe no particular ranch, so their stamps must reach the
    // data state of both. A stamp of -1 means that no cache was found.
    for (e_whose_ranch whose : {WHOSE_OWN_RANCH, WHOSE_FRIEND_RANCH}) {
        SCOPED_TRACE(whose);
        const DataState& s = pool->getDataState(whose);
        EXPECT_EQ(s.getStt(STT_BRD), 41);
        EXPECT_EQ(s.getStt(STT_BRD_CHECK), 42);
        EXPECT_EQ(s.getStt(STT_SYSMSG), 43);
        EXPECT_EQ(s.getStt(STT_SYSMSG_CHECK), 44);
        EXPECT_EQ(s.getStt(STT_NEWSMSG), -1) << "no news cache";
        EXPECT_EQ(s.getStt(STT_NEWSMSG_CHECK), -1);
    }
    EXPECT_EQ(pool->m_myDataState.getStt(STT_DYNMSG), 45);
    EXPECT_EQ(pool->m_myDataState.getStt(STT_PRVMSG), -1);
    EXPECT_EQ(pool->m_fridDataState.getStt(STT_DYNMSG), -1) << "the user's own caches are the own ranch's";
}

TEST(DataPool, BeforeAnyLoginTheOwnRanchIsShown) {
    DataPoolEnv env(false);
    CDataPool* pool = CDataPool::getInsance();
    EXPECT_TRUE(pool->isInSelfRanch());
    // Addresses are compared, not contents: both ranches' records still hold their defaults, so
    // equal contents would not show which one was returned.
    EXPECT_EQ(&pool->getCurUserInfo(), &pool->m_myUserInfo);
    EXPECT_EQ(&pool->getCurRanchAnimalData(), &pool->m_myAnimalData);
    EXPECT_EQ(&pool->getCurDataState(), &pool->m_myDataState);
    EXPECT_EQ(&pool->getCurSceneInfo(), &pool->m_mySceneInfo);
}

TEST(DataPool, WhoseRanchIsShownFollowsTheCurrentRanchId) {
    DataPoolEnv env(false);
    CDataPool* pool = CDataPool::getInsance();
    pool->setLoginSession(20001, "sess", "key");
    pool->m_myUserInfo.uUserID = 20001;
    pool->m_fridUserInfo.uUserID = 30002;
    pool->setCurRanchId(20001);
    EXPECT_TRUE(pool->isInSelfRanch());
    // The last ranch is recorded by the caller before the current one changes; the checks below
    // show that switching to 30002 leaves it at 20001.
    pool->setLastRanchId(20001);
    pool->setLastRanch(WHOSE_OWN_RANCH);
    pool->setCurRanchId(30002);
    pool->setCurRanch(WHOSE_FRIEND_RANCH);
    EXPECT_FALSE(pool->isInSelfRanch());
    EXPECT_EQ(pool->getShownRanch(), WHOSE_FRIEND_RANCH);
    EXPECT_EQ(&pool->getCurUserInfo(), &pool->m_fridUserInfo);
    EXPECT_EQ(&pool->getCurRanchAnimalData(), &pool->m_fridAnimalData);
    EXPECT_EQ(&pool->getCurDataState(), &pool->m_fridDataState);
    EXPECT_EQ(&pool->getCurSceneInfo(), &pool->m_fridSceneInfo);
    // Asking for a given ranch's id does not depend on which one is shown, so the own id is still
    // 20001 while the friend's ranch is on screen.
    EXPECT_EQ(pool->getCurRanchId(WHOSE_OWN_RANCH), 20001u);
    EXPECT_EQ(pool->getCurRanchId(WHOSE_FRIEND_RANCH), 30002u);
    EXPECT_EQ(pool->getLastRanchId(), 20001u);
    EXPECT_EQ(pool->getLastRanch(), WHOSE_OWN_RANCH);
    EXPECT_EQ(pool->getCurRanch(), WHOSE_FRIEND_RANCH);
    // The overload with an argument judges the id passed in, not the ranch currently shown.
    EXPECT_TRUE(pool->isInSelfRanch(20001));
    EXPECT_FALSE(pool->isInSelfRanch(30002));
    pool->setActType(ACT_SYS_91);
    EXPECT_EQ(pool->getActType(), ACT_SYS_91);
}

TEST(DataPool, FriendPageEntryById) {
    DataPoolEnv env(false);
    CAutoLock lock(&CDataPool::s_critSec);  // the entry is good while it is held
    CDataPool* pool = CDataPool::getInsance();
    auto item = std::make_unique<tag_friend_info_item_data>();
    item->nUID = 30002;
    item->strNick = "n";
    pool->m_friendList.addItem(std::move(item));
    // The null check is fatal so that the next line does not dereference a missing entry. An id
    // that is not on the page gives null, not an empty record.
    ASSERT_NE(pool->getFriendInfoById(30002), nullptr);
    EXPECT_EQ(pool->getFriendInfoById(30002)->strNick, "n");
    EXPECT_EQ(pool->getFriendInfoById(30003), nullptr);
    // The reset has to clear the total as well as the entries, so that the count never describes a
    // page that is gone.
    pool->m_friendList.ResetFrientInfo();
    EXPECT_EQ(pool->getFriendInfoById(30002), nullptr);
    EXPECT_EQ(pool->m_friendList.nTotalNum, 0);
}

TEST(DataPool, GuideValuesTheEnvelopeSends) {
    DataPoolEnv env(false);
    CDataPool* pool = CDataPool::getInsance();
    EXPECT_FALSE(pool->isGuideRunning());
    TiXmlDocument doc;
    // A parsed reply with Lead 0 and Step 4 counts as a running guide, while a pool that has
    // parsed nothing reports none.
    doc.Parse("<Visit><VisitID>77</VisitID><Lead>0</Lead><Step>4</Step></Visit>");
    pool->m_guideData.parseGuideInfo(doc.RootElement());
    EXPECT_TRUE(pool->isGuideRunning());
    EXPECT_EQ(pool->getGuideVisitId(), 77u);
    EXPECT_EQ(pool->getGuideStep(), 4u);
}

// ---- web pages ----

namespace {

// Gives each address test a fresh pool with a known session, so whole addresses can be compared
// literally. The environment is a member and therefore exists before SetUp makes the pool.
class PoolUrls : public testing::Test {
protected:
    void SetUp() override {
        pool = CDataPool::getInsance();
        pool->setLoginSession(20001, "SESS", "KEY");
        // The space and the ampersand are there to show whether the account name is encoded when
        // it enters a query string.
        pool->m_loginInfo.strAccount = "a b&c";
    }
    DataPoolEnv env{false};
    CDataPool* pool = nullptr;
    // A marker value: if it is still there after a call, the call wrote nothing.
    std::string out = "untouched";
};

} // namespace

TEST_F(PoolUrls, UnknownTypesLeaveTheTextAlone) {
    for (int type : {0, 6, -1}) {
        // The return value is the length of the address, so 0 goes together with an output string
        // that was left as it was.
        EXPECT_EQ(pool->getUrlByType(out, static_cast<e_url_type>(type), 3), 0);
        EXPECT_EQ(out, "untouched");
    }
}

TEST_F(PoolUrls, AdvertAddressWithAndWithoutTheSession) {
    EXPECT_EQ(pool->getAdvertizeUrl(out, 1), 0) << "no adverts";
    EXPECT_EQ(out, "untouched");
    auto ad = std::make_unique<tag_base_advertize>();
    ad->ID = 1;
    ad->Url = "http://ads/x?a=1";
    pool->m_advertizeData.addNewAdvertizeInfo(std::move(ad));
    // The address has 16 characters. The last argument, 9, does not appear in it, unlike the
    // forum, chat and match pages, which add theirs as T.
    EXPECT_EQ(pool->getUrlByType(out, URL_TYPE_ADVERT, 9), 16);
    EXPECT_EQ(out, "http://ads/x?a=1");
    // With Login set to 1 the same record yields the session fields too. The flag is looked up on
    // each call, so changing the stored record is enough.
    pool->m_advertizeData.valueAdvertizeInfoByIndex(0)->Login = 1;
    pool->getUrlByType(out, URL_TYPE_ADVERT, 9);
    EXPECT_EQ(out, "http://ads/x?a=1&Session=SESS&UID=20001&SKey=KEY");
}

TEST_F(PoolUrls, PayPageEncodesTheAccountName) {
    EXPECT_GT(pool->getUrlByType(out, URL_TYPE_PAY, 0), 0);
    // The space becomes + and the ampersand becomes %26; left as it is, the ampersand would end
    // the name and start another query field.
    EXPECT_EQ(out, std::string(CDataPool::kDefaultServiceUrl) + "a+b%26c");
}

TEST_F(PoolUrls, ForumAndChatFallBackToTheSiteAddress) {
    // Without a forum address the plain site address is returned, and the page argument 3 is not
    // added to it.
    EXPECT_EQ(pool->getUrlByType(out, URL_TYPE_BBS, 3), static_cast<int>(std::string(CDataPool::kDefaultSiteUrl).size()));
    EXPECT_EQ(out, CDataPool::kDefaultSiteUrl);
    pool->m_strBBSUrl = "http://bbs/f?x=1";
    pool->getUrlByType(out, URL_TYPE_BBS, 3);
    EXPECT_EQ(out, "http://bbs/f?x=1&T=3");
    pool->getChatUrl(out, 5);
    EXPECT_EQ(out, CDataPool::kDefaultSiteUrl);
    pool->m_strChatUrl = "http://chat/c?y=2";
    pool->getUrlByType(out, URL_TYPE_CHAT, 5);
    EXPECT_EQ(out, "http://chat/c?y=2&T=5");
    pool->m_strMatchUrl = "http://match/m?z";
    pool->getUrlByType(out, URL_TYPE_MATCH, 2);
    EXPECT_EQ(out, "http://match/m?z&T=2");
}

// Long server texts used to be written into fixed caller buffers.
TEST_F(PoolUrls, LongAddressesAreWholeAndSessionsAreAppended) {
    pool->m_strBBSUrl = "http://bbs/" + std::string(5000, 'p');
    // The 5 is the length of "&T=12". With over 5000 characters in front, the check fails if the
    // address is cut to a fixed size or the returned length does not cover all of it.
    EXPECT_EQ(pool->getBBSUrl(out, 12), static_cast<int>(pool->m_strBBSUrl.size() + 5));
    EXPECT_EQ(out, pool->m_strBBSUrl + "&T=12");
    // This id is above INT_MAX; formatted as a signed 32-bit number it would read -294967296.
    pool->m_loginInfo.uUserID = 4000000000u;
    // The long address from the call before is replaced, not extended, and a negative page
    // argument is written out as it is.
    pool->getSessionUrl(out, -1);
    EXPECT_EQ(out, "&Session=SESS&UID=4000000000&SKey=KEY&T=-1") << "user ids are unsigned";
}

TEST_F(PoolUrls, AddressesComeFromTheSettings) {
    CSettings settings;
    ASSERT_TRUE(settings.parse("service_page_url = https://pay.example/wap/index.php?N=\n"
                               "public_site_url = https://www.example/\n"));
    CSettings::setInstance(&settings);
    // SetUp already made a pool before these settings were installed, so it is replaced by one
    // that is created with them in place. The new pool has no account name, which is why it is set
    // again.
    CDataPool::destroy();
    pool = CDataPool::getInsance();
    pool->m_loginInfo.strAccount = "me";
    pool->getPayUrl(out);
    EXPECT_EQ(out, "https://pay.example/wap/index.php?N=me");
    pool->getBBSUrl(out, 1);
    EXPECT_EQ(out, "https://www.example/");
    // The settings object is local to this test, so the global pointer to it must be cleared
    // before it goes out of scope.
    CSettings::setInstance(nullptr);
}

// ---- age texts ----

TEST(DataPool, AgeTexts) {
    // With this language in place a text shows up as its id and argument in brackets, so the cases
    // check the choice of text and the number without depending on wording.
    TestLanguage language;
    // Up to 300 the age is given in seconds, up to 3600 in whole minutes, and above that in hours
    // with one decimal. Minutes are rounded: 329 / 60 is 5.48 and gives 5, while 330 / 60 is 5.5
    // and gives 6. Likewise 99999998 / 3600 gives 27777.8. Zero, negative ages and anything from
    // 99999999 upwards share one text without a number.
    struct Case {
        long long seconds;
        const char* text;
    } cases[] = {
        {0, "[53057]"},          {-5, "[53057]"},         {1, "[53342:1]"},        {300, "[53342:300]"},
        {301, "[53343:5]"},      {329, "[53343:5]"},      {330, "[53343:6]"},      {3600, "[53343:60]"},
        {3601, "[53344:1.0]"},   {5400, "[53344:1.5]"},   {99999998, "[53344:27777.8]"},
        {99999999, "[53057]"},   {1LL << 40, "[53057]"},
    };
    for (const Case& c : cases) {
        // Starts non-empty so that a result appended to the old text, or not written at all, would
        // fail.
        std::string out = "x";
        CDataPool::TimetoNow(c.seconds, out);
        EXPECT_EQ(out, c.text) << c.seconds;
    }
}

// ---- proxy and poller times ----

TEST(DataPool, ProxyIsSetOnlyWithAHost) {
    DataPoolEnv env(false);
    CDataPool* pool = CDataPool::getInsance();
    EXPECT_FALSE(pool->m_bUseProxy);
    // A null host is ignored even though a port is given, so the proxy stays off.
    pool->setProxy(nullptr, 8080);
    EXPECT_FALSE(pool->m_bUseProxy);
    pool->setProxy("proxy.local", 3128);
    EXPECT_TRUE(pool->m_bUseProxy);
    EXPECT_EQ(pool->m_strProxyHost, "proxy.local");
    EXPECT_EQ(pool->m_nProxyPort, 3128u);
    pool->clearProxy();
    EXPECT_FALSE(pool->m_bUseProxy);
    EXPECT_TRUE(pool->m_strProxyHost.empty());
    EXPECT_EQ(pool->m_nProxyPort, 0u);
}

namespace {

// Stands in for the pollers and records each pair it receives, so both the values and their order
// can be checked.
struct TimeLog : IEventTimeSink {
    std::vector<std::pair<int, int>> calls;
    void setNextEventTime(int own, int friendRanch) override { calls.emplace_back(own, friendRanch); }
};

} // namespace

TEST(DataPool, EventTimesReachThePollersOnlyForLoadedRanches) {
    DataPoolEnv env(false);
    TimeLog log;
    CDataPool* pool = CDataPool::getInsance();
    // Replies hand their times over under the game lock.
    auto replyTimes = [pool](int own, int friendRanch) {
        // The lock covers just this one call, leaving it free between replies and while the
        // pollers are taken down.
        CAutoLock lock(&CDataPool::s_critSec);
        pool->setEventTime(own, friendRanch);
    };
    // Without a sink the times go nowhere: nothing builds the pollers.
    replyTimes(5, 6);
    EXPECT_EQ(CRanchStateMgr::peekInstance(), nullptr);
    // With the pollers' sink, as the client installs it, the times go to the state
    // pollers, which the first times build; their loops must not outlive the test.
    CDataPool::setEventTimeSink(CRanchStateMgr::eventTimeSink());
    replyTimes(5, 6);
    // The sink is removed before the pollers are destroyed, so no later time can build them again.
    CDataPool::setEventTimeSink(nullptr);
    EXPECT_NE(CRanchStateMgr::peekInstance(), nullptr);
    // Runs while this test does not hold the game lock. Keep it ahead of the lock below: waiting
    // for a thread to end while holding a lock that the thread wants would never finish.
    CRanchStateMgr::destroyInstance();
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool::setEventTimeSink(&log);
    pool->setEventTime(5, 6);
    pool->m_myUserInfo.bLoaded = true;
    pool->setEventTime(7, 8);
    pool->m_fridUserInfo.bLoaded = true;
    pool->setEventTime(9, 10);
    // The log is a local object, so the static sink pointer must be cleared before the test
    // returns.
    CDataPool::setEventTimeSink(nullptr);
    // With no ranch loaded, 5 and 6 both arrive as -1, but the sink is still called. With only the
    // own ranch loaded, 7 and 8 arrive as 7 and -1. With both loaded, 9 and 10 pass unchanged.
    EXPECT_EQ(log.calls, (std::vector<std::pair<int, int>>{{-1, -1}, {7, -1}, {9, 10}}));
}

// ---- decoration nodes ----

namespace {

class PoolScene : public testing::Test {
protected:
    void SetUp() override {
        pool = CDataPool::getInsance();
        ASSERT_TRUE(pool->LoadSceneConfig());
        ASSERT_TRUE(pool->loadBaseData());
    }
    // gtest calls this before the fixture's members are destroyed, so the pool and its nodes go
    // while the scene manager, the environment and the game lock are all still there.
    void TearDown() override { CDataPool::destroy(); }
    // The decorations are game state: changed under the game lock, as replies and
    // frames do (taken before SetUp, let go after TearDown).
    CAutoLock gameLock{&CDataPool::s_critSec};
    DataPoolEnv env;
    SceneScope scene;
    CDataPool* pool = nullptr;
};

} // namespace

TEST_F(PoolScene, NothingHappensWithoutASceneManager) {
    EXPECT_FALSE(pool->addSceneNode(9001, false, -1));
    EXPECT_FALSE(pool->setTutengById(9002));
    // The result says whether the scene is listed in the loaded configuration, not whether nodes
    // were made, so it is true here although nothing is added.
    EXPECT_TRUE(pool->setSceneById(DataPoolEnv::kScene)) << "the scene is listed";
    EXPECT_EQ(pool->getSceneNodeSize(), 0u);
    EXPECT_EQ(scene.children(), 0);
}

TEST_F(PoolScene, OnlyTheFirstSceneManagerIsKept) {
    SceneScope other;
    pool->setSceneMgr(scene.manager);
    pool->setSceneMgr(other.manager);
    EXPECT_EQ(CDataPool::getSceneMgr(), scene.manager);
    // The arguments are the model, whether the node can be picked, and the node's id, which is
    // what countById looks for.
    ASSERT_TRUE(pool->addSceneNode(9001, true, 5));
    EXPECT_EQ(scene.countById(5), 1);
    EXPECT_EQ(other.children(), 0);
    // TearDown calls destroy a second time, so it has to accept that no pool is left.
    CDataPool::destroy();
    EXPECT_EQ(CDataPool::getSceneMgr(), nullptr);
    EXPECT_EQ(scene.children(), 0) << "the pool's nodes go with it";
}

TEST_F(PoolScene, NodesTakeTheModelsPlacementExtras) {
    respack::ModelExtraSpec entry;
    entry.id = 9101;
    entry.pos = respack::Vec3Spec{1.5f, 2.5f, 3.5f};
    entry.rotate = respack::Vec3Spec{0.f, 90.f, 0.f};
    entry.scale = respack::Vec3Spec{2.f, 2.f, 2.f};
    TiXmlDocument doc;
    doc.Parse(respack::buildModelConfigXml({entry}).c_str());
    // The extras go into the manager's model cache before the node is made, so that they are there
    // when addSceneNode places it. They are keyed by the model, 9101, not by the node id 7.
    ASSERT_TRUE(scene.manager->getModelCache()->LoadExtraConfigFile(doc));
    pool->setSceneMgr(scene.manager);
    ASSERT_TRUE(pool->addSceneNode(9101, true, 7));
    ISceneNode* node = pool->getSceneNodeByIndex(0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getID(), 7);
    EXPECT_TRUE(node->getPickable());
    EXPECT_EQ(node->getPosition(), Vector3df(1.5f, 2.5f, 3.5f));
    EXPECT_EQ(node->getRotation(), Vector3df(0.f, 90.f, 0.f));
    EXPECT_EQ(node->getScale(), Vector3df(2.f, 2.f, 2.f));
    EXPECT_EQ(node->getParentNode(), scene.manager->getRootSceneNode());
}

TEST_F(PoolScene, ListedSceneReplacesTheDecorationsAndKeepsOneTotem) {
    pool->setSceneMgr(scene.manager);
    // Without an applier the record only remembers the totem and no node appears yet; setSceneById
    // puts it up later.
    pool->m_mySceneInfo.applyTotemId(DataPoolEnv::kTotem, &pool->getBaseData(), nullptr);
    // A stray decoration with id -1 that the listed scene has to clear away. If it survived, the
    // count for -1 below would be 3 instead of 2.
    ASSERT_TRUE(pool->addSceneNode(1, false, -1));
    EXPECT_TRUE(pool->setSceneById(DataPoolEnv::kScene));
    // Two listed models, 9101 and 9102, plus one totem. Applying the same scene again must replace
    // these three, not add to them.
    EXPECT_EQ(pool->getSceneNodeSize(), 3u);
    EXPECT_EQ(scene.countById(-1), 2);
    EXPECT_EQ(scene.countById(CDataPool::kTotemNodeId), 1);
    EXPECT_TRUE(pool->setSceneById(DataPoolEnv::kScene));
    EXPECT_EQ(scene.children(), 3);
}

// An unlisted scene keeps the decorations and used to add a second totem each time.
TEST_F(PoolScene, UnlistedSceneKeepsTheDecorationsWithOneTotem) {
    pool->setSceneMgr(scene.manager);
    pool->m_mySceneInfo.applyTotemId(DataPoolEnv::kTotem, &pool->getBaseData(), nullptr);
    ASSERT_TRUE(pool->setSceneById(DataPoolEnv::kScene));
    // The false result means that the scene is not listed. Two different unknown ids are tried in
    // a row because an extra totem would add up with every call.
    EXPECT_FALSE(pool->setSceneById(4242));
    EXPECT_FALSE(pool->setSceneById(4243));
    EXPECT_EQ(scene.countById(-1), 2) << "decorations kept";
    EXPECT_EQ(scene.countById(CDataPool::kTotemNodeId), 1);
    EXPECT_EQ(pool->getSceneNodeSize(), 3u);
}

TEST_F(PoolScene, TotemTwiceLeavesOneTotem) {
    pool->setSceneMgr(scene.manager);
    // Called without an id, this removes the totem node, and it reports false when there is none.
    EXPECT_FALSE(pool->removeSceneNodeById());
    ASSERT_TRUE(pool->setTutengById(9002));
    // The second totem takes the place of the first, so one removal is enough to empty the scene.
    ASSERT_TRUE(pool->setTutengById(9003));
    EXPECT_EQ(scene.countById(CDataPool::kTotemNodeId), 1);
    EXPECT_EQ(pool->getSceneNodeSize(), 1u);
    EXPECT_TRUE(pool->removeSceneNodeById());
    EXPECT_EQ(scene.children(), 0);
    // Clearing when no nodes are left must also be harmless.
    pool->clearSceneNodes();
    EXPECT_EQ(pool->getSceneNodeSize(), 0u);
}

// Replies apply totems and scenes through the scene record, with the pool as the
// applier of the shown ranch.
TEST_F(PoolScene, RepliesApplyTotemsAndScenesThroughThePool) {
    pool->setSceneMgr(scene.manager);
    tag_scene_info& info = pool->m_mySceneInfo;
    // With the pool as the applier, the change reaches the scene at once, with no separate
    // setSceneById call.
    ASSERT_TRUE(info.applySceneId(DataPoolEnv::kScene, &pool->getBaseData(), pool));
    EXPECT_EQ(scene.countById(-1), 2);
    ASSERT_TRUE(info.applyTotemId(DataPoolEnv::kTotem, &pool->getBaseData(), pool));
    EXPECT_EQ(scene.countById(CDataPool::kTotemNodeId), 1);
    // Even with a totem marked as pending, the new one replaces the old: one totem remains, and
    // the total stays at two decorations plus one.
    info.bTotemPending = true;
    ASSERT_TRUE(info.applyTotemId(DataPoolEnv::kTotem2, &pool->getBaseData(), pool));
    EXPECT_EQ(scene.countById(CDataPool::kTotemNodeId), 1);
    EXPECT_EQ(pool->getSceneNodeSize(), 3u);
}

// The game-lock check of the entry points documented to run under the lock.
TEST(DataPool, GameLockCheckNamesTheGameLock) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds check nothing";
#else
    {
        // The inner scope releases the lock before the death check, which needs this thread not to
        // hold it.
        CAutoLock lock(&CDataPool::s_critSec);
        GENGINE_ASSERT_GAME_LOCK();
    }
    // The statement runs in a child process, so the abort ends that process and not the test run;
    // the message it prints is matched against the given text.
    EXPECT_DEATH(GENGINE_ASSERT_GAME_LOCK(), "CDataPool::s_critSec is not held by this thread");
#endif
}
