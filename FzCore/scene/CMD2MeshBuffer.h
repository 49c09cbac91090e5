#pragma once
#include <vector>

#include "FzCore/scene/IMD2MeshBuffer.h"
#include "FzCore/video/SMaterial.h"

namespace GEngine {

// The single buffer of a key-frame mesh: three corners per triangle in triangle
// order, as packed (x, y, z) floats and (s, t) texture coordinates, drawn without
// indices and without normals. It holds one frame state at a time.
class CMD2MeshBuffer : public IMD2MeshBuffer {
public:
    CMD2MeshBuffer() = default;

    int getMeshBufferType() const override { return EMBT_MD2; }
    SMaterial& getMaterial() override { return m_material; }
    const SMaterial& getMaterial() const override { return m_material; }
    E_VERTEX_TYPE getVertexType() const override { return EVT_MD2; }
    const void* getVertices() const override { return m_vertices.empty() ? nullptr : m_vertices.data(); }
    void* getVertices() override { return m_vertices.empty() ? nullptr : m_vertices.data(); }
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

    unsigned getTriangleCount() const { return m_triangleCount; }

private:
    friend class CAnimatedMeshMD2;
    friend class CMD2MeshFileLoader;

    SMaterial m_material;
    std::vector<float> m_vertices;  // triangle count * 9
    std::vector<float> m_texCoords; // triangle count * 6
    unsigned m_triangleCount = 0;
    CBox3d m_box;
};

} // namespace GEngine
