#pragma once
#include <cstdint>
#include <string>

namespace GEngine {

// What the collection atlas shows for a kind and its match level, worked out from
// plain values so the screens only draw it. Texts come from the language table.
namespace atlasrules {

// Scene parameters: below this level only the first kinds are shown, that many.
enum : int {
    PARAM_ATLAS_LEVEL = 73,
    PARAM_ATLAS_KINDS = 74,
};

constexpr int kRows = 3;
constexpr int kColumns = 3;
constexpr int kKindsPerPage = kRows * kColumns;

// Pictures.
constexpr int kPlaceholderIcon = 19999;
constexpr int kBronzeBadge = 8021;
constexpr int kSilverBadge = 8022;
constexpr int kGoldBadge = 8023;
// Match levels of the tiers.
constexpr int kFirstTier = 10;
constexpr int kSecondTier = 25;
constexpr int kTopTier = 50;
// Kinds of this class or above count as seen only from the first tier.
constexpr int kRareEarth = 2;

// The colour mark of a kind or goods: 0 (none) for colour 0, 8301 for 10, else
// 8163 + colour.
int colourBadgeTexture(int colour);

// The kinds shown: all of them, or below the level threshold the limited count,
// never fewer than none nor more than all.
int shownKindCount(int allKinds, uint32_t ownerLevel, int levelThreshold, int limitedCount);
// Pages of 3 x 3 for that many kinds.
int pageCount(int kinds);

// An atlas icon for a kind at a match level.
struct CellLook {
    bool seen = false;
    int icon = kPlaceholderIcon;
    int colourMark = 0;  // texture, 0: hidden
    int badge = 0;       // texture, 0: hidden
    float alpha = 1.0f;  // of the icon and the colour mark
};
CellLook cellLook(int level, int earth, uint32_t pngId, int colour);

// How far the next tier is and the rate bonus it brings (1/10000).
struct NextTier {
    int remaining = 0;
    int rate = 0;
};
NextTier nextTier(int level);

// The detail panel's match line, for the own ranch or a visited one; matchAdd is
// the bonus the level gives now (1/10000).
std::string matchText(bool ownRanch, int level, int earth, int matchAdd);
// Whether product, gold and experience show, and the level hint (empty: hidden).
bool showsProduce(bool ownRanch, int level);
std::string levelHint(bool ownRanch, int level);

} // namespace atlasrules

} // namespace GEngine
