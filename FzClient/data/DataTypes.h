#pragma once

namespace GEngine {

// Base-data table a lookup searches.
enum e_base_type {
    BASE_TYPE_ANY = 0,
    BASE_TYPE_SCENE = 1,  // decorations: scenes, totems, weathers, tracks
    BASE_TYPE_FEED = 2,
    BASE_TYPE_TOOL = 3,
    BASE_TYPE_SKILL = 4,
    BASE_TYPE_PRODUCT = 5,
    BASE_TYPE_ANIMAL = 6,
};

// Inventory kinds, single bits.
enum e_package_act {
    PACK_ACT_EGG = 1,
    PACK_ACT_PRODUCT = 2,
    PACK_ACT_FEED = 4,
    PACK_ACT_TOOL = 8,
    PACK_ACT_DECORATE = 16,
};

// Shop kinds, single bits.
enum e_shop_act {
    SHOP_ACT_ANIMAL = 1,
    SHOP_ACT_SKILL = 2,
    SHOP_ACT_FEED = 4,
    SHOP_ACT_TOOL = 8,
    SHOP_ACT_DECORATE = 16,
};

// How a purchase is paid; -1 when an item action names no money.
enum e_money_type : int {
    MONEY_TYPE_NONE = -1,
    MONEY_TYPE_GOLD = 0,
    MONEY_TYPE_QVB = 1,
};

// Kind of a decoration in the base data ("Type" of the scene table).
enum e_scene_type : int {
    SCENE_TYPE_SCENE = 21,  // a scene background
    SCENE_TYPE_TOTEM = 22,
};

// Feed and tool types are numbers of the base data ("Type"); the game code names
// the ones it tests (feeds: 2 and 3 gold props, 4 pet feed, 5 to 7 premium props).
enum e_feed_type : int {};
enum e_tool_type : int {};

// Index 0 to 4 of a single-bit kind, -1 for any other value.
inline int kindIndex(int kind) {
    switch (kind) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 16: return 4;
    default: return -1;
    }
}

} // namespace GEngine
