/*
 * Turns frame time into timer callbacks. advance() collects fractional milliseconds and hands
 * whole ones to onTimer(), which walks the slots and fires those whose interval has run out. Slots
 * are not removed once made: killing a timer nulls its callback, and setTimer() may fill the slot
 * again. Indexes therefore stay valid while callbacks change the list, and the pass serial and
 * slot generation tell onTimer() what a callback has set anew.
 */
#include "FzCore/ui/CQvTimer.h"

#include <climits>
#include <cmath>

namespace GEngine {

// Also finds dead slots, so a caller that needs a live timer must check callback as well. The
// pointer holds only until setTimer() appends a slot.
CQvTimer::TimerOBj* CQvTimer::find(int id) {
    for (TimerOBj& t : m_timers)
        if (t.id == id)
            return &t;
    return nullptr;
}

const CQvTimer::TimerOBj* CQvTimer::find(int id) const {
    for (const TimerOBj& t : m_timers)
        if (t.id == id)
            return &t;
    return nullptr;
}

int CQvTimer::setTimer(int id, int intervalMs, QvTimerProc callback, void* user, int maxCount, int maxTimeMs) {
    if (intervalMs < 1 || !callback)
        return 0;
    if (id == 0) {
        // A caller may have taken an id of the automatic range by hand.
        while (true) {
            id = m_nextId;
            m_nextId = (m_nextId == INT_MAX) ? kFirstAutoId : m_nextId + 1;
            const TimerOBj* taken = find(id);
            if (!taken || !taken->callback)
                break;
        }
    }
    TimerOBj* t = find(id);
    if (!t) {
        m_timers.emplace_back();
        t = &m_timers.back();
    }
    t->id = id;
    t->callback = callback;
    t->running = true;
    t->interval = intervalMs;
    t->accumulated = 0;
    t->count = 0;
    t->total = 0;
    t->maxCount = maxCount < 1 ? 0 : maxCount;
    t->maxTime = maxTimeMs < 1 ? 0 : maxTimeMs;
    t->user = user;
    t->generation++;
    t->armedInPass = m_pass;
    return id;
}

void CQvTimer::killTimer(int id) {
    if (TimerOBj* t = find(id))
        t->callback = nullptr;
}

bool CQvTimer::processTimer(int id, int op) {
    if (id == 0)
        return false;
    TimerOBj* t = find(id);
    if (!t)
        return false;
    switch (op) {
    case TIMER_KILL:
        t->callback = nullptr;
        break;
    case TIMER_PAUSE:
        t->running = false;
        break;
    case TIMER_RESUME:
        t->running = true;
        break;
    // Clears the progress but leaves a null callback null, so a killed timer stays dead until
    // setTimer() is called for its id.
    case TIMER_RESTART:
        t->running = true;
        t->accumulated = 0;
        t->count = 0;
        t->total = 0;
        break;
    default:
        break;
    }
    return true;
}

bool CQvTimer::isTimerValid(int id) const {
    if (!m_enabled)
        return false;
    const TimerOBj* t = find(id);
    return t && t->callback;
}

void CQvTimer::onTimer(int dtMs) {
    if (!m_enabled || dtMs <= 0 || m_timers.empty())
        return;
    // Walk by index over the timers that existed when the pass began: callbacks may
    // append (and so reallocate) or reset slots.
    // A slot set anew by a callback of this pass waits for the next one, like an
    // appended timer.
    const unsigned outer = m_pass;
    m_lastPass = m_lastPass == UINT_MAX ? 1 : m_lastPass + 1;
    m_pass = m_lastPass;
    const size_t n = m_timers.size();
    for (size_t i = 0; i < n; ++i) {
        TimerOBj& t = m_timers[i];
        if (!t.callback || !t.running || t.armedInPass == m_pass)
            continue;
        t.total += dtMs;
        // With interval 100 and steps of 16, six steps accumulate 96 and the seventh fires at 112;
        // the extra 12 is dropped by the reset below. The sum is taken in 64 bits so that it
        // cannot overflow.
        if (static_cast<int64_t>(t.accumulated) + dtMs < t.interval) {
            t.accumulated += dtMs;
            continue;
        }
        t.accumulated = 0;
        t.count += 1;
        // Everything needed is copied out before the call, because a callback that appends a timer
        // can reallocate m_timers and leave t dangling.
        const QvTimerProc cb = t.callback;
        const int id = t.id;
        const int count = t.count;
        const int elapsed = t.total > INT_MAX ? INT_MAX : static_cast<int>(t.total);
        void* const user = t.user;
        const unsigned generation = t.generation;
        cb(id, elapsed, count, user);
        // The callback may have reset, restarted or killed this very timer.
        TimerOBj& after = m_timers[i];
        if (after.generation != generation || !after.callback)
            continue;
        const bool countDone = after.maxCount > 0 && after.count >= after.maxCount;
        // Limits are tested only after a firing: interval 100, time limit 250 and steps of 50 fire
        // at 100, 200 and 300, and then the timer dies.
        const bool timeDone = after.maxTime > 0 && after.total >= after.maxTime;
        if (countDone || timeDone)
            after.callback = nullptr;
    }
    m_pass = outer;
}

void CQvTimer::advance(float dtMs) {
    if (!(dtMs > 0.0f)) // also refuses NaN
        return;
    m_remainder += dtMs;
    double whole = std::floor(m_remainder);
    if (whole > INT_MAX)
        whole = INT_MAX;
    // Frames of 16.7 ms pass on 16 and then 17, since the 0.7 kept here makes the next sum 17.4.
    m_remainder -= whole;
    if (m_remainder >= 1.0) // after clamping a huge frame
        m_remainder = 0.0;
    if (whole >= 1.0)
        onTimer(static_cast<int>(whole));
}

} // namespace GEngine
