/*
 * Holds closures in two stores under one mutex: a vector for plain posts, and a map sorted by due
 * time and sequence number for delayed tasks and timers. runPending takes from both and runs each
 * task with the mutex released. A timer's id leads to its current map key, which is how
 * cancelTimer finds it. Closures from poster() go through a shared gate that can outlive the
 * queue.
 */
#include "Platform/shellkit/SKMainQueue.h"

#include "Platform/shellkit/ISKClock.h"

namespace GEngine {

SKMainQueue::SKMainQueue(const ISKClock& clock) : m_clock(clock), m_gate(std::make_shared<Gate>()) {
    m_gate->queue = this;
}

SKMainQueue::~SKMainQueue() {
    // Taking the gate's lock waits out a poster closure that is in the middle of a post; later
    // ones find a null queue.
    std::lock_guard<std::mutex> lock(m_gate->mutex);
    m_gate->queue = nullptr;
}

std::function<void(SKMainQueue::Task)> SKMainQueue::poster() {
    return [gate = m_gate](Task task) {
        std::lock_guard<std::mutex> lock(gate->mutex);
        if (gate->queue) gate->queue->post(std::move(task));
    };
}

void SKMainQueue::discardPending() {
    // Freeing a task may post again (a view's teardown, say): until nothing is left.
    while (true) {
        // Declared outside the locked block so that the tasks are destroyed after the mutex is
        // released; a destructor that posts would otherwise lock it twice.
        std::vector<Task> ready;
        std::map<Key, Timed> timed;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_ready.empty() && m_timed.empty()) return;
            ready.swap(m_ready);
            timed.swap(m_timed);
            m_timerKeys.clear();
        }
    }
}

void SKMainQueue::post(Task task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ready.push_back(std::move(task));
}

void SKMainQueue::postDelayed(double seconds, Task task) {
    if (!task) return;
    const double due = m_clock.now() + (seconds > 0 ? seconds : 0);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Id 0 marks a delayed task, which has no entry in m_timerKeys and cannot be cancelled.
    m_timed.emplace(Key{due, m_sequence++}, Timed{0, 0, false, std::move(task)});
}

int SKMainQueue::scheduleTimer(double interval, bool repeats, Task task) {
    if (!task) return 0;
    // A repeating timer of no interval would run forever within one frame.
    if (interval < 0.001) interval = 0.001;
    const double due = m_clock.now() + interval;
    std::lock_guard<std::mutex> lock(m_mutex);
    const int id = m_nextId++;
    const Key key{due, m_sequence++};
    m_timed.emplace(key, Timed{id, interval, repeats, std::move(task)});
    m_timerKeys[id] = key;
    return id;
}

void SKMainQueue::cancelTimer(int id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_timerKeys.find(id);
    if (it == m_timerKeys.end()) return;
    m_timed.erase(it->second);
    m_timerKeys.erase(it);
}

size_t SKMainQueue::runPending() {
    std::vector<Task> ready;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The swap fixes the batch: whatever these tasks post waits for the next call.
        ready.swap(m_ready);
    }
    size_t ran = 0;
    for (Task& task : ready) {
        task();
        ++ran;
    }
    // Due entries one at a time: a task may cancel a timer that is also due.
    const double now = m_clock.now();
    while (true) {
        Task task;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_timed.begin();
            if (it == m_timed.end() || it->first.first > now) break;
            Timed timed = std::move(it->second);
            const double due = it->first.first;
            m_timed.erase(it);
            if (timed.id) {
                if (timed.repeats) {
                    // A timer that fell behind fires once, then keeps its rhythm from now.
                    double again = due + timed.interval;
                    // Due at 1.0 with interval 0.1, a timer run at 1.05 is next due at 1.1, but
                    // run at 1.35 it moves to 1.45. The new time lies after now, so a timer fires
                    // at most once per call.
                    if (again <= now) again = now + timed.interval;
                    const Key key{again, m_sequence++};
                    task = timed.task;
                    // Recorded before the task runs, so cancelTimer called from inside it removes
                    // the next firing.
                    m_timerKeys[timed.id] = key;
                    m_timed.emplace(key, std::move(timed));
                } else {
                    m_timerKeys.erase(timed.id);
                    task = std::move(timed.task);
                }
            } else {
                task = std::move(timed.task);
            }
        }
        task();
        ++ran;
    }
    return ran;
}

size_t SKMainQueue::waiting() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ready.size() + m_timed.size();
}

double SKMainQueue::nextDue() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timed.empty() ? -1 : m_timed.begin()->first.first;
}

} // namespace GEngine
