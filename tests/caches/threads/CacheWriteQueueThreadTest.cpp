// Cache files asked for under the game lock are written after it is let go, by the
// thread that asked, in the order they were asked for.
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/MessData.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CFileWriteQueue.h"
#include "FzCore/base/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace GEngine;
using tillora::test::readFile;
using tillora::test::TempDir;

namespace {

using Clock = std::chrono::steady_clock;

// Atomic because the probe runs on whichever thread does the write while the test thread reads or
// sets these.
std::atomic<int> g_writeStarted{0};
std::atomic<int> g_slowMs{0};
void slowWriter(eAtomicWriteStep step) {
    // A write passes several steps; acting on one of them counts and delays each write once, while
    // the temporary file is open and the target is still untouched.
    if (step != eAtomicWriteStep::TEMP_OPENED) return;
    ++g_writeStarted;
    std::this_thread::sleep_for(std::chrono::milliseconds(g_slowMs.load()));
}

// Slows file writes for one scope. The counters are set before the probe goes in, so no write sees
// old values, and the destructor removes the probe even when a failed ASSERT leaves the test
// early.
struct ScopedSlowWrites {
    explicit ScopedSlowWrites(int ms) {
        g_writeStarted = 0;
        g_slowMs = ms;
        setAtomicWriteProbe(slowWriter);
    }
    ~ScopedSlowWrites() { setAtomicWriteProbe(nullptr); }
};

tag_speaker_mess* speaker(uint32_t id) {
    auto* m = new tag_speaker_mess;
    m->uID = id;
    m->strMsg = "msg" + std::to_string(id);
    m->Time = "100";
    m->strName = "sender";
    return m;
}

TEST(CacheWriteQueue, ASlowCacheWriteDoesNotHoldTheGameLock) {
    TempDir dir;
    MessData written;
    written.addSpeakerMess(speaker(7));
    // 600 ms is twice the 300 ms allowed for the lock below, so a write done under the lock would
    // be noticed.
    ScopedSlowWrites slow(600);
    // A reply handler on a worker: the list changes and its cache is asked for
    // under the lock.
    std::thread worker([&] {
        CAutoLock lock(&CDataPool::s_critSec);
        // True here means that the write was accepted; the file itself is written when the lock is
        // released at the end of this scope.
        EXPECT_TRUE(written.writeBrdMess(dir.path(), 11, 22));
    });
    // Waits until the worker is inside its slow write, but for 10 seconds at most, so a write that
    // never starts fails the test and does not hang it.
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (g_writeStarted == 0 && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(g_writeStarted, 1) << "the worker writes the file";
    // The frame takes the lock while the file is still being written.
    const auto asked = Clock::now();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
        EXPECT_LT(waited, 300) << "the frame waited " << waited << " ms for the lock";
        // What it reads meanwhile is what was asked for, not the older file.
        EXPECT_EQ(readFile(dir.file(MessData::cacheFileName(MESS_BRD))), "") << "not landed yet";
        MessData back;
        uint32_t check = 0;
        // This read is answered from the bytes still queued, since the file on disk is empty at
        // this point.
        EXPECT_EQ(back.readBrdMess(dir.path(), check), 11);
        EXPECT_EQ(check, 22u);
        EXPECT_EQ(back.getMessVecSize(MESS_BRD, true), 1);
    }
    // The worker writes before its thread ends, so after the join the queue is empty and the next
    // read comes from disk.
    worker.join();
    EXPECT_EQ(CFileWriteQueue::shared().queued(), 0u);
    MessData back;
    uint32_t check = 0;
    EXPECT_EQ(back.readBrdMess(dir.path(), check), 11) << "on disk once the worker is done";
    EXPECT_EQ(check, 22u);
    EXPECT_EQ(back.getMessVecSize(MESS_BRD, true), 1);
}

TEST(CacheWriteQueue, LaterRepliesNeverLandBeforeEarlierOnes) {
    TempDir dir;
    const std::string path = dir.file("cache.dat");
    // Writes of uneven length, so that one worker's write overtakes another's unless
    // the queue keeps them in order.
    std::atomic<bool> done{false};
    ScopedSlowWrites slow(0);
    int asked = 0;  // under the game lock
    std::atomic<int> backwards{0}, staleReads{0};
    std::thread watcher([&] {
        int last = 0;
        while (!done) {
            const std::string bytes = readFile(path);
            // The file is missing until the first write lands, and std::stoi throws on empty text.
            if (bytes.empty()) continue;
            const int v = std::stoi(bytes);
            // The numbers are written in the order they were asked for, so a smaller one after a
            // larger one means that two writes changed places.
            if (v < last) ++backwards;
            last = v;
        }
    });
    std::vector<std::thread> workers;
    for (int w = 0; w < 6; ++w)
        workers.emplace_back([&, w] {
            std::mt19937 own(static_cast<unsigned>(w));
            for (int i = 0; i < 40; ++i) {
                CAutoLock lock(&CDataPool::s_critSec);
                std::string before;
                CFileWriteQueue::shared().readWholeFile(path, before);
                // Before the first request there is nothing to read. After that the last number
                // asked for must come back, whether it is still queued or already on disk.
                if (asked > 0 && before != std::to_string(asked)) ++staleReads;
                ++asked;
                // A delay of 0 to 2 ms. It is shared by all workers, so a write uses whatever
                // value is set when its temporary file opens.
                g_slowMs = static_cast<int>(own() % 3);
                CFileWriteQueue::shared().write(path, std::to_string(asked));
            }
        });
    for (auto& t : workers) t.join();
    // Set only after every worker has joined, so the watcher keeps looking while writes can still
    // land.
    done = true;
    watcher.join();
    EXPECT_EQ(backwards.load(), 0) << "a later write landed before an earlier one";
    EXPECT_EQ(staleReads.load(), 0) << "a read under the lock missed the last write asked for";
    // Six workers with 40 writes each end at 240.
    EXPECT_EQ(readFile(path), "240");
    EXPECT_EQ(CFileWriteQueue::shared().queued(), 0u);
}

TEST(CacheWriteQueue, WithoutTheLockAWriteIsDoneAtOnceWithItsRealAnswer) {
    TempDir dir;
    EXPECT_TRUE(CFileWriteQueue::shared().write(dir.file("a.dat"), "one"));
    EXPECT_EQ(readFile(dir.file("a.dat")), "one");
    // Outside the lock the caller gets the outcome of the write itself, here a failure because the
    // folder does not exist.
    EXPECT_FALSE(CFileWriteQueue::shared().write(dir.file("missing/a.dat"), "two"));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        {
            // Nested: only the outermost release writes.
            CAutoLock again(&CDataPool::s_critSec);
            EXPECT_TRUE(CFileWriteQueue::shared().write(dir.file("a.dat"), "three"));
        }
        EXPECT_EQ(readFile(dir.file("a.dat")), "one");
        EXPECT_EQ(CFileWriteQueue::shared().queued(), 1u);
        std::string through;
        ASSERT_TRUE(CFileWriteQueue::shared().readWholeFile(dir.file("a.dat"), through));
        EXPECT_EQ(through, "three");
        // "three" is 5 bytes and the cap is 2; the cap holds for queued bytes as it does for a
        // file.
        EXPECT_FALSE(CFileWriteQueue::shared().readWholeFile(dir.file("a.dat"), through, 2)) << "over the cap";
    }
    // The outer release has written the file on this thread before the scope is left, so no
    // waiting is needed.
    EXPECT_EQ(readFile(dir.file("a.dat")), "three");
    EXPECT_EQ(CFileWriteQueue::shared().queued(), 0u);
}

} // namespace
