#pragma once
#include "FzCore/scene/CSinplePlaneNode.h"
#include "FzCore/video/SMaterial.h"

namespace GEngine {

// The disc or ring laid under an actor. It follows only its parent's position (never
// its rotation or scale) and, with a non-zero spin, turns about y at 50 degrees a
// second. Not pickable.
class CShadowSceneNode : public CSinplePlaneNode {
public:
    CShadowSceneNode(ISceneManager* manager, const CDimension2d<float>& size, int spin);

    SMaterial* getMaterial(unsigned) override { return &m_material; }
    unsigned getMaterialCount() const override { return 1; }
    int getSpin() const { return m_spin; }

    void OnAnimate(float time, void* data) override;
    void Render(float time, void* data) override;
    bool getDrawnBox(CBox3d& box, Matrix4f& toWorld) override;

private:
    // Its parent's position, and its own spin about y.
    Matrix4f drawnTransform() const;

    SMaterial m_material;
    int m_spin;
};

} // namespace GEngine
