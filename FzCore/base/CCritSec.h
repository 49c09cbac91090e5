#pragma once
#include <pthread.h>

#include <atomic>
#include <thread>

namespace GEngine {

// The program's one lock type: a recursive mutex, so code that already holds the
// game lock can call into code that takes it again.
class CCritSec {
public:
    CCritSec();
    virtual ~CCritSec();
    CCritSec(const CCritSec&) = delete;
    CCritSec& operator=(const CCritSec&) = delete;

    void Lock();
    void Unlock();
    bool TryLock();

    // True when the calling thread holds the lock (at any depth). Cheap enough for
    // debug checks on every entry point; exact only for the calling thread.
    bool isHeldByCurrentThread() const;

    // Called on the releasing thread each time it lets go of the lock at its
    // outermost level, after the lock is free (null: nothing).
    using ReleaseHook = void (*)();
    void setReleaseHook(ReleaseHook hook) { m_releaseHook.store(hook); }

private:
    void acquired();

    pthread_mutex_t m_mutex;
    // Written by the holder only, read by anyone asking: atomic for the readers.
    std::atomic<std::thread::id> m_owner{};
    int m_nDepth = 0;  // touched by the holder only
    std::atomic<ReleaseHook> m_releaseHook{nullptr};
};

// Prints where a lock was missed and the stack, then aborts.
[[noreturn]] void lockNotHeld(const char* lock, const char* file, int line, const char* function);

} // namespace GEngine

// Debug builds check that the calling thread holds lock (a CCritSec); release
// builds check nothing.
#ifdef NDEBUG
#define GENGINE_ASSERT_HELD(lock) ((void)0)
#else
#define GENGINE_ASSERT_HELD(lock) \
    ((lock).isHeldByCurrentThread() ? (void)0 : ::GEngine::lockNotHeld(#lock, __FILE__, __LINE__, __func__))
#endif
