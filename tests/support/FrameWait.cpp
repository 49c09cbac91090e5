#include "tests/support/FrameWait.h"

#include <thread>

namespace tillora::test {

bool runFramesUntil(const std::function<bool()>& done, const std::function<void()>& frame,
                    std::chrono::milliseconds limit, double frameMs) {
    const auto end = std::chrono::steady_clock::now() + limit;
    const double budget = frameMs > 0 ? static_cast<double>(limit.count()) / frameMs : 0;
    for (long drawn = 0;; ++drawn) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end && drawn >= budget) return false;
        frame();
        // Replies arrive on the HTTP workers; a frame is a short wait for them.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace tillora::test
