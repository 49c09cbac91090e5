// Meshes come from packages the resource update replaces: any MD2 bytes must give a
// mesh whose every frame state reads inside its arrays, or null.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FzCore/scene/CAnimatedMeshMD2.h"
#include "FzCore/scene/CMD2MeshFileLoader.h"
#include "fuzz/FuzzSeeds.h"
#include "tools/respack/lib/Md2Writer.h"

using namespace GEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMD2MeshFileLoader loader;
    IAnimatedMesh* mesh = loader.createMesh(data, size);
    if (!mesh) return 0;
    const unsigned frames = mesh->getFrameCount();
    if (frames == 0) __builtin_trap();
    // Every pair of neighbouring frames, and one past the end.
    for (unsigned a = 0; a < frames && a < 64; ++a)
        mesh->getFrameLoop(a, (a + 1) % frames, 0.5f);
    if (mesh->getFrameLoop(frames, 0, 0.5f)) __builtin_trap();
    IMeshBuffer* buffer = mesh->getMeshBuffer(0);
    volatile float sink = 0;
    for (unsigned i = 0; i < buffer->getIndexCount(); ++i)
        sink = sink + buffer->getPosition(i).x + buffer->getTCoords(i).y;
    (void)sink;
    mesh->release();
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    out->push_back(respack::buildMd2(respack::md2Box(2)));
    out->push_back(respack::buildMd2(respack::md2Box(5)));
    out->push_back(respack::buildMd2(respack::md2SingleTriangle()));
    // Once read as a mesh whose frame loop indexed an empty array.
    out->push_back(respack::buildMd2(respack::md2WithoutVertices()));
}
