/*
 * Checks a pool that serves fixed-size slots from growing blocks, and that mouse events take their
 * memory from such a pool. The in-use count is the common measure and has to return to its
 * starting value.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "FzCore/ui/CMemPool.h"
#include "FzCore/ui/CUIMouseEvent.h"

using namespace GEngine;

TEST(MemPool, GrowsByDoublingBlocks) {
    CMemPool pool(24, 10);
    std::vector<void*> slots;
    for (int i = 0; i < 10; ++i)
        slots.push_back(pool.alloc(24));
    EXPECT_EQ(1u, pool.getBlockCount());
    EXPECT_EQ(10u, pool.getCapacity());
    slots.push_back(pool.alloc(24));
    EXPECT_EQ(2u, pool.getBlockCount());
    EXPECT_EQ(30u, pool.getCapacity());
    // One slot of the second block is taken, so 19 more fill 10 + 20 = 30 exactly; the next one
    // adds a block of 40.
    for (int i = 0; i < 19; ++i)
        slots.push_back(pool.alloc(24));
    EXPECT_EQ(30u, pool.getCapacity());
    slots.push_back(pool.alloc(24));
    EXPECT_EQ(70u, pool.getCapacity());
    EXPECT_EQ(std::set<void*>(slots.begin(), slots.end()).size(), slots.size());
    for (void* p : slots)
        pool.free(p, 24);
    EXPECT_EQ(0u, pool.getInUse());
}

TEST(MemPool, ReusesFreedSlotsAndSendsOtherSizesToTheHeap) {
    CMemPool pool(24, 10);
    void* a = pool.alloc(24);
    pool.free(a, 24);
    EXPECT_EQ(a, pool.alloc(24));
    void* big = pool.alloc(200);
    EXPECT_EQ(1u, pool.getInUse());
    pool.free(big, 200);
    pool.free(nullptr, 24);
    // Returns the slot handed out again above, which has the same address.
    pool.free(a, 24);
    EXPECT_EQ(0u, pool.getInUse());
}

TEST(MemPool, MouseEventsComeFromTheirPool) {
    // The pool is shared by the whole class, so compare against its current count, not zero.
    const size_t before = CUIMouseEvent::mp.getInUse();
    CUIMouseEvent* ev = new CUIMouseEvent(3, nullptr, 10, 20, 2);
    EXPECT_EQ(before + 1, CUIMouseEvent::mp.getInUse());
    // y fills the upper 16 bits: 20 * 65536 + 10 = 1310730.
    EXPECT_EQ(20 << 16 | 10, ev->getPacked());
    CUIEvent* base = ev;
    EXPECT_EQ(ev, base->asMouseEvent());
    delete base; // through the base: the sized delete still returns the slot
    EXPECT_EQ(before, CUIMouseEvent::mp.getInUse());
}
