/*
 * Settles what a goods cell shows and whether, and how many, goods can be bought, working from the
 * records handed in and keeping no state of its own. A gold price picks the currency, and the
 * price, the money held and the shortfall text all follow that one choice. The purchase checks
 * feed the count stepping: a press of + first has to pass them for a single piece, then is cut to
 * what the money left still buys. Page and tab arithmetic for the grid sits alongside.
 */
#include "FzClient/shopFrame/ShopRules.h"

#include <algorithm>

#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CBaseData.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/data/ShopItems.h"
#include "FzClient/data/tag_user_info.h"
#include "FzClient/mainFrame/MainScreenRules.h"

namespace GEngine {
namespace shoprules {

namespace {

constexpr uint32_t kThousandsFrom = 10000;
constexpr uint32_t kWholeQvBFrom = 100;

// The bounds are applied in 64 bits before the cast, so a large sum ends at 32768 instead of
// wrapping to a negative int.
int clampCount(long long count) {
    return static_cast<int>(std::max(0LL, std::min<long long>(count, kMaxCount)));
}

// The purchase step of the goods: 50 for base feed, five times as far for the
// match doctor.
int stepOf(const tag_base_shop_data& item, bool bulkFeed) {
    const int step = bulkFeed ? kBulkFeedStep : 1;
    return item.uObjID == kDoctorId ? step * kDoctorStepFactor : step;
}

// The cast gives null for a missing base record or one that is no feed, and both count as not
// bulk.
bool isBulkFeed(const tag_base_shop_data& item, int kind) {
    if (kind != SHOP_ACT_FEED) return false;
    const auto* feed = dynamic_cast<const tag_base_feed*>(item.getBaseObj());
    return feed && feed->Type == kBulkFeedType;
}

} // namespace

// Thousands are cut, not rounded: 9999 stays "9999", 10000 gives "10k" and 12999 gives "12k".
// Goods with neither price read "0.0".
std::string priceText(uint32_t gold, uint32_t qvb) {
    if (gold != 0) return gold >= kThousandsFrom ? std::to_string(gold / 1000) + "k" : std::to_string(gold);
    return qvb < kWholeQvBFrom ? std::to_string(qvb) + ".0" : std::to_string(qvb);
}

int badgeTexture(int grade) { return grade == kTopGrade ? kTopGradeBadge : kBadgeBase + grade; }

// Rounds up by adding 9 before dividing: 20 goods give 29 / 10 = 2 pages, 21 give 30 / 10 = 3.
int pageCount(size_t goods) { return static_cast<int>((goods + kPerPage - 1) / kPerPage); }

// Index 23 is page 3, position 3: pages count from 1, positions from 0.
Place placeOfIndex(size_t index) {
    Place p;
    p.page = static_cast<int>(index / kPerPage) + 1;
    p.pos = static_cast<int>(index % kPerPage);
    return p;
}

// An empty list has 0 pages, so asking for page 1 of it still answers 1.
Place placeByIndex(size_t goods, int page, int pos) {
    Place p;
    p.page = page > pageCount(goods) ? 1 : page;
    p.pos = pos > kPerPage - 1 ? 0 : pos;
    return p;
}

int tabOfKind(int kind) {
    switch (kind) {
    case SHOP_ACT_TOOL: return 2;
    case SHOP_ACT_DECORATE: return 3;
    case SHOP_ACT_FEED: return 1;
    default: return 0;
    }
}

// Undoes tabOfKind for the four kinds listed. A kind without a tab of its own, such as skills,
// maps to tab 0 and comes back as animals.
int kindOfTab(int tab) {
    static constexpr int kKinds[] = {SHOP_ACT_ANIMAL, SHOP_ACT_FEED, SHOP_ACT_TOOL, SHOP_ACT_DECORATE};
    return tab >= 0 && tab < 4 ? kKinds[tab] : SHOP_ACT_ANIMAL;
}

GridContent cellContent(const tag_base_shop_data* item, int kind, const CBaseData& base) {
    GridContent c;
    if (!item) return c;
    const tag_base_obj* obj = item->getBaseObj();
    if (!obj) return c;
    c.textureId = static_cast<int>(obj->PngId);
    c.value = priceText(item->uGold, item->uQvB);
    c.gold = item->uGold != 0 ? 1 : 0;
    if (kind == SHOP_ACT_ANIMAL) c.caption = std::to_string(item->uLevel);
    c.mark = item->uSoldOut == STATE_LIMITED || item->uSoldOut == STATE_SOLD_OUT ? static_cast<int>(item->uSoldOut) : 0;
    c.discount = static_cast<int>(item->uDiscount);
    if (kind == SHOP_ACT_TOOL)
        if (const auto* tool = dynamic_cast<const tag_base_tool*>(obj); tool && tool->Color != 0)
            c.badgeTextureId = badgeTexture(tool->Color);
    // Looked up by the base id whatever the kind, and after the tool badge, so a match here
    // replaces it.
    if (const tag_base_animal_info* animal = base.valueBaseAnimalById(obj->Id))
        c.badgeTextureId = badgeTexture(animal->Color);
    // Set last: a missing item or base record returns earlier and leaves the cell without it.
    c.valid = 1;
    return c;
}

bool paidInGold(const tag_base_shop_data& item) { return item.uGold != 0; }

long long unitPrice(const tag_base_shop_data& item) { return paidInGold(item) ? item.uGold : item.uQvB; }

long long moneyFor(const tag_base_shop_data& item, const tag_user_info& user) {
    return paidInGold(item) ? user.uGold : user.uQvB;
}

long long totalPrice(const tag_base_shop_data& item, long long count) { return unitPrice(item) * count; }

// The null test has to come first, as the later checks read the item. The first failure decides
// the text, so a low level is reported even when money is short too. With a gold price of 300 and
// 800 gold held, 2 pieces (600) pass and 3 (900) give TEXT_GOLD_SHORT.
int isValidPurchase(const tag_base_shop_data* item, const tag_user_info& user, long long count) {
    if (!item) return RESULT_NO_GOODS;
    if (user.uLevel < item->uLevel) return TEXT_LEVEL_LOW;
    if (item->uSoldOut > STATE_LIMITED) return TEXT_NOT_ON_SALE;
    if (moneyFor(*item, user) >= totalPrice(*item, count)) return RESULT_OK;
    return paidInGold(*item) ? TEXT_GOLD_SHORT : TEXT_QVB_SHORT;
}

int nextPurchaseCount(const tag_base_shop_data* item, int kind, const tag_user_info& user, int count, int limit,
                      int& next) {
    // Checks one piece, not count, and also guarantees that item is not null for everything below.
    if (const int r = isValidPurchase(item, user)) return r;
    long long c = count;
    if (item->uSoldOut == STATE_LIMITED && c >= limit) return TEXT_LIMIT_REACHED;
    const bool bulk = isBulkFeed(*item, kind);
    // The first press of a bulk feed buys a whole step, not one more.
    if (bulk && c == 1) c = 0;
    const long long step = stepOf(*item, bulk);
    const long long price = unitPrice(*item);
    // This branch also keeps a zero price out of the division further down.
    if (price <= 0) {
        // Free goods: money sets no bound.
        next = clampCount(c + step);
        return RESULT_OK;
    }
    // What remains after paying for the count already chosen: 5 pieces at 100 with 300 held leave
    // -200, which is below the price and refused.
    const long long left = moneyFor(*item, user) - c * price;
    if (left < price) return paidInGold(*item) ? TEXT_GOLD_SHORT : TEXT_QVB_SHORT;
    // Takes a full step or as many pieces as the rest pays for. Bulk feed at 10 with 320 held goes
    // from 1 to 0 + min(50, 32) = 32. At 32768 the count stays put and the result is still
    // RESULT_OK.
    next = clampCount(c + std::min(step, left / price));
    return RESULT_OK;
}

// 1 and 0 are returned unchanged, so the minus button never brings a count of 1 down to 0.
int decreasedCount(int count) { return count >= 2 && count <= kMaxCount ? count - 1 : count; }

int shownCount(const tag_base_shop_data& item, const tag_user_info& user, int count) {
    if (user.uLevel < item.uLevel) return 0;
    if (moneyFor(item, user) < unitPrice(item)) return 0;
    if (item.uSoldOut != STATE_ON_SALE) return 0;
    return count;
}

bool spinnerOffersTopUp(int channel, int paymentState) {
    return channel != mainrules::CHANNEL_NO_PAY_1 || paymentState == mainrules::PAY_CHANNEL_OPEN;
}

const tag_base_obj* baseGoods(const CBaseData& base, int kind, uint32_t objId) {
    switch (kind) {
    case SHOP_ACT_ANIMAL: return base.valueBaseAnimalById(objId);
    case SHOP_ACT_SKILL: return base.valueBaseSkillById(objId);
    case SHOP_ACT_FEED: return base.valueBaseFeedById(objId);
    case SHOP_ACT_TOOL: return base.valueBaseToolById(objId);
    case SHOP_ACT_DECORATE: return base.valueBaseSceneById(objId);
    default: return nullptr;
    }
}

} // namespace shoprules
} // namespace GEngine
