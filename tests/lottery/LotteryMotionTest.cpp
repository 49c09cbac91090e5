// The wheel's motion tick by tick at 25 ms, in float: the phases' lengths and
// turns, where a spin comes to rest, and the stop angle drawn for a slot.
#include <cmath>
#include <cstdint>
#include <vector>

#include "FzClient/lottery/LotteryMotion.h"
#include "tests/support/TestRandom.h"

#include <gtest/gtest.h>

using namespace GEngine;
using namespace tillora::test;

namespace {

constexpr float kTick = 25.0f;
using M = LotteryMotion;

// The raw value whose rand() (next() >> 1) gives offset k into a slot of width w.
uint32_t drawFor(int k, float w) {
    const double r = std::ceil((k - 1) * 2147483648.0 / w) + 256.0;
    return static_cast<uint32_t>(r) << 1;
}

// Ticks until the state changes, with the events seen.
struct Phase {
    int ticks = 0;
    unsigned events = 0;
};
Phase until(M& m, int state, unsigned gift, bool known, GEngine::IRandomSource& rnd, int limit = 5000) {
    Phase run;
    while (m.state() != state && run.ticks < limit) {
        run.events |= m.tick(kTick, gift, known, rnd);
        ++run.ticks;
    }
    return run;
}

TEST(LotteryMotion, SlotsAreTurnedBy220AtConstruction) {
    const float shifted[M::kSlots] = {40, 150, 295, 240, 5, 135};
    const float widths[M::kSlots] = {90, 85, 65, 50, 30, 10};
    M m;
    for (int k = 0; k < M::kSlots; ++k) {
        EXPECT_EQ(m.slot(k).start, shifted[k]) << "slot " << k + 1;
        EXPECT_EQ(m.slot(k).width, widths[k]) << "slot " << k + 1;
        EXPECT_EQ(m.slot(k).number, k + 1);
    }
    EXPECT_EQ(M::shiftedStart(220.0f), 0.0f);
}

TEST(LotteryMotion, AccelerationLasts81TicksAndDeceleration80) {
    SequenceRandom zero({0});
    M m;
    ASSERT_TRUE(m.start());
    EXPECT_FALSE(m.start()) << "only from rest";
    const Phase accel = until(m, M::STATE_CRUISE, 0, false, zero);
    EXPECT_EQ(accel.ticks, 81);
    EXPECT_EQ(m.rotation(), -1659.9999f);
    EXPECT_EQ(m.speed(), 40.0f);
    EXPECT_TRUE(accel.events & M::EV_CRUISING);
    // Caught at once from a rotation of 0 (a stop angle of 320 lies 320 above c = 0).
    m.setRotation(0.0f);
    m.setSlotPrize(2, 7);
    SequenceRandom k26({drawFor(26, 65)});
    m.requestStop(7, true, k26);
    EXPECT_EQ(m.stopAngle(), 321.0f);
    EXPECT_EQ(m.tick(kTick, 7, true, k26) & M::EV_CAUGHT, M::EV_CAUGHT);
    EXPECT_EQ(m.rotation(), 321.0f) << "the rest is reckoned from the stop angle's value";
    EXPECT_EQ(m.stopAngle(), 0.0f);
    const Phase decel = until(m, M::STATE_IDLE, 7, true, k26);
    EXPECT_EQ(decel.ticks, 80);
    EXPECT_EQ(m.rotation(), 321.0f - 1580.0f);
    EXPECT_TRUE(decel.events & M::EV_STOPPED);
    EXPECT_EQ(m.speed(), 0.0f);
}

struct SpinCase {
    const char* name;
    int slot;                     // 0..5, the slot carrying the prize
    std::vector<uint32_t> draws;  // raw random values, in order
    float stop;                   // the first stop angle drawn
    int cruiseTicks;              // the catching tick counted among the cruise ticks
    int total;
    float rest;
    bool redrawn;                 // more than one draw was needed
};

TEST(LotteryMotion, SpinsRestOnTheDrawnAngle) {
    const std::vector<SpinCase> cases = {
        {"slot 1, k = 1", 0, {0}, 41, 209, 370, -1539, true},
        {"slot 2, k = 1", 1, {0}, 151, 207, 368, 11 - 1440, true},
        // 335 sits in no window once the fraction is gone: redrawn every tick.
        {"slot 3, k = 40 then 1", 2, {drawFor(40, 65), 0}, 335, 0, 0, 0, true},
    };
    for (const SpinCase& c : cases) {
        SequenceRandom rnd(c.draws);
        M m;
        m.setSlotPrize(c.slot, 500);
        ASSERT_TRUE(m.start());
        until(m, M::STATE_CRUISE, 500, true, rnd);
        int cruise = 0;
        float firstStop = 0;
        while (m.state() == M::STATE_CRUISE && cruise < 1000) {
            m.tick(kTick, 500, true, rnd);
            ++cruise;
            if (firstStop == 0 && m.stopAngle() > 0) firstStop = m.stopAngle();
            if (firstStop == 0 && m.state() == M::STATE_DECEL) firstStop = m.rotation();
        }
        EXPECT_EQ(firstStop, c.stop) << c.name;
        ASSERT_EQ(m.state(), M::STATE_DECEL) << c.name << ": the spin ends";
        until(m, M::STATE_IDLE, 500, true, rnd);
        if (c.total) {
            EXPECT_EQ(cruise, c.cruiseTicks) << c.name;
            EXPECT_EQ(81 + cruise + 80, c.total) << c.name;
            EXPECT_EQ(m.rotation(), c.rest) << c.name;
        } else {
            // Caught on the k = 1 draw: 296 under the window.
            EXPECT_GT(rnd.drawn, 1u) << c.name;
            EXPECT_EQ(m.rotation(), 296.0f - 1580.0f) << c.name;
        }
        // At rest within the slot as written: stop + 220 (mod 360).
        const float rest = std::fmod(std::fmod(m.rotation(), 360.0f) + 360.0f, 360.0f);
        const float written = std::fmod(m.slot(c.slot).start + M::kShift, 360.0f);
        const float into = std::fmod(rest - written + 360.0f, 360.0f);
        EXPECT_GE(into, 1.0f) << c.name;
        EXPECT_LE(into, m.slot(c.slot).width) << c.name;
    }
}

TEST(LotteryMotion, OffsetsStayInsideTheSlot) {
    struct Case {
        uint32_t r;
        float width;
        int k;
    };
    const Case cases[] = {
        {0, 90, 1},           {0, 10, 1},
        {0x7FFFFFFF, 10, 10}, {0x7FFFFFFF - 63, 90, 90},  // the float product rounds to 2^31 * w
        {0x7FFFFFBF, 65, 65}, {1073741824, 10, 6},       // half way
        {1000000000, 90, 42},
    };
    for (const Case& c : cases) EXPECT_EQ(M::slotOffset(c.r, c.width), c.k) << c.r << " in " << c.width;
}

TEST(LotteryMotion, StopAngleGoesToTheLastSlotOfTheGiftOrSlotOne) {
    struct Case {
        const char* name;
        std::vector<unsigned> slots;  // gift per position
        unsigned gift;
        float stop;
    };
    const Case cases[] = {
        {"the gift's slot", {1, 2, 3, 4, 5, 6}, 4, 241},
        {"the later of two", {9, 2, 9, 4, 5, 6}, 9, 296},
        {"on no slot: slot 1", {1, 2, 3, 4, 5, 6}, 77, 41},
        {"slots not filled: slot 1", {0, 0, 0, 0, 0, 0}, 3, 41},
    };
    for (const Case& c : cases) {
        SequenceRandom zero({0});
        M m;
        for (int k = 0; k < M::kSlots; ++k) m.setSlotPrize(k, c.slots[k]);
        m.findStopOriginAngle(c.gift, zero);
        EXPECT_EQ(m.stopAngle(), c.stop) << c.name;
    }
}

TEST(LotteryMotion, AStopBeforeThePrizeWaitsForIt) {
    SequenceRandom zero({0});
    M m;
    m.setSlotPrize(1, 8);
    m.start();
    until(m, M::STATE_CRUISE, 0, false, zero);
    m.requestStop(0, false, zero);
    for (int i = 0; i < 10; ++i) m.tick(kTick, 0, false, zero);
    EXPECT_EQ(m.stopAngle(), 0.0f) << "nothing drawn without the prize";
    EXPECT_EQ(zero.drawn, 0u);
    // Past the timeout with no prize: still cruising, nothing drawn.
    for (int i = 0; i < 300; ++i) m.tick(kTick, 0, false, zero);
    EXPECT_EQ(m.state(), M::STATE_CRUISE);
    EXPECT_EQ(zero.drawn, 0u);
    m.tick(kTick, 8, true, zero);
    EXPECT_GT(zero.drawn, 0u);
    until(m, M::STATE_IDLE, 8, true, zero);
    const float rest = std::fmod(std::fmod(m.rotation(), 360.0f) + 360.0f, 360.0f);
    EXPECT_EQ(rest, 11.0f) << "slot 2's first degree as written";
}

}  // namespace
