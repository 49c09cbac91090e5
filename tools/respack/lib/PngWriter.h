#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes PNG files of every colour type, bit depth and interlacing, for test
// pictures and package contents.
namespace respack {

struct PngSpec {
    int width = 0;
    int height = 0;
    // PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGB with alpha.
    int colorType = 2;
    // 1, 2, 4, 8 or 16 as the colour type allows.
    int bitDepth = 8;
    bool interlace = false;
    // Grey and RGB: a tRNS colour key taken from the first pixel whose alpha is 0.
    // Palette: a tRNS alpha table when any pixel has alpha below 255.
    bool transparency = false;
    // width * height RGBA pixels, top row first. Grey types take the red channel;
    // depths below 8 keep the high bits; 16-bit channels repeat the byte.
    std::vector<uint8_t> rgba;
};

// The PNG bytes, or empty with error set for a spec libpng refuses.
std::string encodePng(const PngSpec& spec, std::string* error = nullptr);

// A spec filled with one colour per pixel from a function of (x, y) giving RGBA.
template <class F> PngSpec makePngSpec(int width, int height, int colorType, int bitDepth, F pixel) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colorType = colorType;
    spec.bitDepth = bitDepth;
    spec.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = pixel(x, y); // 0xRRGGBBAA
            uint8_t* p = &spec.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(c >> 24);
            p[1] = static_cast<uint8_t>(c >> 16);
            p[2] = static_cast<uint8_t>(c >> 8);
            p[3] = static_cast<uint8_t>(c);
        }
    return spec;
}

} // namespace respack
