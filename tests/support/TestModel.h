/*
 * Lets scene-node code run against a model whose results are fixed. The overridden setters report
 * success, and the arguments of those calls and of each draw land in public members that a test
 * reads afterwards.
 */
#pragma once
#include <vector>

#include "FzCore/scene/IModel.h"

namespace tillora::test {

// A model that records what the node asks of it and has a fixed box.
class TestModel : public GEngine::IModel {
public:
    explicit TestModel(GEngine::ISceneManager* manager, int id = 1) : IModel(manager) { m_modelId = id; }
    ~TestModel() override {
        // The flag belongs to the test and must outlive the model; it shows when the owner has
        // destroyed it.
        if (alive) *alive = false;
    }

    bool setActionId(int id) override {
        actions.push_back(id);
        return true;
    }
    bool setAnimate(bool on) override {
        animate = on;
        return true;
    }
    GEngine::CBox3d getOBBox() override { return box; }
    void DrawModel(float timeStep, unsigned, void*) override { draws.push_back(timeStep); }
    IModel* Copy() const override {
        auto* m = new TestModel(m_pSceneManager, m_modelId);
        // The box is copied separately because the base class does not know it. The recordings and
        // the alive pointer stay at their defaults, so deleting a copy leaves the original's flag
        // alone.
        Copy(m);
        m->box = box;
        return m;
    }
    using IModel::Copy;

    void setPlacement(int radius, float speed, float scale, float y1, float y2, float y3) {
        m_radius = radius;
        m_moveSpeed = speed;
        m_scale = scale;
        setPosY(y1, y2, y3);
    }

    std::vector<int> actions;
    std::vector<float> draws;
    bool animate = false;
    bool* alive = nullptr;
    GEngine::CBox3d box{-1, 0, -1, 1, 2, 1};
};

} // namespace tillora::test
