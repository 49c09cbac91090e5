#include "FzCore/base/CAutoLock.h"

#include <gtest/gtest.h>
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
