#pragma once
#include "FzCore/base/CCritSec.h"

#include <atomic>
#include <chrono>
#include <list>
#include <map>
#include <string>

namespace GEngine {

class CRunObject;
struct ThreadData;

// A set of worker threads that run CRunObjects: an idle worker takes the object,
// else a new worker while the pool is below its maximum, else the object waits in
// a first-in first-out queue for the next worker that finishes. Workers are named
// "<name>-<n>" (n counts from 1 over the pool's life) so a debugger or a test can
// tell them apart.
class CThreadPool {
public:
    CThreadPool(int minThreads, int maxThreads, const std::string& name = "tl-pool");
    virtual ~CThreadPool();
    CThreadPool(const CThreadPool&) = delete;
    CThreadPool& operator=(const CThreadPool&) = delete;

    // Starts the minimum number of workers (fewer when thread creation fails).
    int CreatePool();
    // Hands the object to a worker or queues it. A stopped pool ignores it (it is
    // neither run nor deleted) and answers false, so the caller can dispose of it.
    bool Run(CRunObject* obj);
    // Stops and joins every worker (a worker busy in Run is joined when that Run
    // returns) and discards the queue, deleting the objects that auto-delete.
    void DestroyPool();

    bool CreateThread(bool unused);
    void ThreadBusyNotify(unsigned int id);
    void ThreadFreeNofify(unsigned int id);
    CRunObject* GetThreadRunObject(unsigned int id);

    // Numbers for tests and diagnostics, read under the pool lock.
    int threadCount();
    int pendingCount();
    bool isStopped();

    // How long a worker that has just run out of work waits spinning for the
    // next object before it parks (0, the default: it parks at once). An object
    // handed to a spinning worker starts without the kernel waking a thread;
    // a worker parked, or idle from the start, burns no time at all.
    void setSpinAfterRun(std::chrono::microseconds spin) { m_spinAfterRunUs = spin.count(); }
    std::chrono::microseconds spinAfterRun() const { return std::chrono::microseconds(m_spinAfterRunUs.load()); }

    // Wakes the idle worker the next Run would hand its object to, so that it
    // spins instead of sleeping: a caller about to build an object calls it
    // first, and the worker's wake-up overlaps the build. The worker spins for
    // spinAfterRun() (nothing when that is 0) and parks again if nothing came.
    void wakeIdle();

    // True when the calling thread is one of this pool's workers.
    bool isCurrentThreadWorker() const;

    static void* ThreadProc(void* arg);

private:
    ThreadData* record(unsigned int id);
    void workerLoop(ThreadData* td);

    std::string m_strName;
    unsigned int m_nNextId = 0;
    int m_nMinThreads;
    int m_nMaxThreads;
    std::list<CRunObject*> m_pending;
    std::map<unsigned int, ThreadData*> m_threads;
    CCritSec m_lock;
    unsigned char m_bStopped = 0;
    int m_nIdleWait = -1;
    std::atomic<long long> m_spinAfterRunUs{0};
};

} // namespace GEngine
