// Screen navigation: the factories find the one instance of a screen, screens
// this build does not have are refused (and say so), the openers and the popping
// back to a screen.
#include <functional>
#include <string>
#include <vector>

#include "FzClient/CFrameWelcome.h"
#include "FzClient/CStoreAndShopDelegate.h"
#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/taskFrame/CTaskFrame.h"
#include "FzClient/taskFrame/CTaskSubFrame.h"
#include "FzClient/breedFrame/BreedDialog.h"
#include "FzClient/breedFrame/CBreedFrame.h"
#include "FzClient/animalList/CGeniusGraphDialog.h"
#include "FzClient/animalList/GraphTaskDialog.h"
#include "FzClient/animalList/GraphVariationDialog.h"
#include "FzClient/compound/CompoundDetailDialog.h"
#include "FzClient/compound/CompoundDialog.h"
#include "FzClient/dialog/ClearTrackToolDialog.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/friend/CFindFriendDialog.h"
#include "FzClient/friend/CFriendConfirmFrame.h"
#include "FzClient/friend/CFriendFrame.h"
#include "FzClient/friend/CFriendInfoFrame.h"
#include "FzClient/friend/CRankFrame.h"
#include "FzClient/lottery/CLotteryFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/shopFrame/PreviewFrame.h"
#include "FzClient/shopFrame/ShopGridFrame.h"
#include "FzClient/shopFrame/ShopItemStateFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CFrame.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/WidgetEnv.h"
#include "tests/support/RecordingFrame.h"

#include <gtest/gtest.h>

using namespace GEngine;
using namespace tillora::test;

namespace {

class Navigation : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        installClientScreens();
        CDataPool::getInsance();
    }
    void TearDown() override {
        WidgetTest::TearDown();
        CDataPool::destroy();
    }
    using Factories = std::vector<std::pair<int, std::function<CView*()>>>;
    // Each factory makes its dialog once, hidden and built, with its id, under
    // the content view, and finds it again.
    void expectMadeHiddenOnce(const Factories& dialogs) {
        for (const auto& [id, make] : dialogs) {
            SCOPED_TRACE(id);
            CView* made = make();
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->getId(), id);
            EXPECT_EQ(made->getParent(), content());
            EXPECT_FALSE(made->isVisible()) << "hidden until its own show";
            EXPECT_TRUE(made->isCreated());
            EXPECT_EQ(make(), made);
            EXPECT_EQ(childrenWithId(id), 1);
        }
    }
    int childrenWithId(int id) {
        int n = 0;
        for (CView* v = content()->firstChildView(); v; v = v->nextSiblingView())
            if (v->getId() == id) ++n;
        return n;
    }
    int childCount() {
        int n = 0;
        for (CView* v = content()->firstChildView(); v; v = v->nextSiblingView()) ++n;
        return n;
    }
    std::string joined() {
        std::string s;
        for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
        log.clear();
        return s;
    }

    DataPoolEnv folders{false};
    CAutoLock lock{&CDataPool::s_critSec};
    std::vector<std::string> log;
};

} // namespace

TEST_F(Navigation, TheWelcomeFactoryMakesItsScreenOnceAndThenFindsIt) {
    CFrameWelcome* first = NavigateAction::createWelcomeFrame();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getId(), NavigateAction::VIEW_ID_WELCOME);
    EXPECT_EQ(first->getParent(), content()) << "made at the root, visible";
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isAddToRoot());
    EXPECT_EQ(first->getMyRetFlag(), CFrameWelcome::kOwnMask);
    EXPECT_EQ(first->getFridRetFlag(), 0);
    ASSERT_NE(first->getNewsFrame(), nullptr);
    EXPECT_EQ(first->getNewsFrame()->getParent(), first);
    EXPECT_EQ(first->getNewsFrame()->getId(), NavigateAction::VIEW_ID_NEWS_LIST);
    EXPECT_FALSE(NavigateAction::isInQueue(first)) << "making is not pushing";

    EXPECT_EQ(NavigateAction::createWelcomeFrame(), first);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_WELCOME), 1);
    // Pushed, popped and asked for again: still the same screen.
    NavigateAction::pushQvFrame(first, true);
    NavigateAction::popQvFrame();
    EXPECT_EQ(NavigateAction::createWelcomeFrame(), first);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_WELCOME), 1);
}

TEST_F(Navigation, AViewOfAnotherKindUnderTheIdIsNotTakenForTheScreen) {
    CFrame* squatter = new CFrame();
    squatter->setId(NavigateAction::VIEW_ID_WELCOME);
    ui->addContentView(squatter);
    testing::internal::CaptureStderr();
    EXPECT_EQ(NavigateAction::createWelcomeFrame(), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("view id 1 is taken"), std::string::npos);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_WELCOME), 1);
}

namespace {

struct Refusal {
    const char* screen;
    int id;
    std::function<void*()> make;
};

std::vector<Refusal> refusals() {
    using N = NavigateAction;
    return {
        {"store screen", 4, [] { return static_cast<void*>(N::createStoreFrame()); }},
        {"sale dialog", 27, [] { return static_cast<void*>(N::createSaleProductDialog()); }},
        {"breeding error dialog", 30, [] { return static_cast<void*>(N::createBreedErrorDIalog()); }},
        {"login-gift panel", 32, [] { return static_cast<void*>(N::createLoginGiftFrame()); }},
        {"match sign-up dialog", 33, [] { return static_cast<void*>(N::createMatchSignUpDialog()); }},
        {"VIP dialog", 34, [] { return static_cast<void*>(N::createVipDialog()); }},
        {"badge dialog", 35, [] { return static_cast<void*>(N::createBadgeDialog()); }},
        {"message dialog", 36, [] { return static_cast<void*>(N::createMsgDialog()); }},
        {"advert dialog", 37, [] { return static_cast<void*>(N::createAdvertizeDialog()); }},
        {"gift dialog", 39, [] { return static_cast<void*>(N::createPresentDialog()); }},
        {"store-platform exit dialog", 43, [] { return static_cast<void*>(N::createNdBackDialog()); }},
        {"payment setting dialog", 44, [] { return static_cast<void*>(N::createMMPaymentSettingDialog()); }},
        {"energy dialog", 45, [] { return static_cast<void*>(N::createUseEnergyDialog()); }},
    };
}

} // namespace

// Screens of other folders are not part of this build yet: their factories make
// nothing, add nothing, and the log names the screen and its id.
TEST_F(Navigation, FactoriesOfScreensNotBuiltRefuseAndSayWhich) {
    for (const Refusal& r : refusals()) {
        SCOPED_TRACE(r.screen);
        const int before = childCount();
        testing::internal::CaptureStderr();
        EXPECT_EQ(r.make(), nullptr);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(std::string("the ") + r.screen + " (view id " + std::to_string(r.id) + ")"),
                  std::string::npos)
            << said;
        EXPECT_EQ(childCount(), before);
    }
    EXPECT_EQ(NavigateAction::createLotteryDeclareDialog(), nullptr) << "there is no such dialog";
    NavigateAction::showCompound();
    EXPECT_EQ(childCount(), 0);
}

// The atlas, its tasks and variation list, compound and its detail box: each
// factory makes its dialog once, hidden, with its id, and finds it again.
TEST_F(Navigation, AtlasAndCompoundDialogsAreMadeHiddenOnce) {
    using N = NavigateAction;
    const Factories dialogs = {
        {N::VIEW_ID_GENIUS_GRAPH, [] { return static_cast<CView*>(N::createGeniusGraph()); }},
        {N::VIEW_ID_GRAPH_TASK, [] { return static_cast<CView*>(N::createGraphTaskDialog()); }},
        {N::VIEW_ID_COMPOUND, [] { return static_cast<CView*>(N::createCompoundDialog()); }},
        {N::VIEW_ID_COMPOUND_DETAIL, [] { return static_cast<CView*>(N::createCompoundDetailDialog()); }},
        {N::VIEW_ID_GRAPH_VARIATION, [] { return static_cast<CView*>(N::createGraphVariationDialog()); }},
    };
    expectMadeHiddenOnce(dialogs);
    EXPECT_EQ(childCount(), 5);
}

// The task screen is added as made (its list's reply shows it); the task text
// window is made hidden. Each once, with its id, found again.
TEST_F(Navigation, TheTaskScreenAndItsTextWindowAreMadeOnce) {
    using N = NavigateAction;
    CTaskSubFrame* window = N::createTaskSubFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getId(), N::VIEW_ID_TASK_SUB);
    EXPECT_EQ(window->getParent(), content());
    EXPECT_FALSE(window->isVisible()) << "hidden until a text is asked for";
    CTaskFrame* screen = N::createTaskFrame();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getId(), N::VIEW_ID_TASK);
    EXPECT_EQ(screen->getParent(), content());
    EXPECT_TRUE(screen->isCreated());
    EXPECT_EQ(N::createTaskSubFrame(), window);
    EXPECT_EQ(N::createTaskFrame(), screen);
    EXPECT_EQ(childrenWithId(N::VIEW_ID_TASK), 1);
    EXPECT_EQ(childrenWithId(N::VIEW_ID_TASK_SUB), 1);
}

// The ranch dialogs: clear tracks by its factory, trough feeding and expansion
// by the registry as their commands ask; each made once, hidden, with its id.
TEST_F(Navigation, TheRanchDialogsAreMadeHiddenOnce) {
    const Factories dialogs = {
        {NavigateAction::VIEW_ID_CLEAR_TRACK_TOOL,
         [] { return static_cast<CView*>(NavigateAction::createClearTrackToolDialog()); }},
        {NavigateAction::VIEW_ID_FEED_DIALOG, [] { return ScreenRegistry::obtain(NavigateAction::VIEW_ID_FEED_DIALOG); }},
        {NavigateAction::VIEW_ID_EXPEND_DIALOG,
         [] { return ScreenRegistry::obtain(NavigateAction::VIEW_ID_EXPEND_DIALOG); }},
    };
    expectMadeHiddenOnce(dialogs);
}

// The lottery screen: made with id 47, attached by its first push, then found
// again by its id.
TEST_F(Navigation, TheLotteryScreenIsMadeOnceAndPushed) {
    CLotteryFrame* lottery = NavigateAction::createLotteryFrame();
    ASSERT_NE(lottery, nullptr);
    EXPECT_EQ(lottery->getId(), NavigateAction::VIEW_ID_LOTTERY);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_LOTTERY), 0) << "only made";
    lottery->show();
    EXPECT_EQ(NavigateAction::topQvFrame(), lottery);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_LOTTERY), 1);
    EXPECT_EQ(NavigateAction::createLotteryFrame(), lottery);
    NavigateAction::popQvFrame();
}

// The info centre: made with id 6 and only made; its first push attaches it,
// after which the factory finds it.
TEST_F(Navigation, TheInfoCentreIsMadeAndAttachedByItsFirstPush) {
    const int before = childCount();
    CMessFrame* centre = NavigateAction::createMessFrame();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->getId(), NavigateAction::VIEW_ID_MESS);
    EXPECT_EQ(childCount(), before) << "a pushed frame is only made";
    NavigateAction::pushQvFrame(centre, true);
    EXPECT_EQ(centre->getParent(), content());
    EXPECT_EQ(NavigateAction::topQvFrame(), centre);
    EXPECT_EQ(NavigateAction::createMessFrame(), centre);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_MESS), 1);
    EXPECT_EQ(centre->getMyRetFlag(), CMessFrame::kOwnMask);
    EXPECT_EQ(centre->getFridRetFlag(), CMessFrame::kVisitedMask);
}

// The openers stop where their screen's factory refuses; nothing else happens.
TEST_F(Navigation, OpenersOfScreensNotBuiltDoNothing) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(NavigateAction::showLoginGiftFrame());
    EXPECT_FALSE(NavigateAction::showMMPaymentSettingDialog());
    EXPECT_FALSE(NavigateAction::openStoreFrame(PACK_ACT_FEED, NavigateAction::kNoItem, 2, 3));
    const std::string said = testing::internal::GetCapturedStderr();
    for (const char* screen : {"login-gift panel", "payment setting dialog", "store screen"})
        EXPECT_NE(said.find(screen), std::string::npos) << screen;
    EXPECT_EQ(childCount(), 0);
    EXPECT_EQ(NavigateAction::frameCount(), 0);
}

// The friends screen: id 8, made once and attached by its first push, which
// shows it on the friend grid; the find-friend dialog (31) is a hidden child of
// its panel; the ranking window (20) is added to the content view hidden.
TEST_F(Navigation, FriendScreensAreMadeAsTheirKindsSay) {
    EXPECT_EQ(NavigateAction::createFindFriendDialog(), nullptr) << "no friends screen to hold it yet";
    CFriendFrame* friends = NavigateAction::createFridFrame();
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(friends->getId(), NavigateAction::VIEW_ID_FRIEND);
    EXPECT_EQ(friends->getParent(), nullptr) << "pushed, not added";
    EXPECT_EQ(childCount(), 0);
    NavigateAction::pushQvFrame(friends, true);
    EXPECT_EQ(friends->getParent(), content());
    EXPECT_EQ(NavigateAction::createFridFrame(), friends);

    CFindFriendDialog* dialog = NavigateAction::createFindFriendDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getId(), NavigateAction::VIEW_ID_FIND_FRIEND);
    EXPECT_EQ(dialog->getParent(), friends->getPanel());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(NavigateAction::createFindFriendDialog(), dialog);
    EXPECT_EQ(CFindFriendDialog::existing(), dialog);

    // The opener pushes and shows it on the friend grid.
    NavigateAction::popQvFrame();
    friends->showRequestTable();
    ASSERT_TRUE(NavigateAction::openFridFrame());
    EXPECT_EQ(NavigateAction::topQvFrame(), friends);
    EXPECT_TRUE(friends->isVisible());
    EXPECT_TRUE(friends->getInfoFrame()->isVisible());
    EXPECT_FALSE(friends->getConfirmFrame()->isVisible());
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_FRIEND), 1);

    CRankFrame* ranking = NavigateAction::createRankFrame();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->getId(), NavigateAction::VIEW_ID_RANK);
    EXPECT_EQ(ranking->getParent(), content());
    EXPECT_FALSE(ranking->isVisible()) << "shown by its opener";
    EXPECT_EQ(NavigateAction::createRankFrame(), ranking);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_RANK), 1);
}

// The main screen: made once, with id 2, letting touches on its empty parts
// through, added to the content view at once; the refresh control is its own.
TEST_F(Navigation, MainScreenIsMadeOnceAndSwitches) {
    CMainFrame* main = NavigateAction::createMainFrame();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getId(), NavigateAction::VIEW_ID_MAIN);
    EXPECT_TRUE(main->isPassThrough());
    EXPECT_TRUE(main->isAddToRoot());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(NavigateAction::createMainFrame(), main);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_MAIN), 1);
    EXPECT_EQ(NavigateAction::getMainUpdateControl(), MainUpdateControl::getInsance());
    EXPECT_EQ(NavigateAction::getMainUpdateControl()->getMainFrame(), main);

    CDataPool* pool = CDataPool::getInsance();
    pool->setCurRanch(WHOSE_FRIEND_RANCH);
    EXPECT_EQ(NavigateAction::switchMainFrame(WHOSE_FRIEND_RANCH), main);
    ASSERT_NE(main->getFridCommandBar(), nullptr);
    EXPECT_TRUE(main->getFridCommandBar()->isVisible());
    EXPECT_FALSE(main->getOwnCommandBar()->isVisible());
    pool->setCurRanch(WHOSE_OWN_RANCH);
    EXPECT_EQ(NavigateAction::switchMainFrame(WHOSE_OWN_RANCH), main);
    EXPECT_TRUE(main->getOwnCommandBar()->isVisible());
    EXPECT_FALSE(main->getFridCommandBar()->isVisible());
    // The screen owns its control: both go together.
    delete main;
    EXPECT_EQ(MainUpdateControl::peekInstance(), nullptr);
}

// The single-animal screen: id 9, letting touches on its empty parts through, and
// attached by its first push only; from then on the factory finds that one.
TEST_F(Navigation, SingleAnimalScreenIsAttachedByItsFirstPush) {
    CSingleMainFrame* screen = NavigateAction::createSingleMainFrame();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getId(), NavigateAction::VIEW_ID_SINGLE_MAIN);
    EXPECT_TRUE(screen->isPassThrough());
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_EQ(childCount(), 0);
    EXPECT_EQ(screen->getMyRetFlag(), 263);
    EXPECT_EQ(screen->getFridRetFlag(), 263);
    NavigateAction::pushQvFrame(screen, false);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_SINGLE_MAIN), 1);
    EXPECT_EQ(NavigateAction::topQvFrame(), screen);
    EXPECT_EQ(NavigateAction::createSingleMainFrame(), screen);
    NavigateAction::popQvFrame();
    EXPECT_EQ(NavigateAction::createSingleMainFrame(), screen) << "kept for the next animal";
    // Shown with no animal picked, it closes again at once.
    NavigateAction::pushQvFrame(screen, true);
    EXPECT_EQ(NavigateAction::topQvFrame(), nullptr);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_SINGLE_MAIN), 1);
}

// The breeding screen: id 10, made for the breed button and attached by its
// first push; from then on the factory finds that one. Its system-partner
// dialog: id 19, added hidden at once and found again.
TEST_F(Navigation, BreedingScreenAndItsDialogAreMadeOnce) {
    CBreedFrame* screen = NavigateAction::createBreedFrame();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getId(), NavigateAction::VIEW_ID_BREED);
    EXPECT_EQ(screen->getParent(), nullptr) << "a made screen waits for its push";
    EXPECT_EQ(childCount(), 0);
    EXPECT_EQ(screen->getBreedFrame(), screen);
    NavigateAction::pushQvFrame(screen, false);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_BREED), 1);
    EXPECT_EQ(NavigateAction::createBreedFrame(), screen);
    NavigateAction::popQvFrame();
    EXPECT_EQ(NavigateAction::createBreedFrame(), screen) << "kept for the next breeding";

    BreedDialog* dialog = NavigateAction::createBreedDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getId(), NavigateAction::VIEW_ID_BREED_DIALOG);
    EXPECT_EQ(dialog->getParent(), content());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(NavigateAction::createBreedDialog(), dialog);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_BREED_DIALOG), 1);
}

// Back to a screen: every screen above it goes (told it was popped), however many
// there are, and only the one that ends on top refreshes.
TEST_F(Navigation, PoppingBackToAScreenPopsUntilItIsOnTop) {
    auto* main = new RecordingFullFrame(&log, "main", -1, -1, false);
    auto* shop = new RecordingFullFrame(&log, "shop", -1, -1, false);
    auto* lottery = new RecordingFullFrame(&log, "lottery", -1, -1, false);
    NavigateAction::pushQvFrame(main, true);
    NavigateAction::pushQvFrame(shop, true);
    NavigateAction::pushQvFrame(lottery, true);
    log.clear();

    NavigateAction::popToFrame(main);
    EXPECT_EQ(joined(), "lottery:hide(1) shop:hide(1) main:show");
    EXPECT_EQ(NavigateAction::topQvFrame(), main);
    EXPECT_EQ(NavigateAction::frameCount(), 1);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(shop->isVisible());
    EXPECT_FALSE(lottery->isVisible());
    EXPECT_EQ(shop->getParent(), content()) << "kept for reuse";

    // A screen not in the stack replaces the whole stack.
    auto* other = new RecordingFullFrame(&log, "other", -1, -1, false);
    NavigateAction::pushQvFrame(shop, true);
    log.clear();
    NavigateAction::popToFrame(other);
    EXPECT_EQ(joined(), "shop:hide(1) main:hide(1) other:init other:show");
    EXPECT_EQ(NavigateAction::frameCount(), 1);
    EXPECT_EQ(NavigateAction::topQvFrame(), other);

    NavigateAction::popToFrame(nullptr);
    EXPECT_EQ(NavigateAction::frameCount(), 1);
}

// A screen popped back to refreshes for the sections the last reply changed.
TEST_F(Navigation, PoppingBackRefreshesForTheLastReply) {
    auto* main = new RecordingFullFrame(&log, "main", -1, -1, false);
    auto* shop = new RecordingFullFrame(&log, "shop", -1, -1, false);
    main->registerRetFlag(0x4, 0);
    NavigateAction::pushQvFrame(main, true);
    NavigateAction::pushQvFrame(shop, true);
    NavigateAction::s_nFrameStt += 1;
    NavigateAction::s_nMyRetFlag = 0x5;
    log.clear();
    NavigateAction::popToFrame(main);
    EXPECT_EQ(joined(), "shop:hide(1) main:update(4,0)");
    EXPECT_EQ(main->getFrameStt(), NavigateAction::s_nFrameStt);
}

// Where the shortcut's delegate opens its screen: only the list of its own kind.
TEST_F(Navigation, TheShortcutDelegateOpensOnlyForItsOwnList) {
    CStoreAndShopDelegate shop(NavigateAction::LIST_KIND_SHOP, SHOP_ACT_TOOL, 4001, 7, 8, nullptr);
    EXPECT_EQ(shop.getShopAct(), SHOP_ACT_TOOL);
    EXPECT_EQ(shop.getPackageAct(), PACK_ACT_EGG);
    EXPECT_EQ(shop.getItemId(), 4001u);
    EXPECT_EQ(shop.getPage(), 0u) << "an item id makes page and index unused";
    EXPECT_EQ(shop.getIndex(), 0u);
    CStoreAndShopDelegate store(NavigateAction::LIST_KIND_STORE, PACK_ACT_FEED, NavigateAction::kNoItem, 2, 3, nullptr);
    EXPECT_EQ(store.getPackageAct(), PACK_ACT_FEED);
    EXPECT_EQ(store.getShopAct(), SHOP_ACT_ANIMAL);
    EXPECT_EQ(store.getPage(), 2u);
    EXPECT_EQ(store.getIndex(), 3u);

    CDataPool* pool = CDataPool::getInsance();
    testing::internal::CaptureStderr();
    shop.didReceviePackage(pool->m_packageInfo);
    store.didReceiveShop(pool->m_shopInfo);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "another list opens nothing";
    testing::internal::CaptureStderr();
    shop.didReceiveShop(pool->m_shopInfo);
    store.didReceviePackage(pool->m_packageInfo);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("shop screen"), std::string::npos) << said;
    EXPECT_NE(said.find("store screen"), std::string::npos);
    // Its own list: the shop on top, on the tools tab.
    CShopFrame* opened = dynamic_cast<CShopFrame*>(NavigateAction::topQvFrame());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getItemFrame()->getCurKind(), SHOP_ACT_TOOL);
}

// The shop: made once with id 3 at the root, initialised, refreshing for the own
// scene and shop sections; its opener puts the grid where it was asked and pushes
// it, shown.
TEST_F(Navigation, TheShopIsMadeOnceAndItsOpenerPushesItAtThePlaceAsked) {
    CShopFrame* shop = NavigateAction::createShopFrame();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getId(), NavigateAction::VIEW_ID_SHOP);
    EXPECT_EQ(shop->getParent(), content());
    EXPECT_TRUE(shop->isAddToRoot());
    EXPECT_EQ(shop->getMyRetFlag(), 513);
    EXPECT_EQ(shop->getFridRetFlag(), 0);
    EXPECT_EQ(NavigateAction::createShopFrame(), shop);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_SHOP), 1);
    ASSERT_EQ(shop->getItemFrame()->getParent(), shop->getPanel());
    EXPECT_EQ(shop->getItemFrame()->getId(), 301);
    EXPECT_EQ(shop->getItemState()->getId(), 302);

    // 25 tools: page 3 at position 4, the tools tab active without its listener.
    CDataPool* pool = CDataPool::getInsance();
    for (unsigned id = 0; id < 25; ++id) {
        auto item = tag_base_shop_data::create(SHOP_ACT_TOOL);
        item->uObjID = 5000 + id;
        pool->m_shopInfo.addShopElement(std::move(item));
    }
    pool->m_shopInfo.setShopReqFlag(SHOP_ACT_TOOL);
    ASSERT_TRUE(NavigateAction::openShopFrame(SHOP_ACT_TOOL, NavigateAction::kNoItem, 3, 4));
    EXPECT_EQ(NavigateAction::topQvFrame(), shop);
    EXPECT_TRUE(shop->isVisible());
    EXPECT_EQ(shop->getItemFrame()->getTabBar()->getActiveIndex(), 2);
    EXPECT_EQ(shop->getItemFrame()->getGrid()->getCurPage(), 3);
    EXPECT_EQ(shop->getItemFrame()->getGrid()->getSelPos(), 4);
    // By id: the 13th tool stands on page 2 at position 2.
    ASSERT_TRUE(NavigateAction::openShopFrame(SHOP_ACT_TOOL, 5012, 0, 0));
    EXPECT_EQ(NavigateAction::frameCount(), 1) << "already on the stack";
    EXPECT_EQ(shop->getItemFrame()->getGrid()->getCurPage(), 2);
    EXPECT_EQ(shop->getItemFrame()->getGrid()->getSelPos(), 2);
    // Popped, it starts afresh on the animals tab.
    NavigateAction::popQvFrame();
    EXPECT_FALSE(shop->isVisible());
    EXPECT_EQ(shop->getItemFrame()->getCurKind(), SHOP_ACT_ANIMAL);
    EXPECT_TRUE(shop->getItemFrame()->isFresh());
}

// The preview overlay: made once with id 21, added hidden and letting nothing
// happen until a preview starts.
TEST_F(Navigation, ThePreviewOverlayIsAddedOnceAndHidden) {
    PreviewFrame* preview = NavigateAction::createPreviewFrame();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getId(), NavigateAction::VIEW_ID_PREVIEW);
    EXPECT_EQ(preview->getParent(), content());
    EXPECT_FALSE(preview->isVisible());
    ASSERT_NE(preview->getReturnButton(), nullptr);
    EXPECT_EQ(NavigateAction::createPreviewFrame(), preview);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_PREVIEW), 1);
    EXPECT_EQ(NavigateAction::frameCount(), 0) << "not a frame of the stack";
}
