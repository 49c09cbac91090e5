/*
 * Turns plain numbers, such as a kind's match level, its class and the owner's level, into what
 * the atlas draws: counts, textures, alpha values and formatted text. No state is kept between
 * calls, so their order does not matter; rate bonuses come from AnimalData and texts through
 * getFmtStr. The tier limits 10, 25 and 50 are shared by the icon and the text rules, so moving
 * one changes both.
 */
#include "FzClient/animalList/AtlasRules.h"

#include <algorithm>

#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CLanguage.h"

namespace GEngine {

namespace atlasrules {

namespace {

constexpr int kColourTen = 10;
constexpr int kColourTenBadge = 8301;
constexpr int kColourBadgeBase = 8163;

// Texts of the panel.
constexpr int kFirstKindText = 53151;
constexpr int kFirstRareKindText = 53268;
constexpr int kGrowingText = 53164;
constexpr int kGrowingRareText = 53269;
constexpr int kTopText = 53165;
constexpr int kVisitedText = 53276;
constexpr int kVisitedTopText = 53277;
constexpr int kHintText = 53246;

// Percent of a rate in 1/10000.
int percent(int rate) { return rate / 100; }

} // namespace

int colourBadgeTexture(int colour) {
    if (colour == 0) return 0;
    return colour == kColourTen ? kColourTenBadge : kColourBadgeBase + colour;
}

int shownKindCount(int allKinds, uint32_t ownerLevel, int levelThreshold, int limitedCount) {
    const int all = std::max(allKinds, 0);
    // Compared as long long because an int threshold would turn unsigned beside a uint32_t level:
    // -1 would become 4294967295.
    if (static_cast<long long>(ownerLevel) >= levelThreshold) return all;
    // A negative parameter must not wrap into a huge count.
    return std::clamp(limitedCount, 0, all);
}

// Rounds up: 9 kinds give (9 + 8) / 9 = 1 page, 10 kinds give 18 / 9 = 2.
int pageCount(int kinds) { return kinds <= 0 ? 0 : (kinds + kKindsPerPage - 1) / kKindsPerPage; }

CellLook cellLook(int level, int earth, uint32_t pngId, int colour) {
    CellLook look;
    // At level 5 a kind of class 1 shows its own icon, while one of class 2 keeps the placeholder
    // until level 10.
    look.seen = level > 0 && (earth < kRareEarth || level >= kFirstTier);
    if (look.seen) {
        look.icon = static_cast<int>(pngId);
        look.colourMark = colourBadgeTexture(colour);
    }
    if (level >= 1 && level < kFirstTier && earth != kRareEarth) {
        look.alpha = 0.3f;
    } else if (level >= kFirstTier && level < kSecondTier) {
        look.badge = kBronzeBadge;
        look.alpha = 0.5f;
    } else if (level >= kSecondTier && level < kTopTier) {
        look.badge = kSilverBadge;
        look.alpha = 0.7f;
    } else {
        // Level 0 lands here too, so the placeholder of a kind not yet collected is drawn at full
        // strength.
        look.alpha = 1.0f;
        if (level == kTopTier) look.badge = kGoldBadge;
    }
    return look;
}

// The rate is that of the tier being worked towards: level 12 gives 25 - 12 = 13 remaining and the
// rate of level 25. At level 0 the rate is that of level 1 and remaining stays 0.
NextTier nextTier(int level) {
    NextTier t;
    if (level >= kTopTier) {
        t.rate = AnimalData::getMatchRateAdd(kTopTier);
    } else if (level >= kSecondTier) {
        t.remaining = kTopTier - level;
        t.rate = AnimalData::getMatchRateAdd(kTopTier);
    } else if (level >= kFirstTier) {
        t.remaining = kSecondTier - level;
        t.rate = AnimalData::getMatchRateAdd(kSecondTier);
    } else if (level >= 1) {
        t.remaining = kFirstTier - level;
        t.rate = AnimalData::getMatchRateAdd(kFirstTier);
    } else {
        t.rate = AnimalData::getMatchRateAdd(1);
    }
    return t;
}

std::string matchText(bool ownRanch, int level, int earth, int matchAdd) {
    if (!ownRanch) return level < kTopTier ? getFmtStr(kVisitedText, level) : getFmtStr(kVisitedTopText, kTopTier);
    const NextTier next = nextTier(level);
    // The texts carry whole percents, as the division drops the rest: a rate of 1250 is shown as
    // 12.
    if (level == 0) return getFmtStr(earth < kRareEarth ? kFirstKindText : kFirstRareKindText, percent(next.rate));
    if (earth < kRareEarth || level >= kFirstTier) {
        if (level < kTopTier)
            return getFmtStr(kGrowingText, level, percent(matchAdd), next.remaining, percent(next.rate));
        return getFmtStr(kTopText, level, percent(next.rate));
    }
    return getFmtStr(kGrowingRareText, level, percent(matchAdd), next.remaining, percent(next.rate));
}

bool showsProduce(bool ownRanch, int level) { return ownRanch && level >= kFirstTier; }

std::string levelHint(bool ownRanch, int level) {
    if (!ownRanch || level >= kFirstTier) return std::string();
    return getFmtStr(kHintText, kFirstTier - level);
}

} // namespace atlasrules

} // namespace GEngine
