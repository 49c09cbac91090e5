#pragma once
#include <cstdint>
#include <vector>

#include "Platform/shellkit/SKCanvas.h"

namespace tillora::test {

// Boxes and counts of the shell canvas's pixels, for checks that hold across font
// and library versions.
struct InkBox {
    int left = -1, top = -1, right = -1, bottom = -1;  // inclusive; -1 when no ink
    long pixels = 0;
    bool empty() const { return pixels == 0; }
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
};

// Pixels (in canvas pixels) within [x0, x1) x [y0, y1) for which the test holds.
template <class Test>
InkBox inkWhere(const GEngine::SKCanvas& canvas, Test test, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    const std::vector<uint8_t> px = canvas.rgba();
    const int w = canvas.pixelWidth(), h = canvas.pixelHeight();
    if (x1 < 0) x1 = w;
    if (y1 < 0) y1 = h;
    InkBox box;
    for (int y = y0; y < y1 && y < h; ++y) {
        for (int x = x0; x < x1 && x < w; ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            if (!test(p)) continue;
            if (box.pixels == 0) {
                box.left = box.right = x;
                box.top = box.bottom = y;
            }
            box.left = x < box.left ? x : box.left;
            box.right = x > box.right ? x : box.right;
            box.top = y < box.top ? y : box.top;
            box.bottom = y > box.bottom ? y : box.bottom;
            ++box.pixels;
        }
    }
    return box;
}

// Dark ink on a light background (text drawn black on white).
inline InkBox darkInk(const GEngine::SKCanvas& canvas, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    return inkWhere(canvas, [](const uint8_t* p) { return p[3] > 0 && p[0] < 128 && p[1] < 128 && p[2] < 128; }, x0, y0,
                    x1, y1);
}

// The pixel's straight RGBA.
inline std::vector<uint8_t> pixelAt(const GEngine::SKCanvas& canvas, int x, int y) {
    std::vector<uint8_t> row;
    canvas.rgbaRows(y, y, row);
    return {row.begin() + x * 4, row.begin() + x * 4 + 4};
}

} // namespace tillora::test
