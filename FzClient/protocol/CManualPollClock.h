#pragma once
#include "FzClient/protocol/IPollClock.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <vector>

namespace GEngine {

// A poll clock that moves only when told. Sleepers register their deadline, and
// advance() wakes exactly those whose deadline it reaches, so a sleeper that is
// not due is never woken: a test can tell "not yet" from "now" without racing.
class CManualPollClock : public IPollClock {
public:
    explicit CManualPollClock(uint64_t startMs = 1000);

    uint64_t nowMs() override { return m_now.load(std::memory_order_acquire); }
    bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint64_t deadlineMs,
                   const std::function<bool()>& done) override;

    // Moves the clock forward and wakes the sleepers now due; returns how many.
    size_t advance(uint64_t ms);

    // Sleepers at the moment (one woken by advance no longer counts, even before
    // it is on its way), and their deadlines (kNever for a sleep without limit).
    size_t sleeperCount();
    std::vector<uint64_t> deadlines();
    // Until n sleepers wait with a deadline (or, with any = true, with or without
    // one); false when the limit passed first (real time).
    bool waitForSleepers(size_t n, bool any = false,
                         std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Until the sleepers' deadlines, sorted, are exactly these.
    bool waitForDeadlines(const std::vector<uint64_t>& sorted,
                          std::chrono::milliseconds limit = std::chrono::seconds(20));

private:
    struct Sleeper {
        std::mutex* mutex;
        std::condition_variable* cv;
        uint64_t deadline;
        bool woken;
    };

    std::vector<uint64_t> deadlinesLocked() const;

    size_t countLocked(bool any) const;

    std::atomic<uint64_t> m_now;
    // Lock order: a sleeper lets go of its own lock before it takes this one;
    // advance() takes this one, then each due sleeper's lock.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Sleeper*> m_sleepers;
};

} // namespace GEngine
