#pragma once
// Counts the GL ES calls a program makes. GlCallCounter.cpp defines the GL entry
// points the engine uses in the program itself; each one counts and hands the
// call on to the real library (found with dlsym(RTLD_NEXT)). Linking this file
// into a test or benchmark program is all it takes; a program that never refers to
// the counter does not pull the file in and calls GL directly.
//
// Besides the counts, it keeps what the state calls last asked for (enabled caps and
// client arrays, bound texture, blend function, cull face, depth function, matrix
// mode, colour) and counts the calls that asked for what was already set. Until a
// state is first set through a counted call it is unknown, and the first call is
// never redundant.
#include <cstdint>
#include <string>

namespace tillora::test {

struct GlCallCounts {
    static constexpr int kSlots = 64; // room for every counted entry point

    uint64_t total = 0;
    // Calls that set a state to the value it already had.
    uint64_t redundant = 0;
    uint64_t binds = 0;
    uint64_t redundantBinds = 0;
    uint64_t draws = 0; // glDrawArrays and glDrawElements
    // Calls per entry point, in the counter's own order (see of()).
    uint64_t calls[kSlots] = {};

    // Calls of the GL function of that name (0 for one not counted).
    uint64_t of(const std::string& name) const;
    // Every function called, one "name count" pair a line, most called first.
    std::string describe() const;
};

GlCallCounts operator-(const GlCallCounts& a, const GlCallCounts& b);

class GlCallCounter {
public:
    // Counts since the program started (a copy of a few hundred bytes, no allocation).
    static GlCallCounts counts();
    // Forgets what the state calls last set (after GL state was changed in a way
    // the counter does not see, such as a new context).
    static void forgetState();
};

// Counts from its construction on.
class GlCallMeter {
public:
    GlCallMeter() : m_start(GlCallCounter::counts()) {}
    void restart() { m_start = GlCallCounter::counts(); }
    GlCallCounts elapsed() const { return GlCallCounter::counts() - m_start; }

private:
    GlCallCounts m_start;
};

} // namespace tillora::test
