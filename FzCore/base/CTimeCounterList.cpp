/*
 * Advances a set of counters that it does not delete. Removals are queued and applied at the start
 * of the next tick, so a listener may request one without shifting the elements being walked.
 */
#include "FzCore/base/CTimeCounterList.h"

#include <algorithm>

#include "FzCore/base/CTimeCounter.h"

namespace GEngine {

void CTimeCounterList::addTimeCounter(CTimeCounter* counter) {
    if (!counter) return;
    counter->reCount();
    m_active.push_back(counter);
}

// The counter must stay alive until the next tick, because the current walk may still reach it.
void CTimeCounterList::removeTimeCounter(CTimeCounter* counter) { m_pendingRemoval.push_back(counter); }

void CTimeCounterList::tick(float ms) {
    for (CTimeCounter* gone : m_pendingRemoval) {
        auto it = std::find(m_active.begin(), m_active.end(), gone);
        if (it != m_active.end()) m_active.erase(it);
    }
    m_pendingRemoval.clear();
    // By index: a listener may append counters, which the same walk then reaches.
    for (size_t i = 0; i < m_active.size(); ++i) m_active[i]->elpase(ms);
}

void CTimeCounterList::clear() {
    m_active.clear();
    m_pendingRemoval.clear();
}

} // namespace GEngine
