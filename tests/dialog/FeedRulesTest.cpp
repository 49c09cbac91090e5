// The feeding dialog's amounts as tables: the room in the trough, where the
// spinner starts and its steps of 10.
#include <gtest/gtest.h>

#include "FzClient/dialog/CFeedMainDialog.h"

using GEngine::CFeedMainDialog;

namespace {

// The room is the smaller of capacity minus fill and the stock: 100 less 95 leaves 5, so a stock
// of 40 gives 5 and a stock of 3 gives 3. The amounts are unsigned, so fill 110 of 100 must give 0
// and not a wrapped huge number.
TEST(FeedRules, TheRoomIsTheSpaceLeftAtMostTheStockNeverBelowNothing) {
    const struct {
        uint32_t capacity, fill, stock;
        unsigned room;
    } cases[] = {
        {100, 95, 3, 3},   {100, 95, 40, 5}, {100, 100, 40, 0}, {100, 110, 40, 0},
        {100, 0, 0, 0},    {0, 0, 40, 0},    {0, 5, 40, 0},     {0xFFFFFFFFu, 0, 7, 7},
        {0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFeedMainDialog::room(c.capacity, c.fill, c.stock), c.room)
            << c.capacity << "/" << c.fill << " stock " << c.stock;
}

// On the own ranch the spinner starts at the whole room, 45 for 45; on a visit it is capped at 10.
TEST(FeedRules, AVisitStartsAtOneStepAtMost) {
    const struct {
        unsigned room;
        bool visited;
        int start;
    } cases[] = {{3, false, 3}, {45, false, 45}, {45, true, 10}, {10, true, 10}, {7, true, 7}, {0, true, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CFeedMainDialog::startAmount(c.room, c.visited), c.start) << c.room << " " << c.visited;
}

TEST(FeedRules, StepsOfTen) {
    const struct {
        int amount;
        int down;
    } downs[] = {{0, 0}, {1, 1}, {5, 1}, {10, 1}, {11, 1}, {15, 5}, {45, 35}};
    // A step down stops at 1, so 10 gives 1, but 0 stays 0.
    for (const auto& c : downs) EXPECT_EQ(CFeedMainDialog::decreased(c.amount), c.down) << c.amount;
    const struct {
        int amount;
        unsigned maximum;
        int up;
    } ups[] = {{3, 3, 3}, {0, 40, 10}, {1, 40, 10}, {9, 40, 10}, {10, 40, 20}, {35, 40, 40},
               {40, 45, 45}, {30, 40, 40}, {0, 0, 0}, {0, 5, 5}};
    // Amounts below 10 go up to 10, so 1 gives 10 and not 11; the maximum caps the rest, as 35 of
    // 40 gives 40.
    for (const auto& c : ups) EXPECT_EQ(CFeedMainDialog::increased(c.amount, c.maximum), c.up) << c.amount;
}

} // namespace
