#include "FzClient/http/Condition.h"

#include "FzClient/http/CpuPause.h"

#include <cerrno>
#include <ctime>
#include <thread>

namespace GEngine {

Condition::Condition() {
    pthread_mutex_init(&m_mutex, nullptr);
    // Deadlines on the monotonic clock, so a wall-clock jump neither shortens nor
    // stretches a wait.
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    pthread_cond_init(&m_cond, &attr);
    pthread_condattr_destroy(&attr);
}

Condition::~Condition() {
    pthread_cond_destroy(&m_cond);
    pthread_mutex_destroy(&m_mutex);
}

int Condition::timeWait(int seconds) { return timeWaitMs(seconds <= 0 ? 0 : static_cast<long>(seconds) * 1000); }

int Condition::timeWaitMs(long ms) {
    int rc = 0;
    pthread_mutex_lock(&m_mutex);
    if (ms <= 0) {
        while (!m_signalled && rc == 0) rc = pthread_cond_wait(&m_cond, &m_mutex);
    } else {
        timespec deadline{};
        clock_gettime(CLOCK_MONOTONIC, &deadline);
        deadline.tv_sec += ms / 1000;
        deadline.tv_nsec += (ms % 1000) * 1000000L;
        if (deadline.tv_nsec >= 1000000000L) {
            deadline.tv_sec += 1;
            deadline.tv_nsec -= 1000000000L;
        }
        while (!m_signalled && rc == 0) rc = pthread_cond_timedwait(&m_cond, &m_mutex, &deadline);
    }
    if (m_signalled) {
        m_signalled = false;
        rc = 0;
    }
    pthread_mutex_unlock(&m_mutex);
    return rc;
}

bool Condition::spinWait(std::chrono::nanoseconds limit) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    do {
        for (int i = 0; i < 16; ++i) {
            // Taken without the mutex: the one waiter is the only thread that
            // clears the flag, and a signaller still holding the mutex must not
            // make it sleep after all.
            if (m_signalled.load(std::memory_order_relaxed) && m_signalled.exchange(false, std::memory_order_acquire))
                return true;
            cpuPause();
        }
    } while (Clock::now() < deadline);
    return false;
}

void Condition::signal() {
    pthread_mutex_lock(&m_mutex);
    m_signalled = true;
    pthread_cond_signal(&m_cond);
    pthread_mutex_unlock(&m_mutex);
}

} // namespace GEngine
