// MD2 key-frame meshes: producing a frame state between two key frames (one pass
// of multiply-adds over the triangle corners, written in place) and loading a
// mesh from its bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "FzCore/scene/CAnimatedMeshMD2.h"
#include "FzCore/scene/CMD2MeshFileLoader.h"
#include "bench/support/AllocCounter.h"
#include "tools/respack/lib/Md2Writer.h"

using namespace GEngine;
using tillora::bench::AllocMeter;

namespace {

// An animal-sized mesh: a grid of (g+1)^2 vertices and 2g^2 triangles, rippling
// over the frames.
std::string gridMesh(int g, int frames) {
    respack::Md2Model m;
    m.skinWidth = 256;
    m.skinHeight = 256;
    for (int y = 0; y <= g; ++y)
        for (int x = 0; x <= g; ++x)
            m.texCoords.push_back({static_cast<int16_t>(x * 255 / g), static_cast<int16_t>(y * 255 / g)});
    auto at = [g](int x, int y) { return static_cast<uint16_t>(y * (g + 1) + x); };
    for (int y = 0; y < g; ++y)
        for (int x = 0; x < g; ++x) {
            respack::Md2Triangle a, b;
            a.vertex[0] = a.texCoord[0] = at(x, y);
            a.vertex[1] = a.texCoord[1] = at(x + 1, y);
            a.vertex[2] = a.texCoord[2] = at(x + 1, y + 1);
            b.vertex[0] = b.texCoord[0] = at(x, y);
            b.vertex[1] = b.texCoord[1] = at(x + 1, y + 1);
            b.vertex[2] = b.texCoord[2] = at(x, y + 1);
            m.triangles.push_back(a);
            m.triangles.push_back(b);
        }
    for (int f = 0; f < frames; ++f) {
        respack::Md2Frame frame;
        frame.scale[0] = frame.scale[1] = frame.scale[2] = 0.25f;
        frame.translate[2] = static_cast<float>(f);
        frame.name = "walk" + std::to_string(f);
        for (int y = 0; y <= g; ++y)
            for (int x = 0; x <= g; ++x) {
                respack::Md2Vertex v;
                v.x = static_cast<uint8_t>(x * 255 / g);
                v.y = static_cast<uint8_t>(y * 255 / g);
                v.z = static_cast<uint8_t>(128 + 100 * std::sin(0.3 * x + 0.2 * y + 0.5 * f));
                frame.vertices.push_back(v);
            }
        m.frames.push_back(frame);
    }
    return respack::buildMd2(m);
}

CAnimatedMeshMD2* load(const std::string& bytes) {
    CMD2MeshFileLoader loader;
    return dynamic_cast<CAnimatedMeshMD2*>(loader.createMesh(bytes.data(), bytes.size()));
}

// One frame state between two key frames (fraction 0.37), as an animated model
// makes every frame; the argument is the grid size g (2g^2 triangles).
void BM_Md2FrameState(benchmark::State& state) {
    const int g = static_cast<int>(state.range(0));
    const std::string bytes = gridMesh(g, 40);
    CAnimatedMeshMD2* mesh = load(bytes);
    if (!mesh) {
        state.SkipWithError("mesh refused");
        return;
    }
    const unsigned frames = mesh->getFrameCount();
    unsigned f = 0;
    AllocMeter meter;
    for (auto _ : state) {
        const unsigned a = f++ % frames;
        mesh->getFrameLoop(a, (a + 1) % frames, 0.37f);
        benchmark::ClobberMemory();
    }
    meter.report(state);
    const int64_t corners = 2LL * g * g * 3;
    state.SetItemsProcessed(state.iterations() * corners);
    state.counters["corners"] = static_cast<double>(corners);
    mesh->release();
}
BENCHMARK(BM_Md2FrameState)->Arg(8)->Arg(20)->Arg(30);

// A key frame itself (fraction 0): a copy pass without the multiply-adds.
void BM_Md2KeyFrame(benchmark::State& state) {
    CAnimatedMeshMD2* mesh = load(gridMesh(20, 40));
    if (!mesh) {
        state.SkipWithError("mesh refused");
        return;
    }
    unsigned f = 0;
    AllocMeter meter;
    for (auto _ : state) {
        mesh->getFrameLoop(f % 40, f % 40, 0.0f);
        ++f;
        benchmark::ClobberMemory();
    }
    meter.report(state);
    state.SetItemsProcessed(state.iterations() * 2 * 20 * 20 * 3);
    mesh->release();
}
BENCHMARK(BM_Md2KeyFrame);

// Loading: checking the bytes and expanding every frame to float positions.
void BM_Md2Load(benchmark::State& state) {
    const std::string bytes = gridMesh(20, static_cast<int>(state.range(0)));
    AllocMeter meter;
    for (auto _ : state) {
        CAnimatedMeshMD2* mesh = load(bytes);
        if (!mesh) {
            state.SkipWithError("mesh refused");
            break;
        }
        mesh->release();
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Md2Load)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace
