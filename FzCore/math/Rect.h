#pragma once
#include <cstdint>
#include <cstdlib>

namespace GEngine {

// An integer rectangle by its edges. Which of y1/y2 is the top depends on the
// space it is in; width and height are absolute differences.
class Rect {
public:
    Rect() = default;
    // Arguments in field order: x1, x2, y1, y2.
    Rect(int32_t nx1, int32_t nx2, int32_t ny1, int32_t ny2) : x1(nx1), x2(nx2), y1(ny1), y2(ny2) {}

    // |x2 - x1| and |y2 - y1|, taken in 64 bits so no edge values overflow.
    int32_t getWidth() const { return static_cast<int32_t>(std::llabs(static_cast<int64_t>(x2) - x1)); }
    int32_t getHeight() const { return static_cast<int32_t>(std::llabs(static_cast<int64_t>(y2) - y1)); }

    // Both edges included.
    bool isPointInRect(int32_t x, int32_t y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }

    bool operator==(const Rect& o) const { return x1 == o.x1 && x2 == o.x2 && y1 == o.y1 && y2 == o.y2; }
    bool operator!=(const Rect& o) const { return !(*this == o); }

    int32_t x1 = 0;
    int32_t x2 = 0;
    int32_t y1 = 0;
    int32_t y2 = 0;
};

} // namespace GEngine
