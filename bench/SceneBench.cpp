// The scene manager's frame: animate and register walks, then the sky-box, solid
// (sorted by id), shadow and transparent (sorted far to near) passes. The render
// lists are emptied by count, so a scene of steady size allocates nothing per
// frame once they have grown. The nodes here draw nothing themselves, so the
// times are the manager's own work on a real headless GL context.
#include <benchmark/benchmark.h>

#include <memory>

#include "FzCore/scene/CCameraSceneNode.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/scene/ISceneNode.h"
#include "FzCore/video/COpenglDriver.h"
#include "Platform/gl/HeadlessGlContext.h"
#include "bench/support/AllocCounter.h"

using namespace GEngine;
using tillora::bench::AllocMeter;

namespace {

// A node that registers for its pass and counts its renderings.
class BenchNode : public ISceneNode {
public:
    BenchNode(ISceneManager* manager, E_SCENE_NODE_RENDER_PASS pass, int* rendered)
        : ISceneNode(manager), m_pass(pass), m_rendered(rendered) {}
    CBox3d getBoundingBox() override { return CBox3d(-1, -1, -1, 1, 1, 1); }
    void OnRegisterSceneNode() override {
        if (getVisible() && m_sceneManager) m_sceneManager->registerNodeForRendering(this, m_pass);
    }
    void Render(float, void*) override { ++*m_rendered; }

private:
    E_SCENE_NODE_RENDER_PASS m_pass;
    int* m_rendered;
};

// The plain camera every scene has: look-at view, perspective projection.
class BenchCamera : public CCameraSceneNode {
public:
    explicit BenchCamera(ISceneManager* manager) : CCameraSceneNode(manager) {}
    void Render(float, void*) override { renderLookAt(); }
};

HeadlessGlContext* glContext() {
    static HeadlessGlContext context;
    if (context.ok()) context.makeCurrent();
    return context.ok() ? &context : nullptr;
}

// A ranch-like scene of n nodes under the root, in groups of ten: six solid with
// scattered ids, two shadows and two transparent ones spread over the ground.
// depth > 1 hangs each group's nodes under the group's first node (animals with
// their shadows and signs), so the walks recurse.
struct Scene {
    Scene(int n, bool nested) {
        driver = new COpenglDriver();
        driver->setViewPort(CDimension2d<int>(480, 320));
        smgr = new CSceneManager(driver);
        auto* camera = new BenchCamera(smgr);
        camera->setAspectRatio(480.0f / 320.0f);
        camera->setUpVector(Vector3df(0, 1, 0));
        camera->setPosition(Vector3df(0, 80, -120));
        camera->updateAbsolutePosition();
        camera->setTarget(Vector3df(0, 0, 0));
        smgr->addCameraNode(camera);
        static const E_SCENE_NODE_RENDER_PASS kPasses[10] = {ESNRP_SOLID,  ESNRP_SOLID,       ESNRP_SHADOW,
                                                            ESNRP_SOLID,  ESNRP_TRANSPARENT, ESNRP_SOLID,
                                                            ESNRP_SHADOW, ESNRP_SOLID,       ESNRP_TRANSPARENT,
                                                            ESNRP_SOLID};
        ISceneNode* groupHead = nullptr;
        for (int i = 0; i < n; ++i) {
            auto* node = new BenchNode(smgr, kPasses[i % 10], &rendered);
            node->setID((i * 7919) % 1000);
            node->setPosition(Vector3df(static_cast<float>((i * 37) % 200 - 100), 0, static_cast<float>((i * 53) % 200 - 100)));
            if (nested && i % 10 != 0 && groupHead) groupHead->addChild(node);
            else {
                smgr->addSceneNode(node);
                groupHead = node;
            }
        }
    }
    ~Scene() {
        smgr->release();
        driver->release();
    }
    COpenglDriver* driver;
    CSceneManager* smgr;
    int rendered = 0;
};

void BM_SceneDrawAll(benchmark::State& state) {
    if (!glContext()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    Scene scene(n, state.range(1) != 0);
    // The first frames grow the render lists.
    for (int i = 0; i < 3; ++i) scene.smgr->drawAll(16.0f, nullptr);
    scene.rendered = 0;
    AllocMeter meter;
    for (auto _ : state) scene.smgr->drawAll(16.0f, nullptr);
    meter.report(state);
    if (scene.rendered != static_cast<int>(state.iterations()) * n) state.SkipWithError("not every node rendered");
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel(state.range(1) ? "groups of ten" : "flat");
}
BENCHMARK(BM_SceneDrawAll)->ArgsProduct({{10, 200, 2000}, {0, 1}});

} // namespace
