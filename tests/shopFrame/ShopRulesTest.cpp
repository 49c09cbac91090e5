// The shop's rules as tables: price texts, the grid's pages and places, what a
// goods cell shows, the purchase checks and the counts the + and - buttons reach.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CBaseData.h"
#include "FzClient/data/ShopItems.h"
#include "FzClient/data/tag_user_info.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/TopUpListener.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/shopFrame/ShopGridPage.h"
#include "FzClient/shopFrame/ShopRules.h"
#include "tests/support/DataPoolEnv.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"

using namespace GEngine;
namespace R = GEngine::shoprules;

namespace {

tag_user_info player(uint32_t level, uint32_t gold, uint32_t qvb) {
    tag_user_info u;
    u.uLevel = level;
    u.uGold = gold;
    u.uQvB = qvb;
    return u;
}

// A feed of that base type, a tool and an animal, priced as given.
struct Goods {
    tag_base_feed feedBase;
    tag_base_tool toolBase;
    tag_base_animal_info animalBase;
    tag_shop_feed feed;
    tag_shop_tool tool;
    ShopAnimal animal;

    Goods() {
        feed.pBase = &feedBase;
        tool.pBase = &toolBase;
        animal.pBase = &animalBase;
    }
};

void price(tag_base_shop_data& item, uint32_t id, uint32_t gold, uint32_t qvb, uint32_t level = 0,
           uint32_t state = 0) {
    item.uObjID = id;
    item.uGold = gold;
    item.uQvB = qvb;
    item.uLevel = level;
    item.uSoldOut = state;
    if (tag_base_obj* base = const_cast<tag_base_obj*>(item.getBaseObj())) base->Id = id;
}

// The counts + reaches from start, one press at a time, then what the next press
// says: "1 50 60 | 32882".
std::string presses(const tag_base_shop_data& item, int kind, const tag_user_info& user, int start, int limit) {
    std::string out = std::to_string(start);
    int count = start;
    for (int i = 0; i < 10; ++i) {
        int next = -99;
        const int r = R::nextPurchaseCount(&item, kind, user, count, limit, next);
        if (r != R::RESULT_OK) {
            EXPECT_EQ(next, -99) << "a refusal leaves the count alone";
            return out + " | " + std::to_string(r);
        }
        count = next;
        out += " " + std::to_string(count);
    }
    return out + " ...";
}

} // namespace

TEST(ShopRules, PriceTexts) {
    struct Case {
        uint32_t gold, qvb;
        const char* text;
    };
    const Case cases[] = {
        {10000, 0, "10k"}, {9999, 0, "9999"}, {25500, 3, "25k"}, {1, 9, "1"},
        {0, 5, "5.0"},     {0, 120, "120"},   {0, 99, "99.0"},   {0, 100, "100"},
    };
    for (const Case& c : cases) EXPECT_EQ(R::priceText(c.gold, c.qvb), c.text) << c.gold << " " << c.qvb;
}

TEST(ShopRules, PagesAndPlaces) {
    EXPECT_EQ(R::pageCount(0), 0);
    EXPECT_EQ(R::pageCount(10), 1);
    EXPECT_EQ(R::pageCount(11), 2);
    struct Case {
        size_t goods;
        int page, pos;
        int wantPage, wantPos;
    };
    const Case cases[] = {
        {25, 3, 4, 3, 4},   // three pages: kept
        {20, 3, 4, 1, 4},   // two pages: back to the first
        {25, 1, 10, 1, 0},  // past the last cell of a page
        {25, 1, 9, 1, 9},
        {0, 1, 0, 1, 0},    // nothing to show
        {2600, 300, 2, 1, 2},    // 260 pages
        {3000, 300, 2, 300, 2},  // more pages than a byte holds
    };
    for (const Case& c : cases) {
        const R::Place p = R::placeByIndex(c.goods, c.page, c.pos);
        EXPECT_EQ(p.page, c.wantPage) << c.goods << " " << c.page << " " << c.pos;
        EXPECT_EQ(p.pos, c.wantPos) << c.goods << " " << c.page << " " << c.pos;
    }
    EXPECT_EQ(R::placeOfIndex(0).page, 1);
    EXPECT_EQ(R::placeOfIndex(23).page, 3);
    EXPECT_EQ(R::placeOfIndex(23).pos, 3);
    EXPECT_EQ(R::placeOfIndex(2999).page, 300);
}

TEST(ShopRules, TheGridPageKeepsPagesBeyondAByte) {
    ShopGridPage places;
    places.setPage(SHOP_ACT_FEED, 300);
    places.setPos(SHOP_ACT_FEED, 7);
    EXPECT_EQ(places.getPage(SHOP_ACT_FEED), 300);
    EXPECT_EQ(places.getPos(SHOP_ACT_FEED), 7);
    EXPECT_EQ(places.getPage(SHOP_ACT_TOOL), 1) << "each kind its own place";
    // A value that is not a kind shares the animals' place.
    places.setPage(3, 4);
    EXPECT_EQ(places.getPage(SHOP_ACT_ANIMAL), 4);
    places.reset();
    EXPECT_EQ(places.getPage(SHOP_ACT_FEED), 1);
    EXPECT_EQ(places.getPos(SHOP_ACT_FEED), 0);
}

TEST(ShopRules, TabsOfKinds) {
    EXPECT_EQ(R::tabOfKind(SHOP_ACT_ANIMAL), 0);
    EXPECT_EQ(R::tabOfKind(SHOP_ACT_FEED), 1);
    EXPECT_EQ(R::tabOfKind(SHOP_ACT_TOOL), 2);
    EXPECT_EQ(R::tabOfKind(SHOP_ACT_DECORATE), 3);
    EXPECT_EQ(R::tabOfKind(SHOP_ACT_SKILL), 0) << "skills have no tab";
    for (int tab = 0; tab < 4; ++tab) EXPECT_EQ(R::tabOfKind(R::kindOfTab(tab)), tab);
}

// + from 1: feed of base type 0 goes by the 50, the match doctor by the 5 (its
// QvB price paid in QvB), limited goods up to parameter 9.
TEST(ShopRules, TheCountsThePlusButtonReaches) {
    Goods g;
    g.feedBase.Type = 0;
    price(g.feed, 3009, 2, 0);
    EXPECT_EQ(presses(g.feed, SHOP_ACT_FEED, player(20, 120, 0), 1, 3), "1 50 60 | 32882");
    // A feed of another type steps by one.
    g.feedBase.Type = 4;
    EXPECT_EQ(presses(g.feed, SHOP_ACT_FEED, player(20, 6, 0), 1, 3), "1 2 3 | 32882");

    price(g.tool, R::kDoctorId, 0, 1);
    EXPECT_EQ(presses(g.tool, SHOP_ACT_TOOL, player(20, 500, 7), 1, 3), "1 6 7 | 32881");

    // Limited goods show 0 until + is pressed, then stop at the limit.
    price(g.tool, 4002, 10, 0, 1, R::STATE_LIMITED);
    const tag_user_info rich = player(20, 1000, 0);
    EXPECT_EQ(R::shownCount(g.tool, rich, 1), 0);
    EXPECT_EQ(presses(g.tool, SHOP_ACT_TOOL, rich, 0, 3), "0 1 2 3 | 53204");
    // Feed of type 0 that is also the doctor goes by the 250.
    g.feedBase.Type = 0;
    price(g.feed, R::kDoctorId, 1, 0);
    EXPECT_EQ(presses(g.feed, SHOP_ACT_FEED, player(20, 600, 0), 1, 3), "1 250 500 600 | 32882");
}

// The player holds less than count x price (gold spent elsewhere since): the
// next + is refused and the count kept; the money left is not taken as a huge
// unsigned number that lets the count grow.
TEST(ShopRules, MoneyBelowTheCountIsRefusedNotWrapped) {
    Goods g;
    price(g.tool, 4002, 10, 0);
    int next = -1;
    EXPECT_EQ(R::nextPurchaseCount(&g.tool, SHOP_ACT_TOOL, player(20, 30, 0), 5, 3, next), R::TEXT_GOLD_SHORT);
    EXPECT_EQ(next, -1);
    price(g.tool, 4003, 0, 4);
    EXPECT_EQ(R::nextPurchaseCount(&g.tool, SHOP_ACT_TOOL, player(20, 0, 9), 3, 3, next), R::TEXT_QVB_SHORT);
    EXPECT_EQ(next, -1);
    // The total of a large count in 64 bits.
    price(g.tool, 4002, 4000000000u, 0);
    EXPECT_EQ(R::totalPrice(g.tool, 32768), 4000000000LL * 32768);
}

// Counts stay within 0..32768: + stops at the top, - works from 2 to 32768.
TEST(ShopRules, CountsStayWithinTheirRange) {
    Goods g;
    g.feedBase.Type = 0;
    price(g.feed, 3009, 1, 0);
    int next = 0;
    ASSERT_EQ(R::nextPurchaseCount(&g.feed, SHOP_ACT_FEED, player(20, 4000000000u, 0), 32740, 3, next), R::RESULT_OK);
    EXPECT_EQ(next, R::kMaxCount);
    ASSERT_EQ(R::nextPurchaseCount(&g.feed, SHOP_ACT_FEED, player(20, 4000000000u, 0), R::kMaxCount, 3, next), 0);
    EXPECT_EQ(next, R::kMaxCount);
    const std::vector<std::pair<int, int>> down = {{0, 0}, {1, 1}, {2, 1}, {60, 59}, {32768, 32767}};
    for (const auto& d : down) EXPECT_EQ(R::decreasedCount(d.first), d.second) << d.first;
}

// Goods with neither price: the count steps on and nothing divides by the price.
TEST(ShopRules, FreeGoodsStepWithoutAPrice) {
    Goods g;
    price(g.tool, 4002, 0, 0);
    EXPECT_EQ(presses(g.tool, SHOP_ACT_TOOL, player(20, 0, 0), 1, 3), "1 2 3 4 5 6 7 8 9 10 11 ...");
}

// The checks in order, and for count pieces.
TEST(ShopRules, PurchaseChecks) {
    Goods g;
    price(g.tool, 4002, 30, 0, 10);
    EXPECT_EQ(R::isValidPurchase(nullptr, player(20, 100, 0)), R::RESULT_NO_GOODS);
    EXPECT_EQ(R::isValidPurchase(&g.tool, player(9, 100, 0)), R::TEXT_LEVEL_LOW);
    EXPECT_EQ(R::isValidPurchase(&g.tool, player(10, 100, 0)), R::RESULT_OK);
    EXPECT_EQ(R::isValidPurchase(&g.tool, player(10, 100, 0), 3), R::RESULT_OK);
    EXPECT_EQ(R::isValidPurchase(&g.tool, player(10, 100, 0), 4), R::TEXT_GOLD_SHORT) << "4 x 30 > 100";
    g.tool.uSoldOut = 2;
    EXPECT_EQ(R::isValidPurchase(&g.tool, player(10, 100, 0)), R::TEXT_NOT_ON_SALE);
    g.tool.uSoldOut = 1;
    EXPECT_EQ(R::isValidPurchase(&g.tool, player(10, 100, 0)), R::RESULT_OK) << "limited goods are on sale";
    price(g.tool, 4003, 0, 5);
    EXPECT_EQ(R::isValidPurchase(&g.tool, player(10, 1000, 4)), R::TEXT_QVB_SHORT);
    EXPECT_EQ(R::isValidPurchase(&g.tool, player(10, 0, 10), 2), R::RESULT_OK);
    // The level refusal comes first, and + says the same.
    price(g.tool, 4002, 30, 0, 10);
    int next = 0;
    EXPECT_EQ(R::nextPurchaseCount(&g.tool, SHOP_ACT_TOOL, player(9, 0, 0), 1, 3, next), R::TEXT_LEVEL_LOW);
}

// What the count row starts from: 0 only by the currency the goods are paid in.
TEST(ShopRules, TheCountRowZeroesOnlyByTheCurrencyPaid) {
    Goods g;
    struct Case {
        const char* what;
        uint32_t gold, qvb, level, state;
        tag_user_info user;
        int shown;
    };
    const Case cases[] = {
        {"both prices, paid in gold, QvB short", 50, 5, 0, 0, player(10, 100, 0), 3},
        {"both prices, gold short", 50, 5, 0, 0, player(10, 49, 100), 0},
        {"QvB only, QvB short", 0, 5, 0, 0, player(10, 1000, 4), 0},
        {"QvB only, enough", 0, 5, 0, 0, player(10, 0, 5), 3},
        {"level too low", 50, 0, 11, 0, player(10, 1000, 0), 0},
        {"limited", 50, 0, 0, 1, player(10, 1000, 0), 0},
        {"sold out", 50, 0, 0, 2, player(10, 1000, 0), 0},
    };
    for (const Case& c : cases) {
        price(g.tool, 4002, c.gold, c.qvb, c.level, c.state);
        EXPECT_EQ(R::shownCount(g.tool, c.user, 3), c.shown) << c.what;
    }
    price(g.tool, 4002, 50, 5);
    EXPECT_TRUE(R::paidInGold(g.tool));
    EXPECT_EQ(R::unitPrice(g.tool), 50);
    price(g.tool, 4002, 0, 5);
    EXPECT_FALSE(R::paidInGold(g.tool));
    EXPECT_EQ(R::unitPrice(g.tool), 5);
}

TEST(ShopRules, TopUpAndPaymentChannels) {
    tillora::test::DataPoolEnv folders(false);
    EXPECT_EQ(TopUpListener::topUpCode(ACT_SYS_NO_NATIVE), 13);
    for (e_act_sysyem_type t : {ACT_SYS_NONE, ACT_SYS_OWN, ACT_SYS_91, ACT_SYS_SINA, ACT_SYS_APP_STORE})
        EXPECT_EQ(TopUpListener::topUpCode(t), 8) << t;
    struct Case {
        int channel, state;
        bool open, spinner;
    };
    const Case cases[] = {
        {11901, 1, false, true}, {11901, 2, true, true}, {11900, 1, false, false},
        {11900, 2, true, true},  {10000, 0, true, true}, {10000, 1, true, true},
    };
    for (const Case& c : cases) {
        CDataPool* pool = CDataPool::getInsance();
        pool->m_nChannel = c.channel;
        pool->m_nPayChannelOpen = c.state;
        EXPECT_EQ(mainrules::paymentOpen(*pool), c.open) << c.channel << " " << c.state;
        EXPECT_EQ(R::spinnerOffersTopUp(c.channel, c.state), c.spinner) << c.channel << " " << c.state;
    }
}

// A goods cell: picture, price and currency, the level of animals, the marks of
// the sale state and the grade badge (tools by their colour, anything that is an
// animal kind by the kind's).
TEST(ShopRules, WhatAGoodsCellShows) {
    CBaseData base;
    Goods g;
    g.animalBase.PngId = 7401;
    g.animalBase.Color = 0;
    price(g.animal, 1001, 300, 0, 5);
    GridContent c = R::cellContent(&g.animal, SHOP_ACT_ANIMAL, base);
    EXPECT_EQ(c.valid, 1);
    EXPECT_EQ(c.textureId, 7401);
    EXPECT_EQ(c.value, "300");
    EXPECT_EQ(c.gold, 1);
    EXPECT_EQ(c.caption, "5");
    EXPECT_EQ(c.mark, 0);
    EXPECT_EQ(c.badgeTextureId, 0) << "no animal kind of that id in this base data";

    g.toolBase.PngId = 7521;
    g.toolBase.Color = 3;
    price(g.tool, 4002, 0, 120, 1, R::STATE_LIMITED);
    g.tool.uDiscount = 80;
    c = R::cellContent(&g.tool, SHOP_ACT_TOOL, base);
    EXPECT_EQ(c.value, "120");
    EXPECT_EQ(c.gold, 0);
    EXPECT_EQ(c.caption, "") << "only animals show their level";
    EXPECT_EQ(c.mark, 1);
    EXPECT_EQ(c.discount, 80);
    EXPECT_EQ(c.badgeTextureId, 8166);
    g.toolBase.Color = 10;
    EXPECT_EQ(R::cellContent(&g.tool, SHOP_ACT_TOOL, base).badgeTextureId, 8301);
    g.toolBase.Color = 0;
    EXPECT_EQ(R::cellContent(&g.tool, SHOP_ACT_TOOL, base).badgeTextureId, 0);
    g.tool.uSoldOut = 2;
    EXPECT_EQ(R::cellContent(&g.tool, SHOP_ACT_TOOL, base).mark, 2);
    g.tool.uSoldOut = 3;
    EXPECT_EQ(R::cellContent(&g.tool, SHOP_ACT_TOOL, base).mark, 0) << "only states 1 and 2 have a mark";
    // A feed's colour is not read.
    c = R::cellContent(&g.feed, SHOP_ACT_FEED, base);
    EXPECT_EQ(c.badgeTextureId, 0);

    // No goods, or goods whose base record is missing: nothing to show.
    EXPECT_EQ(R::cellContent(nullptr, SHOP_ACT_TOOL, base).valid, 0);
    tag_shop_tool orphan;
    orphan.uObjID = 4999;
    EXPECT_EQ(R::cellContent(&orphan, SHOP_ACT_TOOL, base).valid, 0);
    // Goods that are an animal kind take the kind's grade, whatever the shop kind.
    respack::BaseDataXml xml;
    xml.item("Animals", {{"Id", "1001"}, {"Color", "0"}});
    xml.item("Animals", {{"Id", "4002"}, {"Color", "10"}});
    TiXmlDocument doc;
    doc.Parse(respack::writeBaseDataXml(xml).c_str());
    ASSERT_TRUE(base.loadBaseData(doc));
    EXPECT_EQ(R::cellContent(&g.animal, SHOP_ACT_ANIMAL, base).badgeTextureId, 8163) << "grade 0 has its badge";
    g.toolBase.Color = 3;
    EXPECT_EQ(R::cellContent(&g.tool, SHOP_ACT_TOOL, base).badgeTextureId, 8301) << "the kind decides last";
    EXPECT_EQ(R::badgeTexture(0), 8163);
    EXPECT_EQ(R::badgeTexture(7), 8170);
    EXPECT_EQ(R::badgeTexture(10), 8301);
}
