#pragma once
#include <atomic>

namespace GEngine {

// The one place where a part of the program installs its implementation of an
// interface (not owned) for the parts below it to ask for: the client installs
// its screens for reply handling, a test its own clock. Any thread may ask; the
// installer keeps the object alive until it installs another one or null. Tag
// tells two slots of the same interface apart.
template <class T, class Tag = T>
class CInstallSlot {
public:
    static void install(T* object) { s_installed.store(object, std::memory_order_release); }
    static T* installed() { return s_installed.load(std::memory_order_acquire); }
    // The installed object, or fallback while none is.
    static T* installedOr(T* fallback) {
        T* object = installed();
        return object ? object : fallback;
    }

private:
    static inline std::atomic<T*> s_installed{nullptr};
};

} // namespace GEngine
