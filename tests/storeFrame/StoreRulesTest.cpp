// The store's rules as tables: tabs and kinds, what an owned-goods cell shows, how
// many eggs can hatch, the places of limited kinds and the counts the spinner
// reaches.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CBaseData.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/storeFrame/StoreRules.h"
#include "tests/support/TestLanguage.h"

using namespace GEngine;
namespace R = GEngine::storerules;

namespace {

TEST(StoreRules, TabsFollowTheStripOrderAndOtherKindsFallToEggs) {
    const struct {
        int kind;
        int tab;
    } cases[] = {{PACK_ACT_EGG, 0}, {PACK_ACT_FEED, 1}, {PACK_ACT_TOOL, 2}, {PACK_ACT_DECORATE, 3},
                 {PACK_ACT_PRODUCT, 4}, {0, 0}, {3, 0}, {32, 0}};
    for (const auto& c : cases) EXPECT_EQ(R::tabOfKind(c.kind), c.tab) << c.kind;
    for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(R::tabOfKind(R::kindOfTab(tab)), tab);
    EXPECT_EQ(R::kindOfTab(7), PACK_ACT_EGG);
    EXPECT_EQ(R::kindOfTab(-1), PACK_ACT_EGG);
}

TEST(StoreRules, TheShopKindOfEachPackageKind) {
    const struct {
        int pack;
        int shop;
    } cases[] = {{PACK_ACT_EGG, SHOP_ACT_ANIMAL}, {PACK_ACT_PRODUCT, SHOP_ACT_ANIMAL}, {PACK_ACT_FEED, SHOP_ACT_FEED},
                 {PACK_ACT_TOOL, SHOP_ACT_TOOL},  {PACK_ACT_DECORATE, SHOP_ACT_DECORATE}, {0, 0}, {64, 0}};
    for (const auto& c : cases) EXPECT_EQ(R::shopKindOf(c.pack), c.shop) << c.pack;
}

// 15 less the animals and eggs, the free population over the cost, the eggs
// owned; each term at least 0, a cost of 0 or less bounding nothing.
TEST(StoreRules, HatchableIsTheLeastOfRoomPopulationAndEggs) {
    const struct {
        int animals, free, cost;
        long long owned;
        int expected;
    } cases[] = {
        {13, 10, 4, 5, 2},   // 15 - 13
        {0, 10, 4, 5, 2},    // 10 / 4
        {0, 100, 1, 3, 3},   // the eggs owned
        {13, 10, 0, 5, 2},   // no cost: room and eggs only
        {0, 10, 0, 70000, 15},
        {0, 10, -3, 4, 4},   // a negative cost bounds nothing either
        {17, 10, 1, 5, 0},   // more than 15 already: none, not a wrapped count
        {0, -6, 2, 5, 0},    // population over its limit
        {0, 3, 4, 5, 0},     // less free than one costs
        {2, 40, 2, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::hatchableCount(c.animals, c.free, c.cost, c.owned), c.expected)
            << c.animals << " " << c.free << " " << c.cost << " " << c.owned;
}

TEST(StoreRules, FreePlacesOfALimitedKind) {
    const struct {
        long long feedLevel;
        int param, same, expected;
    } cases[] = {
        {20, 10, 2, 0},  // 20 / 10 - 2
        {40, 10, 2, 2}, {45, 10, 0, 4}, {20, 0, 0, 0},  // no parameter: no place
        {20, -5, 0, 0},                                // a negative one neither
        {20, 10, 5, 0},                                // more animals than places
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::freePlaces(c.feedLevel, c.param, c.same), c.expected) << c.feedLevel << " " << c.param;
}

// The counts a row of presses reaches: "+" and "-" in order from start.
std::string presses(int start, long long owned, bool bulk, const std::string& keys) {
    std::string out = std::to_string(start);
    int c = start;
    for (char k : keys) {
        c = R::spinCount(c, owned, k == '+', bulk);
        out += " " + std::to_string(c);
    }
    return out;
}

TEST(StoreRules, TheSpinnerStaysWithinTheStack) {
    EXPECT_EQ(presses(37, 37, false, "-++"), "37 36 37 37");
    EXPECT_EQ(presses(1, 3, false, "--+++"), "1 1 1 2 3 3");
    EXPECT_EQ(presses(70000, 70000, false, "+-"), "70000 70000 69999");
    // Giving feed goes by the 50.
    EXPECT_EQ(presses(1, 130, true, "+++"), "1 50 100 130");
    EXPECT_EQ(presses(130, 130, true, "----"), "130 80 30 1 1");
    EXPECT_EQ(presses(1, 40, true, "+"), "1 40");
    EXPECT_EQ(presses(1, 50, true, "+"), "1 50");
    // A count above a stack that shrank comes back within it.
    EXPECT_EQ(R::spinCount(90, 37, false, false), 37);
}

TEST(StoreRules, AKeptCountIsClampedToTheStack) {
    const struct {
        int count;
        long long owned;
        int expected;
    } cases[] = {{37, 37, 37}, {40, 37, 37}, {0, 5, 1}, {-4, 5, 1}, {5, 0, 0}, {70000, 70000, 70000}, {1, 1, 1}};
    for (const auto& c : cases) EXPECT_EQ(R::clampToOwned(c.count, c.owned), c.expected) << c.count << " " << c.owned;
}

// A cell: the picture of the base record, the count (decorations through their
// text), the product's or tool's grade badge; nothing without a base record.
TEST(StoreRules, ACellShowsPictureCountAndBadge) {
    tillora::test::TestLanguage language({{52009, "%d"}});
    CBaseData base;
    tag_base_product productBase;
    productBase.Id = 2006;
    productBase.PngId = 7777;
    productBase.Color = 3;
    tag_user_product product;
    product.uNum = 37;
    product.pBase = &productBase;
    // Not in the base tables: no badge from them.
    GridContent c = R::cellContent(&product, PACK_ACT_PRODUCT, base);
    EXPECT_EQ(c.valid, 1);
    EXPECT_EQ(c.textureId, 7777);
    EXPECT_EQ(c.value, "37");
    EXPECT_EQ(c.badgeTextureId, 0);

    tag_sprite_egg egg;
    egg.uNum = 120;
    EXPECT_EQ(R::cellContent(&egg, PACK_ACT_EGG, base).valid, 0) << "no base record";
    EXPECT_EQ(R::cellContent(nullptr, PACK_ACT_EGG, base).valid, 0);
}

} // namespace
