#pragma once
#include <pthread.h>

#include <atomic>
#include <chrono>

namespace GEngine {

// A wake-up latch for one waiter: a condition variable with its own mutex and a
// flag. A signal given while nobody waits is kept until the next wait takes it,
// so a hand-over made just before the worker parks is never lost.
class Condition {
public:
    Condition();
    ~Condition();
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    // Waits for a signal. seconds <= 0 waits without limit. Returns 0 when
    // signalled, ETIMEDOUT when the time ran out, another code on failure.
    int timeWait(int seconds);
    // Same with a limit in milliseconds (<= 0: without limit).
    int timeWaitMs(long ms);
    // Waits for a signal by spinning (a CPU pause between looks, no system call)
    // for at most limit; true when one came (and is taken), false when the time
    // ran out and the caller should park with timeWait. For a waiter that
    // expects the next signal within microseconds: it then needs no wake-up by
    // the kernel.
    bool spinWait(std::chrono::nanoseconds limit);
    // Wakes the waiter, or the next one to wait.
    void signal();

private:
    pthread_mutex_t m_mutex;
    pthread_cond_t m_cond;
    // Set under the mutex; read without it only by spinWait.
    std::atomic<bool> m_signalled{false};
};

} // namespace GEngine
