#include "Platform/services/CAppLifecycle.h"

#include <gtest/gtest.h>

#include <csignal>
#include <condition_variable>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

using namespace GEngine;

namespace {

// A main queue fed from other threads: posts never wait, the test takes them.
struct Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::function<void()>> posted;
    CAppLifecycle::Post post() {
        return [this](std::function<void()> f) {
            std::lock_guard<std::mutex> lock(mutex);
            posted.push_back(std::move(f));
            changed.notify_all();
        };
    }
    bool runOne(std::chrono::milliseconds limit) {
        std::function<void()> f;
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (!changed.wait_for(lock, limit, [&] { return !posted.empty(); })) return false;
            f = std::move(posted.front());
            posted.erase(posted.begin());
        }
        f();
        return true;
    }
};

void ignoreTerm(int) {}

} // namespace

TEST(CAppLifecycle, SigtermTerminatesThroughTheMainQueueAndTheOldHandlerComesBack) {
    struct sigaction mine {};
    mine.sa_handler = ignoreTerm;
    sigemptyset(&mine.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGTERM, &mine, &before), 0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Queue queue;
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
