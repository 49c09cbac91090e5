#include "FzCore/base/CAutoLock.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>

using namespace GEngine;

TEST(CCritSec, SameThreadLocksTwiceWithoutBlocking) {
    CCritSec cs;
    cs.Lock();
    cs.Lock();
    cs.Unlock();
    // Still held once: another thread cannot take it.
    bool otherGot = true;
    std::thread([&] { otherGot = cs.TryLock(); if (otherGot) cs.Unlock(); }).join();
    EXPECT_FALSE(otherGot);
    cs.Unlock();
    std::thread([&] { otherGot = cs.TryLock(); if (otherGot) cs.Unlock(); }).join();
    EXPECT_TRUE(otherGot);
}

TEST(CCritSec, GuardsACounterAcrossThreads) {
    CCritSec cs;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                CAutoLock outer(&cs);
                CAutoLock inner(&cs);
                ++counter;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(counter, 8 * 20000);
}

// The holder query follows every depth of the recursive lock, on the holding
// thread only.
TEST(CCritSec, KnowsWhetherTheCallingThreadHoldsIt) {
    CCritSec cs;
    EXPECT_FALSE(cs.isHeldByCurrentThread());
    cs.Lock();
    EXPECT_TRUE(cs.isHeldByCurrentThread());
    ASSERT_TRUE(cs.TryLock());  // depth 2
    cs.Unlock();
    EXPECT_TRUE(cs.isHeldByCurrentThread());
    bool otherSees = true;
    std::thread([&] { otherSees = cs.isHeldByCurrentThread(); }).join();
    EXPECT_FALSE(otherSees);
    cs.Unlock();
    EXPECT_FALSE(cs.isHeldByCurrentThread());
    // Taken by another thread: still not ours.
    std::thread([&] {
        cs.Lock();
        otherSees = cs.isHeldByCurrentThread();
        cs.Unlock();
    }).join();
    EXPECT_TRUE(otherSees);
    EXPECT_FALSE(cs.isHeldByCurrentThread());
}

// Many threads asking while the lock changes hands: each sees it held exactly
// inside its own critical sections.
TEST(CCritSec, HolderQueryIsExactUnderContention) {
    CCritSec cs;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                if (cs.isHeldByCurrentThread()) ++wrong;
                CAutoLock outer(&cs);
                if (!cs.isHeldByCurrentThread()) ++wrong;
                {
                    CAutoLock inner(&cs);
                    if (!cs.isHeldByCurrentThread()) ++wrong;
                }
                if (!cs.isHeldByCurrentThread()) ++wrong;
            }
            if (cs.isHeldByCurrentThread()) ++wrong;
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}
