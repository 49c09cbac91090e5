#pragma once
#include <thread>

namespace GEngine {

// Tells the core this is a wait loop (saves power, frees the sibling hyper-thread).
inline void cpuPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#else
    std::this_thread::yield();
#endif
}

} // namespace GEngine
