#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace GEngine {

// Callback of a UI timer: its id, the total time since it was set (ms), how many
// times it has fired (this call included) and the user data given to setTimer.
typedef void (*QvTimerProc)(int id, int elapsed, int count, void* user);

// Id-based interval timers of the UI, advanced once per frame by the UI manager.
// Callbacks may set, kill, pause or restart any timer, their own included; a timer
// set from inside a callback first fires on the next pass.
class CQvTimer {
public:
    enum eTimerOp {
        TIMER_KILL = 1,
        TIMER_PAUSE = 2,
        TIMER_RESUME = 3,
        TIMER_RESTART = 4,
    };
    static const int kFirstAutoId = 9001;

    struct TimerOBj {
        int id = 0;
        QvTimerProc callback = nullptr; // null once the timer is dead
        bool running = false;
        int interval = 0;
        int accumulated = 0;  // since the last firing
        int maxCount = 0;     // 0: no limit
        int count = 0;
        int64_t total = 0;    // since set or restarted
        int64_t maxTime = 0;  // 0: no limit
        void* user = nullptr;
        unsigned generation = 0; // bumped whenever the slot is set anew
        unsigned armedInPass = 0; // the pass it was set in (0: outside one)
    };

    CQvTimer() = default;
    CQvTimer(const CQvTimer&) = delete;
    CQvTimer& operator=(const CQvTimer&) = delete;

    // Returns the timer's id, or 0 (nothing set) when intervalMs is below 1 or the
    // callback is null. id 0 takes the next automatic id (9001, 9002, ...; ids of
    // live timers are skipped). maxCount / maxTimeMs below 1 mean no limit. An
    // existing timer with this id is reset in place with the new values.
    int setTimer(int id, int intervalMs, QvTimerProc callback, void* user, int maxCount, int maxTimeMs);
    // The timer never fires again; its slot stays.
    void killTimer(int id);
    // eTimerOp on one timer; false when no timer has this id (or id is 0).
    bool processTimer(int id, int op);
    bool isTimerValid(int id) const;

    // Advances every running timer by dtMs; each fires at most once per call.
    void onTimer(int dtMs);
    // Frame entry: advances by a fractional frame time, carrying the part below one
    // millisecond into the next frame so timers keep real time.
    void advance(float dtMs);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Number of slots, dead ones included.
    size_t getTimerCount() const { return m_timers.size(); }

private:
    TimerOBj* find(int id);
    const TimerOBj* find(int id) const;

    std::vector<TimerOBj> m_timers;
    bool m_enabled = true;
    int m_nextId = kFirstAutoId;
    double m_remainder = 0.0;
    // Serial of the running onTimer pass, 0 between passes.
    unsigned m_pass = 0;
    unsigned m_lastPass = 0;
};

} // namespace GEngine
