/*
 * Turns counts, grades and package kinds handed in by the caller into tab indexes, cell contents
 * and bounded counts. Nothing here keeps state between calls. The counting functions work in long
 * long and narrow to int as their last step, through atLeast0 or ownedCap, so large stacks are cut
 * to the int maximum instead of wrapping.
 */
#include "FzClient/storeFrame/StoreRules.h"

#include <algorithm>

#include "FzClient/data/CBaseData.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/shopFrame/ShopRules.h"

namespace GEngine {
namespace storerules {

namespace {

// The position in this table is the tab index, and tabOfKind and kindOfTab both read it, so
// reordering it moves the tabs in both directions. Both also use the length 5 directly.
const int kTabKinds[5] = {PACK_ACT_EGG, PACK_ACT_FEED, PACK_ACT_TOOL, PACK_ACT_DECORATE, PACK_ACT_PRODUCT};
const int kBulkStep = 50;

int atLeast0(long long v) { return v < 0 ? 0 : static_cast<int>(std::min<long long>(v, 0x7FFFFFFF)); }

// Bounds the top only; both callers pass a value that is already at least 1.
int ownedCap(long long owned) { return static_cast<int>(std::min<long long>(owned, 0x7FFFFFFF)); }

} // namespace

int tabOfKind(int kind) {
    for (int i = 0; i < 5; ++i)
        if (kTabKinds[i] == kind) return i;
    return 0;
}

int kindOfTab(int tab) { return tab >= 0 && tab < 5 ? kTabKinds[tab] : PACK_ACT_EGG; }

int shopKindOf(int packKind) {
    switch (packKind) {
    case PACK_ACT_EGG:
    case PACK_ACT_PRODUCT: return SHOP_ACT_ANIMAL;
    case PACK_ACT_FEED: return SHOP_ACT_FEED;
    case PACK_ACT_TOOL: return SHOP_ACT_TOOL;
    case PACK_ACT_DECORATE: return SHOP_ACT_DECORATE;
    default: return 0;
    }
}

GridContent cellContent(const tag_base_pack_data* item, int kind, const CBaseData& base) {
    GridContent c;
    if (!item) return c;
    const tag_base_obj* obj = item->getBaseObj();
    if (!obj) return c;
    c.textureId = static_cast<int>(obj->PngId);
    c.value = kind == PACK_ACT_DECORATE ? getFmtStr(TEXT_DECORATION_COUNT, item->uNum) : std::to_string(item->uNum);
    int grade = 0;
    if (kind == PACK_ACT_PRODUCT) {
        if (const tag_base_product* p = base.valueBaseProductById(obj->Id)) grade = p->Color;
    } else if (kind == PACK_ACT_TOOL) {
        if (const tag_base_tool* t = base.valueBaseToolById(obj->Id)) grade = t->Color;
    }
    if (grade != 0) c.badgeTextureId = shoprules::badgeTexture(grade);
    // An animal record under the same id overrides the product or tool grade, and its colour 0
    // clears a badge set above.
    if (const tag_base_animal_info* a = base.valueBaseAnimalById(obj->Id))
        c.badgeTextureId = a->Color != 0 ? shoprules::badgeTexture(a->Color) : 0;
    // Set last, so the early returns hand back the default content.
    c.valid = 1;
    return c;
}

int hatchableCount(int animalsAndEggs, int freePopulation, int cost, long long owned) {
    long long n = std::min<long long>(static_cast<long long>(kMaxAnimals) - animalsAndEggs, owned);
    // With 12 animals and eggs, 7 free population, cost 3 and 10 owned, the first bound is 15 - 12
    // = 3 and this one 7 / 3 = 2, so 2 can hatch.
    if (cost > 0) n = std::min<long long>(n, freePopulation < 0 ? 0 : freePopulation / cost);
    return atLeast0(n);
}

int freePlaces(long long feedLevel, int placesParam, int sameEarth) {
    if (placesParam <= 0) return 0;
    // A level of 100 over a parameter of 30 gives 3 places; one active animal leaves 2, and five
    // leave 0.
    return atLeast0(feedLevel / placesParam - sameEarth);
}

int spinCount(int count, long long owned, bool increase, bool bulk) {
    const long long n = std::max<long long>(owned, 1);
    long long c = std::max(count, 1);
    if (bulk) {
        // With 120 owned, presses up from 1 give 50, 100, 120, and presses down from there give
        // 70, 20, 1. With 30 owned, the first press up goes straight to 30.
        if (increase)
            c = c + kBulkStep >= n ? n : (c >= kBulkStep ? c + kBulkStep : kBulkStep);
        else
            c = c > kBulkStep ? c - kBulkStep : 1;
    } else if (increase) {
        if (c + 1 <= n) ++c;
    } else if (c > 1) {
        --c;
    }
    // Also pulls down a count that came in above the stack, whichever way was pressed.
    return ownedCap(std::min(c, n));
}

int clampToOwned(int count, long long owned) {
    if (owned <= 0) return 0;
    return ownedCap(std::min<long long>(std::max(count, 1), owned));
}

} // namespace storerules
} // namespace GEngine
