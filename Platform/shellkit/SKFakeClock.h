#pragma once
#include <atomic>
#include <cstdint>

#include "Platform/shellkit/ISKClock.h"

namespace GEngine {

// Time that moves only when told to; readable from any thread.
class SKFakeClock : public ISKClock {
public:
    double now() const override { return m_micros.load() / 1e6; }
    void advance(double seconds) { m_micros.fetch_add(static_cast<int64_t>(seconds * 1e6 + 0.5)); }

private:
    std::atomic<int64_t> m_micros{0};
};

} // namespace GEngine
