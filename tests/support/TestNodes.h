/*
 * Provides a node for checking which nodes the scene manager registers, animates and renders, and
 * in what order. Registration queues the node for its chosen pass, and rendering later appends its
 * name to the log. Nodes given the same log pointer therefore record their relative draw order.
 * Counters and the last animation time are kept per node.
 */
#pragma once
#include <string>
#include <vector>

#include "FzCore/scene/ISceneManager.h"
#include "FzCore/scene/ISceneNode.h"

namespace tillora::test {

// A scene node with a fixed object-space box that writes its name into a shared log
// whenever it is rendered, and registers itself for the pass it is told.
class LoggingNode : public GEngine::ISceneNode {
public:
    // The log is borrowed and must outlive the node's last render; with null, rendering records no
    // name.
    LoggingNode(GEngine::ISceneManager* manager, std::string name, std::vector<std::string>* log = nullptr,
                GEngine::E_SCENE_NODE_RENDER_PASS pass = GEngine::ESNRP_SOLID)
        : ISceneNode(manager), m_log(log), m_pass(pass) {
        setName(name);
        m_box = GEngine::CBox3d(-1, -1, -1, 1, 1, 1);
    }

    void setBox(const GEngine::CBox3d& box) { m_box = box; }
    void setPass(GEngine::E_SCENE_NODE_RENDER_PASS pass) { m_pass = pass; }
    void setYRuduce(float v) { m_yReduce = v; }
    void setRenderHook(void (*hook)(LoggingNode*, void*), void* ctx) {
        m_hook = hook;
        m_hookCtx = ctx;
    }

    GEngine::CBox3d getBoundingBox() override { return m_box; }
    float getYRuduce() override { return m_yReduce; }
    void OnRegisterSceneNode() override {
        // Counted before the visibility test, so a hidden node still shows that it was asked,
        // though it is not queued.
        ++registered;
        if (getVisible() && m_sceneManager) m_sceneManager->registerNodeForRendering(this, m_pass);
    }
    void OnAnimate(float time, void*) override {
        ++animated;
        lastAnimateTime = time;
    }
    void Render(float, void*) override {
        if (m_log) m_log->push_back(getName());
        // Runs after the name is logged, so a hook that reads the log already finds this node's
        // entry.
        if (m_hook) m_hook(this, m_hookCtx);
    }

    int registered = 0;
    int animated = 0;
    float lastAnimateTime = 0;

private:
    std::vector<std::string>* m_log;
    GEngine::E_SCENE_NODE_RENDER_PASS m_pass;
    GEngine::CBox3d m_box;
    float m_yReduce = 1.0f;
    void (*m_hook)(LoggingNode*, void*) = nullptr;
    void* m_hookCtx = nullptr;
};

} // namespace tillora::test
