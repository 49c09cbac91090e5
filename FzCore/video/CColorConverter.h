#pragma once
#include <cstddef>
#include <cstdint>

namespace GEngine {

// Bit-field conversions between the pixel formats, on 32-bit ARGB words.
inline uint16_t A8R8G8B8toA1R5G5B5(uint32_t c) {
    return static_cast<uint16_t>(((c & 0x80000000u) >> 16) | ((c & 0xF80000u) >> 9) | ((c & 0xF800u) >> 6) |
                                 ((c & 0xF8u) >> 3));
}
inline uint16_t A8R8G8B8toR5G6B5(uint32_t c) {
    return static_cast<uint16_t>(((c & 0xF80000u) >> 8) | ((c & 0xFC00u) >> 5) | ((c & 0xF8u) >> 3));
}
inline uint32_t R5G6B5toA8R8G8B8(uint32_t c) {
    return 0xFF000000u | ((c & 0xF800u) << 8) | ((c & 0x07E0u) << 5) | ((c & 0x1Fu) << 3);
}
inline uint32_t A1R5G5B5toA8R8G8B8(uint32_t c) {
    return ((c & 0x8000u) ? 0xFF000000u : 0u) | ((c & 0x7C00u) << 9) | ((c & 0x7000u) << 4) | ((c & 0x03E0u) << 6) |
           ((c & 0x0380u) << 1) | ((c & 0x1Fu) << 3) | ((c & 0x1Cu) >> 2);
}

// Writes value into bytes / 4 consecutive 32-bit words; the last bytes % 4 bytes
// are left untouched.
void memset32(void* dst, uint32_t value, size_t bytes);

// Blends src over dst by src's alpha; the result takes src's alpha. Red and blue
// are treated alike, so it works on ARGB and on GL-ordered words.
uint32_t PixelBlend32(uint32_t dst, uint32_t src);

class CColorConverter {
public:
    // n 4-byte pixels to 3 bytes each: source bytes 2, 1, 0 (for a little-endian ARGB
    // word: red, green, blue).
    static void convert_A8R8G8B8toR8G8B8(const void* src, size_t n, void* dst);
};

} // namespace GEngine
