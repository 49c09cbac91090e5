// The breeding rules as tables: the odds of a matched record with the collection
// bonuses and the doctors, in signed arithmetic; who may breed or be the partner;
// what a pair costs; the partner spinner's steps.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "FzClient/breedFrame/BreedRules.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/BaseRecords.h"

using namespace GEngine;
using namespace GEngine::breedrules;

namespace {

// One row of the odds table. Rates, bonuses and results are in hundredths of a percent, so 10000
// is the whole.
struct OddsCase {
    const char* name;
    uint32_t rate1, rate2;
    int bonus1, bonus2;
    unsigned doctors;
    // Signed 64-bit values, because two rates of 4000000000 add up to more than 32 bits hold and
    // the rest would fall below zero before it is held at 0.
    int64_t first, second, rest;
    // The number of doctors after which no more can move, whatever number the row passes in.
    unsigned maxDoctors;
};

// The worked example (K1 3000 with bonus 300, K2 1000 never collected) at the
// doctor counts that change how the odds move, the 5000/4000 record, and
// records whose rates leave nothing to move.
const OddsCase kOdds[] = {
    {"no doctors", 3000, 1000, 300, 0, 0, 3300, 1000, 5700, 15},
    {"doctors filling the share above the floor", 3000, 1000, 300, 0, 11, 3300, 6500, 200, 15},
    {"one more takes from the first", 3000, 1000, 300, 0, 12, 2800, 7000, 200, 15},
    {"the maximum leaves half the first", 3000, 1000, 300, 0, 15, 1650, 8150, 200, 15},
    {"past the maximum moves nothing more", 3000, 1000, 300, 0, 16, 1650, 8150, 200, 15},
    {"5000 and 4000", 5000, 4000, 300, 0, 3, 4300, 5500, 200, 7},
    {"bonus capped at half the share above 200", 5000, 4000, 1000, 1000, 0, 5400, 4400, 200, 6},
    {"an odd first gives the half truncated", 3001, 1000, 300, 0, 40, 3301 - 1650, 1000 + 5499 + 1650, 200, 15},
    {"rates past 9800: no share, no wrap", 6000, 5000, 300, 300, 0, 6000, 5000, 0, 6},
    {"rates past 9800 with doctors", 6000, 5000, 0, 0, 6, 3000, 8000, 0, 6},
    {"rates at the whole", 10000, 0, 1000, 0, 1, 9500, 500, 0, 10},
    {"rates far past the whole", 4000000000u, 4000000000u, 0, 0, 0, 4000000000LL, 4000000000LL, 0, 4000000},
};

// Bonuses are added first. Each doctor then moves 500 to the second outcome, from the rest down to
// 200 and after that from the first down to half. Twelve doctors move 6000: 5500 out of the rest
// of 5700 and 500 out of 3300, giving 2800, 7000 and 200.
TEST(BreedOdds, TheWorkedExampleAndRecordsOutsideTheTablesRange) {
    for (const OddsCase& c : kOdds) {
        SCOPED_TRACE(c.name);
        const Odds o = odds(c.rate1, c.rate2, c.bonus1, c.bonus2, c.doctors);
        EXPECT_EQ(o.first, c.first);
        EXPECT_EQ(o.second, c.second);
        EXPECT_EQ(o.rest, c.rest);
        EXPECT_EQ(o.maxDoctors, c.maxDoctors);
        EXPECT_GE(o.rest, 0);
    }
}

TEST(BreedOdds, TheBonusCountedIsCappedNeverNegative) {
    EXPECT_EQ(odds(3000, 1000, 300, 0, 0).bonus1 + odds(3000, 1000, 300, 0, 0).bonus2, 300);
    // Each bonus may be at most half of what the rest has above 200: (1000 - 200) / 2 = 400. Two
    // full bonuses then leave exactly 200.
    const Odds capped = odds(5000, 4000, 1000, 1000, 0);
    EXPECT_EQ(capped.bonus1, 400);
    EXPECT_EQ(capped.bonus2, 400);
    // The rates add up to 11000, so the cap would come out negative. It has to stop at 0, or a
    // bonus would lower the rates.
    const Odds none = odds(6000, 5000, 1000, 1000, 0);
    EXPECT_EQ(none.bonus1, 0) << "no share to add to";
    EXPECT_EQ(none.bonus2, 0);
}

TEST(BreedOdds, RatesPrintWithTwoDigitsAfterThePoint) {
    EXPECT_EQ(rateText("K", 3300), "K33.00%");
    // 705 is 7 whole and 05 hundredths, and both parts are filled up to two digits.
    EXPECT_EQ(rateText("K", 705), "K07.05%") << "two digits before the point as well";
    EXPECT_EQ(rateText("K", 10000), "K100.00%");
    EXPECT_EQ(rateText("K", 0), "K00.00%");
    // The label is put in front as plain text. Were it used as a format, the percent signs in it
    // would read arguments that were never passed.
    EXPECT_EQ(rateText("%s%d", 1650), "%s%d16.50%") << "a label is never a format";
}

// ---- who may breed ----------------------------------------------------------------

struct Fields {
    // The defaults describe an animal that passes every check, so a row states only what differs.
    // Rows fill the fields by position: {0, 3, 1} is sex 0, stage 3, hungry. Changing the order
    // here would change what the rows mean.
    int sex = 0;
    uint32_t stage = 3;
    int hunger = 0, wait = 0, sick = 0, ligation = 0, bear = 0, canBear = 1;
    bool pet = false;
};

// One question to judge(). With partner set, the sex of the left animal and the totem count as
// well; without it only the animal's own state does.
struct JudgeCase {
    const char* name;
    Fields animal;
    bool partner;
    int leftSex;  // -1: no left animal
    bool maleOnlyTotem;
    // JUDGE_FIT, JUDGE_SAME_SEX or the id of the text that gives the reason.
    int expected;
};

// Nearly every refused row has a single reason, so it shows which check answered. The hungry
// partner of the same sex has two and fixes their order: the animal's own state comes before the
// comparison of sexes.
const JudgeCase kJudged[] = {
    {"a fit animal", {}, false, -1, false, JUDGE_FIT},
    {"hungry", {0, 3, 1}, false, -1, false, TEXT_HUNGRY},
    {"waiting", {0, 3, 0, 1}, false, -1, false, TEXT_WAITING},
    {"too young", {0, 2}, false, -1, false, TEXT_STAGE},
    {"past the last stage", {0, 5}, false, -1, false, TEXT_STAGE},
    {"at the last stage", {0, 4}, false, -1, false, JUDGE_FIT},
    {"sick", {0, 3, 0, 0, 1}, false, -1, false, TEXT_SICK},
    {"ligated", {0, 3, 0, 0, 0, 1}, false, -1, false, TEXT_LIGATED},
    {"bearing", {0, 3, 0, 0, 0, 0, 1}, false, -1, false, TEXT_BEARING},
    {"a female that cannot bear again", {0, 3, 0, 0, 0, 0, 0, 0}, false, -1, false, TEXT_CANNOT_BEAR_AGAIN},
    {"a male that cannot again", {1, 3, 0, 0, 0, 0, 0, 0}, false, -1, false, TEXT_MALE_CANNOT_BEAR_AGAIN},
    {"a pet", {0, 3, 0, 0, 0, 0, 0, 1, true}, false, -1, false, TEXT_PET},
    {"a partner of the other sex", {1}, true, 0, false, JUDGE_FIT},
    {"a partner of the same sex", {0}, true, 0, false, JUDGE_SAME_SEX},
    {"a same-sex hungry partner reports the hunger", {0, 3, 1}, true, 0, false, TEXT_HUNGRY},
    {"a partner without a left animal", {0}, true, -1, false, JUDGE_FIT},
    {"a male partner where the totem takes only the friend's males", {1}, true, 0, true, TEXT_TOTEM_SEX},
    {"a female partner there", {0}, true, 1, true, JUDGE_FIT},
    {"a left animal is no partner: the totem does not count", {1}, false, -1, true, JUDGE_FIT},
};

TEST(BreedJudge, TheFirstCheckThatAppliesDecides) {
    // The animals only point at this record, so it is declared outside the loop and outlives them.
    // Its MaxSeason of 4 makes stages 3 and 4 fit and refuses 2 and 5.
    tag_base_animal_info kind;
    kind.MaxSeason = 4;
    for (const JudgeCase& c : kJudged) {
        SCOPED_TRACE(c.name);
        Animal a(nullptr);
        a.pKind = &kind;
        a.nSex = c.animal.sex;
        a.uCurSeason = c.animal.stage;
        a.uHunger = c.animal.hunger;
        a.uWait = c.animal.wait;
        a.uSick = c.animal.sick;
        a.uLigation = c.animal.ligation;
        a.uBear = c.animal.bear;
        a.uCanBear = c.animal.canBear;
        if (c.animal.pet) a.makePet();
        Animal left(nullptr);
        left.nSex = c.leftSex;
        // A sex of -1 passes no left animal at all, which leaves out the comparison of sexes.
        EXPECT_EQ(judge(&a, c.partner, c.leftSex < 0 ? nullptr : &left, c.maleOnlyTotem), c.expected);
    }
    EXPECT_EQ(judge(nullptr, true, nullptr, false), JUDGE_FIT) << "no animal: nothing to refuse";
    Animal noKind(nullptr);
    // Stage and uCanBear get values that would pass, so the missing kind is what decides.
    noKind.uCurSeason = 3;
    noKind.uCanBear = 1;
    EXPECT_EQ(judge(&noKind, false, nullptr, false), TEXT_STAGE) << "a kind that is missing has no stage to reach";
}

// ---- what a pair costs --------------------------------------------------------------

TEST(BreedCards, StarPlusStarLessOneNeverBelowZero) {
    struct Case {
        int star1, star2;
        bool both;
        unsigned needed;
    };
    // 3 + 4 - 1 = 6 cards, and -5 + 2 - 1 = -4 becomes 0. Without both animals the need is 0
    // whatever the stars. The largest int plus 1 less 1 comes out right only if the sum is wider
    // than int.
    const Case cases[] = {{1, 1, true, 1}, {3, 4, true, 6}, {0, 0, true, 0}, {0, 1, true, 0},
                          {3, 4, false, 0}, {-5, 2, true, 0}, {std::numeric_limits<int>::max(), 1, true, 2147483647u}};
    for (const Case& c : cases)
        EXPECT_EQ(cardsNeeded(c.star1, c.star2, c.both), c.needed) << c.star1 << "+" << c.star2;
}

// Two conditions must hold: at least one card held, and no fewer than needed. The first one
// matters when the need is 0.
TEST(BreedCards, HoldingTheNeedIsEnoughHoldingNoneNever) {
    EXPECT_TRUE(cardsEnough(6, 6));
    EXPECT_TRUE(cardsEnough(7, 6));
    EXPECT_FALSE(cardsEnough(5, 6));
    EXPECT_FALSE(cardsEnough(0, 0)) << "0 held is never enough";
    EXPECT_TRUE(cardsEnough(1, 0));
}

// ---- the partner spinner ---------------------------------------------------------------

TEST(BreedSpinner, StepsToTheNextFitAnimalAndStopsAtBothEnds) {
    //                           0      1     2      3     4
    const std::vector<bool> fit = {false, true, false, true, false};
    // The result is an index into the list. From 1 the step passes over the unfit 2 and lands on
    // 3.
    EXPECT_EQ(stepPartner(fit, 1, +1), 3);
    EXPECT_EQ(stepPartner(fit, 3, +1), -1) << "the last fit one does not wrap to the first";
    EXPECT_EQ(stepPartner(fit, 3, -1), 1);
    EXPECT_EQ(stepPartner(fit, 1, -1), -1) << "the first fit one does not wrap to the last";
    // A plain step up from -1 would reach the fit animal at 1, and one down from 5 would reach 3.
    // A start outside the list has to give -1 before any step is taken.
    EXPECT_EQ(stepPartner(fit, -1, +1), -1) << "a partner no longer in the list";
    EXPECT_EQ(stepPartner(fit, 5, -1), -1);
    EXPECT_EQ(stepPartner({}, 0, +1), -1);
}

} // namespace
