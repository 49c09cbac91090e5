#pragma once
#include <chrono>
#include <functional>

namespace tillora::test {

// Runs frame() until done() holds; gives up only once the limit has passed and
// also the frames a display loop draws in it (one each frameMs) are drawn, so
// motions counted in ticks get their frames however slowly a loaded or
// sanitized machine draws them, and replies on the workers get their time
// however quick the frames are. Each frame is followed by a short wait for the
// workers. Whether done() held.
bool runFramesUntil(const std::function<bool()>& done, const std::function<void()>& frame,
                    std::chrono::milliseconds limit, double frameMs);

} // namespace tillora::test
