#include "FzClient/http/CRunObject.h"
#include "FzClient/http/CThreadPool.h"
#include "FzClient/http/Condition.h"
#include "FzCore/base/ThreadName.h"
#include "tests/support/ThreadNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace GEngine;
using namespace std::chrono_literals;

namespace {

const auto kWait = 20s; // bound on every wait; a correct pool needs a tiny fraction

// A gate that opens once; waits are bounded so a broken pool fails instead of hanging.
class Gate {
public:
    void open() {
        std::lock_guard<std::mutex> l(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }
    bool wait(std::chrono::milliseconds limit = std::chrono::duration_cast<std::chrono::milliseconds>(kWait)) {
        std::unique_lock<std::mutex> l(m_mutex);
        return m_cv.wait_for(l, limit, [&] { return m_open; });
    }
    bool isOpen() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_open;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

// Counts events and lets a test wait until a number is reached.
class Counter {
public:
    void add() {
        std::lock_guard<std::mutex> l(m_mutex);
        ++m_value;
        m_cv.notify_all();
    }
    bool waitFor(int n) {
        std::unique_lock<std::mutex> l(m_mutex);
        return m_cv.wait_for(l, kWait, [&] { return m_value >= n; });
    }
    int value() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_value;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_value = 0;
};

// Blocks in Run until its gate opens; records where and whether it ran.
class BlockingObject : public CRunObject {
public:
    BlockingObject(Counter& started, Counter* destroyed, bool autoDelete)
        : m_started(started), m_destroyed(destroyed), m_autoDelete(autoDelete) {}
    ~BlockingObject() override {
        if (m_destroyed) m_destroyed->add();
    }
    void Run() override {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_thread = std::this_thread::get_id();
            ++m_runs;
        }
        m_started.add();
        m_gate.wait();
        m_finished.open();
    }
    bool AutoDelete() override { return m_autoDelete; }

    std::thread::id thread() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_thread;
    }
    int runs() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_runs;
    }
    Gate m_gate;
    Gate m_finished;

private:
    Counter& m_started;
    Counter* m_destroyed;
    bool m_autoDelete;
    std::mutex m_mutex;
    std::thread::id m_thread;
    int m_runs = 0;
};

// Runs at once and counts.
class CountingObject : public CRunObject {
public:
    CountingObject(Counter& done, bool autoDelete) : m_done(done), m_autoDelete(autoDelete) {}
    void Run() override { m_done.add(); }
    bool AutoDelete() override { return m_autoDelete; }

private:
    Counter& m_done;
    bool m_autoDelete;
};

} // namespace

TEST(Condition, KeepsASignalGivenBeforeTheWait) {
    Condition c;
    c.signal();
    EXPECT_EQ(c.timeWaitMs(50), 0);
    // Taken by that wait: the next one runs out.
    EXPECT_EQ(c.timeWaitMs(20), ETIMEDOUT);
}

TEST(Condition, WakesAWaiterOnAnotherThread) {
    Condition c;
    std::atomic<int> rc{-1};
    std::thread waiter([&] { rc = c.timeWait(20); });
    c.signal();
    waiter.join();
    EXPECT_EQ(rc.load(), 0);
}

TEST(CThreadPool, FiveBlockingObjectsInAOneToFourPoolRunFourAndQueueOne) {
    CThreadPool pool(1, 4);
    pool.CreatePool();
    EXPECT_EQ(pool.threadCount(), 1);
    Counter started;
    std::vector<BlockingObject*> objects;
    for (int i = 0; i < 5; ++i) objects.push_back(new BlockingObject(started, nullptr, false));
    for (auto* o : objects) EXPECT_TRUE(pool.Run(o));

    ASSERT_TRUE(started.waitFor(4));
    EXPECT_EQ(pool.threadCount(), 4);
    EXPECT_EQ(pool.pendingCount(), 1);
    EXPECT_EQ(objects[4]->runs(), 0);

    // The first worker to finish takes the queued object.
    objects[1]->m_gate.open();
    ASSERT_TRUE(started.waitFor(5));
    EXPECT_EQ(objects[4]->thread(), objects[1]->thread());
    EXPECT_EQ(pool.pendingCount(), 0);

    for (auto* o : objects) o->m_gate.open();
    for (auto* o : objects) ASSERT_TRUE(o->m_finished.wait());
    pool.DestroyPool();
    EXPECT_EQ(pool.threadCount(), 0);
    for (auto* o : objects) {
        EXPECT_EQ(o->runs(), 1);
        delete o;
    }
}

// Two workers held in Run, a third object queued; the pool is destroyed while they
// run. The queued object is never run, and is deleted only when it auto-deletes.
class QueuedAtShutdown : public ::testing::TestWithParam<bool> {};

TEST_P(QueuedAtShutdown, IsDiscardedAccordingToAutoDelete) {
    const bool autoDelete = GetParam();
    CThreadPool pool(2, 2);
    pool.CreatePool();
    Counter started, destroyed, queuedStarted;
    auto* a = new BlockingObject(started, nullptr, false);
    auto* b = new BlockingObject(started, nullptr, false);
    auto* queued = new BlockingObject(queuedStarted, &destroyed, autoDelete);
    pool.Run(a);
    pool.Run(b);
    ASSERT_TRUE(started.waitFor(2));
    pool.Run(queued);
    EXPECT_EQ(pool.pendingCount(), 1);

    // DestroyPool joins the busy workers, so their Runs are released once the
    // pool reports itself stopped.
    std::thread releaser([&] {
        for (auto until = std::chrono::steady_clock::now() + kWait;
             !pool.isStopped() && std::chrono::steady_clock::now() < until;)
            std::this_thread::yield();
        a->m_gate.open();
        b->m_gate.open();
    });
    pool.DestroyPool();
    releaser.join();

    EXPECT_EQ(queuedStarted.value(), 0);
    EXPECT_EQ(pool.pendingCount(), 0);
    EXPECT_EQ(destroyed.value(), autoDelete ? 1 : 0);
    if (!autoDelete) delete queued;
    delete a;
    delete b;
}

INSTANTIATE_TEST_SUITE_P(AutoDelete, QueuedAtShutdown, ::testing::Bool());

TEST(CThreadPool, RunOnAStoppedPoolChangesNothing) {
    CThreadPool pool(1, 2);
    pool.CreatePool();
    pool.DestroyPool();
    Counter started, destroyed;
    auto* o = new BlockingObject(started, &destroyed, true);
    EXPECT_FALSE(pool.Run(o));
    EXPECT_EQ(pool.pendingCount(), 0);
    EXPECT_EQ(pool.threadCount(), 0);
    EXPECT_EQ(started.value(), 0);
    EXPECT_EQ(destroyed.value(), 0);
    delete o;
}

TEST(CThreadPool, AnObjectThatIsNotAutoDeletedCanBeHandedOverAgain) {
    CThreadPool pool(1, 1);
    pool.CreatePool();
    Counter done;
    CountingObject kept(done, false);
    ASSERT_TRUE(pool.Run(&kept));
    ASSERT_TRUE(done.waitFor(1));
    ASSERT_TRUE(pool.Run(&kept));
    ASSERT_TRUE(done.waitFor(2));
    pool.DestroyPool();
}

TEST(CThreadPool, RunBeforeCreatePoolStartsAWorkerOnDemand) {
    CThreadPool pool(1, 4);
    EXPECT_EQ(pool.threadCount(), 0);
    Counter done;
    pool.Run(new CountingObject(done, true));
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(pool.threadCount(), 1);
}

// Hands one object at a time to the pool and waits for it, 10,000 times: each
// hand-over lands while the worker that just finished is on its way to park,
// the moment a lost wake-up would strand the object for good.
TEST(CThreadPool, TenThousandHandOversInStepNeverStrandAnObject) {
    CThreadPool pool(1, 4);
    pool.CreatePool();
    Counter done;
    for (int i = 1; i <= 10000; ++i) {
        pool.Run(new CountingObject(done, true));
        ASSERT_TRUE(done.waitFor(i)) << "object " << i << " was never run";
    }
    pool.DestroyPool();
}

// Four threads hand over objects, and objects hand over further objects from
// inside Run, as a connection does.
class ChainObject : public CRunObject {
public:
    ChainObject(CThreadPool& pool, Counter& done, int left) : m_pool(pool), m_done(done), m_left(left) {}
    void Run() override {
        if (m_left > 0) m_pool.Run(new ChainObject(m_pool, m_done, m_left - 1));
        m_done.add();
    }
    bool AutoDelete() override { return true; }

private:
    CThreadPool& m_pool;
    Counter& m_done;
    int m_left;
};

TEST(CThreadPool, ConcurrentAndNestedHandOversAllRun) {
    CThreadPool pool(1, 4);
    pool.CreatePool();
    Counter done;
    std::vector<std::thread> feeders;
    for (int t = 0; t < 4; ++t)
        feeders.emplace_back([&] {
            for (int i = 0; i < 250; ++i) pool.Run(new ChainObject(pool, done, 9));
        });
    for (auto& f : feeders) f.join();
    ASSERT_TRUE(done.waitFor(10000));
    EXPECT_LE(pool.threadCount(), 4);
    pool.DestroyPool();
    EXPECT_EQ(done.value(), 10000);
}

// One worker and feeders that never wait: objects keep landing in the queue just
// as the worker finds it empty and parks.
TEST(CThreadPool, ASingleWorkerNeverParksWithWorkQueued) {
    CThreadPool pool(1, 1);
    pool.CreatePool();
    Counter done;
    for (int round = 1; round <= 2000; ++round) {
        std::thread feeder([&] {
            for (int i = 0; i < 5; ++i) pool.Run(new CountingObject(done, true));
        });
        feeder.join();
        ASSERT_TRUE(done.waitFor(round * 5)) << "round " << round << ": work left in the queue";
    }
    pool.DestroyPool();
}

// Workers carry the pool's name and their number, as the kernel shows them to
// debuggers; a name past the kernel's 15 bytes is cut, not refused.
TEST(CThreadPool, WorkersAreNamedAfterThePoolAndTheirNumber) {
    struct Case {
        const char* pool;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"tl-pooltest", {"tl-pooltest-1", "tl-pooltest-2", "tl-pooltest-3"}},
        {"tl-a-long-pool", {"tl-a-long-pool-", "tl-a-long-pool-", "tl-a-long-pool-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        CThreadPool pool(1, 3, c.pool);
        pool.CreatePool();
        Counter started;
        std::vector<BlockingObject*> objects;
        for (int i = 0; i < 3; ++i) objects.push_back(new BlockingObject(started, nullptr, false));
        for (auto* o : objects) ASSERT_TRUE(pool.Run(o));
        ASSERT_TRUE(started.waitFor(3));
        // All three are held in Run now: their threads are there to be read.
        for (const std::string& name : c.expected) {
            const int want = static_cast<int>(std::count(c.expected.begin(), c.expected.end(), name));
            EXPECT_EQ(tillora::test::threadsNamed(name), want) << name;
        }
        for (auto* o : objects) o->m_gate.open();
        for (auto* o : objects) ASSERT_TRUE(o->m_finished.wait());
        pool.DestroyPool();
        for (auto* o : objects) delete o;
    }
}

TEST(ThreadName, NamesTheCallingThreadOnlyAndCutsAt15Bytes) {
    std::string inside, longName;
    std::thread([&] {
        GEngine::setCurrentThreadName("tl-name-test");
        inside = GEngine::currentThreadName();
        GEngine::setCurrentThreadName("tl-0123456789abcdef");
        longName = GEngine::currentThreadName();
    }).join();
    EXPECT_EQ(inside, "tl-name-test");
    EXPECT_EQ(longName, "tl-0123456789ab");
    EXPECT_NE(GEngine::currentThreadName(), "tl-name-test");
}
