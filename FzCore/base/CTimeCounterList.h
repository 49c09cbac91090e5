#pragma once
#include <cstddef>
#include <vector>

namespace GEngine {

class CTimeCounter;

// The active time counters of a frame loop, with removals deferred to the next tick
// so a counter can be removed from inside its own listener. Does not own counters.
class CTimeCounterList {
public:
    // Restarts the counter's total and appends it; null is ignored. A counter added
    // twice is advanced twice per tick.
    void addTimeCounter(CTimeCounter* counter);
    // The counter stays active until the next tick begins.
    void removeTimeCounter(CTimeCounter* counter);
    // Applies the pending removals (one active entry per request), then advances
    // every active counter in order, including those appended during the walk.
    void tick(float ms);

    size_t activeCount() const { return m_active.size(); }
    size_t pendingRemovalCount() const { return m_pendingRemoval.size(); }
    // Drops every entry (the counters themselves are not touched).
    void clear();

private:
    std::vector<CTimeCounter*> m_active;
    std::vector<CTimeCounter*> m_pendingRemoval;
};

} // namespace GEngine
