// The atlas's rules as tables: the ring placement of atlas tasks and compound,
// the kinds shown below the level threshold, an icon's tier look, the next tier,
// the detail panel's match line and level hint, the colour mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FzClient/animalList/AtlasRules.h"
#include "FzClient/animalList/RingGridFrame.h"
#include "tests/support/TestLanguage.h"

using namespace GEngine;
namespace ar = GEngine::atlasrules;

namespace tillora::test {
namespace {

// Gathers the cells for entries 0 to 5 in entry order and drops the zeros, which stand for no
// cell. The order matters to the comparison: it tells which entry sits where, not just which cells
// are used.
std::vector<int> row(int kinds) {
    std::vector<int> cells;
    for (int i = 0; i < 6; ++i)
        if (int cell = RingGridFrame::cellType(kinds, i)) cells.push_back(cell);
    return cells;
}

TEST(RingPlacement, EachCountOfEntriesHasItsCells) {
    // Row n - 1 is for n entries. With four, entry 0 goes to cell 6 and the others to 2, 3 and 5,
    // so the cells need not rise.
    const std::vector<std::vector<int>> rows = {
        {1}, {1, 4}, {1, 3, 5}, {6, 2, 3, 5}, {1, 2, 3, 5, 6}, {1, 2, 3, 4, 5, 6},
    };
    for (int kinds = 1; kinds <= 6; ++kinds) EXPECT_EQ(row(kinds), rows[kinds - 1]) << kinds << " entries";
}

TEST(RingPlacement, AnEntryPastItsRowOrACountOutsideOneToSixHasNoCell) {
    // Entries count from 0, so index 2 is already a third entry in a row of two.
    EXPECT_EQ(RingGridFrame::cellType(2, 2), 0);
    EXPECT_EQ(RingGridFrame::cellType(4, 5), 0);
    EXPECT_EQ(RingGridFrame::cellType(6, 6), 0);
    EXPECT_EQ(RingGridFrame::cellType(3, -1), 0);
    EXPECT_EQ(RingGridFrame::cellType(0, 0), 0);
    EXPECT_EQ(RingGridFrame::cellType(7, 0), 0);
    EXPECT_EQ(RingGridFrame::cellType(-3, 0), 0);
}

TEST(AtlasRules, BelowTheLevelThresholdOnlyTheLimitedCountIsShownNeverBelowNoneOrAboveAll) {
    struct Case {
        int all;
        uint32_t level;
        int limited;
        // The threshold is 10 in every row. Level 10 itself shows all 40, a limit of 60 is cut to
        // the 40 there are, and negative limits down to INT32_MIN give 0.
        int shown;
    } cases[] = {
        {40, 5, 20, 20},  {40, 10, 20, 40},   {40, 11, 20, 40}, {40, 5, 60, 40},
        {40, 5, -1, 0},   {40, 5, INT32_MIN, 0}, {0, 5, 20, 0}, {40, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.limited));
        EXPECT_EQ(ar::shownKindCount(c.all, c.level, 10, c.limited), c.shown);
    }
    // A level too high for an int is still at or above the threshold.
    EXPECT_EQ(ar::shownKindCount(40, 0xFFFFFFFFu, 10, 20), 40);
}

TEST(AtlasRules, PagesOfNine) {
    // A part page counts as a whole one, so 10 kinds need 2 pages; zero or a negative count needs
    // none.
    const std::pair<int, int> cases[] = {{0, 0}, {-4, 0}, {1, 1}, {9, 1}, {10, 2}, {20, 3}, {40, 5}};
    for (const auto& [kinds, pages] : cases) EXPECT_EQ(ar::pageCount(kinds), pages) << kinds;
}

TEST(AtlasRules, AnIconsLookFollowsItsTierAndWhetherItWasSeen) {
    constexpr int kIcon = 7401;
    constexpr int P = ar::kPlaceholderIcon;
    struct Case {
        int level, earth;
        int icon;
        float alpha;
        // The class in earth matters below level 10 alone: 0 and 1 show the real icon faintly once
        // the level is above 0, while 2 and 3 keep the placeholder, at full and at 0.3 alpha. From
        // 10 on it is ignored, and the steps at 10, 25 and 50 set alpha and badge.
        int badge;
    } cases[] = {
        {0, 0, P, 1.0f, 0},          {1, 0, kIcon, 0.3f, 0},      {9, 1, kIcon, 0.3f, 0},
        {5, 2, P, 1.0f, 0},          {5, 3, P, 0.3f, 0},          {9, 2, P, 1.0f, 0},
        {10, 0, kIcon, 0.5f, 8021},  {10, 2, kIcon, 0.5f, 8021},  {24, 3, kIcon, 0.5f, 8021},
        {25, 0, kIcon, 0.7f, 8022},  {49, 2, kIcon, 0.7f, 8022},  {50, 0, kIcon, 1.0f, 8023},
        {50, 3, kIcon, 1.0f, 8023},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " earth " + std::to_string(c.earth));
        // Colour 3 is passed throughout, which gives the mark 8163 + 3 = 8166.
        const ar::CellLook look = ar::cellLook(c.level, c.earth, kIcon, 3);
        EXPECT_EQ(look.icon, c.icon);
        EXPECT_EQ(look.seen, c.icon == kIcon);
        EXPECT_FLOAT_EQ(look.alpha, c.alpha);
        EXPECT_EQ(look.badge, c.badge);
        EXPECT_EQ(look.colourMark, look.seen ? 8166 : 0) << "the colour mark only on a kind seen";
    }
}

TEST(AtlasRules, ColourMarks) {
    EXPECT_EQ(ar::colourBadgeTexture(0), 0);
    EXPECT_EQ(ar::colourBadgeTexture(1), 8164);
    EXPECT_EQ(ar::colourBadgeTexture(9), 8172);
    // The marks run as 8163 plus the colour, except 10, which has 8301 where the run would give
    // 8173; 11 is back in the run.
    EXPECT_EQ(ar::colourBadgeTexture(10), 8301);
    EXPECT_EQ(ar::colourBadgeTexture(11), 8174);
}

TEST(AtlasRules, TheNextTierIsHowFarAwayAndWhatItBrings) {
    struct Case {
        int level, remaining, rate;
    } cases[] = {{0, 0, 100},   {1, 9, 300},   {9, 1, 300},   {10, 15, 500},
                 {24, 1, 500},  {25, 25, 1000}, {49, 1, 1000}, {50, 0, 1000}};
    for (const Case& c : cases) {
        const ar::NextTier t = ar::nextTier(c.level);
        EXPECT_EQ(t.remaining, c.remaining) << c.level;
        EXPECT_EQ(t.rate, c.rate) << c.level;
    }
}

class AtlasTexts : public ::testing::Test {
protected:
    // Each format has as many %d as its text takes arguments, and the result reads as
    // [id:arguments].
    TestLanguage language{{{53151, "%d"},
                           {53268, "%d"},
                           {53164, "%d %d %d %d"},
                           {53165, "%d %d"},
                           {53269, "%d %d %d %d"},
                           {53276, "%d"},
                           {53277, "%d"},
                           {53246, "%d"}}};
};

TEST_F(AtlasTexts, TheMatchLineForTheOwnRanchAndAVisitedOne) {
    struct Case {
        bool own;
        int level, earth, add;
        const char* text;
    } cases[] = {
        {true, 0, 0, 0, "[53151:1]"},          {true, 0, 1, 0, "[53151:1]"},
        {true, 0, 2, 0, "[53268:1]"},          {true, 5, 0, 100, "[53164:5 1 5 3]"},
        {true, 5, 2, 100, "[53269:5 1 5 3]"},  {true, 9, 3, 100, "[53269:9 1 1 3]"},
        {true, 12, 2, 300, "[53164:12 3 13 5]"}, {true, 30, 0, 500, "[53164:30 5 20 10]"},
        {true, 50, 2, 1000, "[53165:50 10]"},  {false, 0, 0, 0, "[53276:0]"},
        {false, 12, 2, 300, "[53276:12]"},     {false, 50, 0, 1000, "[53277:50]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ar::matchText(c.own, c.level, c.earth, c.add), c.text) << c.own << " " << c.level << " " << c.earth;
}

TEST_F(AtlasTexts, TheLevelHintAndTheProduceOnlyOnTheOwnRanch) {
    // The hint is 10 minus the level, and becomes empty at 10, the same level at which the produce
    // appears.
    EXPECT_EQ(ar::levelHint(true, 0), "[53246:10]");
    EXPECT_EQ(ar::levelHint(true, 9), "[53246:1]");
    EXPECT_EQ(ar::levelHint(true, 10), "");
    EXPECT_EQ(ar::levelHint(false, 0), "");
    EXPECT_FALSE(ar::showsProduce(true, 9));
    EXPECT_TRUE(ar::showsProduce(true, 10));
    EXPECT_FALSE(ar::showsProduce(false, 50));
}

} // namespace
} // namespace tillora::test
