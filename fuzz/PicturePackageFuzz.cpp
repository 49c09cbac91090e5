// Picture packages are replaced by the resource update: any package bytes must be
// refused or give pictures read from inside the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FzCore/base/FileBytes.h"
#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/IImage.h"
#include "fuzz/FuzzSeeds.h"
#include "tools/respack/lib/PackageWriter.h"
#include "tools/respack/lib/PngWriter.h"

using namespace GEngine;

namespace {

// One folder per process, kept in a string that outlives the exit handler.
const std::string& folder() {
    static const std::string* path = [] {
        char tmpl[] = "/tmp/tillora-fuzz-XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) std::abort();
        auto* dir = new std::string(made);
        std::atexit([] {
            std::remove((folder() + "/p.pkg").c_str());
            std::remove((folder() + "/texture.xml").c_str());
            rmdir(folder().c_str());
        });
        return dir;
    }();
    return *path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = folder();
    if (!writeFileAtomic(dir + "/p.pkg", data, size)) return 0;
    static const std::string xml = respack::buildPackageListXml(".pkg", {{"p", "/", {}}});
    static const bool written = writeFileAtomic(dir + "/texture.xml", xml);
    if (!written) return 0;
    CTextureCache cache(nullptr);
    cache.setResourceFolder(dir);
    cache.LoadConfigFile(dir + "/texture.xml");
    for (int id : {0, 1, 2, 3, -1, 0x7FFFFFFF}) {
        IImage* image = cache.getImage(id);
        if (image) image->release();
    }
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    std::vector<respack::PackageItem> items;
    for (int id = 1; id <= 3; ++id) {
        respack::PackageItem item;
        item.id = id;
        item.data = respack::encodePng(respack::makePngSpec(2 + id, 2, id == 2 ? 6 : 2, 8, [id](int x, int y) {
            return static_cast<uint32_t>(id * 50 << 24 | x * 40 << 16 | y * 80 << 8 | 0xFF);
        }));
        items.push_back(item);
    }
    out->push_back(respack::buildPackage(respack::kPicturePackage, items));
    out->push_back(respack::buildPackage(respack::kMeshPackage, items));
}
