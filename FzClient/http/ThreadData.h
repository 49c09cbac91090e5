#pragma once
#include "FzClient/http/Condition.h"

#include <pthread.h>

namespace GEngine {

class CRunObject;
class CThreadPool;

// One worker of a CThreadPool. The idle flag and the handed object belong to the
// pool lock.
struct ThreadData {
    unsigned char idle = 1;
    unsigned int id = 0;
    Condition cond;
    pthread_t thread{};
    CRunObject* handed = nullptr;
    CThreadPool* pool = nullptr;
    // Set when the pool was shut down from this very worker: nobody can join it,
    // so it frees its own record on the way out.
    bool orphaned = false;
};

} // namespace GEngine
