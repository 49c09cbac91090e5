// Mesh packages are replaced by the resource update: any package bytes must be
// refused or give meshes read from inside the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FzCore/base/FileBytes.h"
#include "FzCore/scene/CMeshCache.h"
#include "FzCore/scene/IAnimatedMesh.h"
#include "fuzz/FuzzSeeds.h"
#include "tools/respack/lib/Md2Writer.h"
#include "tools/respack/lib/PackageWriter.h"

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
            std::remove((folder() + "/m.mpk").c_str());
            std::remove((folder() + "/mesh.xml").c_str());
            rmdir(folder().c_str());
        });
        return dir;
    }();
    return *path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = folder();
    if (!writeFileAtomic(dir + "/m.mpk", data, size)) return 0;
    static const bool written =
        writeFileAtomic(dir + "/mesh.xml", respack::buildPackageListXml(".mpk", {{"m", "/", {}}}, "meshes"));
    if (!written) return 0;
    CMeshCache cache;
    cache.setResourceFolder(dir);
    cache.LoadConfigFile(dir + "/mesh.xml");
    for (int id : {0, 1, 2, -1, 0x7FFFFFFF})
        if (IAnimatedMesh* mesh = cache.getMesh(id)) mesh->getFrameLoop(0, mesh->getFrameCount() - 1, 0.5f);
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    respack::PackageItem a, b;
    a.id = 1;
    a.data = respack::buildMd2(respack::md2Box(2));
    b.id = 2;
    b.data = respack::buildMd2(respack::md2SingleTriangle());
    out->push_back(respack::buildPackage(respack::kMeshPackage, {a, b}));
}
