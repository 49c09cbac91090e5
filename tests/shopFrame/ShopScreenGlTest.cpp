// The shop through real taps on headless Mesa against the local game server
// playing the demo ranch: opened from the info panel, its tabs fetching their
// lists, the count spinner's steps and refusals, the purchase the server records
// with what it does to the money row, the top-up by channel, and the shop's
// look.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/shopFrame/RanchGridCell.h"
#include "FzClient/shopFrame/ShopGridFrame.h"
#include "FzClient/shopFrame/ShopItemStateFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/ShopScreenTest.h"
#include "tests/support/UiTestEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using namespace shopgoods;

class ShopScreen : public ShopScreenTest {
protected:
    // The demo player's money.
    static constexpr unsigned kGold = 15800;
    static constexpr unsigned kQvB = 40;

    // Opens the shop on that tab (its list asked for once) with the goods selected.
    void openAt(e_shop_act kind, unsigned objId) {
        ASSERT_TRUE(openFromInfoPanel());
        if (kind != SHOP_ACT_ANIMAL) {
            ASSERT_TRUE(tapTab(kind, 1));
        }
        const int at = positionOf(objId);
        ASSERT_GE(at, 0) << objId;
        ASSERT_LT(at, 10) << "on the first page";
        ASSERT_TRUE(tapCell(at));
        ASSERT_EQ(shownObjId(), objId);
    }
    void setMoney(uint32_t gold, uint32_t qvb) {
        locked([&] {
            dataPool()->m_myUserInfo.uGold = gold;
            dataPool()->m_myUserInfo.uQvB = qvb;
        });
    }
    void setChannel(int channel, int state) {
        locked([&] {
            dataPool()->m_nChannel = channel;
            dataPool()->m_nPayChannelOpen = state;
        });
    }
    std::vector<devserver::RecordedRequest> purchases() { return queries(3288); }
};

// The shop button opens the animals at page 1; the feed tab's first tap fetches
// the feed; a cell, + twice and the purchase button buy 100 bags of base feed for
// 200 gold: the server records the purchase, the money row drops and the toast
// names the goods and the price.
TEST_F(ShopScreen, TheShopButtonOpensTheAnimalsAndAPurchaseGoesToTheServer) {
    ASSERT_TRUE(openFromInfoPanel());
    ASSERT_EQ(queries(1088).size(), 2u) << "the ranch, then the animals' list";
    const devserver::RecordedRequest animals = queries(1088).back();
    EXPECT_TRUE(animals.has("SttMkt"));
    EXPECT_EQ(animals.value("Egg"), "1");
    EXPECT_FALSE(animals.has("Feed"));
    locked([&] {
        EXPECT_EQ(items()->getTabBar()->getActiveIndex(), 0);
        EXPECT_EQ(grid()->getShopKind(), SHOP_ACT_ANIMAL);
        EXPECT_EQ(grid()->getCurPage(), 1);
        EXPECT_EQ(panel()->getShownKind(), SHOP_ACT_ANIMAL) << "the first animal is shown at once";
        EXPECT_EQ(panel()->getShownObjId(), kCow);
    });

    ASSERT_TRUE(tapTab(SHOP_ACT_FEED, 1));
    ASSERT_EQ(queries(1088).size(), 3u);
    const devserver::RecordedRequest feed = queries(1088).back();
    EXPECT_TRUE(feed.has("SttMkt"));
    EXPECT_EQ(feed.value("Feed"), "1");
    EXPECT_FALSE(feed.has("Egg"));
    EXPECT_EQ(locked([&] { return items()->getTabBar()->getActiveIndex(); }), 1);

    const int at = positionOf(kBaseFeed);
    ASSERT_GE(at, 0);
    ASSERT_TRUE(tapCell(at));
    EXPECT_EQ(shownObjId(), kBaseFeed);
    EXPECT_EQ(spinText(), "1");
    EXPECT_EQ(totalText(), "2");
    EXPECT_EQ(goldText(), std::to_string(kGold));
    EXPECT_EQ(qvbText(), std::to_string(kQvB));
    ASSERT_TRUE(tapPlus());
    EXPECT_EQ(spinText(), "50");
    EXPECT_EQ(totalText(), "100");
    ASSERT_TRUE(tapPlus());
    EXPECT_EQ(spinText(), "100");
    EXPECT_EQ(totalText(), "200");
    EXPECT_TRUE(purchases().empty());

    ASSERT_TRUE(tapPurchase(1));
    ASSERT_EQ(purchases().size(), 1u);
    const devserver::RecordedRequest bought = purchases().front();
    EXPECT_EQ(bought.value("ObjID"), std::to_string(kBaseFeed));
    EXPECT_EQ(bought.value("Num"), "100");
    EXPECT_EQ(bought.value("Type"), "0");
    for (const char* key : {"SttMkt", "SttPack", "SttLScene"}) EXPECT_TRUE(bought.has(key)) << key;
    EXPECT_EQ(lastToast(), "[51017:BaseFeed|200]");
    EXPECT_EQ(goldText(), std::to_string(kGold - 200));
    EXPECT_EQ(locked([&] { return dataPool()->m_myUserInfo.uGold; }), kGold - 200);
    EXPECT_TRUE(shopShown()) << "the shop stays, its grid refreshed";
    EXPECT_EQ(spinText(), "1") << "the goods shown again start from one";
}

// Opened by its view id as the client makes it: the shop on the animals tab,
// its list not here yet, so an empty grid and panel.
TEST_F(ShopScreen, OpenedByItsViewIdTheShopStartsOnTheAnimals) {
    CShopFrame* opened = open<CShopFrame>(NavigateAction::VIEW_ID_SHOP);
    ASSERT_NE(opened, nullptr);
    frames(2);
    locked([&] {
        EXPECT_EQ(NavigateAction::topQvFrame(), opened);
        EXPECT_TRUE(opened->isVisible());
        EXPECT_EQ(opened->getItemFrame()->getTabBar()->getActiveIndex(), 0);
        EXPECT_EQ(opened->getItemFrame()->getGrid()->getPageCount(), 0);
        EXPECT_EQ(opened->getItemState()->getShownKind(), SHOP_ACT_ANIMAL) << "told the list is empty";
        EXPECT_EQ(opened->getItemState()->firstChildView(), nullptr);
    });
    EXPECT_EQ(open<CShopFrame>(NavigateAction::VIEW_ID_SHOP), opened);
    const std::string tree = dump(NavigateAction::VIEW_ID_SHOP);
    EXPECT_EQ(tree.rfind("CShopFrame id=3 ", 0), 0u) << tree;
}

// The count's steps on the demo goods: the match doctor by the 5 in QvB,
// limited goods up to parameter 9, the level refusal, and - back down.
TEST_F(ShopScreen, TheCountSpinnerStepsAndRefuses) {
    openAt(SHOP_ACT_TOOL, kDoctor);
    setMoney(kGold, 7);
    ASSERT_TRUE(tapPlus());
    EXPECT_EQ(spinText(), "6");
    ASSERT_TRUE(tapPlus());
    EXPECT_EQ(spinText(), "7");
    EXPECT_EQ(totalText(), "7");
    ASSERT_TRUE(tapMinus());
    EXPECT_EQ(spinText(), "6");

    // Limited goods: 0 until +, then up to the limit.
    locked([&] { dataPool()->setParam(9, 3); });
    ASSERT_TRUE(tapCell(positionOf(kLimited)));
    EXPECT_EQ(spinText(), "0");
    for (const char* want : {"1", "2", "3"}) {
        ASSERT_TRUE(tapPlus());
        EXPECT_EQ(spinText(), want);
    }
    const size_t before = toastCount();
    ASSERT_TRUE(tapPlus());
    EXPECT_EQ(spinText(), "3");
    EXPECT_EQ(toastCount(), before + 1);
    EXPECT_EQ(lastToast(), "[53204:3]");

    // Above the player's level: 0 and a purchase button that does nothing; + says why.
    locked([&] { dataPool()->m_myUserInfo.uLevel = 5; });
    ASSERT_TRUE(tapCell(positionOf(kQvBTool)));
    EXPECT_EQ(spinText(), "0");
    ASSERT_TRUE(tapPurchase());
    frames(3);
    EXPECT_TRUE(purchases().empty());
    ASSERT_TRUE(tapPlus());
    EXPECT_EQ(lastToast(), "[10016]");
    // Sold out: the reason is the sale state.
    locked([&] { dataPool()->m_myUserInfo.uLevel = 12; });
    ASSERT_TRUE(tapCell(positionOf(kSoldOut)));
    ASSERT_TRUE(tapPlus());
    EXPECT_EQ(lastToast(), "[53203]");
}

// Money that fell under count x price since the count was raised: + refuses and
// the purchase is checked for every piece before anything is sent.
TEST_F(ShopScreen, AGoldShortfallBelowTheCountIsRefusedBeforeSending) {
    openAt(SHOP_ACT_FEED, kBaseFeed);
    ASSERT_TRUE(tapPlus());
    ASSERT_TRUE(tapPlus());
    ASSERT_EQ(spinText(), "100");
    setMoney(150, kQvB);
    ASSERT_TRUE(tapPlus());
    EXPECT_EQ(spinText(), "100") << "the count is kept";
    EXPECT_EQ(lastToast(), "[32882]");
    ASSERT_TRUE(tapPurchase());
    frames(3);
    EXPECT_TRUE(purchases().empty()) << "100 x 2 gold is more than 150";
    EXPECT_EQ(lastToast(), "[32882]");
}

// Goods priced in gold and QvB are paid in gold: a player short of QvB still
// sees the count and buys with gold.
TEST_F(ShopScreen, GoodsWithBothPricesCountByTheGoldPaid) {
    ASSERT_TRUE(openFromInfoPanel());
    ASSERT_TRUE(tapCell(positionOf(1002)));
    ASSERT_EQ(shownObjId(), 1002u);
    setMoney(kGold, 0);
    // Shown again with no QvB at all.
    ASSERT_TRUE(tapCell(positionOf(kCow)));
    ASSERT_TRUE(tapCell(positionOf(1002)));
    EXPECT_EQ(spinText(), "1");
    EXPECT_EQ(totalText(), "800");
    ASSERT_TRUE(tapPurchase(1));
    ASSERT_EQ(purchases().size(), 1u);
    EXPECT_EQ(purchases().front().value("Num"), "1");
    EXPECT_EQ(purchases().front().value("Type"), "0");
    EXPECT_EQ(lastToast(), "[51017:B|800]");
}

// Each count is its own: another feed starts at one, the tools keep theirs.
TEST_F(ShopScreen, CountsAreKeptByKindAndResetByAnotherSelection) {
    openAt(SHOP_ACT_FEED, kBaseFeed);
    ASSERT_TRUE(tapPlus());
    ASSERT_EQ(spinText(), "50");
    // The same cell touched again keeps the count.
    ASSERT_TRUE(tapCell(positionOf(kBaseFeed)));
    EXPECT_EQ(spinText(), "50");
    ASSERT_TRUE(tapCell(positionOf(3001)));
    EXPECT_EQ(spinText(), "1") << "another feed";
    ASSERT_TRUE(tapTab(SHOP_ACT_TOOL, 1));
    ASSERT_TRUE(tapCell(positionOf(kDoctor)));
    ASSERT_TRUE(tapPlus());
    ASSERT_EQ(spinText(), "6");
    ASSERT_TRUE(tapTab(SHOP_ACT_FEED));
    ASSERT_TRUE(tapTab(SHOP_ACT_TOOL));
    // The tab's own selection comes first (the first tool); back on the doctor,
    // the count starts again.
    EXPECT_EQ(shownObjId(), 4001u);
    EXPECT_EQ(spinText(), "6") << "switching to the tools keeps their count";
}

// Eleven tools make two pages; the second shows one cell, the others hidden.
TEST_F(ShopScreen, ElevenGoodsMakeTwoPages) {
    ASSERT_TRUE(openFromInfoPanel());
    ASSERT_TRUE(tapTab(SHOP_ACT_TOOL, 1));
    ShopGridFrame* g = grid();
    EXPECT_EQ(locked([&] { return g->getPageCount(); }), 2);
    EXPECT_EQ(locked([&] { return g->getSpinFrame()->getSpinText(); }), "1/2");
    ASSERT_TRUE(tapAndSettle(locked([&] { return g->getSpinFrame()->getPlusButton(); })));
    locked([&] {
        EXPECT_EQ(g->getCurPage(), 2);
        EXPECT_TRUE(g->getCell(0)->isVisible());
        for (int i = 1; i < 10; ++i) EXPECT_FALSE(g->getCell(i)->isVisible()) << i;
        EXPECT_EQ(panel()->getShownObjId(), kDearTool) << "the page's only cell is selected";
    });
}

// A QvB shortfall by channel: at + and at a decoration's purchase, either the
// top-up box (its button leaves for the top-up, 13 on platform 10004) or text
// 53443. A decoration purchase sends one piece, whatever the animals' count.
struct Channel {
    int channel, state;
    bool boxAtPlus, boxAtPurchase;
};

class ShopTopUp : public ShopScreen, public ::testing::WithParamInterface<Channel> {};

TEST_P(ShopTopUp, AQvBShortfallOffersTheTopUpWhereTheChannelPays) {
    const Channel c = GetParam();
    setChannel(c.channel, c.state);
    openAt(SHOP_ACT_TOOL, kQvBTool);
    EXPECT_EQ(locked([&] { return items()->getTopUpButton()->isVisible(); }), c.boxAtPurchase)
        << "the top-up button shows where the channel pays";
    setMoney(kGold, 4);
    ASSERT_TRUE(tapPlus());
    EXPECT_EQ(spinText(), "1");
    if (c.boxAtPlus) {
        ASSERT_TRUE(world().boxShown());
        EXPECT_EQ(world().boxTitle(), "[53324]");
        EXPECT_EQ(world().boxText(), "[32881]");
        ASSERT_TRUE(tapView(world().box()->getPositiveButton()));
        EXPECT_FALSE(world().boxShown());
        EXPECT_EQ(ExitCode::s_RetCode, 8);
        ExitCode::s_RetCode = 0;
    } else {
        EXPECT_FALSE(world().boxShown());
        EXPECT_EQ(lastToast(), "[53443]");
    }

    ASSERT_TRUE(tapTab(SHOP_ACT_DECORATE, 1));
    ASSERT_EQ(shownObjId(), kGoldTotem) << "the first decoration, 30 QvB";
    ASSERT_TRUE(tapPurchase());
    if (c.boxAtPurchase) {
        ASSERT_TRUE(world().boxShown());
        EXPECT_EQ(world().boxText(), "[32881]");
        locked([&] { dataPool()->setActType(ACT_SYS_NO_NATIVE); });
        ASSERT_TRUE(tapView(world().box()->getPositiveButton()));
        EXPECT_EQ(ExitCode::s_RetCode, 13);
        ExitCode::s_RetCode = 0;
    } else {
        EXPECT_FALSE(world().boxShown());
        EXPECT_EQ(lastToast(), "[53443]");
    }
    EXPECT_TRUE(purchases().empty());
}

INSTANTIATE_TEST_SUITE_P(Channels, ShopTopUp,
                         ::testing::Values(Channel{11901, 1, true, false}, Channel{11901, 2, true, true},
                                           Channel{11900, 1, false, false}, Channel{10000, 1, true, true}),
                         [](const ::testing::TestParamInfo<Channel>& info) {
                             return "Channel" + std::to_string(info.param.channel) + "State" +
                                    std::to_string(info.param.state);
                         });

TEST_F(ShopScreen, ADecorationPurchaseSendsOnePiece) {
    // The animals' count, which decorations share, raised to 3.
    ASSERT_TRUE(openFromInfoPanel());
    ASSERT_TRUE(tapPlus());
    ASSERT_TRUE(tapPlus());
    ASSERT_EQ(spinText(), "3");
    ASSERT_TRUE(tapTab(SHOP_ACT_DECORATE, 1));
    ASSERT_EQ(shownObjId(), kGoldTotem);
    ASSERT_EQ(count(), 3) << "the shared count came along";
    locked([&] { EXPECT_EQ(panel()->getWidgets().spinner, nullptr) << "decorations have no count row"; });
    ASSERT_TRUE(tapPurchase(1));
    ASSERT_EQ(purchases().size(), 1u);
    EXPECT_EQ(purchases().front().value("ObjID"), std::to_string(kGoldTotem));
    EXPECT_EQ(purchases().front().value("Num"), "1");
    EXPECT_EQ(purchases().front().value("Type"), "1");
    EXPECT_EQ(lastToast(), "[51016:|30]");
    EXPECT_EQ(qvbText(), std::to_string(kQvB - 30));
}

// The decoration panel: its days line and the preview button; the animal panel
// its six facts.
TEST_F(ShopScreen, PanelsByKind) {
    ASSERT_TRUE(openFromInfoPanel());
    locked([&] {
        const ShopItemStateFrame::Widgets& w = panel()->getWidgets();
        ASSERT_NE(w.facts[0], nullptr);
        EXPECT_EQ(w.title->getCaption(), "A");
        EXPECT_EQ(w.facts[0]->getText(), "[53085:2]") << "MaxSeason - 1";
        EXPECT_EQ(w.facts[1]->getText(), "[53086:2]");
        EXPECT_EQ(w.purchase->getId(), ShopItemStateFrame::kAnimalPurchaseId);
        EXPECT_EQ(w.preview, nullptr);
        EXPECT_NE(w.spinner, nullptr);
    });
    ASSERT_TRUE(tapTab(SHOP_ACT_DECORATE, 1));
    ASSERT_TRUE(tapCell(positionOf(kWoodTotem)));
    locked([&] {
        const ShopItemStateFrame::Widgets& w = panel()->getWidgets();
        EXPECT_EQ(w.title->getCaption(), "Wood");
        ASSERT_NE(w.days, nullptr);
        EXPECT_EQ(w.days->getText(), "[53092:30]");
        EXPECT_NE(w.preview, nullptr);
        EXPECT_EQ(w.spinner, nullptr);
        EXPECT_EQ(w.facts[0], nullptr);
    });
}

// The shop drawn: background, tabs, cells with their pictures, the panel's
// buttons; written as a PNG for a look.
TEST_F(ShopScreen, TheShopIsDrawn) {
    ASSERT_TRUE(openFromInfoPanel());
    ASSERT_TRUE(tapTab(SHOP_ACT_TOOL, 1));
    frames(2);
    saveFrame("shop-tools");
    const auto centre = [&](CView* v) {
        const Rect r = locked([&] { return v->getAbsoluteRect(); });
        return CPoint2di((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    };
    const std::map<int, uint32_t> pictures = shopPictures();
    RanchGridCell* cell =
        locked([&] { return dynamic_cast<RanchGridCell*>(grid()->getCell(1)->findViewById(RanchGridCell::kCellViewId)); });
    ASSERT_NE(cell, nullptr);
    // The doctor's picture, and its QvB icon below it.
    CPoint2di p = centre(locked([&] { return cell->getPicture(); }));
    EXPECT_TRUE(pixelIs(p.x, p.y + 12, opaqueColour(pictures.at(7861)))) << p.x << "," << p.y;
    p = centre(locked([&] { return cell->getCurrency(); }));
    EXPECT_TRUE(pixelIs(p.x, p.y, opaqueColour(pictures.at(2100002))));
    p = centre(locked([&] { return static_cast<CView*>(panel()->getWidgets().purchase); }));
    EXPECT_TRUE(pixelIs(p.x, p.y, opaqueColour(pictures.at(8128))));
    p = centre(locked([&] { return items()->getTabBar()->getTabLabel(2); }));
    EXPECT_TRUE(pixelIs(p.x, p.y - 10, opaqueColour(pictures.at(8109)))) << "the tools tab active";
}

} // namespace
} // namespace tillora::test
