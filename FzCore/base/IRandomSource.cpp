/*
 * Supplies random numbers from an installed source or, failing that, a generator built and seeded
 * on first use, whose mutex lets threads share its engine. below() draws through the virtual
 * next(), so an installed sequence drives it too.
 */
#include "FzCore/base/IRandomSource.h"

#include <mutex>
#include <random>

#include "FzCore/base/CInstallSlot.h"

namespace GEngine {
namespace {

class CDefaultRandomSource : public IRandomSource {
public:
    CDefaultRandomSource() : m_engine(std::random_device{}()) {}
    uint32_t next() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<uint32_t>(m_engine());
    }

private:
    std::mutex m_mutex;
    std::mt19937 m_engine;
};

} // namespace

uint32_t IRandomSource::below(uint32_t bound) {
    if (bound == 0) return 0;
    // Rejection keeps the result unbiased.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    uint32_t v;
    // For bound 10 the limit is 4294967290, so the six values from there up are redrawn.
    do v = next(); while (v >= limit);
    return v % bound;
}

IRandomSource* getRandomSource() {
    static CDefaultRandomSource fallback;
    return CInstallSlot<IRandomSource>::installedOr(&fallback);
}

void setRandomSource(IRandomSource* source) { CInstallSlot<IRandomSource>::install(source); }

} // namespace GEngine
