#pragma once
#include <algorithm>
#include <cstdint>

namespace GEngine {

// Points from the top left of the window; a point is window_scale pixels.
struct SKPoint {
    double x = 0, y = 0;
};

struct SKSize {
    double width = 0, height = 0;
};

struct SKRect {
    double x = 0, y = 0, width = 0, height = 0;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    bool contains(SKPoint p) const { return p.x >= x && p.y >= y && p.x < maxX() && p.y < maxY(); }
    bool operator==(const SKRect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
    bool operator!=(const SKRect& o) const { return !(*this == o); }
    SKRect offset(double dx, double dy) const { return {x + dx, y + dy, width, height}; }
    SKRect inset(double dx, double dy) const {
        return {x + dx, y + dy, std::max(0.0, width - 2 * dx), std::max(0.0, height - 2 * dy)};
    }
};

// Straight (not premultiplied) colour, channels 0..1.
struct SKColor {
    double r = 0, g = 0, b = 0, a = 0;

    static SKColor rgb(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
    static SKColor clear() { return {0, 0, 0, 0}; }
    static SKColor white() { return {1, 1, 1, 1}; }
    static SKColor black() { return {0, 0, 0, 1}; }
    // The grey-blue striped background of grouped tables, as one flat colour.
    static SKColor groupTableBackground() { return rgb(197, 204, 212); }
    bool visible() const { return a > 0; }
};

} // namespace GEngine
