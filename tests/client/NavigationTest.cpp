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
#include "FzClient/dialog/CBadgeDialog.h"
#include "FzClient/dialog/CMatchSignUpDialog.h"
#include "FzClient/dialog/CMsgDialog.h"
#include "FzClient/dialog/ClearTrackToolDialog.h"
#include "FzClient/dialog/CAdvertizeDialog.h"
#include "FzClient/dialog/CBreedErrorDialog.h"
#include "FzClient/dialog/CSaleProoductDialog.h"
#include "FzClient/dialog/CUseEnergyDialog.h"
#include "FzClient/dialog/CVipDialog.h"
#include "FzClient/dialog/MMPaymentSettingDialog.h"
#include "FzClient/dialog/NdBackDialog.h"
#include "FzClient/dialog/PresentDialog.h"
#include "FzClient/dialog/CLoginGiftFrame.h"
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
#include "FzClient/data/PackItems.h"
#include "FzClient/storeFrame/CStoreFrame.h"
#include "FzClient/storeFrame/CStoreItemFrame.h"
#include "FzClient/storeFrame/StoreGridFrame.h"
#include "FzClient/storeFrame/StoreItemStateFrame.h"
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

// The lottery's declaration has no dialog of its own; the compound's opener
// is the store's compose button, not navigation.
TEST_F(Navigation, TheLotteryDeclarationAndTheCompoundOpenerMakeNothing) {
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

// The breed-error, energy, gift, sell-all and notice dialogs: each factory makes
// its dialog once, hidden, with its id, and finds it again; the payment switch's
// opener shows it.
TEST_F(Navigation, TheDialogsOfTheNoticesAreMadeHiddenOnce) {
    using N = NavigateAction;
    const Factories dialogs = {
        {N::VIEW_ID_SALE_PRODUCT, [] { return static_cast<CView*>(N::createSaleProductDialog()); }},
        {N::VIEW_ID_BREED_ERROR, [] { return static_cast<CView*>(N::createBreedErrorDIalog()); }},
        {N::VIEW_ID_VIP, [] { return static_cast<CView*>(N::createVipDialog()); }},
        {N::VIEW_ID_ADVERTIZE, [] { return static_cast<CView*>(N::createAdvertizeDialog()); }},
        {N::VIEW_ID_PRESENT, [] { return static_cast<CView*>(N::createPresentDialog()); }},
        {N::VIEW_ID_ND_BACK, [] { return static_cast<CView*>(N::createNdBackDialog()); }},
        {N::VIEW_ID_MM_PAYMENT, [] { return static_cast<CView*>(N::createMMPaymentSettingDialog()); }},
        {N::VIEW_ID_USE_ENERGY, [] { return static_cast<CView*>(N::createUseEnergyDialog()); }},
    };
    expectMadeHiddenOnce(dialogs);
    EXPECT_EQ(childCount(), static_cast<int>(dialogs.size()));
    EXPECT_TRUE(N::showMMPaymentSettingDialog());
    EXPECT_TRUE(N::createMMPaymentSettingDialog()->isVisible());
}

// The login-gift panel: made hidden once with id 32; its opener shows it, modal.
TEST_F(Navigation, TheLoginGiftPanelIsMadeHiddenAndItsOpenerShowsIt) {
    CLoginGiftFrame* gift = NavigateAction::createLoginGiftFrame();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getId(), NavigateAction::VIEW_ID_LOGIN_GIFT);
    EXPECT_EQ(gift->getParent(), content());
    EXPECT_FALSE(gift->isVisible());
    EXPECT_TRUE(gift->isCreated());
    EXPECT_TRUE(NavigateAction::showLoginGiftFrame());
    EXPECT_TRUE(gift->isVisible());
    EXPECT_TRUE(gift->isModal());
    EXPECT_EQ(NavigateAction::createLoginGiftFrame(), gift);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_LOGIN_GIFT), 1);
}

// The match sign-up, the medals and the message box: made once, hidden, under
// the content view. The avatar picker and the weather panel live in the info
// centre: without it they are not made; with it they are made inside it, once.
TEST_F(Navigation, TheInfoCentresDialogsAreMadeHiddenOnce) {
    using N = NavigateAction;
    const Factories dialogs = {
        {N::VIEW_ID_MATCH_SIGN_UP, [] { return static_cast<CView*>(N::createMatchSignUpDialog()); }},
        {N::VIEW_ID_BADGE, [] { return static_cast<CView*>(N::createBadgeDialog()); }},
        {N::VIEW_ID_MSG_DIALOG, [] { return static_cast<CView*>(N::createMsgDialog()); }},
    };
    expectMadeHiddenOnce(dialogs);
    EXPECT_EQ(childCount(), 3);

    for (int id : {N::VIEW_ID_PHOTO_SET, N::VIEW_ID_WEATHER}) EXPECT_EQ(N::obtain<CView>(id), nullptr) << id;
    EXPECT_EQ(childCount(), 3) << "nothing is made without the info centre";
    CMessFrame* centre = N::createMessFrame();
    ASSERT_NE(centre, nullptr);
    N::pushQvFrame(centre, true);
    for (int id : {N::VIEW_ID_PHOTO_SET, N::VIEW_ID_WEATHER}) {
        SCOPED_TRACE(id);
        CView* made = N::obtain<CView>(id);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getParent(), centre);
        EXPECT_TRUE(made->isModal());
        EXPECT_FALSE(made->isVisible());
        EXPECT_EQ(N::obtain<CView>(id), made);
    }
    EXPECT_EQ(childrenWithId(N::VIEW_ID_PHOTO_SET), 0) << "not under the content view";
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
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("shop screen"), std::string::npos) << said;
    // Its own list: the shop on top, on the tools tab.
    CShopFrame* opened = dynamic_cast<CShopFrame*>(NavigateAction::topQvFrame());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getItemFrame()->getCurKind(), SHOP_ACT_TOOL);
    // And the store's: the store over it, on the feed tab.
    store.didReceviePackage(pool->m_packageInfo);
    CStoreFrame* stored = dynamic_cast<CStoreFrame*>(NavigateAction::topQvFrame());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getItemFrame()->getCurKind(), PACK_ACT_FEED);
    EXPECT_EQ(NavigateAction::frameCount(), 2);
}

// The store: made once with id 4 at the root, initialised, refreshing for the own
// scene and pack sections; its opener puts the grid where it was asked and pushes
// it. A frame over it leaves it as it was; only a pop starts it afresh.
TEST_F(Navigation, TheStoreIsMadeOnceAndItsOpenerPushesItAtThePlaceAsked) {
    CStoreFrame* store = NavigateAction::createStoreFrame();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getId(), NavigateAction::VIEW_ID_STORE);
    EXPECT_EQ(store->getParent(), content());
    EXPECT_TRUE(store->isAddToRoot());
    EXPECT_EQ(store->getMyRetFlag(), 257);
    EXPECT_EQ(store->getFridRetFlag(), 0);
    EXPECT_EQ(NavigateAction::createStoreFrame(), store);
    EXPECT_EQ(childrenWithId(NavigateAction::VIEW_ID_STORE), 1);
    EXPECT_EQ(store->getItemFrame()->getId(), 301);
    EXPECT_EQ(store->getItemState()->getId(), 302);

    // 25 tools: page 3 at position 4, the tools tab (index 2) active.
    CDataPool* pool = CDataPool::getInsance();
    for (unsigned id = 0; id < 25; ++id) {
        auto item = tag_base_pack_data::create(PACK_ACT_TOOL);
        item->uObjID = 5000 + id;
        item->uNum = 1;
        pool->m_packageInfo.addPackElement(std::move(item));
    }
    pool->m_packageInfo.setPackReqFlag(PACK_ACT_TOOL);
    ASSERT_TRUE(NavigateAction::openStoreFrame(PACK_ACT_TOOL, NavigateAction::kNoItem, 3, 4));
    EXPECT_EQ(NavigateAction::topQvFrame(), store);
    EXPECT_TRUE(store->isVisible());
    EXPECT_EQ(store->getItemFrame()->getTabBar()->getActiveIndex(), 2);
    EXPECT_EQ(store->getItemFrame()->getGrid()->getCurPage(), 3);
    EXPECT_EQ(store->getItemFrame()->getGrid()->getSelPos(), 4);
    ASSERT_TRUE(NavigateAction::openStoreFrame(PACK_ACT_TOOL, 5012, 0, 0));
    EXPECT_EQ(NavigateAction::frameCount(), 1) << "already on the stack";
    EXPECT_EQ(store->getItemFrame()->getGrid()->getCurPage(), 2);
    EXPECT_EQ(store->getItemFrame()->getGrid()->getSelPos(), 2);

    // Covered by another frame: kept.
    auto* other = new RecordingFullFrame(&log, "other", -1, -1, false);
    NavigateAction::pushQvFrame(other, true);
    EXPECT_EQ(store->getItemFrame()->getCurKind(), PACK_ACT_TOOL);
    EXPECT_FALSE(store->getItemFrame()->isFresh());
    NavigateAction::popQvFrame();
    EXPECT_EQ(NavigateAction::topQvFrame(), store);
    EXPECT_EQ(store->getItemFrame()->getGrid()->getCurPage(), 2);
    // Popped, it starts afresh on the eggs tab.
    NavigateAction::popQvFrame();
    EXPECT_FALSE(store->isVisible());
    EXPECT_EQ(store->getItemFrame()->getCurKind(), PACK_ACT_EGG);
    EXPECT_TRUE(store->getItemFrame()->isFresh());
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
