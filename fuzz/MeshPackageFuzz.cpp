// Mesh packages are replaced by the resource update: any package bytes must be
// refused or give meshes read from inside the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FzCore/scene/CMeshCache.h"
#include "FzCore/scene/IAnimatedMesh.h"
#include "fuzz/FuzzPackageFolder.h"
#include "fuzz/FuzzSeeds.h"
#include "tools/respack/lib/Md2Writer.h"

using namespace GEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const tillora::fuzz::FuzzPackageFolder folder("m", ".mpk", "mesh.xml", "meshes");
    if (!folder.writePackage(data, size)) return 0;
    CMeshCache cache;
    cache.setResourceFolder(folder.dir());
    cache.LoadConfigFile(folder.listPath());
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
    // A mesh without vertices beside a good one.
    respack::PackageItem empty;
    empty.id = 0;
    empty.data = respack::buildMd2(respack::md2WithoutVertices());
    out->push_back(respack::buildPackage(respack::kMeshPackage, {empty, b}));
}
