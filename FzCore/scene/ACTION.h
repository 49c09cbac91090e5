#pragma once

namespace GEngine {

// A named frame range of a key-frame mesh: frames begin..end, each lasting
// frameTime milliseconds.
struct ACTION {
    int id = -1;
    int begin = 0;
    int end = 0;
    float frameTime = 0.0f;
};

} // namespace GEngine
