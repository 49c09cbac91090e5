/*
 * Raises SIGTERM in the test process itself and follows it through CAppLifecycle: the end handler
 * runs when the posted task is taken from the queue, once per object. A second object cannot watch
 * meanwhile.
 */
#include "Platform/services/CAppLifecycle.h"
#include "tests/support/PostQueue.h"

#include <gtest/gtest.h>

#include <csignal>
#include <condition_variable>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

using namespace GEngine;

namespace {

void ignoreTerm(int) {}

} // namespace

TEST(CAppLifecycle, SigtermTerminatesThroughTheMainQueueAndTheOldHandlerComesBack) {
    struct sigaction mine {};
    // Installed first because the default action of SIGTERM would end the test process; its
    // address is also what the check after the scope looks for.
    mine.sa_handler = ignoreTerm;
    sigemptyset(&mine.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGTERM, &mine, &before), 0);
    // The second round shows that watching can start afresh once the earlier watcher is destroyed.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tillora::test::PostQueue queue;
        int ends = 0;
        {
            CAppLifecycle life(queue.post());
            life.setHandlers({nullptr, nullptr, [&] { ++ends; }});
            ASSERT_TRUE(life.watchTerminateSignal());
            CAppLifecycle other(queue.post());
            EXPECT_FALSE(other.watchTerminateSignal()) << "one watcher at a time";
            ASSERT_EQ(::raise(SIGTERM), 0);
            ASSERT_TRUE(queue.runOne(std::chrono::seconds(10)));
            EXPECT_EQ(ends, 1);
            ASSERT_EQ(::raise(SIGTERM), 0);
            EXPECT_FALSE(queue.runOne(std::chrono::milliseconds(200))) << "ended once";
        }
        struct sigaction now {};
        ::sigaction(SIGTERM, nullptr, &now);
        EXPECT_EQ(now.sa_handler, &ignoreTerm);
    }
    ::sigaction(SIGTERM, &before, nullptr);
}
