/*
 * Records one owner thread in atomics that other threads can query.
 */
#include "FzCore/video/GlThread.h"

#include <atomic>
#include <thread>

namespace GEngine {

namespace {
std::atomic<bool> g_bound{false};
std::atomic<std::thread::id> g_owner{};
} // namespace

void bindGlThread() {
    g_owner.store(std::this_thread::get_id());
    // Set last, so a thread that reads true also sees the owner stored above.
    g_bound.store(true);
}

void unbindGlThread() { g_bound.store(false); }

bool isGlThread() { return !g_bound.load() || g_owner.load() == std::this_thread::get_id(); }

} // namespace GEngine
