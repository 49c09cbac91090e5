#pragma once
#include "FzCore/scene/CCameraSceneNode.h"

namespace tillora::test {

// The smallest concrete camera: renders exactly what a camera must (look-at view,
// view area, the driver's view and projection).
class TestCamera : public GEngine::CCameraSceneNode {
public:
    explicit TestCamera(GEngine::ISceneManager* manager) : CCameraSceneNode(manager) {
        setUpVector(GEngine::Vector3df(0, 1, 0));
    }
    void Render(float, void*) override {
        ++rendered;
        renderLookAt();
    }
    // Places the camera and brings its absolute position up to date.
    void place(const GEngine::Vector3df& position, const GEngine::Vector3df& target) {
        setPosition(position);
        updateAbsolutePosition();
        setTarget(target);
    }
    int rendered = 0;
};

} // namespace tillora::test
