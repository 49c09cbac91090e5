/*
 * Lets a test wait for a task sync to end by counting two events of the delegate: its finish call
 * and its destruction. make() hands out a delegate that refers back to this object, which must
 * therefore outlive it. Wait with waitGone() first, then read finished().
 */
#pragma once
// A task-sync delegate that reports into a flag the test keeps (the sync
// deletes its delegate), with a bounded wait.
#include "FzClient/protocol/TaskSyncDelegate.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace polltest {

class SyncDone {
public:
    class Delegate : public GEngine::TaskSyncDelegate {
    public:
        explicit Delegate(SyncDone& done) : m_done(done) {}
        // Destruction is the delegate's last act, so it marks the end even of a sync that never
        // calls didSynFinish.
        ~Delegate() override { m_done.mark(m_done.m_gone); }
        void didSynFinish() override { m_done.mark(m_done.m_finished); }

    private:
        SyncDone& m_done;
    };

    GEngine::TaskSyncDelegate* make() { return new Delegate(*this); }
    bool waitGone(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::unique_lock<std::mutex> l(m_mutex);
        return m_cv.wait_for(l, limit, [&] { return m_gone > 0; });
    }
    int finished() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_finished;
    }
    int gone() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_gone;
    }

private:
    void mark(int& counter) {
        std::lock_guard<std::mutex> l(m_mutex);
        ++counter;
        // Notifying under the mutex keeps a waiter from returning, and destroying this object, in
        // the middle of the call.
        m_cv.notify_all();
    }
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_finished = 0;
    int m_gone = 0;
};

} // namespace polltest
