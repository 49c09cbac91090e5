#pragma once
#include <cstdint>

#include "FzCore/math/CDimension2d.h"
#include "FzCore/scene/ISceneNode.h"

namespace GEngine {

// One textured quad, two triangles as a strip, lying flat in the node's XZ plane:
// width along x, height along z, centred on the node's origin.
class CSinplePlaneNode : public ISceneNode {
public:
    CSinplePlaneNode(ISceneManager* manager, const CDimension2d<float>& size);

    virtual float getMoveSpeed() const { return 0.0f; }
    virtual void setMoveSpeed(float) {}
    virtual ISceneNode* findChildNodeById(int) { return nullptr; }
    // A width or height of 0 is stored as 1. Only the bounding box follows; the quad
    // keeps the size it was made with.
    virtual void setSize(const CDimension2d<float>& size);
    const CDimension2d<float>& getSize() const { return m_size; }

    CBox3d getBoundingBox() override { return m_box; }
    // The quad's corners (the picking box above is smaller than the quad).
    bool getDrawnBox(CBox3d& box, Matrix4f& toWorld) override;
    // Registers for the automatic pass while visible.
    void OnRegisterSceneNode() override;
    void Render(float time, void* data) override;

    // The quad as drawn: 4 corners, normals (3 floats each), texture coordinates
    // (2 floats each), strip order.
    const float* getCorners() const { return m_corners; }
    const float* getNormals() const { return m_normals; }
    const float* getTexCoords() const { return m_texCoords; }

protected:
    void setCorner(int i, const Vector3df& p) {
        m_corners[3 * i] = p.x;
        m_corners[3 * i + 1] = p.y;
        m_corners[3 * i + 2] = p.z;
    }
    void setNormal(int i, const Vector3df& n) {
        m_normals[3 * i] = n.x;
        m_normals[3 * i + 1] = n.y;
        m_normals[3 * i + 2] = n.z;
    }
    void cornerBox(CBox3d& box) const;
    // The driver call shared by the flat nodes; the world transform and material are set.
    void drawQuad();

    float m_normals[12];
    float m_texCoords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    float m_corners[12];
    uint16_t m_indices[4] = {0, 1, 2, 3};
    CDimension2d<float> m_size;
    CBox3d m_box;
};

} // namespace GEngine
