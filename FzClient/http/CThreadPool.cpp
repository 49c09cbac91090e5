#include "FzClient/http/CThreadPool.h"

#include "FzClient/http/CRunObject.h"
#include "FzClient/http/ThreadData.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/ThreadName.h"

#include <vector>

namespace GEngine {
namespace {
thread_local ThreadData* t_worker = nullptr;
}

CThreadPool::CThreadPool(int minThreads, int maxThreads, const std::string& name)
    : m_strName(name),
      m_nMinThreads(minThreads < 0 ? 0 : minThreads),
      m_nMaxThreads(maxThreads < 1 ? 1 : maxThreads) {}

// Shutting down twice is harmless: the second pass finds no workers and no queue.
CThreadPool::~CThreadPool() { DestroyPool(); }

int CThreadPool::CreatePool() {
    CAutoLock lock(&m_lock);
    m_bStopped = 0;
    while (static_cast<int>(m_threads.size()) < m_nMinThreads && CreateThread(false)) {
    }
    return 1;
}

bool CThreadPool::CreateThread(bool) {
    CAutoLock lock(&m_lock);
    if (static_cast<int>(m_threads.size()) >= m_nMaxThreads) return false;
    auto* td = new ThreadData;
    td->id = ++m_nNextId;
    td->pool = this;
    m_threads[td->id] = td;
    // The worker parks on a latch, so it needs no head start before the first
    // hand-over: a signal given before it waits is kept.
    if (pthread_create(&td->thread, nullptr, &CThreadPool::ThreadProc, td) != 0) {
        m_threads.erase(td->id);
        delete td;
        return false;
    }
    return true;
}

bool CThreadPool::Run(CRunObject* obj) {
    if (!obj) return false;
    CAutoLock lock(&m_lock);
    if (m_bStopped) return false;
    for (auto& entry : m_threads) {
        ThreadData* td = entry.second;
        if (td->idle) {
            td->idle = 0;
            td->handed = obj;
            td->cond.signal();
            return true;
        }
    }
    if (CreateThread(false)) {
        ThreadData* td = m_threads.rbegin()->second;
        // Busy from the hand-over on, so a second Run cannot pick it as well.
        td->idle = 0;
        td->handed = obj;
        td->cond.signal();
        return true;
    }
    m_pending.push_back(obj);
    return true;
}

void CThreadPool::wakeIdle() {
    if (spinAfterRun().count() <= 0) return;
    CAutoLock lock(&m_lock);
    if (m_bStopped) return;
    // The same worker Run picks: the first idle one.
    for (auto& entry : m_threads)
        if (entry.second->idle) {
            entry.second->cond.signal();
            return;
        }
}

void CThreadPool::DestroyPool() {
    std::vector<ThreadData*> records;
    {
        CAutoLock lock(&m_lock);
        m_bStopped = 1;
        for (auto& entry : m_threads) records.push_back(entry.second);
        m_threads.clear();
    }
    for (ThreadData* td : records) {
        td->cond.signal();
        if (t_worker == td) {
            // Shut down from inside one of our own Runs: that worker cannot join
            // itself; it leaves its loop when its Run returns and frees itself.
            {
                CAutoLock lock(&m_lock);
                td->orphaned = true;
            }
            pthread_detach(td->thread);
            continue;
        }
        pthread_join(td->thread, nullptr);
        delete td;
    }
    std::list<CRunObject*> pending;
    {
        CAutoLock lock(&m_lock);
        pending.swap(m_pending);
    }
    for (CRunObject* obj : pending)
        if (obj->AutoDelete()) delete obj;
}

ThreadData* CThreadPool::record(unsigned int id) {
    auto it = m_threads.find(id);
    return it == m_threads.end() ? nullptr : it->second;
}

void CThreadPool::ThreadBusyNotify(unsigned int id) {
    CAutoLock lock(&m_lock);
    if (ThreadData* td = record(id)) td->idle = 0;
}

void CThreadPool::ThreadFreeNofify(unsigned int id) {
    CAutoLock lock(&m_lock);
    if (ThreadData* td = record(id)) {
        td->idle = 1;
        td->handed = nullptr;
    }
}

CRunObject* CThreadPool::GetThreadRunObject(unsigned int id) {
    CAutoLock lock(&m_lock);
    ThreadData* td = record(id);
    return td ? td->handed : nullptr;
}

int CThreadPool::threadCount() {
    CAutoLock lock(&m_lock);
    return static_cast<int>(m_threads.size());
}

int CThreadPool::pendingCount() {
    CAutoLock lock(&m_lock);
    return static_cast<int>(m_pending.size());
}

bool CThreadPool::isStopped() {
    CAutoLock lock(&m_lock);
    return m_bStopped != 0;
}

bool CThreadPool::isCurrentThreadWorker() const { return t_worker && t_worker->pool == this; }

void* CThreadPool::ThreadProc(void* arg) {
    auto* td = static_cast<ThreadData*>(arg);
    t_worker = td;
    // Named before the first hand-over is taken, so a Run always sees its name.
    setCurrentThreadName(td->pool->m_strName + "-" + std::to_string(td->id));
    td->pool->workerLoop(td);
    return nullptr;
}

void CThreadPool::workerLoop(ThreadData* td) {
    // Right after work a next object tends to follow soon (a reply answered,
    // the next request sent), and after a wake-up without one an object is
    // being built for this worker: a short spin takes it without a wake-up.
    bool spinFirst = false;
    for (;;) {
        const auto spin = spinFirst ? spinAfterRun() : std::chrono::microseconds(0);
        if (spin.count() <= 0 || !td->cond.spinWait(spin)) td->cond.timeWait(m_nIdleWait);
        spinFirst = false;
        CRunObject* obj = nullptr;
        CRunObject* discard = nullptr;
        bool stop = false;
        {
            CAutoLock lock(&m_lock);
            if (m_bStopped) {
                discard = td->handed;
                td->handed = nullptr;
                td->idle = 0;
                stop = true;
            } else {
                // Whatever woke us, an object handed over is taken; a wake-up
                // without one (wakeIdle) runs nothing, spins and parks again.
                obj = td->handed;
                td->handed = nullptr;
                td->idle = obj ? 0 : 1;
            }
        }
        if (stop) {
            if (discard && discard->AutoDelete()) delete discard;
            break;
        }
        spinFirst = true;
        while (obj) {
            // Asked before Run: an object its owner keeps may be handed to another
            // worker as soon as its Run lets go of it.
            bool autoDelete = obj->AutoDelete();
            obj->Run();
            if (autoDelete) delete obj;
            obj = nullptr;
            CAutoLock lock(&m_lock);
            if (!m_bStopped && !m_pending.empty()) {
                obj = m_pending.front();
                m_pending.pop_front();
            } else {
                // Idle in the same step that found the queue empty: a Run in
                // between either sees this worker idle or finds its object taken.
                td->idle = 1;
            }
        }
    }
    bool orphaned;
    {
        CAutoLock lock(&m_lock);
        orphaned = td->orphaned;
    }
    if (orphaned) delete td;
}

} // namespace GEngine
