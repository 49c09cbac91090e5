#pragma once
#include <cstdint>

namespace GEngine {

// Where the program reads time. Frame deltas come from the monotonic clock, "now"
// (countdowns, dates, click spacing against the wall) from the wall clock. Tests
// install a CManualTimeSource and drive both by hand.
class ITimeSource {
public:
    virtual ~ITimeSource() = default;
    // Milliseconds on a clock that never goes backward; its origin is arbitrary.
    virtual uint64_t monotonicMs() = 0;
    // Wall-clock milliseconds since the epoch.
    virtual uint64_t wallMs() = 0;
};

// The source in use; the system clocks unless a test installed another.
ITimeSource* getTimeSource();
// Installs a source (not owned); null restores the system clocks.
void setTimeSource(ITimeSource* source);

// A clock the caller moves. Thread-safe.
class CManualTimeSource : public ITimeSource {
public:
    explicit CManualTimeSource(uint64_t monotonic = 1000, uint64_t wall = 1700000000000ULL);
    uint64_t monotonicMs() override;
    uint64_t wallMs() override;
    // Moves both clocks forward.
    void advance(uint64_t ms);
    void setWall(uint64_t ms);
    void setMonotonic(uint64_t ms);

private:
    uint64_t m_monotonic;
    uint64_t m_wall;
};

} // namespace GEngine
