#include "FzClient/data/UiHelpers.h"

#include "FzCore/base/ITimeSource.h"

#include <atomic>
#include <cstdint>

namespace GEngine {

namespace {
std::atomic<uint32_t> s_lastClick{0};
}

bool isLessClickTime(int ms) {
    const auto now = static_cast<uint32_t>(getTimeSource()->monotonicMs());
    const uint32_t last = s_lastClick.exchange(now);
    // Low 32 bits compared as a signed difference, so the wrap of the clock's low
    // word does not matter.
    return static_cast<int32_t>(now - last) < ms;
}

} // namespace GEngine
