#pragma once
#include <cstdint>

namespace GEngine {

// A packed 8-bit colour, 0xAARRGGBB.
class SColor {
public:
    SColor() = default;
    explicit SColor(uint32_t argb) : color(argb) {}
    // Keeps the low 8 bits of each argument.
    SColor(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
        : color(((a & 0xff) << 24) | ((r & 0xff) << 16) | ((g & 0xff) << 8) | (b & 0xff)) {}

    uint32_t getAlpha() const { return color >> 24; }
    uint32_t getRed() const { return (color >> 16) & 0xff; }
    uint32_t getGreen() const { return (color >> 8) & 0xff; }
    uint32_t getBlue() const { return color & 0xff; }

    void setAlpha(uint32_t a) { color = ((a & 0xff) << 24) | (color & 0x00ffffff); }
    void setRed(uint32_t r) { color = ((r & 0xff) << 16) | (color & 0xff00ffff); }
    void setGreen(uint32_t g) { color = ((g & 0xff) << 8) | (color & 0xffff00ff); }
    void setBlue(uint32_t b) { color = (b & 0xff) | (color & 0xffffff00); }
    void set(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { *this = SColor(a, r, g, b); }

    // Red and blue exchanged (0xAABBGGRR): in memory on a little-endian machine the
    // bytes are red, green, blue, alpha, the order GL takes.
    uint32_t toOpenGLColor() const {
        return (color & 0xff00ff00) | ((color >> 16) & 0xff) | ((color & 0xff) << 16);
    }

    bool operator==(const SColor& o) const { return color == o.color; }
    bool operator!=(const SColor& o) const { return color != o.color; }

    uint32_t color = 0;
};

} // namespace GEngine
