// The shop's goods grid on the data pool: where it stands when opened by index
// or by item, the pages of a kind, and the empty list told to the panel.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/ShopItems.h"
#include "FzClient/shopFrame/GridContent.h"
#include "FzClient/shopFrame/GridDataDelegate.h"
#include "FzClient/shopFrame/RanchGridCell.h"
#include "FzClient/shopFrame/ShopGridFrame.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/ClientWorld.h"
#include "tests/support/UiDriver.h"

using namespace GEngine;

namespace tillora::test {
namespace {

class RecordingGridDelegate : public GridDataDelegate {
public:
    explicit RecordingGridDelegate(std::vector<std::string>* log) : m_log(log) {}
    void didRecvShopGridData(unsigned index, tag_base_shop_data* item, e_shop_act kind, bool touched) override {
        m_log->push_back("shop " + std::to_string(index) + " " + std::to_string(item ? item->uObjID : 0) + " " +
                         std::to_string(kind) + (touched ? " touched" : " built"));
    }
    void didRecvEmptyData(e_package_act pack, e_shop_act shop) override {
        m_log->push_back("empty " + std::to_string(pack) + " " + std::to_string(shop));
    }

private:
    std::vector<std::string>* m_log;
};

class ShopGrid : public ::testing::Test {
protected:
    ShopGrid() : world([] {
        ClientWorld::Options o;
        o.scene = false;
        return o;
    }()) {}

    void SetUp() override {
        grid = new ShopGridFrame();
        grid->setGridDataDelegate(new RecordingGridDelegate(&log));
        world.ui()->addContentView(grid);
    }
    // n goods of that kind, ids from 5000; tools have a base record unless told.
    void stock(e_shop_act kind, unsigned n, unsigned withoutBase = 0) {
        ShopInfo& shop = world.pool()->m_shopInfo;
        for (unsigned i = 0; i < n; ++i) {
            auto item = tag_base_shop_data::create(kind);
            item->uObjID = 5000 + i;
            if (kind == SHOP_ACT_TOOL && item->uObjID != withoutBase) {
                tools.emplace_back();
                tools.back().Id = item->uObjID;
                tools.back().PngId = 7000 + i;
                static_cast<tag_shop_tool*>(item.get())->pBase = &tools.back();
            }
            shop.addShopElement(std::move(item));
        }
        shop.setShopReqFlag(kind);
    }

    ClientWorld world;
    CAutoLock lock{&CDataPool::s_critSec};
    ShopGridFrame* grid = nullptr;
    std::vector<std::string> log;
    UiDriver driver;
    std::deque<tag_base_tool> tools;
};

TEST_F(ShopGrid, ByIndexAPageBeyondTheLastGoesBackToTheFirst) {
    struct Case {
        unsigned goods, page, pos;
        int wantPage, wantPos;
    };
    const Case cases[] = {
        {25, 3, 4, 3, 4}, {20, 3, 4, 1, 4}, {25, 2, 10, 2, 0}, {25, 1, 9, 1, 9}, {3000, 300, 7, 300, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.goods) + " goods, page " + std::to_string(c.page) + " pos " +
                     std::to_string(c.pos));
        world.pool()->m_shopInfo.clearShop();
        stock(SHOP_ACT_TOOL, c.goods);
        grid->locationGridByIndex(SHOP_ACT_TOOL, c.page, c.pos);
        EXPECT_EQ(grid->getShopKind(), SHOP_ACT_TOOL);
        EXPECT_EQ(grid->getCurPage(), c.wantPage);
        EXPECT_EQ(grid->getSelPos(), c.wantPos);
        EXPECT_EQ(grid->getGridPage().getPage(SHOP_ACT_TOOL), c.wantPage);
        EXPECT_EQ(grid->getGridPage().getPos(SHOP_ACT_TOOL), c.wantPos);
        EXPECT_EQ(grid->getGridPage().getPage(SHOP_ACT_FEED), 1) << "another kind keeps its place";
    }
}

TEST_F(ShopGrid, ByIdTheItemsPlaceAndTheStartForOneNotListed) {
    stock(SHOP_ACT_FEED, 25);
    grid->locationGridById(SHOP_ACT_FEED, 5023);
    EXPECT_EQ(grid->getCurPage(), 3);
    EXPECT_EQ(grid->getSelPos(), 3);
    grid->locationGridById(SHOP_ACT_FEED, 4999);
    EXPECT_EQ(grid->getCurPage(), 1);
    EXPECT_EQ(grid->getSelPos(), 0);
}

// No goods of a kind: no pages, and the panel is told the list is empty.
TEST_F(ShopGrid, AnEmptyKindHasNoPagesAndTellsTheDelegate) {
    stock(SHOP_ACT_TOOL, 11);
    grid->updateShopGrid(SHOP_ACT_TOOL);
    EXPECT_EQ(grid->numberOfPage(), 2);
    EXPECT_TRUE(log.empty());
    grid->locationGridByIndex(SHOP_ACT_FEED, 3, 4);
    EXPECT_EQ(grid->getCurPage(), 1);
    grid->updateShopGrid(SHOP_ACT_FEED);
    EXPECT_EQ(grid->numberOfPage(), 0);
    EXPECT_EQ(log, std::vector<std::string>{"empty 0 4"});
    // Built, the page selects nothing.
    driver.frame();
    EXPECT_EQ(log.size(), 1u);
}

// A built page selects its cell by itself; that selection is not a touch.
TEST_F(ShopGrid, ABuiltPageSelectsItsCell) {
    stock(SHOP_ACT_TOOL, 13, 5011);
    grid->locationGridByIndex(SHOP_ACT_TOOL, 2, 2);
    grid->updateShopGrid(SHOP_ACT_TOOL);
    driver.frame();
    EXPECT_EQ(log, std::vector<std::string>{"shop 12 5012 8 built"});
    EXPECT_TRUE(grid->getCell(0)->isVisible());
    EXPECT_FALSE(grid->getCell(1)->isVisible()) << "goods without a base record are not shown";
    EXPECT_TRUE(grid->getCell(2)->isVisible());
    EXPECT_FALSE(grid->getCell(3)->isVisible()) << "past the end of the list";
    // The cell that is not shown is passed over: the selection moves back to the
    // nearest shown cell before it.
    log.clear();
    grid->locationGridByIndex(SHOP_ACT_TOOL, 2, 1);
    grid->updateShopGrid(SHOP_ACT_TOOL);
    driver.frame();
    EXPECT_EQ(log, std::vector<std::string>{"shop 10 5010 8 built"});
    // Reset: the animals, page 1, every place forgotten.
    grid->uiStateReset();
    EXPECT_EQ(grid->getShopKind(), SHOP_ACT_ANIMAL);
    EXPECT_EQ(grid->getCurPage(), 1);
    EXPECT_EQ(grid->getGridPage().getPage(SHOP_ACT_TOOL), 1);
}

} // namespace
} // namespace tillora::test

namespace tillora::test {
namespace {

// A goods cell: its parts by bits; its content shows or hides it; a copy has the
// same parts and texts, and is a cell of its own.
TEST_F(ShopGrid, AGoodsCellShowsItsContentAndCopiesWhole) {
    auto* bare = new RanchGridCell(RanchGridCell::PART_VALUE);
    world.ui()->addContentView(bare);
    EXPECT_EQ(bare->getCurrency(), nullptr);
    EXPECT_EQ(bare->getBadge(), nullptr);
    ASSERT_NE(bare->getValue(), nullptr);

    auto* cell = new RanchGridCell(RanchGridCell::kAllParts);
    world.ui()->addContentView(cell);
    GridContent c;
    c.valid = 1;
    c.textureId = 7401;
    c.caption = "5";
    c.value = "10k";
    c.extra = "new";
    c.badgeTextureId = 8165;
    c.mark = 1;
    cell->setGridCellContent(c);
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(cell->getCaption()->getCaption(), "5");
    EXPECT_EQ(cell->getValue()->getCaption(), "10k");
    EXPECT_EQ(cell->getExtra()->getCaption(), "new");
    EXPECT_TRUE(cell->getBadge()->isVisible());
    EXPECT_TRUE(cell->getMark()->isVisible());

    std::unique_ptr<RanchGridCell> copy(dynamic_cast<RanchGridCell*>(cell->Copy()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParts(), RanchGridCell::kAllParts);
    ASSERT_NE(copy->getValue(), nullptr);
    EXPECT_NE(copy->getValue(), cell->getValue()) << "its own parts";
    EXPECT_EQ(copy->getValue()->getCaption(), "10k");
    EXPECT_EQ(copy->getCaption()->getCaption(), "5");
    int children = 0;
    for (CView* v = copy->firstChildView(); v; v = v->nextSiblingView()) ++children;
    EXPECT_EQ(children, 3) << "picture, currency and value: the parts once";

    // Neither mark nor discount: the mark goes; no badge: the badge goes.
    c.mark = 0;
    c.badgeTextureId = 0;
    cell->setGridCellContent(c);
    EXPECT_FALSE(cell->getMark()->isVisible());
    EXPECT_FALSE(cell->getBadge()->isVisible());
    c.discount = 80;
    cell->setGridCellContent(c);
    EXPECT_TRUE(cell->getMark()->isVisible());
    // Not valid: hidden, the rest as it was.
    c.valid = 0;
    c.value = "changed";
    cell->setGridCellContent(c);
    EXPECT_FALSE(cell->isVisible());
    EXPECT_EQ(cell->getValue()->getCaption(), "10k");
}

} // namespace
} // namespace tillora::test
