// Pictures come from packages the resource update replaces: any bytes must give an
// image whose buffer matches its size, or null.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FzCore/video/CImageLoaderPNG.h"
#include "FzCore/video/IImage.h"
#include "fuzz/FuzzSeeds.h"
#include "tools/respack/lib/PngWriter.h"

using namespace GEngine;

namespace {

void check(IImage* image) {
    if (!image) return;
    const ECOLOR_FORMAT f = image->getColorFormat();
    if ((f != ECF_R8G8B8 && f != ECF_A8R8G8B8) || !image->valid()) __builtin_trap();
    // Touch the first and last byte: ASan checks they are inside the buffer.
    const uint8_t* p = static_cast<const uint8_t*>(image->lock());
    volatile uint8_t sink = p[0];
    sink = p[image->getImageDataSizeInBytes() - 1];
    (void)sink;
    image->release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CImageLoaderPNG loader;
    check(loader.loadImage(data, size));
    // The same bytes through a FILE*, as the loader's file entry point reads them.
    if (size > 0) {
        FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
        if (file) {
            check(loader.loadImage(file));
            std::fclose(file);
        }
    }
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    struct Kind {
        int type, depth;
        bool interlace, transparency;
    };
    const Kind kinds[] = {{0, 1, false, false}, {0, 8, false, true}, {0, 16, true, false}, {2, 8, false, true},
                          {2, 16, false, false}, {3, 4, false, true}, {3, 8, true, false}, {4, 8, false, false},
                          {6, 8, false, false},  {6, 16, true, false}};
    for (const Kind& k : kinds) {
        respack::PngSpec spec = respack::makePngSpec(5, 3, k.type, k.depth, [](int x, int y) {
            return static_cast<uint32_t>((x * 60) << 24 | (y * 90) << 16 | (x + y) << 8 | (x == 1 ? 0 : 0xFF));
        });
        if (k.depth < 8)
            for (size_t i = 0; i < spec.rgba.size(); ++i)
                spec.rgba[i] = (i % 4 == 3) ? spec.rgba[i] : (spec.rgba[i] & 0x80 ? 0xFF : 0);
        spec.interlace = k.interlace;
        spec.transparency = k.transparency;
        const std::string png = respack::encodePng(spec);
        if (!png.empty()) out->push_back(png);
    }
}
