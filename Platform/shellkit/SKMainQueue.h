#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace GEngine {

class ISKClock;

// Work handed to the main thread. Any thread may post; a post only appends under
// a short lock and never waits for the main thread to run anything. The main
// thread runs what is due once per frame (runPending), outside the lock, so a task
// may post again or cancel a timer. Posted closures must carry copies.
class SKMainQueue {
public:
    using Task = std::function<void()>;

    explicit SKMainQueue(const ISKClock& clock);
    ~SKMainQueue();
    SKMainQueue(const SKMainQueue&) = delete;
    SKMainQueue& operator=(const SKMainQueue&) = delete;

    void post(Task task);
    // A post for workers that may outlive the queue (the platform centre's, say):
    // once the queue has gone it drops what it is given.
    std::function<void(Task)> poster();
    // Runs no earlier than the delay from now, delayed tasks in time order (posts
    // due at the same time in the order posted).
    void postDelayed(double seconds, Task task);
    // A timer firing every interval (once when not repeating); its id for cancel.
    int scheduleTimer(double interval, bool repeats, Task task);
    // Safe from any thread and from inside the timer's own task.
    void cancelTimer(int id);

    // Main thread: runs the tasks posted before the call, then the delayed tasks
    // and timers that are due, and returns how many ran.
    size_t runPending();
    // Drops every task and timer waiting without running them; what they hold
    // goes here, so an owner ends them while what they may reach still lives.
    void discardPending();
    // Tasks and timers waiting, for tests and idle checks.
    size_t waiting() const;
    // When the earliest delayed task or timer is due; a negative value when none is.
    double nextDue() const;

private:
    struct Timed {
        int id = 0;
        double interval = 0;
        bool repeats = false;
        Task task;
    };
    // Keyed by (due, sequence) so equal times keep the order of posting.
    using Key = std::pair<double, uint64_t>;

    // What poster() reaches the queue through; cleared when the queue goes.
    struct Gate {
        std::mutex mutex;
        SKMainQueue* queue = nullptr;
    };

    const ISKClock& m_clock;
    std::shared_ptr<Gate> m_gate;
    mutable std::mutex m_mutex;
    std::vector<Task> m_ready;
    std::map<Key, Timed> m_timed;
    std::map<int, Key> m_timerKeys;
    uint64_t m_sequence = 0;
    int m_nextId = 1;
};

} // namespace GEngine
