#pragma once
#include <cstdint>
#include <vector>

#include "FzCore/scene/IMD2MeshBuffer.h"
#include "FzCore/video/SMaterial.h"

namespace GEngine {

// The single buffer of a key-frame mesh. It holds one frame state at a time: the
// mesh points it at the shared vertex positions of that state (kept by the mesh).
// Read as a mesh buffer it shows three corners per triangle in triangle order, as
// packed (x, y, z) floats and (s, t) texture coordinates, without indices and
// without normals; the corner floats of getVertices() are written out from the
// shared vertices when first asked for after a state change. The driver draws the
// shared vertices through the triangle indices.
class CMD2MeshBuffer : public IMD2MeshBuffer {
public:
    CMD2MeshBuffer() = default;

    int getMeshBufferType() const override { return EMBT_MD2; }
    SMaterial& getMaterial() override { return m_material; }
    const SMaterial& getMaterial() const override { return m_material; }
    E_VERTEX_TYPE getVertexType() const override { return EVT_MD2; }
    // A copy of the corners: writing to it changes nothing that is drawn.
    const void* getVertices() const override { return corners(); }
    void* getVertices() override { return corners(); }
    // Floats: triangle count * 9.
    unsigned getVertexCount() const override { return m_triangleCount * 9; }
    E_INDEX_TYPE getIndexType() const override { return EIT_16BIT; }
    const unsigned short* getIndices() const override { return nullptr; }
    unsigned short* getIndices() override { return nullptr; }
    unsigned getIndexCount() const override { return m_triangleCount * 3; }
    const CBox3d& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const CBox3d& box) override { m_box = box; }
    void recalculateBoundingBox() override {}
    Vector3df getPosition(unsigned i) const override;
    Vector3df getNormal(unsigned) const override { return Vector3df(0, 0, 0); }
    CPoint2df getTCoords(unsigned i) const override;

    const float* getTextures() const override { return m_texCoords.empty() ? nullptr : m_texCoords.data(); }
    const float* getNormals() const override { return nullptr; }

    unsigned getSharedVertexCount() const override { return m_sharedCount; }
    const float* getSharedPositions() const override { return m_positions; }
    const float* getSharedTexCoords() const override {
        return m_sharedTexCoords.empty() ? nullptr : m_sharedTexCoords.data();
    }
    const unsigned short* getTriangleIndices() const override {
        return m_indices.empty() ? nullptr : m_indices.data();
    }

    unsigned getTriangleCount() const { return m_triangleCount; }

private:
    friend class CAnimatedMeshMD2;
    friend class CMD2MeshFileLoader;

    // The shared vertex behind corner i (the corner itself when nothing is shared).
    uint32_t sharedOf(unsigned i) const { return m_indices.empty() ? i : m_indices[i]; }
    // The frame state to show: positions (kept by the mesh) and box.
    void setState(const float* positions, const CBox3d& box);
    float* corners() const;

    SMaterial m_material;
    unsigned m_triangleCount = 0;
    std::vector<float> m_texCoords; // triangle count * 6, per corner
    unsigned m_sharedCount = 0;
    std::vector<float> m_sharedTexCoords;  // shared count * 2
    std::vector<uint16_t> m_indices;       // triangle count * 3, or empty: nothing shared
    const float* m_positions = nullptr;    // shared count * 3, the current state
    CBox3d m_box;
    mutable std::vector<float> m_corners; // triangle count * 9, written out on demand
    mutable bool m_cornersCurrent = false;
};

} // namespace GEngine
