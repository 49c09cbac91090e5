// The shortcuts that open the shop, the store and the friends screen once their
// list has arrived, and the ranch load that entering the game starts, against the
// local game server playing the demo ranch.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "FzClient/LoadTaskDelegate.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/CRanchStateMgr.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CBlinkView.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/UiTestEnv.h"
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/Scenario.h"

#include <gtest/gtest.h>

using namespace GEngine;
using namespace tillora::test;

namespace {

constexpr unsigned kPlayer = 20001;

class Shortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok());
        devserver::Scenario demo;
        ASSERT_TRUE(demo.load(TILLORA_DEMO_SCENARIO)) << demo.error();
        devserver::installActHandlers(server.server(), demo);
        g_urlID = 1;
        g_gzip = 1;
        g_encrypt = 0;
        CAutoLock lock(&CDataPool::s_critSec);
        ui = makeUiSingletons();
        waiting = new CFrame();
        waiting->addChild(new CBlinkView(), 0, 0, true);
        waiting->setVisible(false);
        ui->addWaitingView(waiting);
        CDataPool* pool = CDataPool::getInsance();
        // Animal records want the scene their actors would live in.
        scene = new CSceneManager(nullptr);
        pool->setSceneMgr(scene);
        ASSERT_TRUE(pool->loadBaseData());
        pool->setLoginSession(kPlayer, "session", "key");
        pool->m_myUserInfo.uUserID = kPlayer;
        pool->setCurRanchId(kPlayer);
    }
    void TearDown() override {
        CRanchStateMgr::destroyInstance();
        shutDownHttpClient();
        CAutoLock lock(&CDataPool::s_critSec);
        NavigateAction::clearFrameQueue();
        dropUiSingletons();
        CDataPool::destroy();
        if (scene) scene->release();
    }
    // Runs f under the game lock: a tap does so within its frame.
    void tap(const std::function<void()>& f) {
        CAutoLock lock(&CDataPool::s_critSec);
        f();
    }
    // Until pred holds under the game lock (a reply's handling, delegate included,
    // is one hold of that lock), or the time is up.
    bool until(const std::function<bool()>& pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            {
                CAutoLock lock(&CDataPool::s_critSec);
                if (pred()) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    devserver::RecordedRequest last(int act) {
        const auto all = server->requestsFor(act);
        return all.empty() ? devserver::RecordedRequest() : all.back();
    }

    DataPoolEnv folders;
    FixtureServer server;
    CUIManager* ui = nullptr;
    CFrame* waiting = nullptr;
    CSceneManager* scene = nullptr;
};

} // namespace

// Each category is fetched once and then opened at once; another category is
// fetched on its own (one mark for all would open the shop on a stale list).
TEST_F(Shortcuts, TheShopFetchesEachCategoryOnceThenOpensAtOnce) {
    testing::internal::CaptureStderr();
    tap([] { NavigateAction::showShopById(SHOP_ACT_TOOL, 4001, nullptr); });
    ASSERT_TRUE(until([] { return CDataPool::getInsance()->m_shopInfo.isShopActRequst(SHOP_ACT_TOOL); }));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the shop screen (view id 3)"), std::string::npos) << "the list came: the shop opens";
    const devserver::RecordedRequest tools = last(1088);
    EXPECT_TRUE(tools.has("SttMkt"));
    EXPECT_EQ(tools.value("Prps"), "1");
    for (const char* key : {"Egg", "Feed", "Ornm", "Tech", "FarmID", "SttLScene"}) EXPECT_FALSE(tools.has(key)) << key;
    EXPECT_FALSE(CDataPool::getInsance()->m_shopInfo.isShopActRequst(SHOP_ACT_FEED));

    // The tools again: no request, the shop opens on the spot.
    testing::internal::CaptureStderr();
    tap([] { NavigateAction::showShopByIndex(SHOP_ACT_TOOL, 1, 0, nullptr); });
    said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("shop screen"), std::string::npos);

    // The feeds have their own list.
    tap([] { NavigateAction::showShopToolByType(static_cast<e_tool_type>(17), nullptr); });
    tap([] { NavigateAction::showShopById(SHOP_ACT_FEED, 3001, nullptr); });
    ASSERT_TRUE(until([] { return CDataPool::getInsance()->m_shopInfo.isShopActRequst(SHOP_ACT_FEED); }));
    EXPECT_EQ(last(1088).value("Feed"), "1");
    EXPECT_EQ(server->requestsFor(1088).size(), 2u) << "the tools were never asked for again";
}

TEST_F(Shortcuts, TheStoreFetchesItsCategoryAndOpensWhenItHasArrived) {
    testing::internal::CaptureStderr();
    tap([] { NavigateAction::showPackByIndex(PACK_ACT_FEED, 2, 1, nullptr); });
    ASSERT_TRUE(until([] { return CDataPool::getInsance()->m_packageInfo.isPackActRequest(PACK_ACT_FEED); }));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the store screen (view id 4)"), std::string::npos);
    EXPECT_EQ(said.find("shop screen"), std::string::npos);
    const devserver::RecordedRequest r = last(1088);
    EXPECT_TRUE(r.has("SttPack"));
    EXPECT_EQ(r.value("Feed"), "1");
    EXPECT_FALSE(r.has("Egg"));
    EXPECT_FALSE(CDataPool::getInsance()->m_packageInfo.isPackActRequest(PACK_ACT_TOOL));
    EXPECT_GT(CDataPool::getInsance()->m_packageInfo.getPackVecSize(PACK_ACT_FEED), 0u);
}

// The friends screen asks for the current page of friends, six a page.
TEST_F(Shortcuts, TheFriendsScreenOpensOnTheCurrentPage) {
    // The friend order first, as the login load brings it.
    tap([] { (new RanchInfoRequest(kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH))->startRequest(0x800); });
    ASSERT_TRUE(until([] { return CDataPool::getInsance()->m_friendData.getFriendInfoByIndex(0) != nullptr; }));
    testing::internal::CaptureStderr();
    tap([] { NavigateAction::showFridFrame(); });
    ASSERT_TRUE(until([] { return CDataPool::getInsance()->m_friendList.nPage == 0; }));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the friends screen (view id 8)"), std::string::npos) << said;
    const devserver::RecordedRequest r = last(3110);
    EXPECT_EQ(r.value("Num"), "6");
    EXPECT_EQ(r.value("ID").back(), ',');
    EXPECT_NE(r.value("ID").find("20002,"), std::string::npos);
}

// Entering the game: once the task tables are in, the own ranch is loaded in
// full with its scene, animals and tasks; the load brings no waiting view of its
// own (the enter button's is up) and its end takes it down.
TEST_F(Shortcuts, AfterTheTaskSyncTheOwnRanchIsLoadedInFull) {
    tap([&] { ui->showWaitingView(true); });
    testing::internal::CaptureStderr();
    tap([] { LoadTaskDelegate().didSynFinish(); });
    ASSERT_TRUE(until([&] { return !waiting->isVisible(); }));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("main screen"), std::string::npos) << said;
    const devserver::RecordedRequest r = last(1088);
    for (const char* key : {"SttLScene", "SttVScene", "SttAnml", "SttTask"}) EXPECT_TRUE(r.has(key)) << key;
    for (const char* key : {"SttBrd", "SttPack", "SttMkt", "SttFri", "FarmID"}) EXPECT_FALSE(r.has(key)) << key;
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_GT(CDataPool::getInsance()->m_myAnimalData.getActiveAniamlSize(), 0);
    EXPECT_TRUE(CDataPool::getInsance()->m_myUserInfo.bLoaded);
    // The load brought the main screen on top, switched to the own ranch.
    EXPECT_EQ(NavigateAction::topQvFrame(), NavigateAction::createMainFrame());
}
