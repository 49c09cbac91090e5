#pragma once
// The headless GL host of a shell test executable and its frame's pixels.
#include <cstdint>
#include <vector>

#include "Platform/gl/HeadlessHost.h"

namespace tillora::test {

// One context for the executable, kept to its end (as the client keeps it).
inline GEngine::HeadlessHost& shellHost() {
    static GEngine::HeadlessHost* h = new GEngine::HeadlessHost();
    return *h;
}

// The frame's pixel at (x, y) from the top.
inline std::vector<uint8_t> shellFramePixel(int x, int y) {
    uint8_t px[4] = {0, 0, 0, 0};
    shellHost().context().readPixel(x, shellHost().height() - 1 - y, px);
    return {px[0], px[1], px[2], px[3]};
}

} // namespace tillora::test
