#pragma once
#include "FzCore/scene/CSinplePlaneNode.h"
#include "FzCore/video/SMaterial.h"

namespace GEngine {

// A quad that always faces the active camera, built in world space every draw around
// the node's absolute position. It has no rotation of its own and is not pickable.
class CBillBoardSceneNode : public CSinplePlaneNode {
public:
    CBillBoardSceneNode(ISceneManager* manager, const CDimension2d<float>& size);

    void setRotation(const Vector3df&) override {}
    SMaterial* getMaterial(unsigned) override { return &m_material; }
    unsigned getMaterialCount() const override { return 1; }

    void Render(float time, void* data) override;
    // Around its absolute position, as far as a corner can reach whichever way it faces.
    bool getDrawnBox(CBox3d& box, Matrix4f& toWorld) override;

private:
    SMaterial m_material;
};

} // namespace GEngine
