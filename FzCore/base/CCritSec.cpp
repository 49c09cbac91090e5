#include "FzCore/base/CCritSec.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// The sanitizers' own stack printer (symbolised), when one is linked in.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace GEngine {

CCritSec::CCritSec() {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_mutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

CCritSec::~CCritSec() { pthread_mutex_destroy(&m_mutex); }

void CCritSec::acquired() {
    if (m_nDepth++ == 0) m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void CCritSec::Lock() {
    pthread_mutex_lock(&m_mutex);
    acquired();
}

void CCritSec::Unlock() {
    const bool outermost = --m_nDepth == 0;
    if (outermost) m_owner.store(std::thread::id(), std::memory_order_relaxed);
    pthread_mutex_unlock(&m_mutex);
    if (outermost)
        if (ReleaseHook hook = m_releaseHook.load(std::memory_order_relaxed)) hook();
}

bool CCritSec::TryLock() {
    if (pthread_mutex_trylock(&m_mutex) != 0) return false;
    acquired();
    return true;
}

// Only this thread writes its own id in, and it takes it out before it lets go:
// reading our own id back means we hold the lock.
bool CCritSec::isHeldByCurrentThread() const {
    return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void lockNotHeld(const char* lock, const char* file, int line, const char* function) {
    std::fprintf(stderr, "%s:%d: %s: %s is not held by this thread\n", file, line, function, lock);
    if (__sanitizer_print_stack_trace) {
        __sanitizer_print_stack_trace();
    } else {
        void* frames[64];
        backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    }
    std::fflush(stderr);
    std::abort();
}

} // namespace GEngine
