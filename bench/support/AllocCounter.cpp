/*
 * Replaces the program's global allocation functions, both the C++ operators and the C family,
 * with versions that forward to glibc and keep process-wide totals in atomics. Successful
 * allocations add their requested size to one set of totals and their usable size to the live
 * figure, and releases take the usable size off again. allocStats() copies the totals into a
 * snapshot, and the difference of two snapshots is the heap use between them, which
 * AllocMeter::report() divides by the iterations and publishes as benchmark counters.
 */
#include "bench/support/AllocCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <malloc.h>
#include <new>

#include <benchmark/benchmark.h>

// glibc's own entry points, so the replacements below forward to the same heap
// without calling themselves.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

// Constant-initialised, so allocations made by other files' static initialisers are already
// counted correctly. Relaxed order is enough because each total stands alone and guards no other
// data.
std::atomic<uint64_t> g_cxxCalls{0}, g_cxxBytes{0}, g_cCalls{0}, g_cBytes{0}, g_frees{0};
// Counts usable, not requested, bytes, since a release gets only the pointer and can ask the heap
// for nothing else. Signed, because a difference of two snapshots falls below zero when older
// blocks are freed in between.
std::atomic<int64_t> g_live{0};

inline void took(void* p, size_t n, bool cxx) {
    // A failed allocation leaves every total as it was.
    if (!p) return;
    (cxx ? g_cxxCalls : g_cCalls).fetch_add(1, std::memory_order_relaxed);
    (cxx ? g_cxxBytes : g_cBytes).fetch_add(n, std::memory_order_relaxed);
    g_live.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
}

// Has to run before the block is freed: malloc_usable_size reads the block's own bookkeeping.
inline void gave(void* p) {
    if (!p) return;
    g_frees.fetch_add(1, std::memory_order_relaxed);
    g_live.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
}

// Calls __libc_malloc rather than malloc, or each new would be counted a second time as a C call.
// A request for 0 bytes takes 1 so that the pointer is not null, yet adds 0 to the byte total.
void* cxxNew(size_t n) {
    for (;;) {
        void* p = __libc_malloc(n ? n : 1);
        if (p) {
            took(p, n, true);
            return p;
        }
        // The handler may free memory, so the loop tries again after it; the loop ends by success,
        // by a missing handler or by the handler throwing.
        std::new_handler h = std::get_new_handler();
        if (!h) throw std::bad_alloc();
        h();
    }
}

void* cxxNewAligned(size_t n, std::align_val_t a) {
    // Raises small alignments to pointer size: with 8-byte pointers, 4 becomes 8 and 64 stays 64.
    const size_t align = static_cast<size_t>(a) < sizeof(void*) ? sizeof(void*) : static_cast<size_t>(a);
    for (;;) {
        void* p = __libc_memalign(align, n ? n : 1);
        if (p) {
            took(p, n, true);
            return p;
        }
        std::new_handler h = std::get_new_handler();
        if (!h) throw std::bad_alloc();
        h();
    }
}

void cxxDelete(void* p) {
    gave(p);
    __libc_free(p);
}

} // namespace

// ---- C++ ----------------------------------------------------------------------------

void* operator new(size_t n) { return cxxNew(n); }
void* operator new[](size_t n) { return cxxNew(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    // Going through the throwing form keeps the new-handler retries; whatever is thrown, by the
    // handler too, becomes null.
    try {
        return cxxNew(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    try {
        return cxxNew(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(size_t n, std::align_val_t a) { return cxxNewAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return cxxNewAligned(n, a); }
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return cxxNewAligned(n, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return cxxNewAligned(n, a);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept { cxxDelete(p); }
void operator delete[](void* p) noexcept { cxxDelete(p); }
// The size and alignment arguments of these forms are not needed: glibc frees plain and aligned
// blocks alike from the pointer.
void operator delete(void* p, size_t) noexcept { cxxDelete(p); }
void operator delete[](void* p, size_t) noexcept { cxxDelete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { cxxDelete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { cxxDelete(p); }
void operator delete(void* p, std::align_val_t) noexcept { cxxDelete(p); }
void operator delete[](void* p, std::align_val_t) noexcept { cxxDelete(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { cxxDelete(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { cxxDelete(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { cxxDelete(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { cxxDelete(p); }

// ---- C ----------------------------------------------------------------------------------

extern "C" {

void* malloc(size_t n) {
    void* p = __libc_malloc(n);
    took(p, n, false);
    return p;
}

void* calloc(size_t count, size_t n) {
    void* p = __libc_calloc(count, n);
    // The product cannot have wrapped when it is counted, as calloc returns null on overflow and
    // took() skips null.
    took(p, count * n, false);
    return p;
}

void* realloc(void* old, size_t n) {
    // The old block is given back (or moved) and a block of n bytes taken.
    const int64_t before = old ? static_cast<int64_t>(malloc_usable_size(old)) : 0;
    // The old usable size is read before this call because old may no longer be valid after it.
    void* p = __libc_realloc(old, n);
    if (!p) {
        // realloc(old, 0) frees old; a failed realloc leaves it alone.
        if (old && n == 0) {
            g_frees.fetch_add(1, std::memory_order_relaxed);
            g_live.fetch_sub(before, std::memory_order_relaxed);
        }
        return nullptr;
    }
    // A resize counts as one C call of the full n bytes and as no free. Only the live figure uses
    // the difference: a block going from 24 usable bytes to 104 adds 80.
    g_cCalls.fetch_add(1, std::memory_order_relaxed);
    g_cBytes.fetch_add(n, std::memory_order_relaxed);
    g_live.fetch_add(static_cast<int64_t>(malloc_usable_size(p)) - before, std::memory_order_relaxed);
    return p;
}

void free(void* p) {
    gave(p);
    __libc_free(p);
}

void* memalign(size_t align, size_t n) {
    void* p = __libc_memalign(align, n);
    took(p, n, false);
    return p;
}

// Counted once, inside memalign above.
void* aligned_alloc(size_t align, size_t n) { return memalign(align, n); }

int posix_memalign(void** out, size_t align, size_t n) {
    // A power of two shares no bit with the number below it: 24 & 23 is 16, so 24 is refused,
    // while 32 & 31 is 0. Zero already fails the first test.
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return EINVAL;
    void* p = memalign(align, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

} // extern "C"

// ---- reporting ----------------------------------------------------------------------------

namespace tillora::bench {

// The loads are separate, so with other threads allocating, the fields need not belong to the same
// instant.
AllocStats allocStats() {
    AllocStats s;
    s.cxxCalls = g_cxxCalls.load(std::memory_order_relaxed);
    s.cxxBytes = g_cxxBytes.load(std::memory_order_relaxed);
    s.cCalls = g_cCalls.load(std::memory_order_relaxed);
    s.cBytes = g_cBytes.load(std::memory_order_relaxed);
    s.frees = g_frees.load(std::memory_order_relaxed);
    s.liveBytes = g_live.load(std::memory_order_relaxed);
    return s;
}

// Expects a to be the later snapshot; the unsigned fields would wrap the other way round.
AllocStats operator-(const AllocStats& a, const AllocStats& b) {
    AllocStats d;
    d.cxxCalls = a.cxxCalls - b.cxxCalls;
    d.cxxBytes = a.cxxBytes - b.cxxBytes;
    d.cCalls = a.cCalls - b.cCalls;
    d.cBytes = a.cBytes - b.cBytes;
    d.frees = a.frees - b.frees;
    d.liveBytes = a.liveBytes - b.liveBytes;
    return d;
}

void AllocMeter::report(benchmark::State& state) const {
    // elapsed() is evaluated before the counters are filled in, so the allocations of the counter
    // map itself stay out of the result.
    report(state, elapsed(), static_cast<double>(state.iterations()));
}

void AllocMeter::report(benchmark::State& state, const AllocStats& s, double per) {
    // Avoids dividing by zero when nothing was run. Otherwise 640 calls over 320 iterations give
    // an "allocs" of 2.
    if (per <= 0) per = 1;
    state.counters["allocs"] = static_cast<double>(s.calls()) / per;
    state.counters["alloc_bytes"] = static_cast<double>(s.bytes()) / per;
    state.counters["c_allocs"] = static_cast<double>(s.cCalls) / per;
    state.counters["kept_bytes"] = static_cast<double>(s.liveBytes) / per;
}

} // namespace tillora::bench
