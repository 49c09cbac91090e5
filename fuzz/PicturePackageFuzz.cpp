// Picture packages are replaced by the resource update: any package bytes must be
// refused or give pictures read from inside the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/IImage.h"
#include "fuzz/FuzzPackageFolder.h"
#include "fuzz/FuzzSeeds.h"
#include "tools/respack/lib/PngWriter.h"

using namespace GEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made on the first run and reused; each later run puts its bytes in place of the package.
    static const tillora::fuzz::FuzzPackageFolder folder("p", ".pkg", "texture.xml", "config");
    // A package that could not be written ends the run quietly, as there is nothing to read.
    if (!folder.writePackage(data, size)) return 0;
    CTextureCache cache(nullptr);
    cache.setResourceFolder(folder.dir());
    cache.LoadConfigFile(folder.listPath());
    // The seeds hold ids 1 to 3; the rest ask for absent ones at the edges of the range. A null
    // picture is a valid answer, and any other is released.
    for (int id : {0, 1, 2, 3, -1, 0x7FFFFFFF}) {
        IImage* image = cache.getImage(id);
        if (image) image->release();
    }
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    std::vector<respack::PackageItem> items;
    // The pictures are 3, 4 and 5 pixels wide. The second has colour type 6, with alpha, and the
    // others type 2, without it, so both pixel layouts are decoded.
    for (int id = 1; id <= 3; ++id) {
        respack::PackageItem item;
        item.id = id;
        item.data = respack::encodePng(respack::makePngSpec(2 + id, 2, id == 2 ? 6 : 2, 8, [id](int x, int y) {
            return static_cast<uint32_t>(id * 50 << 24 | x * 40 << 16 | y * 80 << 8 | 0xFF);
        }));
        items.push_back(item);
    }
    out->push_back(respack::buildPackage(respack::kPicturePackage, items));
    // The same pictures under the mesh kind give the picture reader a well-formed package of
    // another kind.
    out->push_back(respack::buildPackage(respack::kMeshPackage, items));
}
