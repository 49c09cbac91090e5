#pragma once
#include "FzCore/video/IImageLoader.h"

namespace GEngine {

// PNG decoding through libpng. Every colour type is accepted: palette, grey and
// transparency are expanded and 16-bit channels stripped, so the result is always
// ECF_R8G8B8 or ECF_A8R8G8B8, bottom row first (GL's texture coordinate 0).
// Damaged data, and pictures above the size limits, give null.
class CImageLoaderPNG : public IImageLoader {
public:
    // Largest width or height accepted.
    static constexpr unsigned kMaxSide = 8192;
    // Largest decoded picture accepted, in bytes.
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    // The loader is never chosen by name or content: callers use it directly.
    bool isALoadableFileExtension(const std::string&) const override { return false; }
    bool isALoadableFileFormat(FILE*) const override { return false; }
    IImage* loadImage(FILE* file) const override;
    // Decodes one PNG from the start of the bytes (trailing bytes are ignored).
    IImage* loadImage(const void* data, size_t size) const;

private:
    struct Source;
    IImage* decode(Source& source) const;
};

} // namespace GEngine
