// The main queue with workers posting: posts never wait for the main thread, and
// everything posted runs once, on the main thread, in each poster's order.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKMainQueue.h"

using namespace GEngine;

TEST(MainQueueThreads, FourPostersFinishWhileTheMainThreadIsBusyAndEveryTaskRunsOnceInOrder) {
    SKFakeClock clock;
    SKMainQueue queue(clock);
    constexpr int kThreads = 4;
    constexpr int kPosts = 2000;
    const std::thread::id mainThread = std::this_thread::get_id();

    std::mutex mutex;
    std::condition_variable cv;
    int postersDone = 0;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    bool allPostedWhileBusy = false;

    // The main thread is inside a task until every poster is through: a post that
    // waited for the main thread could never finish.
    queue.post([&] {
        std::unique_lock<std::mutex> lock(mutex);
        allPostedWhileBusy = cv.wait_for(lock, std::chrono::seconds(20), [&] { return postersDone == kThreads; });
    });
    std::vector<std::thread> posters;
    std::atomic<bool> go{false};
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPosts; ++i) {
                queue.post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[t].push_back(i);
                });
                if (i % 500 == 0) queue.postDelayed(0, [&] {});
            }
            std::lock_guard<std::mutex> lock(mutex);
            ++postersDone;
            cv.notify_all();
        });
    }
    go = true;
    // Runs the busy task (posters post meanwhile), then keeps draining.
    size_t ran = 0;
    for (int round = 0; round < 1000 && ran < 1 + kThreads * kPosts + kThreads * 4; ++round) {
        ran += queue.runPending();
        if (round > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto& p : posters) p.join();
    ran += queue.runPending();

    EXPECT_TRUE(allPostedWhileBusy);
    EXPECT_EQ(ran, static_cast<size_t>(1 + kThreads * kPosts + kThreads * 4));
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts)) << "poster " << t;
        for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[t][static_cast<size_t>(i)], i) << "poster " << t;
    }
    EXPECT_EQ(queue.waiting(), 0u);
}

TEST(MainQueueThreads, TimersScheduledAndCancelledFromWorkersLeaveNothingBehind) {
    SKFakeClock clock;
    SKMainQueue queue(clock);
    std::atomic<int> fired{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                const int id = queue.scheduleTimer(0.01, true, [&] { ++fired; });
                if (i % 2) queue.cancelTimer(id);
            }
        });
    }
    for (int frame = 0; frame < 50; ++frame) {
        queue.runPending();
        clock.advance(0.001);
    }
    for (auto& w : workers) w.join();
    // 400 repeating timers stay; each fires once per 10 ms of fake time.
    const int before = fired.load();
    clock.advance(0.0105);
    queue.runPending();
    EXPECT_EQ(fired.load() - before, 400);
    EXPECT_EQ(queue.waiting(), 400u);
}

// A worker that outlives the application (the platform centre's copy, say) posts
// through the queue's poster: while the queue lives its task runs there, after
// the queue has gone it is dropped, and a post racing the queue's end is one or
// the other, never a post into freed memory (AddressSanitizer, ThreadSanitizer).
TEST(MainQueueThreads, APosterOutlivingItsQueueDropsWhatItIsGivenAfterTheQueueHasGone) {
    SKFakeClock clock;
    std::function<void(SKMainQueue::Task)> post;
    std::atomic<int> ran{0};
    {
        SKMainQueue queue(clock);
        post = queue.poster();
        post([&] { ++ran; });
        EXPECT_EQ(queue.runPending(), 1u);
    }
    EXPECT_EQ(ran.load(), 1);
    post([&] { ++ran; });  // dropped
    EXPECT_EQ(ran.load(), 1);

    for (int round = 0; round < 50; ++round) {
        auto queue = std::make_unique<SKMainQueue>(clock);
        auto racing = queue->poster();
        std::atomic<bool> go{false};
        std::thread worker([&] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < 100; ++i) racing([] {});
        });
        go = true;
        std::this_thread::yield();
        queue.reset();
        worker.join();
    }
}
