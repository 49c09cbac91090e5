#pragma once
#include <cstdint>
#include <vector>

#include "FzCore/base/array.h"
#include "FzCore/scene/CMD2MeshBuffer.h"
#include "FzCore/scene/IAnimatedMeshMD2.h"

namespace GEngine {

// A key-frame mesh with every frame expanded to float positions (engine axes, Y up)
// at load time. Corners that share an MD2 vertex and the value of their texture
// coordinate share one vertex, so a frame state is worked out once per shared vertex. getFrameLoop
// points the buffer at the state between two frames; the states worked out are
// kept, and a state asked for again (another node in the same animation state, in
// this frame or a later one) is not worked out again. States not used in the
// current frame make room for new ones; within a frame the kept states grow as
// needed, up to a memory bound.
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
    void beginFrame() override { m_frameStart = m_uses + 1; }
    // A state between two frames moves each vertex between its two places, so the
    // union of the frames' boxes holds them all.
    bool getBoxOfAllFrames(CBox3d& box) const override;

    CMD2MeshBuffer* getMD2Buffer() const { return m_buffer; }
    unsigned getVertexCountPerFrame() const { return m_vertexCount; }
    // Frame f's vertex v in engine axes.
    Vector3df getFramePosition(unsigned frame, unsigned vertex) const;
    const CBox3d& getFrameBox(unsigned frame) const { return m_frameBoxes[frame]; }
    // How many frame states were worked out (the others were found among those kept).
    uint64_t getStatesWorkedOut() const { return m_statesWorkedOut; }
    // How many states are kept right now.
    size_t getStatesKept() const { return m_states.size(); }

private:
    friend class CMD2MeshFileLoader;

    struct FrameState {
        unsigned a = 0, b = 0; // a == b for a key frame itself
        float fraction = 0.0f; // 0 for a key frame itself
        uint64_t lastUse = 0;
        std::vector<float> positions; // shared vertex count * 3
        CBox3d box;
    };

    // Joins the corners that name the same MD2 vertex and texture coordinate value
    // into one shared vertex (from the triangles and the buffer's corner coordinates).
    void shareVertices();
    FrameState& stateToFill();
    void fill(FrameState& state) const;

    CMD2MeshBuffer* m_buffer;
    std::vector<Triangle> m_triangles;
    std::vector<float> m_framePositions; // frame count * vertex count * 3
    array<CBox3d> m_frameBoxes;
    CBox3d m_allFramesBox; // made by the loader with the frame boxes
    unsigned m_frameCount = 0;
    unsigned m_vertexCount = 0;
    std::vector<uint16_t> m_sharedSource; // the MD2 vertex of each shared vertex
    std::vector<FrameState> m_states;
    uint64_t m_uses = 0;       // getFrameLoop calls that found their frames
    uint64_t m_frameStart = 0; // the first use of the current frame
    uint64_t m_statesWorkedOut = 0;
};

} // namespace GEngine
