// The store through real taps on headless Mesa against the local game server
// playing the demo ranch: opened from the info panel and the gift command, its
// tabs, the count spinner's steps, hatching with its checks, sales with their
// boxes, the tools by type, the way to the shop and back, the give view, and
// the store's look.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/compound/CompoundDialog.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/storeFrame/CStoreFrame.h"
#include "FzClient/storeFrame/CStoreItemFrame.h"
#include "FzClient/storeFrame/StoreGridFrame.h"
#include "FzClient/storeFrame/StoreItemStateFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/AtlasWorld.h"
#include "tests/support/StoreScreenTest.h"
#include "tests/support/UiTestEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using namespace storegoods;
using P = StoreItemStateFrame;

class StoreScreen : public StoreScreenTest {
protected:
    // Opens the store on that tab with the goods selected.
    void openAt(e_package_act kind, unsigned objId) {
        ASSERT_TRUE(openStore());
        if (kind != PACK_ACT_EGG) {
            ASSERT_TRUE(tapStoreTab(kind, 1));
        }
        ASSERT_TRUE(tapGoods(objId)) << objId;
    }
    tag_base_pack_data* owned(e_package_act kind, unsigned objId) {
        return dataPool()->m_packageInfo.valuePackElementById(kind, objId);
    }
    // The own ranch's animals and eggs made up to n with eggs of the small kind.
    void animalsAndEggs(int n) {
        locked([&] {
            AnimalData& own = dataPool()->getAnimalData(WHOSE_OWN_RANCH);
            while (own.getAnimalSize() < n) {
                auto egg = std::make_unique<Animal>(CDataPool::getSceneMgr());
                egg->uID = 900 + static_cast<unsigned>(own.getAnimalSize());
                own.addEggAnimal(std::move(egg));
            }
        });
    }
    tag_base_animal_info* kindOf(unsigned id) {
        return const_cast<tag_base_animal_info*>(dataPool()->valueBaseAnimalById(id));
    }
    void visit(unsigned uid) { locked([&] { dataPool()->setCurRanchId(uid); }); }
    bool visible(int viewId) {
        return locked([&] {
            CView* v = storePanel()->findViewById(viewId);
            return v && v->isVisible();
        });
    }
};

// The store button opens the eggs at page 1 with the first egg shown; the hatch
// button sends the egg and its count, and the animal is on the ranch after the
// reply.
TEST_F(StoreScreen, TheStoreButtonOpensTheEggsAndAHatchBringsTheAnimal) {
    ASSERT_TRUE(openStore());
    locked([&] {
        EXPECT_EQ(storeItems()->getTabBar()->getActiveIndex(), 0);
        EXPECT_EQ(storeGrid()->getPackKind(), PACK_ACT_EGG);
        EXPECT_EQ(storeGrid()->getCurPage(), 1);
        EXPECT_FALSE(storeGrid()->getComposeButton()->isVisible()) << "only the products compose";
    });
    EXPECT_EQ(storeShownId(), kCowEgg) << "the first egg is shown at once";
    EXPECT_EQ(storeSpinText(), "1");
    EXPECT_EQ(lineText(1), "[53305:300|300]");
    EXPECT_EQ(lineText(2), "[53306:300|1]");
    const int before = locked([&] { return dataPool()->getAnimalData(WHOSE_OWN_RANCH).getActiveAniamlSize(); });

    ASSERT_TRUE(tapPanel(P::kHatchId, 1));
    ASSERT_EQ(queries(3401).size(), 1u);
    EXPECT_EQ(queries(3401).front().value("ObjID"), std::to_string(kCowEgg));
    EXPECT_EQ(queries(3401).front().value("Num"), "1");
    EXPECT_TRUE(framesUntil([&] {
        return dataPool()->getAnimalData(WHOSE_OWN_RANCH).getActiveAniamlSize() == before + 1;
    }));
    EXPECT_EQ(locked([&] { return owned(PACK_ACT_EGG, kCowEgg)->uNum; }), 1u);
    EXPECT_TRUE(storeShown());
}

// Eggs that can hatch: 15 less 13 animals and eggs is the bound (free 10 over a
// cost of 4 allows more); a cost of 0 leaves the other bounds.
TEST_F(StoreScreen, TheHatchableCountIsBoundByRoomPopulationAndEggs) {
    ASSERT_TRUE(openStore());
    animalsAndEggs(13);
    const struct {
        int cost;
        const char* shown;
    } cases[] = {{4, "[53304:2]"}, {0, "[53304:2]"}, {-1, "[53304:2]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost);
        locked([&] {
            owned(PACK_ACT_EGG, kCowEgg)->uNum = 5;
            kindOf(kCowEgg)->Star = c.cost;
            AnimalData& own = dataPool()->getAnimalData(WHOSE_OWN_RANCH);
            dataPool()->m_myUserInfo.uFeedLevel += static_cast<uint32_t>(10 - own.getLeavePopulation());
            ASSERT_EQ(own.getLeavePopulation(), 10);
            storePanel()->refreshShown();
        });
        EXPECT_EQ(lineText(0), c.shown);
    }
}

// The hatch's checks in order: 15 animals and eggs at most, the places of a
// limited kind (none with a parameter of 0), then the request with the count.
TEST_F(StoreScreen, HatchingChecksRoomAndPlacesBeforeSending) {
    ASSERT_TRUE(openStore());
    const auto hatch = [&](int count, int animals) {
        animalsAndEggs(animals);
        locked([&] {
            owned(PACK_ACT_EGG, kCowEgg)->uNum = 5;
            storePanel()->getAction().countOf(PACK_ACT_EGG) = count;
            dataPool()->m_myUserInfo.uFeedLevel = 200;
        });
        return tapPanel(P::kHatchId);
    };
    kindOf(kCowEgg)->Star = 1;
    ASSERT_TRUE(hatch(3, 13));
    EXPECT_EQ(lastToast(), "[34011]");
    EXPECT_TRUE(queries(3401).empty());
    // Twelve: the eggs go (the eggs made up above are the client's own).
    locked([&] {
        AnimalData& own = dataPool()->getAnimalData(WHOSE_OWN_RANCH);
        own.clearEggAniml();
    });
    ASSERT_TRUE(hatch(3, 12));
    ASSERT_TRUE(answered(++m_answered));
    ASSERT_EQ(queries(3401).size(), 1u);
    EXPECT_EQ(queries(3401).front().value("Num"), "3");

    // A limited kind: 20 / 10 places less the two cows there: none.
    locked([&] {
        dataPool()->getAnimalData(WHOSE_OWN_RANCH).clearEggAniml();
        kindOf(kCowEgg)->nEarth = 3;
        dataPool()->setParam(71, 10);
    });
    ASSERT_EQ(locked([&] { return dataPool()->getAnimalData(WHOSE_OWN_RANCH).getActiveAnimalNumByEarth(3); }), 2);
    const size_t sent = queries(3401).size();
    for (int param : {10, 0, -4}) {
        SCOPED_TRACE(param);
        locked([&] {
            dataPool()->setParam(71, param);
            storePanel()->getAction().countOf(PACK_ACT_EGG) = 1;
            dataPool()->m_myUserInfo.uFeedLevel = 20;
        });
        ASSERT_TRUE(tapPanel(P::kHatchId));
        EXPECT_EQ(lastToast(), "[53288:" + std::to_string(param) + "]");
    }
    EXPECT_EQ(queries(3401).size(), sent) << "nothing sent without a place";
}

// A kind above the player's level asks first; the box's button hatches all the same.
TEST_F(StoreScreen, AnEggAboveThePlayersLevelAsksBeforeHatching) {
    ASSERT_TRUE(openStore());
    ASSERT_TRUE(tapGoods(kDeerEgg));
    ASSERT_TRUE(tapPanel(P::kHatchId));
    ASSERT_TRUE(world().boxShown());
    EXPECT_EQ(world().boxTitle(), "[53119]");
    EXPECT_EQ(world().boxText(), "[53166:15|Deer]");
    EXPECT_TRUE(queries(3401).empty());
    ASSERT_TRUE(tapView(world().box()->getPositiveButton()));
    ASSERT_TRUE(answered(++m_answered));
    EXPECT_FALSE(world().boxShown());
    ASSERT_EQ(queries(3401).size(), 1u);
    EXPECT_EQ(queries(3401).front().value("ObjID"), std::to_string(kDeerEgg));
}

// The box's hatch checks the places all the same: a limited kind without a place
// parameter sends nothing.
TEST_F(StoreScreen, TheHatchAfterTheLevelBoxStillNeedsAPlace) {
    ASSERT_TRUE(openStore());
    ASSERT_TRUE(tapGoods(kDeerEgg));
    locked([&] {
        kindOf(kDeerEgg)->nEarth = 3;
        dataPool()->setParam(71, 0);
    });
    ASSERT_TRUE(tapPanel(P::kHatchId));
    EXPECT_EQ(lastToast(), "[53288:0]") << "no place: before the box";
    EXPECT_FALSE(world().boxShown());
    // A place when the box comes, none when its button is pressed.
    locked([&] { dataPool()->setParam(71, 1); });
    ASSERT_TRUE(tapPanel(P::kHatchId));
    ASSERT_TRUE(world().boxShown());
    locked([&] { dataPool()->setParam(71, 0); });
    const size_t toasts = toastCount();
    ASSERT_TRUE(tapView(world().box()->getPositiveButton()));
    frames(2);
    EXPECT_FALSE(world().boxShown());
    EXPECT_EQ(toastCount(), toasts + 1);
    EXPECT_EQ(lastToast(), "[53288:0]");
    EXPECT_TRUE(queries(3401).empty());
}

// A stack of 37 shows 37; - gives 36, + 37 and no further. A product of class 2
// asks with its whole stack; the box's button sells, and the sale plays the
// reward with the gold.
TEST_F(StoreScreen, AHigherClassProductAsksThenSellsWithTheReward) {
    openAt(PACK_ACT_PRODUCT, kAntler);
    locked([&] { EXPECT_TRUE(storeGrid()->getComposeButton()->isVisible()); });
    EXPECT_EQ(storeSpinText(), "37");
    ASSERT_TRUE(tapStoreMinus());
    EXPECT_EQ(storeSpinText(), "36");
    ASSERT_TRUE(tapStorePlus());
    EXPECT_EQ(storeSpinText(), "37");
    ASSERT_TRUE(tapStorePlus());
    EXPECT_EQ(storeSpinText(), "37");
    EXPECT_EQ(lineText(2), "[53306:1850|37]");

    ASSERT_TRUE(tapPanel(P::kSellProductsId));
    ASSERT_TRUE(world().boxShown());
    EXPECT_EQ(world().boxTitle(), "[53156]");
    EXPECT_EQ(world().boxText(), "[53153:37|Antler]");
    EXPECT_TRUE(queries(3302).empty());
    ASSERT_TRUE(tapView(world().box()->getPositiveButton()));
    ASSERT_TRUE(answered(++m_answered));
    ASSERT_EQ(queries(3302).size(), 1u);
    EXPECT_EQ(queries(3302).front().value("ObjID"), std::to_string(kAntler));
    EXPECT_EQ(queries(3302).front().value("Num"), "37");
    EXPECT_EQ(firstAnimation().rfind("5800 1850 [53098]", 0), 0u) << firstAnimation();
}

// A class-1 product sells at once; a stack beyond 16 bits shows and sells whole.
TEST_F(StoreScreen, ABigStackShowsAndSellsWhole) {
    ASSERT_TRUE(openStore());
    ASSERT_TRUE(tapStoreTab(PACK_ACT_PRODUCT, 1));
    locked([&] { owned(PACK_ACT_PRODUCT, kMilk)->uNum = 70000; });
    // Another product first: the one shown again by a touch keeps its count.
    ASSERT_TRUE(tapGoods(kAntler));
    ASSERT_TRUE(tapGoods(kMilk));
    EXPECT_EQ(storeSpinText(), "70000");
    ASSERT_TRUE(tapPanel(P::kSellProductsId, 1));
    EXPECT_FALSE(world().boxShown());
    ASSERT_EQ(queries(3302).size(), 1u);
    EXPECT_EQ(queries(3302).front().value("Num"), "70000");
}

// The count kept is cut to the stack when the stack shrank before the sale.
TEST_F(StoreScreen, ASaleSendsNoMoreThanTheStackHolds) {
    openAt(PACK_ACT_PRODUCT, kMilk);
    EXPECT_EQ(storeSpinText(), "5");
    locked([&] { owned(PACK_ACT_PRODUCT, kMilk)->uNum = 2; });
    ASSERT_TRUE(tapPanel(P::kSellProductsId, 1));
    ASSERT_EQ(queries(3302).size(), 1u);
    EXPECT_EQ(queries(3302).front().value("Num"), "2");
}

// The gift command opens the store in donate mode on the eggs: goods that cannot
// be given say so and offer no give button; giftable feed counts by the 50.
TEST_F(StoreScreen, TheGiftCommandShowsTheGiveView) {
    locked([] { CommandAction::gotoGiftFrame(); });
    ASSERT_TRUE(answered(++m_answered));
    ASSERT_TRUE(framesUntil([] { return CStoreFrame::find() && NavigateAction::topQvFrame() == CStoreFrame::find(); }));
    frames(2);
    EXPECT_EQ(locked([&] { return storeItems()->getTabBar()->getActiveIndex(); }), 0);
    EXPECT_TRUE(visible(P::kNotGiftableId)) << "the eggs are not giftable";
    EXPECT_FALSE(visible(P::kDonateAreaId));

    ASSERT_TRUE(tapStoreTab(PACK_ACT_FEED, 1));
    ASSERT_TRUE(tapGoods(kBulkFeed));
    EXPECT_TRUE(visible(P::kDonateAreaId));
    EXPECT_FALSE(visible(P::kNotGiftableId));
    EXPECT_EQ(storeSpinText(), "1");
    std::string reached;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tapStorePlus());
        reached += storeSpinText() + " ";
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tapStoreMinus());
        reached += storeSpinText() + " ";
    }
    EXPECT_EQ(reached, "50 100 130 80 30 1 ");

    ASSERT_TRUE(tapGoods(kPremiumFeed));
    EXPECT_TRUE(visible(P::kNotGiftableId));
    EXPECT_FALSE(visible(P::kDonateAreaId));
    EXPECT_EQ(locked([&] { return storePanel()->findViewById(P::kGiveId) == nullptr || !storePanel()->findViewById(P::kGiveId)->isVisible() ||
                                  !storePanel()->findViewById(P::kDonateAreaId)->isVisible(); }),
              true);
    // Leaving the store ends donate mode.
    locked([] { NavigateAction::popQvFrame(); });
    EXPECT_FALSE(locked([&] { return storePanel()->getAction().m_bDonate; }));
}

// The give button hands the shown stack and count to the gift dialog; sell-all
// opens the dialog of the product classes to sell. Each asks before it sends.
TEST_F(StoreScreen, GiveOpensTheGiftDialog) {
    const auto shown = [this](int id) {
        return locked([id] {
            CView* dialog = CUIManager::getInstance()->getContentView()->getChildViewById(id);
            return dialog && dialog->isVisible();
        });
    };
    locked([] { CommandAction::gotoGiftFrame(); });
    ASSERT_TRUE(answered(++m_answered));
    ASSERT_TRUE(framesUntil([] { return CStoreFrame::find() && NavigateAction::topQvFrame() == CStoreFrame::find(); }));
    ASSERT_TRUE(tapStoreTab(PACK_ACT_FEED, 1));
    ASSERT_TRUE(tapGoods(kBulkFeed));
    ASSERT_TRUE(tapStorePlus());
    EXPECT_FALSE(shown(NavigateAction::VIEW_ID_PRESENT));
    ASSERT_TRUE(tapPanel(P::kGiveId));
    frames(2);
    EXPECT_TRUE(shown(NavigateAction::VIEW_ID_PRESENT));
    EXPECT_TRUE(queries(3303).empty()) << "the dialog asks first";
}

TEST_F(StoreScreen, SellAllOpensItsDialog) {
    const auto shown = [this](int id) {
        return locked([id] {
            CView* dialog = CUIManager::getInstance()->getContentView()->getChildViewById(id);
            return dialog && dialog->isVisible();
        });
    };
    openAt(PACK_ACT_PRODUCT, kMilk);
    EXPECT_FALSE(shown(NavigateAction::VIEW_ID_SALE_PRODUCT));
    ASSERT_TRUE(tapPanel(P::kSaleAllId));
    frames(2);
    EXPECT_TRUE(shown(NavigateAction::VIEW_ID_SALE_PRODUCT));
    EXPECT_TRUE(queries(3301).empty()) << "the dialog asks first";
}

// The products' compose button and the compound furnace (a tool of type 34 in
// this base data) open the compound dialog over the store; its compose button
// sends the recipe shown, the opening itself nothing.
TEST_F(StoreScreen, TheComposeButtonAndTheCompoundToolOpenTheCompoundDialog) {
    constexpr unsigned kFurnace = 4005;
    constexpr int kCompound = 3421;
    locked([&] {
        respack::QvmtDat q;
        q.compose.push_back(atlasworld::recipe(31, 1, 99, {{int(kMilk), 1}}, int(kFurnace), 1, int(kAntler), 1));
        ASSERT_TRUE(atlasworld::loadQvmt(*dataPool(), q));
    });
    const auto shownDialog = [this] {
        return locked([] {
            auto* d = dynamic_cast<CompoundDialog*>(
                CUIManager::getInstance()->getContentView()->getChildViewById(NavigateAction::VIEW_ID_COMPOUND));
            return d && d->isVisible() ? d : nullptr;
        });
    };
    // The products' and the tools' lists first: the compound needs the milk and
    // the furnace in the pack.
    openAt(PACK_ACT_PRODUCT, kMilk);
    ASSERT_TRUE(tapStoreTab(PACK_ACT_TOOL, 1));
    ASSERT_TRUE(tapGoods(kFurnace));
    EXPECT_EQ(shownDialog(), nullptr);
    ASSERT_TRUE(tapPanel(P::kToolUseId));
    frames(2);
    CompoundDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr) << "the compound tool opens it";
    EXPECT_EQ(locked([&] { return dialog->getInfo().count; }), 1);
    EXPECT_TRUE(queries(kCompound).empty()) << "opening sends nothing";
    const size_t before = queries().size();
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(dialog->getComposeButton()); })));
    ASSERT_TRUE(answered(before + 1));
    const auto sent = queries(kCompound);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("CompoundID"), "31");
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(dialog->getCloseButton()); })));
    frames(2);
    EXPECT_EQ(shownDialog(), nullptr);

    ASSERT_TRUE(tapStoreTab(PACK_ACT_PRODUCT));
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(storeGrid()->getComposeButton()); })));
    frames(2);
    EXPECT_EQ(shownDialog(), dialog) << "the compose button opens it";
    EXPECT_EQ(queries(kCompound).size(), 1u);
}

// Tools by type: the worn tool elsewhere is refused by whether it is worn; a
// weather card for friends only is refused at home and sent on a visit.
TEST_F(StoreScreen, ToolsAreRefusedOrSentByWhereThePlayerIs) {
    openAt(PACK_ACT_TOOL, kGuardBell);
    visit(20004);
    ASSERT_TRUE(tapPanel(P::kToolUseId));
    EXPECT_EQ(lastToast(), "[52007]");
    locked([&] { dataPool()->m_myUserInfo.uPetID = kGuardBell; });
    ASSERT_TRUE(tapPanel(P::kToolUseId));
    EXPECT_EQ(lastToast(), "[52006]");
    EXPECT_TRUE(queries(3410).empty());

    visit(kPlayer);
    ASSERT_TRUE(tapGoods(kRainbowCard));
    ASSERT_TRUE(tapPanel(P::kToolUseId));
    EXPECT_EQ(lastToast(), "[41027]");
    EXPECT_TRUE(queries(3422).empty());
    EXPECT_TRUE(queries(3423).empty());
    visit(20004);
    ASSERT_TRUE(tapPanel(P::kToolUseId, 1));
    EXPECT_EQ(queries(3422).size() + queries(3423).size(), 1u);
}

// At home the worn tool is put on; the reply names it and the panel shows it worn.
TEST_F(StoreScreen, TheWornToolIsPutOnAtHome) {
    openAt(PACK_ACT_TOOL, kGuardBell);
    EXPECT_TRUE(visible(P::kStateLineId));
    ASSERT_TRUE(tapPanel(P::kToolUseId, 1));
    ASSERT_EQ(queries(3410).size(), 1u);
    EXPECT_EQ(queries(3410).front().value("ObjID"), std::to_string(kGuardBell));
    EXPECT_EQ(lastToast(), "[53084]");
    EXPECT_EQ(locked([&] { return dataPool()->m_myUserInfo.uPetID; }), kGuardBell);
    EXPECT_EQ(locked([&] { return storePanel()->getWidgets().state->getText(); }), "[53366]");
}

// A tool for one animal closes the store and opens the animal screen on the first
// animal it fits.
TEST_F(StoreScreen, AToolForOneAnimalOpensTheAnimalScreenOnIt) {
    openAt(PACK_ACT_TOOL, kBreedCard);
    // The waiting calf grows up: an adult cow with nothing to do fits.
    locked([&] {
        Animal* calf = dataPool()->getAnimalData(WHOSE_OWN_RANCH).valueActiveAnimalById(103);
        ASSERT_NE(calf, nullptr);
        calf->uWait = 0;
        calf->uCurSeason = 3;
        calf->setAnimalFlag();
    });
    const unsigned fitting = locked([&] {
        Animal* a = dataPool()->getCurRanchAnimalData().hasThisAnimal(0xDE100000);
        return a ? a->uID : 0u;
    });
    ASSERT_EQ(fitting, 103u);
    ASSERT_TRUE(tapPanel(P::kToolUseId));
    frames(2);
    locked([&] {
        auto* screen = dynamic_cast<CSingleMainFrame*>(NavigateAction::topQvFrame());
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(NavigateAction::isInQueue(CStoreFrame::find())) << "the store is popped";
        EXPECT_EQ(dataPool()->getCurRanchAnimalData().getPickAnimalId(), static_cast<int>(fitting));
    });
}

// The cleaning tool: no track, nothing to clean; a track that ended a second ago
// is gone already; one still there is cleaned with no dialog.
TEST_F(StoreScreen, TheCleaningToolCleansOnlyATrackStillThere) {
    openAt(PACK_ACT_TOOL, kBroom);
    const uint32_t track = locked([&] { return dataPool()->getSceneInfo(WHOSE_OWN_RANCH).uCurTrackID; });
    ASSERT_NE(track, 0u) << "the demo ranch has a track";
    locked([&] { dataPool()->getSceneInfo(WHOSE_OWN_RANCH).uCurTrackID = 0; });
    ASSERT_TRUE(tapPanel(P::kToolUseId));
    EXPECT_EQ(lastToast(), "[35091]");
    locked([&] {
        dataPool()->getSceneInfo(WHOSE_OWN_RANCH).uCurTrackID = track;
        dataPool()->m_myUserInfo.nTrackEndTime = mainrules::nowSeconds() - 1;
    });
    ASSERT_TRUE(tapPanel(P::kToolUseId));
    EXPECT_EQ(lastToast(), "[53181]");
    EXPECT_TRUE(queries(3509).empty());
    locked([&] { dataPool()->m_myUserInfo.nTrackEndTime = mainrules::nowSeconds() + 600; });
    ASSERT_TRUE(tapPanel(P::kToolUseId, 1));
    EXPECT_EQ(queries(3509).size(), 1u);
    EXPECT_FALSE(world().boxShown());
}

// The exchange box names its price; too little gold is refused, enough is sent.
TEST_F(StoreScreen, TheVoucherExchangesGoldForQvB) {
    openAt(PACK_ACT_TOOL, kVoucher);
    ASSERT_TRUE(tapPanel(P::kToolUseId));
    ASSERT_TRUE(world().boxShown());
    EXPECT_EQ(world().boxText(), "[53326:1000|10]");
    locked([&] { dataPool()->m_myUserInfo.uGold = 999; });
    ASSERT_TRUE(tapView(world().box()->getPositiveButton()));
    EXPECT_EQ(lastToast(), "[53327]");
    EXPECT_FALSE(world().boxShown());
    EXPECT_TRUE(queries(3412).empty());
    locked([&] { dataPool()->m_myUserInfo.uGold = 5000; });
    ASSERT_TRUE(tapPanel(P::kToolUseId));
    ASSERT_TRUE(tapView(world().box()->getPositiveButton()));
    ASSERT_TRUE(answered(++m_answered));
    EXPECT_EQ(queries(3412).size(), 1u);
}

// Going to the shop and back keeps tab, page and goods; leaving the store and
// opening it again starts on the eggs.
TEST_F(StoreScreen, TheShopAndBackKeepsThePlaceAndReopeningStartsAfresh) {
    openAt(PACK_ACT_TOOL, kFootprint);
    ASSERT_TRUE(tapPanel(P::kShopId, 1));
    ASSERT_TRUE(framesUntil([] { return CShopFrame::find() && NavigateAction::topQvFrame() == CShopFrame::find(); }));
    EXPECT_EQ(locked([&] { return CShopFrame::find()->getItemFrame()->getCurKind(); }), SHOP_ACT_TOOL);
    locked([] { NavigateAction::popQvFrame(); });
    frames(2);
    ASSERT_TRUE(storeShown());
    EXPECT_EQ(locked([&] { return storeItems()->getTabBar()->getActiveIndex(); }), 2);
    EXPECT_EQ(locked([&] { return storeGrid()->getPackKind(); }), PACK_ACT_TOOL);
    EXPECT_EQ(storeShownId(), kFootprint);
    EXPECT_TRUE(visible(P::kPreviewId)) << "a track tool shows its preview";

    locked([] { NavigateAction::popQvFrame(); });
    frames(2);
    ASSERT_TRUE(openStore());
    EXPECT_EQ(locked([&] { return storeItems()->getTabBar()->getActiveIndex(); }), 0);
    EXPECT_EQ(locked([&] { return storeGrid()->getPackKind(); }), PACK_ACT_EGG);
    EXPECT_EQ(storeShownId(), kCowEgg);
}

// The decoration in use shows its state, the take-down face and no preview.
TEST_F(StoreScreen, TheDecorationInUseOffersToTakeItDown) {
    openAt(PACK_ACT_DECORATE, kGoldTotem);
    EXPECT_EQ(locked([&] { return storePanel()->getWidgets().state->getText(); }), "[53368]");
    EXPECT_FALSE(visible(P::kPreviewId));
    ASSERT_TRUE(tapPanel(P::kOrnmUseId, 1));
    ASSERT_EQ(queries(3410).size(), 1u);
    EXPECT_EQ(queries(3410).front().value("Enable"), "0");
}

// The store drawn: background, tabs, cells and the panel's buttons; written as a
// PNG for a look.
TEST_F(StoreScreen, TheStoreIsDrawn) {
    openAt(PACK_ACT_PRODUCT, kAntler);
    frames(2);
    saveFrame("store-products");
    const auto centre = [&](CView* v) {
        const Rect r = locked([&] { return v->getAbsoluteRect(); });
        return CPoint2di((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    };
    const std::map<int, uint32_t>& pictures = setup.pictures;
    CPoint2di p = centre(locked([&] { return storePanel()->findViewById(P::kSellProductsId); }));
    EXPECT_TRUE(pixelIs(p.x, p.y, opaqueColour(pictures.at(8126)))) << p.x << "," << p.y;
    p = centre(locked([&] { return static_cast<CView*>(storeGrid()->getComposeButton()); }));
    EXPECT_TRUE(pixelIs(p.x, p.y, opaqueColour(pictures.at(2100079))));
    p = centre(locked([&] { return static_cast<CView*>(storeItems()->getTabBar()->getTabLabel(4)); }));
    EXPECT_TRUE(pixelIs(p.x, p.y - 10, opaqueColour(pictures.at(8107)))) << "the products tab active";
}

} // namespace
} // namespace tillora::test
