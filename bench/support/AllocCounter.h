#pragma once
// Heap use of a benchmark program, counted by replaced allocation functions
// (AllocCounter.cpp): the global operator new/delete family for C++ code and
// malloc/calloc/realloc/free for the C libraries (zlib, libpng, iconv). Counts
// are process-wide, so work done on other threads (HTTP workers) is included.
#include <cstdint>

namespace benchmark {
class State;
}

namespace tillora::bench {

struct AllocStats {
    uint64_t cxxCalls = 0;  // operator new, every form
    uint64_t cxxBytes = 0;
    uint64_t cCalls = 0;    // malloc, calloc, realloc, aligned forms
    uint64_t cBytes = 0;
    uint64_t frees = 0;     // operator delete and free of a non-null pointer
    int64_t liveBytes = 0;  // usable bytes held right now

    uint64_t calls() const { return cxxCalls + cCalls; }
    uint64_t bytes() const { return cxxBytes + cBytes; }
};

AllocStats allocStats();
AllocStats operator-(const AllocStats& a, const AllocStats& b);

// Heap use from its construction on. report() adds per-iteration counters:
//   allocs      allocations per iteration (C++ and C)
//   alloc_bytes bytes asked for per iteration
//   c_allocs    the part of allocs made by C code (zlib, libpng, ...)
//   kept_bytes  growth of the bytes held, per iteration (0 when nothing piles up)
class AllocMeter {
public:
    AllocMeter() : m_start(allocStats()) {}
    void restart() { m_start = allocStats(); }
    AllocStats elapsed() const { return allocStats() - m_start; }
    void report(benchmark::State& state) const;
    // Per-iteration counters from stats measured over `per` units of work.
    static void report(benchmark::State& state, const AllocStats& stats, double per);

private:
    AllocStats m_start;
};

} // namespace tillora::bench
