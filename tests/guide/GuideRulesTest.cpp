// The guide's placement of arrow and tip, the copy picture and the phase texts.
#include <cstdint>

#include <gtest/gtest.h>

#include "FzClient/guide/GuideRules.h"

using namespace GEngine;
using namespace GEngine::guiderules;

namespace {

// Screen size handed to the layout; a target centred at (240, 160), as in the "exactly centred"
// case, sits on both midlines.
constexpr int kW = 480;
constexpr int kH = 320;

// Input rectangle first, then the expected result. The table's numbers fit a 32-pixel arrow with a
// 4-pixel gap: for the first row x is 100 + (64 - 32) / 2 = 116 and y is 250 - 4 - 32 = 214.
// Direction 0 puts the arrow above the target, 1 below, 2 to its left, 3 to its right; placement 0
// puts the tip below the arrow, 1 above, 2 left, 3 right.
struct PlaceCase {
    const char* what;
    int left, top, w, h;
    int direction, placement, arrowX, arrowY, texture, tipX, tipY;
};

TEST(GuideRules, ArrowAndTipGoWhereTheTargetLeavesRoom) {
    const PlaceCase cases[] = {
        {"lower half, more room right", 100, 250, 64, 32, 0, 3, 116, 214, 2100103, 158, 186},
        {"exactly centred", 220, 140, 40, 40, 1, 3, 224, 184, 2100102, 266, 184},
        {"lower half, more room left", 380, 250, 64, 32, 0, 2, 396, 214, 2100103, 186, 186},
        {"upper half, more room left", 380, 20, 64, 32, 1, 2, 396, 56, 2100102, 186, 56},
        // A side arrow pointing right at a target on the left edge: the tip would
        // start at x -114 and is held on the screen.
        {"left edge, clamped", 10, 140, 40, 40, 3, 0, 54, 144, 2100104, 0, 204},
        {"right half, arrow to the left", 400, 140, 40, 40, 2, 0, 364, 144, 2100105, 280, 204},
        {"right half, upper part", 400, 130, 40, 40, 2, 1, 364, 134, 2100105, 280, 74},
        {"upper half near the top", 100, 0, 40, 20, 1, 3, 104, 24, 2100102, 146, 24},
        // The tip under the arrow would reach y 284 and is held above the bottom.
        {"tall target on the right", 300, 160, 40, 160, 2, 0, 264, 224, 2100105, 264, 260},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ArrowTip r = layoutArrowTip(c.left, c.top, c.w, c.h, kW, kH);
        EXPECT_EQ(r.direction, c.direction);
        EXPECT_EQ(r.placement, c.placement);
        EXPECT_EQ(r.arrowX, c.arrowX);
        EXPECT_EQ(r.arrowY, c.arrowY);
        EXPECT_EQ(r.arrowTexture, c.texture);
        EXPECT_EQ(r.tipX, c.tipX);
        EXPECT_EQ(r.tipY, c.tipY);
        // Checked for each row besides the exact numbers, so a new row with a tip running off the
        // screen fails even if its expected values were copied from the output.
        EXPECT_GE(r.tipX, 0);
        EXPECT_LE(r.tipX + kTipWidth, kW);
        EXPECT_GE(r.tipY, 0);
        EXPECT_LE(r.tipY + kTipHeight, kH);
    }
}

TEST(GuideRules, ArrowPicturesByDirection) {
    // Neighbouring directions are swapped against the picture ids, so adding the direction to a
    // base id would give wrong pictures. Directions outside 0 to 3 give 0.
    const int expected[] = {2100103, 2100102, 2100105, 2100104};
    for (int d = 0; d < 4; ++d) EXPECT_EQ(arrowTexture(d), expected[d]) << d;
    EXPECT_EQ(arrowTexture(4), 0);
    EXPECT_EQ(arrowTexture(-1), 0);
}

TEST(GuideRules, OnlyTheHighlightedPictureChangesOnACopy) {
    // The highlighted id maps to the plain one; other ids, -1 included, come back unchanged.
    EXPECT_EQ(copyTexture(2100018), 2100004);
    EXPECT_EQ(copyTexture(2100004), 2100004);
    EXPECT_EQ(copyTexture(8124), 8124);
    EXPECT_EQ(copyTexture(-1), -1);
}

TEST(GuideRules, PhasesOneToFiveHaveTextsAndNoOtherDoes) {
    const struct {
        uint32_t phase;
        bool has;
        int title, content;
    } cases[] = {
        {1, true, 56066, 56067}, {2, true, 56068, 56069}, {3, true, 56070, 56071},
        {4, true, 56072, 56073}, {5, true, 56074, 56075}, {0, false, 0, 0},
        {6, false, 0, 0},        {7, false, 0, 0},        {4294967295u, false, 0, 0},
    };
    for (const auto& c : cases) {
        // Preset to -1 so that the cases without texts prove both outputs are written as 0, not
        // merely left alone.
        int title = -1, content = -1;
        EXPECT_EQ(phaseTexts(c.phase, title, content), c.has) << c.phase;
        EXPECT_EQ(title, c.title) << c.phase;
        EXPECT_EQ(content, c.content) << c.phase;
    }
}

TEST(GuideRules, OnlyPointingAndFullScreenStepsAreKnown) {
    EXPECT_TRUE(isKnownStepType(0));
    EXPECT_TRUE(isKnownStepType(1));
    EXPECT_FALSE(isKnownStepType(2));
    EXPECT_FALSE(isKnownStepType(-1));
}

} // namespace
