/*
 * Fills buffers with a 32-bit word, blends one pixel over another by alpha and repacks 4-byte
 * pixels into 3 bytes.
 */
#include "FzCore/video/CColorConverter.h"

#include <cstring>

namespace GEngine {

void memset32(void* dst, uint32_t value, size_t bytes) {
    uint8_t* out = static_cast<uint8_t*>(dst);
    size_t words = bytes / 4;
    // Eight words at a time, then the rest; memcpy keeps unaligned buffers legal.
    uint32_t block[8] = {value, value, value, value, value, value, value, value};
    while (words >= 8) {
        std::memcpy(out, block, sizeof block);
        out += sizeof block;
        words -= 8;
    }
    while (words--) {
        std::memcpy(out, &value, 4);
        out += 4;
    }
}

uint32_t PixelBlend32(uint32_t dst, uint32_t src) {
    uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 0xFF) return src;
    // Moves 128..254 up to 129..255, so that the shift by 8 comes closer to a division by 255:
    // alpha 128 becomes 129, and source 200 over 0 gives 129 * 200 >> 8 = 100.
    a += a >> 7;
    // Red and blue share one multiplication; a negative difference wraps around as unsigned and
    // the mask cuts off the excess.
    uint32_t rb = ((dst & 0xFF00FFu) + ((a * ((src & 0xFF00FFu) - (dst & 0xFF00FFu))) >> 8)) & 0xFF00FFu;
    uint32_t g = ((dst & 0xFF00u) + ((a * ((src & 0xFF00u) - (dst & 0xFF00u))) >> 8)) & 0xFF00u;
    return rb | g | (src & 0xFF000000u);
}

void CColorConverter::convert_A8R8G8B8toR8G8B8(const void* src, size_t n, void* dst) {
    const uint8_t* in = static_cast<const uint8_t*>(src);
    uint8_t* out = static_cast<uint8_t*>(dst);
    for (size_t i = 0; i < n; ++i) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        in += 4;
        out += 3;
    }
}

} // namespace GEngine
