#include "FzCore/base/CAutoLock.h"

#include <gtest/gtest.h>

#include <thread>

using namespace GEngine;

// Debug builds stop where a lock that must be held is not, naming the lock and
// the place; release builds check nothing.
TEST(LockAssert, StopsWhereTheLockIsNotHeldAndPassesWhereItIs) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds check nothing";
#else
    static CCritSec gate;
    {
        CAutoLock outer(&gate);
        CAutoLock inner(&gate);
        GENGINE_ASSERT_HELD(gate);  // at any depth
    }
    EXPECT_DEATH(GENGINE_ASSERT_HELD(gate), "LockAssertTest.cpp:[0-9]+: .*gate is not held by this thread");
    // Held by another thread is not held by this one.
    gate.Lock();
    EXPECT_DEATH(std::thread([] { GENGINE_ASSERT_HELD(gate); }).join(), "gate is not held by this thread");
    gate.Unlock();
#endif
}
