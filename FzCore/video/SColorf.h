#pragma once
#include "FzCore/video/SColor.h"

namespace GEngine {

// A float colour, each channel 0 to 1.
class SColorf {
public:
    SColorf() = default;
    SColorf(float nr, float ng, float nb, float na = 1.0f) : r(nr), g(ng), b(nb), a(na) {}
    // Each 8-bit channel times the float nearest 1/255.
    explicit SColorf(const SColor& c) {
        const float inv = 0.003921569f;
        r = static_cast<float>(c.getRed()) * inv;
        g = static_cast<float>(c.getGreen()) * inv;
        b = static_cast<float>(c.getBlue()) * inv;
        a = static_cast<float>(c.getAlpha()) * inv;
    }

    // Each channel times 255, truncated towards zero. Channels outside 0..1 are
    // clamped first, so they give 0 or 255 rather than an undefined conversion.
    SColor toSColor() const { return SColor(channel(a), channel(r), channel(g), channel(b)); }

    void set(float nr, float ng, float nb, float na = 1.0f) { r = nr; g = ng; b = nb; a = na; }

    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

private:
    static uint32_t channel(float v) {
        const float s = v * 255.0f;
        if (!(s > 0.0f)) return 0; // also NaN
        if (s >= 255.0f) return 255;
        return static_cast<uint32_t>(s);
    }
};

} // namespace GEngine
