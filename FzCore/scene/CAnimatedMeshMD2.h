#pragma once
#include <cstdint>
#include <vector>

#include "FzCore/base/array.h"
#include "FzCore/scene/CMD2MeshBuffer.h"
#include "FzCore/scene/IAnimatedMeshMD2.h"

namespace GEngine {

// A key-frame mesh with every frame expanded to float positions (engine axes, Y up)
// at load time; getFrameLoop writes the state between two frames into the buffer.
class CAnimatedMeshMD2 : public IAnimatedMeshMD2 {
public:
    struct Triangle {
        uint16_t vertex[3];
        uint16_t texCoord[3];
    };

    CAnimatedMeshMD2();
    ~CAnimatedMeshMD2() override;
    CAnimatedMeshMD2(const CAnimatedMeshMD2&) = delete;
    CAnimatedMeshMD2& operator=(const CAnimatedMeshMD2&) = delete;

    unsigned getMeshBufferCount() const override { return 1; }
    IMeshBuffer* getMeshBuffer(unsigned i) const override { return i == 0 ? m_buffer : nullptr; }
    const CBox3d& getBoundingBox() const override { return m_buffer->getBoundingBox(); }
    void setBoundingBox(const CBox3d& box) override { m_buffer->setBoundingBox(box); }

    unsigned getFrameCount() const override { return m_frameCount; }
    IMesh* getMesh(int, int, int, int) override { return this; }
    E_ANIMATED_MESH_TYPE getMeshType() const override { return EAMT_MD2; }
    using IAnimatedMesh::getFrameLoop;
    bool getFrameLoop(unsigned frameA, unsigned frameB, float fraction) override;

    CMD2MeshBuffer* getMD2Buffer() const { return m_buffer; }
    unsigned getVertexCountPerFrame() const { return m_vertexCount; }
    // Frame f's vertex v in engine axes.
    Vector3df getFramePosition(unsigned frame, unsigned vertex) const;
    const CBox3d& getFrameBox(unsigned frame) const { return m_frameBoxes[frame]; }

private:
    friend class CMD2MeshFileLoader;

    CMD2MeshBuffer* m_buffer;
    std::vector<Triangle> m_triangles;
    std::vector<float> m_framePositions; // frame count * vertex count * 3
    array<CBox3d> m_frameBoxes;
    unsigned m_frameCount = 0;
    unsigned m_vertexCount = 0;
};

} // namespace GEngine
