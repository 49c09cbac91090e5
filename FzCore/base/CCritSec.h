#pragma once
#include <pthread.h>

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

private:
    pthread_mutex_t m_mutex;
};

} // namespace GEngine
