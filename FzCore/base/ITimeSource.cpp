/*
 * Reads time from the system clocks unless another source is installed, and implements the
 * hand-driven clock. The manual clock keeps two independent counters, each accessed atomically, so
 * one thread can move time while others read it.
 */
#include "FzCore/base/ITimeSource.h"

#include <ctime>

#include "FzCore/base/CInstallSlot.h"

namespace GEngine {
namespace {

class CSystemTimeSource : public ITimeSource {
public:
    uint64_t monotonicMs() override { return read(CLOCK_MONOTONIC); }
    uint64_t wallMs() override { return read(CLOCK_REALTIME); }

private:
    static uint64_t read(clockid_t id) {
        timespec ts{};
        clock_gettime(id, &ts);
        // Rounds down to whole milliseconds: 5 s and 7999999 ns give 5007.
        return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    }
};

CSystemTimeSource g_system;

} // namespace

ITimeSource* getTimeSource() { return CInstallSlot<ITimeSource>::installedOr(&g_system); }

void setTimeSource(ITimeSource* source) { CInstallSlot<ITimeSource>::install(source); }

CManualTimeSource::CManualTimeSource(uint64_t monotonic, uint64_t wall) : m_monotonic(monotonic), m_wall(wall) {}

uint64_t CManualTimeSource::monotonicMs() { return __atomic_load_n(&m_monotonic, __ATOMIC_ACQUIRE); }
uint64_t CManualTimeSource::wallMs() { return __atomic_load_n(&m_wall, __ATOMIC_ACQUIRE); }

void CManualTimeSource::advance(uint64_t ms) {
    // The two additions are separate atomic steps, so a reader in between can see the monotonic
    // clock moved and the wall clock not yet.
    __atomic_add_fetch(&m_monotonic, ms, __ATOMIC_ACQ_REL);
    __atomic_add_fetch(&m_wall, ms, __ATOMIC_ACQ_REL);
}
void CManualTimeSource::setWall(uint64_t ms) { __atomic_store_n(&m_wall, ms, __ATOMIC_RELEASE); }
void CManualTimeSource::setMonotonic(uint64_t ms) { __atomic_store_n(&m_monotonic, ms, __ATOMIC_RELEASE); }

} // namespace GEngine
