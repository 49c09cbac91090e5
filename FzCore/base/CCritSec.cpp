#include "FzCore/base/CCritSec.h"

namespace GEngine {

CCritSec::CCritSec() {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_mutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

CCritSec::~CCritSec() { pthread_mutex_destroy(&m_mutex); }

void CCritSec::Lock() { pthread_mutex_lock(&m_mutex); }
void CCritSec::Unlock() { pthread_mutex_unlock(&m_mutex); }
bool CCritSec::TryLock() { return pthread_mutex_trylock(&m_mutex) == 0; }

} // namespace GEngine
