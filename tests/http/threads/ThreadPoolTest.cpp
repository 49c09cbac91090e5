#include "FzClient/http/CRunObject.h"
#include "FzClient/http/CThreadPool.h"
#include "FzClient/http/Condition.h"
#include "FzCore/base/ThreadName.h"
#include "tests/support/ThreadNames.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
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

namespace {

// The scheduler's state letter of a thread of this process ('R' running or
// runnable, 'S' asleep, ...), '?' when it cannot be read.
char threadState(long tid) {
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(in, line);
    const size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

// Waits (bounded) until the thread is in the given state.
bool reachesState(long tid, char state) {
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < end) {
        if (threadState(tid) == state) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

// The kernel's id of this process's thread with that name (waits, bounded, for
// it to appear), 0 when none has it.
long threadIdNamed(const std::string& name) {
    const auto end = std::chrono::steady_clock::now() + kWait;
    do {
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
            std::ifstream comm(entry.path() / "comm");
            std::string text;
            std::getline(comm, text);
            if (text == name) return std::stol(entry.path().filename().string());
        }
        std::this_thread::sleep_for(1ms);
    } while (std::chrono::steady_clock::now() < end);
    return 0;
}

// Tells which thread ran it.
class TidObject : public CRunObject {
public:
    explicit TidObject(Counter& done) : m_done(done) {}
    void Run() override {
        m_tid = static_cast<long>(syscall(SYS_gettid));
        m_done.add();
    }
    bool AutoDelete() override { return false; }
    long tid() const { return m_tid.load(); }

private:
    Counter& m_done;
    std::atomic<long> m_tid{0};
};

// Busy-waits, so the delays between hand-overs are as short as asked.
void busyWait(std::chrono::nanoseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
    }
}

} // namespace

TEST(Condition, SpinWaitTakesASignalGivenBeforeOrWhileItSpinsAndLeavesALaterOneForTheWait) {
    Condition c;
    c.signal();
    EXPECT_TRUE(c.spinWait(0ns)) << "a signal given before the spin is there at once";
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(c.spinWait(2ms)) << "the signal was taken: none is left";
    EXPECT_GE(std::chrono::steady_clock::now() - before, 2ms) << "it gave up before its limit";

    std::thread signaller([&] {
        std::this_thread::sleep_for(5ms);
        c.signal();
    });
    EXPECT_TRUE(c.spinWait(kWait)) << "a signal given while it spins ends the spin";
    signaller.join();

    EXPECT_FALSE(c.spinWait(100us));
    c.signal();
    EXPECT_EQ(c.timeWaitMs(1), 0) << "a signal after a spin that gave up waits for the next wait";
}

// Hand-overs landing before, during and after the spin that follows each run
// (the delay between them spread over twice the spin): a hand-over at the
// moment the spin gives up and the worker parks must not be lost.
class SpinningPool : public ::testing::TestWithParam<int> {
protected:
    // 3000 hand-overs with random delays; with wakeAhead, about half of them
    // follow a wake-up by a random delay, as a request being built gives one:
    // early, late or while the worker still spins after its last run.
    void handOvers(unsigned int seed, bool wakeAhead) {
        const auto spin = std::chrono::microseconds(GetParam());
        const auto randomDelay = [&] {
            seed = seed * 1103515245u + 12345u;
            busyWait(std::chrono::microseconds((seed >> 8) % (2 * spin.count() + 1)));
            return seed;
        };
        CThreadPool pool(1, 1);
        pool.setSpinAfterRun(spin);
        pool.CreatePool();
        Counter done;
        for (int i = 1; i <= 3000; ++i) {
            if (wakeAhead && (seed & 0x10000u)) {
                pool.wakeIdle();
                randomDelay();
            }
            pool.Run(new CountingObject(done, true));
            ASSERT_TRUE(done.waitFor(i)) << "object " << i << " was never run";
            randomDelay();
        }
        pool.DestroyPool();
    }
};

TEST_P(SpinningPool, HandOversAroundTheSpinNeverStrandAnObject) { handOvers(12345, false); }

TEST_P(SpinningPool, WakeUpsAheadOfHandOversNeverStrandAnObject) { handOvers(54321, true); }

INSTANTIATE_TEST_SUITE_P(Spins, SpinningPool, ::testing::Values(0, 20, 200));

// The spin follows work only and is bounded: a worker parked from the start
// stays asleep, one that has just run spins (runnable, not asleep) and parks
// once its time is over.
TEST(CThreadPool, AWorkerSpinsOnlyRightAfterWorkAndParksWhenItsSpinIsOver) {
    CThreadPool pool(1, 1);
    pool.setSpinAfterRun(1s);
    pool.CreatePool();
    Counter done;
    TidObject first(done);
    pool.Run(&first);
    ASSERT_TRUE(done.waitFor(1));
    const long tid = first.tid();
    const auto ran = std::chrono::steady_clock::now();
    EXPECT_EQ(threadState(tid), 'R') << "the worker parked at once after work";
    ASSERT_TRUE(reachesState(tid, 'S')) << "the worker never parked";
    EXPECT_GE(std::chrono::steady_clock::now() - ran, 500ms) << "the spin ended long before its second";

    // Parked from the start, before any work: it never spins (a spin longer
    // than every wait here would keep it from ever being seen asleep).
    CThreadPool idle(1, 1, "tl-spinidle");
    idle.setSpinAfterRun(std::chrono::duration_cast<std::chrono::microseconds>(kWait * 3));
    idle.CreatePool();
    const long idleTid = threadIdNamed("tl-spinidle-1");
    ASSERT_NE(idleTid, 0) << "the idle pool's worker is not there";
    ASSERT_TRUE(reachesState(idleTid, 'S'));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(threadState(idleTid), 'S') << "a worker that has done nothing yet is spinning";
        std::this_thread::sleep_for(5ms);
    }
    idle.DestroyPool();
    pool.DestroyPool();
}

// A wake-up ahead of a hand-over wakes the worker the next Run picks, and only
// that one: it spins (runnable) for its spin, takes the object handed meanwhile,
// and parks again once the spin is over when nothing came. A pool without a spin
// wakes nobody.
TEST(CThreadPool, WakeIdleMakesTheWorkerTheNextRunPicksSpinForIt) {
    CThreadPool pool(2, 2, "tl-wake");
    pool.setSpinAfterRun(std::chrono::duration_cast<std::chrono::microseconds>(kWait * 3));
    pool.CreatePool();
    const long first = threadIdNamed("tl-wake-1");
    const long second = threadIdNamed("tl-wake-2");
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    ASSERT_TRUE(reachesState(first, 'S'));
    ASSERT_TRUE(reachesState(second, 'S'));
    pool.wakeIdle();
    ASSERT_TRUE(reachesState(first, 'R')) << "the first idle worker did not wake";
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(threadState(first), 'R') << "the woken worker parked before its spin was over";
        EXPECT_EQ(threadState(second), 'S') << "a second worker woke";
        std::this_thread::sleep_for(5ms);
    }
    Counter done;
    TidObject object(done);
    pool.Run(&object);
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(object.tid(), first) << "Run handed the object to another worker than the one woken";

    CThreadPool brief(1, 1, "tl-wakebrief");
    brief.setSpinAfterRun(200ms);
    brief.CreatePool();
    const long briefTid = threadIdNamed("tl-wakebrief-1");
    ASSERT_NE(briefTid, 0);
    ASSERT_TRUE(reachesState(briefTid, 'S'));
    const auto woken = std::chrono::steady_clock::now();
    brief.wakeIdle();
    ASSERT_TRUE(reachesState(briefTid, 'R'));
    ASSERT_TRUE(reachesState(briefTid, 'S')) << "a worker woken for nothing never parked again";
    EXPECT_GE(std::chrono::steady_clock::now() - woken, 150ms) << "it parked long before its spin was over";

    CThreadPool still(1, 1, "tl-wakestill");
    still.CreatePool();
    const long stillTid = threadIdNamed("tl-wakestill-1");
    ASSERT_NE(stillTid, 0);
    ASSERT_TRUE(reachesState(stillTid, 'S'));
    still.wakeIdle();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(threadState(stillTid), 'S') << "a pool without a spin woke its worker";
        std::this_thread::sleep_for(1ms);
    }
    still.DestroyPool();
    brief.DestroyPool();
    pool.DestroyPool();
}

TEST(CThreadPool, ShuttingDownEndsASpinAtOnce) {
    CThreadPool pool(1, 1);
    pool.setSpinAfterRun(std::chrono::duration_cast<std::chrono::microseconds>(kWait * 3));
    pool.CreatePool();
    Counter done;
    TidObject object(done);
    pool.Run(&object);
    ASSERT_TRUE(done.waitFor(1));
    const auto before = std::chrono::steady_clock::now();
    pool.DestroyPool();
    EXPECT_LT(std::chrono::steady_clock::now() - before, kWait) << "the shut-down waited for the spin to run out";
}
