// The cost of one frame of animated models: n nodes of one key-frame mesh (48
// vertices, 72 triangles, 20 frames, one texture, five animation states) drawn by
// the real driver and scene manager into the headless 480x320 Mesa context, in
// fixed 16 ms steps. A frame is the clear, drawAll and glFinish, so Mesa's own work
// (llvmpipe rasterises when the frame is finished) is inside it.
//
// Counters per frame:
//   gl_calls / gl_calls_per_node  GL calls made by drawAll (tests/support/GlCallCounter)
//   redundant_gl                  of those, calls that set a state to what it already was
//   binds, redundant_binds        texture binds, and binds of the texture already bound
//   draws                         draw calls
//   md2_states                    frame states of the mesh worked out (the others were reused)
// Instruction counts come from bench/callgrind_frame.py, which runs this program
// under callgrind: each measured frame is collected, nothing else.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <memory>

#include "FzCore/scene/CAnimatedMeshMD2.h"
#include "FzCore/scene/CObject3D.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/scene/IModel.h"
#include "Platform/gl/HeadlessGlContext.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/BenchDir.h"
#include "tests/support/GlCallCounter.h"
#include "tests/support/HerdScene.h"

using namespace GEngine;
using tillora::bench::AllocMeter;
using tillora::test::GlCallCounter;
using tillora::test::GlCallCounts;
using tillora::test::HerdScene;

namespace {

HeadlessGlContext* glContext() {
    // Never destroyed: Mesa keeps per-process state that outlives static destructors.
    static HeadlessGlContext* context = new HeadlessGlContext();
    if (context->ok()) context->makeCurrent();
    return context->ok() ? context : nullptr;
}

// Frames collected by callgrind in this process, over every run of every case; the
// callgrind script divides by it.
uint64_t g_collectedFrames = 0;

void BM_AnimatedFrame(benchmark::State& state) {
    if (!glContext()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    tillora::bench::BenchDir dir;
    HerdScene herd(dir.path(), n);
    if (!herd.ok()) {
        state.SkipWithError(herd.error().c_str());
        return;
    }
    // The first frames upload the texture, grow the render lists and let llvmpipe
    // compile its shaders.
    for (int i = 0; i < 10; ++i) herd.frame();
    glFinish();

    const auto* mesh = static_cast<const CAnimatedMeshMD2*>(herd.nodes()[0]->getModel()->getMesh());
    const uint64_t statesBefore = mesh->getStatesWorkedOut();
    GlCallCounts calls;
    AllocMeter meter;
    for (auto _ : state) {
        CALLGRIND_TOGGLE_COLLECT;
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const GlCallCounts before = GlCallCounter::counts();
        herd.scene()->drawAll(16.0f, nullptr);
        const GlCallCounts after = GlCallCounter::counts();
        glFinish();
        CALLGRIND_TOGGLE_COLLECT;
        ++g_collectedFrames;
        const GlCallCounts frame = after - before;
        calls.total += frame.total;
        calls.redundant += frame.redundant;
        calls.binds += frame.binds;
        calls.redundantBinds += frame.redundantBinds;
        calls.draws += frame.draws;
    }
    meter.report(state);
    const double frames = static_cast<double>(state.iterations());
    state.counters["gl_calls"] = static_cast<double>(calls.total) / frames;
    state.counters["gl_calls_per_node"] = static_cast<double>(calls.total) / frames / n;
    state.counters["redundant_gl"] = static_cast<double>(calls.redundant) / frames;
    state.counters["binds"] = static_cast<double>(calls.binds) / frames;
    state.counters["redundant_binds"] = static_cast<double>(calls.redundantBinds) / frames;
    state.counters["draws"] = static_cast<double>(calls.draws) / frames;
    state.counters["md2_states"] = static_cast<double>(mesh->getStatesWorkedOut() - statesBefore) / frames;
    state.counters["callgrind_frames"] = static_cast<double>(g_collectedFrames);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatedFrame)->Arg(1)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
