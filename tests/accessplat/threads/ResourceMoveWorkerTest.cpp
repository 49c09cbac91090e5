/*
 * Blocks a resource copy at its first opened file, asks for the same move again meanwhile, and
 * checks that both calls get one shared result. The copy thread and the test meet on g_held and
 * g_release under g_mutex, while results reach the test through the PostQueue it drains by hand.
 * The probe must be set before the first call and g_release raised before runOne, or the held copy
 * cannot end. A third call then succeeds with nothing copied.
 */
#include "AccessPlat/PlatCenter.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/PostQueue.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace GEngine;
using namespace tillora::test;

namespace {

// Holds the copy at its first file until the test lets it go.
std::mutex g_mutex;
std::condition_variable g_changed;
bool g_held = false, g_release = false;
std::thread::id g_copyThread;

void holdAtFirstFile(eResMoveStep step) {
    if (step != eResMoveStep::FILE_OPENED) return;
    std::unique_lock<std::mutex> lock(g_mutex);
    g_copyThread = std::this_thread::get_id();
    g_held = true;
    g_changed.notify_all();
    // The wait gives up g_mutex while it sleeps, so the test can read g_held and set g_release.
    // The predicate covers spurious wake-ups, and lets later FILE_OPENED steps pass straight
    // through once g_release is true.
    g_changed.wait(lock, [] { return g_release; });
}

} // namespace

TEST(PlatCenterCopy, RunsOnAWorkerAndACallWhileItRunsGetsTheSameResult) {
    DataPoolEnv pool(false);
    TempDir dir;
    dir.write("bundle/res/cfg.dat", std::string(30000, 'c'));
    dir.write("bundle/res/a/b.dat", "b");
    PlatCenter center({dir.file("bundle"), dir.file("caches")});
    ASSERT_EQ(center.packType(), PlatCenter::kPackTypeCaches);
    PostQueue queue;
    setResMoveProbe(holdAtFirstFile);

    std::vector<CResourceMove::Result> results;
    auto keep = [&](const CResourceMove::Result& r) { results.push_back(r); };
    center.moveFarmResourceFileAsync(queue.post(), keep);
    {
        std::unique_lock<std::mutex> lock(g_mutex);
        ASSERT_TRUE(g_changed.wait_for(lock, std::chrono::seconds(20), [] { return g_held; }));
    }
    EXPECT_NE(g_copyThread, std::this_thread::get_id()) << "the copy runs on a worker";
    center.moveFarmResourceFileAsync(queue.post(), keep);
    EXPECT_EQ(queue.waiting(), 0u) << "nothing before the copy ends";
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_release = true;
        g_changed.notify_all();
    }
    ASSERT_TRUE(queue.runOne());
    ASSERT_TRUE(queue.runOne());
    setResMoveProbe(nullptr);
    ASSERT_EQ(results.size(), 2u);
    for (const CResourceMove::Result& r : results) {
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.copied) << "one copy, one result for both";
        EXPECT_EQ(r.files, 2);
    }
    EXPECT_TRUE(center.isResMoved());

    // A later call finds the flag: nothing copied.
    center.moveFarmResourceFileAsync(queue.post(), keep);
    ASSERT_TRUE(queue.runOne());
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[2].ok);
    EXPECT_FALSE(results[2].copied);
}
