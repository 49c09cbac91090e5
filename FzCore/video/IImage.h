#pragma once
#include <cstddef>
#include <cstdint>

#include "FzCore/base/CRefBase.h"
#include "FzCore/math/CDimension2d.h"
#include "FzCore/video/SColor.h"

namespace GEngine {

// Pixel formats. Formats 4 to 9 only have a known size (no pixel access); values
// above 10 count as 10.
enum ECOLOR_FORMAT {
    ECF_A1R5G5B5 = 0,      // 16 bits, 1-5-5-5
    ECF_R5G6B5 = 1,        // 16 bits, 5-6-5
    ECF_R8G8B8 = 2,        // 24 bits; bytes in memory r, g, b
    ECF_A8R8G8B8 = 3,      // 32 bits; bytes in memory r, g, b, a
    ECF_R16F = 4,          // 16 bits
    ECF_G16R16F = 5,       // 32 bits
    ECF_A16B16G16R16F = 6, // 64 bits
    ECF_R32F = 7,          // 32 bits
    ECF_G32R32F = 8,       // 64 bits
    ECF_A32B32G32R32F = 9, // 128 bits
    ECF_UNKNOWN = 10,      // no format, 0 bits
};

// True for the formats that carry alpha (and need blending when drawn).
inline bool hasAlphaChannel(int format) {
    return format == ECF_A1R5G5B5 || format == ECF_A8R8G8B8 || format == ECF_A16B16G16R16F ||
           format == ECF_A32B32G32R32F;
}

// An in-memory pixel buffer: rows of getPitch() bytes one after the other, row 0
// first. Pixels are kept in GL byte order so the buffer can be uploaded unchanged.
class IImage : public CRefBase {
public:
    ~IImage() override = default;

    // The pixel data (null once unlocked).
    virtual void* lock() = 0;
    // Lets go of the pixel data (freeing it when the image owns it).
    virtual void unlock() = 0;
    virtual bool valid() const = 0;
    // A new image with its own copy of the pixels; the caller owns it.
    virtual IImage* copy() const = 0;

    virtual const CDimension2d<int>& getDimension() const = 0;
    virtual unsigned getBitsPerPixel() const = 0;
    virtual unsigned getBytesPerPixel() const = 0;
    virtual size_t getImageDataSizeInBytes() const = 0;
    virtual size_t getImageDataSizeInPixels() const = 0;

    // 0 outside the image and for formats without pixel access. The result is the
    // format's 32-bit word (GL byte order for ECF_A8R8G8B8).
    virtual SColor getPixel(unsigned x, unsigned y) const = 0;
    // Nothing outside the image. With blend set, ECF_A8R8G8B8 blends by the colour's alpha.
    virtual void setPixel(unsigned x, unsigned y, const SColor& color, bool blend = false) = 0;

    virtual ECOLOR_FORMAT getColorFormat() const = 0;
    virtual uint32_t getRedMask() const = 0;
    virtual uint32_t getGreenMask() const = 0;
    virtual uint32_t getBlueMask() const = 0;
    virtual uint32_t getAlphaMask() const = 0;
    virtual unsigned getPitch() const = 0;

    virtual void fill(const SColor& color) = 0;
};

} // namespace GEngine
