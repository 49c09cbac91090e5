// The code back to the shell is set by reply handlers on HTTP workers (under the
// game lock) and read by the frame after it let the lock go, and reset by the
// shell without it.
#include <atomic>
#include <thread>

#include "FzClient/ExitCode.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"

#include <gtest/gtest.h>

using namespace GEngine;

TEST(RetCode, WorkersSetItWhileTheFrameReadsAndTheShellResetsIt) {
    ExitCode::s_RetCode = 0;
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        for (int i = 0; i < 20000 && !stop; ++i) {
            CAutoLock lock(&CDataPool::s_critSec);
            ExitCode::s_RetCode = (i % 2) ? ExitCode::RET_TO_LOGIN : ExitCode::RET_TOP_UP;
        }
    });
    for (int i = 0; i < 20000; ++i) {
        // The frame's read after the unlock, the shell's reset without the lock.
        const int code = ExitCode::s_RetCode;
        EXPECT_TRUE(code == 0 || code == ExitCode::RET_TO_LOGIN || code == ExitCode::RET_TOP_UP) << code;
        if (i % 1000 == 0) ExitCode::s_RetCode = 0;
    }
    stop = true;
    worker.join();
    std::thread([] {
        CAutoLock lock(&CDataPool::s_critSec);
        ExitCode::s_RetCode = ExitCode::RET_TO_LOGIN;
    }).join();
    EXPECT_EQ(ExitCode::s_RetCode, ExitCode::RET_TO_LOGIN) << "a worker's write is seen by the frame";
    ExitCode::s_RetCode = 0;
}

TEST(RetCode, TheShellsReactionsFollowTheTable) {
    for (int code = 0; code <= 30; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ExitCode::leavesGame(code), code == 1 || code == 20);
        const bool native = (code >= 2 && code <= 11) || (code >= 14 && code <= 16) || code == 27;
        EXPECT_EQ(ExitCode::opensNativeScreen(code), native);
    }
}
