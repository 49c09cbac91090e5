#pragma once
#include "FzClient/data/CDataPool.h"

#include <gtest/gtest.h>

namespace tillora::test {

// For a suite that plays the frame thread and so holds the game lock: lets it go
// for the life of this object, as the frame thread does between frames, so that
// HTTP workers can apply their replies meanwhile; takes it again at the end.
// The suite must hold it once, not nested.
class GameLockReleased {
public:
    GameLockReleased() {
        GEngine::CDataPool::s_critSec.Unlock();
        EXPECT_FALSE(GEngine::CDataPool::s_critSec.isHeldByCurrentThread()) << "the game lock is held nested";
    }
    ~GameLockReleased() { GEngine::CDataPool::s_critSec.Lock(); }
    GameLockReleased(const GameLockReleased&) = delete;
    GameLockReleased& operator=(const GameLockReleased&) = delete;
};

} // namespace tillora::test
