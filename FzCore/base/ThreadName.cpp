/*
 * Sets and reads the calling thread's name through pthreads, within the kernel's length limit.
 */
#include "FzCore/base/ThreadName.h"

#include <pthread.h>

namespace GEngine {

namespace {
constexpr size_t kMaxName = 15;  // the kernel's limit, without the terminator
}

void setCurrentThreadName(const std::string& name) {
    // pthread_setname_np refuses an overlong name outright, hence the cut.
    pthread_setname_np(pthread_self(), name.substr(0, kMaxName).c_str());
}

std::string currentThreadName() {
    char name[kMaxName + 1] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return std::string();
    return name;
}

} // namespace GEngine
