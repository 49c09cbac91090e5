#pragma once
#include <cstddef>
#include <cstdint>

#include "FzClient/shopFrame/GridContent.h"

namespace GEngine {

class CBaseData;
struct tag_base_pack_data;

// What the store decides from the data pool's facts: tabs, what an owned-goods
// cell shows, how many eggs can hatch, the limited places of a kind, and the
// count spinner's steps. Plain functions of their arguments; callers read the
// pool under the game lock.
namespace storerules {

// Texts of the refusals and reports.
enum : int {
    TEXT_DECORATION_COUNT = 52009,
    TEXT_HATCH_TOO_MANY = 34011,
    TEXT_HATCH_NO_ROOM = 34012,
    TEXT_HATCH_NO_PLACE = 53288,
};

// Tool types the store knows.
enum : int {
    TOOL_BOX = 6,
    TOOL_PET = 10,
    TOOL_SEX = 11,
    TOOL_SEX2 = 12,
    TOOL_CUBE = 13,
    TOOL_SPEAKER = 17,
    TOOL_SPEAKER2 = 18,
    TOOL_TRACK = 20,
    TOOL_WEATHER = 29,
    TOOL_TEASE = 30,
    TOOL_BEAR = 31,
    TOOL_COMPOUND = 34,
    TOOL_LIGATION = 35,
    TOOL_HOSPITAL = 36,
    TOOL_CLEAN = 38,
    TOOL_MEDICINE = 39,
    TOOL_MEDICINE2 = 40,
    TOOL_REBEAR = 41,
    TOOL_CLOAK = 50,
    TOOL_EXCHANGE = 51,
    TOOL_LOTTERY = 52,
};

// Most animals and eggs a ranch holds.
constexpr int kMaxAnimals = 15;
// The scene parameter dividing the population limit into places of limited kinds.
constexpr int kPlacesParam = 71;
// Kinds whose nEarth is above this live in limited places.
constexpr int kLimitedEarth = 2;

// Tab index 0..4 of a package kind (feed 1, tools 2, decorations 3, products 4,
// anything else 0), and the kind of a tab.
int tabOfKind(int kind);
int kindOfTab(int tab);
// The shop kind that sells goods of a package kind (eggs and products: animals);
// 0 for a value that is not a kind.
int shopKindOf(int packKind);

// What a cell of the store grid shows for the owned item (null: hidden).
GridContent cellContent(const tag_base_pack_data* item, int kind, const CBaseData& base);

// Eggs that can hatch now: 15 less the animals and eggs, the free population over
// the kind's cost (not bounding when the cost is 0 or less), and the eggs owned;
// each term at least 0.
int hatchableCount(int animalsAndEggs, int freePopulation, int cost, long long owned);

// Free places of a limited kind: the population limit over parameter 71 less the
// active animals of that kind's nEarth; 0 when the parameter is 0 or less.
int freePlaces(long long feedLevel, int placesParam, int sameEarth);

// The spinner's count after a press: up by one while within owned, down by one
// while above 1; in donate mode for feed by the 50 (1, 50, 100, ..., owned and
// back). The result stays within 1 .. owned (owned at least 1).
int spinCount(int count, long long owned, bool increase, bool bulk);
// A count kept for a stack that may have shrunk: within 1 .. owned, 0 when none
// is owned.
int clampToOwned(int count, long long owned);

} // namespace storerules

} // namespace GEngine
