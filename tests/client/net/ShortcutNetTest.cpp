// The shortcuts that open the shop, the store and the friends screen once their
// list has arrived, and the ranch load that entering the game starts, against the
// local game server playing the demo ranch.
#include "tests/support/DemoServerTest.h"
#include "FzClient/friend/CFriendFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/shopFrame/ShopGridFrame.h"
#include "FzClient/storeFrame/CStoreFrame.h"
#include "FzClient/storeFrame/CStoreItemFrame.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

class Shortcuts : public DemoServerTest {};

} // namespace

// Each category is fetched once and then opened at once; another category is
// fetched on its own (one mark for all would open the shop on a stale list).
TEST_F(Shortcuts, TheShopFetchesEachCategoryOnceThenOpensAtOnce) {
    tap([] { NavigateAction::showShopById(SHOP_ACT_TOOL, 4002, nullptr); });
    ASSERT_TRUE(until([] { return CDataPool::getInsance()->m_shopInfo.isShopActRequst(SHOP_ACT_TOOL); }));
    // The list came: the shop opens on the tools, at the item asked for (the third tool).
    CShopFrame* shop = nullptr;
    tap([&] {
        shop = dynamic_cast<CShopFrame*>(NavigateAction::topQvFrame());
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getItemFrame()->getCurKind(), SHOP_ACT_TOOL);
        EXPECT_EQ(shop->getItemFrame()->getGrid()->getSelPos(), 2);
        EXPECT_TRUE(shop->isVisible());
    });
    ASSERT_NE(shop, nullptr);
    const devserver::RecordedRequest tools = last(1088);
    EXPECT_TRUE(tools.has("SttMkt"));
    EXPECT_EQ(tools.value("Prps"), "1");
    for (const char* key : {"Egg", "Feed", "Ornm", "Tech", "FarmID", "SttLScene"}) EXPECT_FALSE(tools.has(key)) << key;
    EXPECT_FALSE(CDataPool::getInsance()->m_shopInfo.isShopActRequst(SHOP_ACT_FEED));

    // The tools again: no request, the shop opens on the spot.
    tap([&] {
        NavigateAction::showShopByIndex(SHOP_ACT_TOOL, 2, 0, nullptr);
        EXPECT_EQ(NavigateAction::topQvFrame(), shop);
        EXPECT_EQ(shop->getItemFrame()->getGrid()->getCurPage(), 2);
        EXPECT_EQ(shop->getItemFrame()->getGrid()->getSelPos(), 0);
    });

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
    EXPECT_EQ(said.find("shop screen"), std::string::npos);
    ASSERT_TRUE(until([] {
        const auto* store = dynamic_cast<CStoreFrame*>(NavigateAction::topQvFrame());
        return store && store->getItemFrame()->getCurKind() == PACK_ACT_FEED;
    })) << "the store on top, on the feed tab";
    const devserver::RecordedRequest r = last(1088);
    EXPECT_TRUE(r.has("SttPack"));
    EXPECT_EQ(r.value("Feed"), "1");
    EXPECT_FALSE(r.has("Egg"));
    EXPECT_FALSE(CDataPool::getInsance()->m_packageInfo.isPackActRequest(PACK_ACT_TOOL));
    EXPECT_GT(CDataPool::getInsance()->m_packageInfo.getPackVecSize(PACK_ACT_FEED), 0u);
}

// The friends screen asks for the current page of friends, six a page, and
// opens on it when it has arrived.
TEST_F(Shortcuts, TheFriendsScreenOpensOnTheCurrentPage) {
    // The friend order first, as the login load brings it.
    tap([] { (new RanchInfoRequest(kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH))->startRequest(0x800); });
    ASSERT_TRUE(until([] { return CDataPool::getInsance()->m_friendData.getFriendInfoByIndex(0) != nullptr; }));
    testing::internal::CaptureStderr();
    tap([] { NavigateAction::showFridFrame(); });
    ASSERT_TRUE(until([] { return CDataPool::getInsance()->m_friendList.nPage == 0; }));
    ASSERT_TRUE(until([] { return NavigateAction::topQvFrame() != nullptr; }));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("friends screen"), std::string::npos) << said;
    const devserver::RecordedRequest r = last(3110);
    EXPECT_EQ(r.value("Num"), "6");
    EXPECT_EQ(r.value("ID").back(), ',');
    EXPECT_NE(r.value("ID").find("20002,"), std::string::npos);
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(NavigateAction::topQvFrame(), NavigateAction::createFridFrame());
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
