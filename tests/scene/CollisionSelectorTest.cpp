/*
 * Checks how a triangle selector turns mesh buffers into triangles, using small in-memory buffers
 * in place of loaded models. A test fills PositionBuffers, hangs them in a BufferMesh, builds the
 * selector from it and reads the result back through allTriangles. The buffers come in two
 * layouts, indexed and key-frame, and the triangles are expected in buffer order. Buffers and mesh
 * live on the test's stack and are declared before the selector, so they outlive it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FzCore/scene/CTriangleSelector.h"
#include "FzCore/scene/IMesh.h"
#include "FzCore/video/IMeshBuffer.h"
#include "FzCore/video/SMaterial.h"
#include "tests/support/TestNodes.h"

using GEngine::CBox3d;
using GEngine::CPoint2df;
using GEngine::CTriangle3df;
using GEngine::CTriangleSelector;
using GEngine::E_INDEX_TYPE;
using GEngine::E_VERTEX_TYPE;
using GEngine::IMeshBuffer;
using GEngine::SMaterial;
using GEngine::Vector3df;

namespace {

// A buffer of corner positions with an optional index array. Without indices it is
// laid out like a key-frame buffer: corners in drawing order, counted in floats.
class PositionBuffer : public IMeshBuffer {
public:
    // The keyFrame flag sets the reported buffer type, vertex type and vertex count together;
    // whether there are indices is a separate choice, so a key-frame buffer must be given an empty
    // list to be read in drawing order.
    PositionBuffer(std::vector<Vector3df> corners, std::vector<unsigned short> indices, bool keyFrame)
        : m_corners(std::move(corners)), m_indices(std::move(indices)), m_keyFrame(keyFrame) {}

    int getMeshBufferType() const override { return m_keyFrame ? GEngine::EMBT_MD2 : GEngine::EMBT_INDEXED; }
    SMaterial& getMaterial() override { return m_material; }
    const SMaterial& getMaterial() const override { return m_material; }
    E_VERTEX_TYPE getVertexType() const override { return m_keyFrame ? GEngine::EVT_MD2 : GEngine::EVT_STANDARD; }
    const void* getVertices() const override { return m_corners.data(); }
    void* getVertices() override { return m_corners.data(); }
    // Six key-frame corners are reported as 18, while the index count below stays 6.
    unsigned getVertexCount() const override {
        return static_cast<unsigned>(m_keyFrame ? m_corners.size() * 3 : m_corners.size());
    }
    E_INDEX_TYPE getIndexType() const override { return GEngine::EIT_16BIT; }
    // An empty list is reported as null, the sign that there is no index array; getIndexCount then
    // falls back to the number of corners.
    const unsigned short* getIndices() const override { return m_indices.empty() ? nullptr : m_indices.data(); }
    unsigned short* getIndices() override { return m_indices.empty() ? nullptr : m_indices.data(); }
    unsigned getIndexCount() const override {
        return static_cast<unsigned>(m_indices.empty() ? m_corners.size() : m_indices.size());
    }
    const CBox3d& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const CBox3d& b) override { m_box = b; }
    void recalculateBoundingBox() override {}
    // An index past the end gives a default vector instead of reading outside the array, so a bad
    // index does not fail here; dropping its triangle is left to the selector.
    Vector3df getPosition(unsigned i) const override { return i < m_corners.size() ? m_corners[i] : Vector3df(); }
    Vector3df getNormal(unsigned) const override { return Vector3df(); }
    CPoint2df getTCoords(unsigned) const override { return CPoint2df(); }

    // Public so that a test can move a corner after the selector was built.
    std::vector<Vector3df> m_corners;

private:
    std::vector<unsigned short> m_indices;
    bool m_keyFrame;
    SMaterial m_material;
    CBox3d m_box;
};

// Holds plain pointers and does not delete them: the buffers belong to the test and must outlive
// the mesh. Their order in m_buffers decides the order of the triangles.
class BufferMesh : public GEngine::IMesh {
public:
    unsigned getMeshBufferCount() const override { return static_cast<unsigned>(m_buffers.size()); }
    IMeshBuffer* getMeshBuffer(unsigned i) const override { return i < m_buffers.size() ? m_buffers[i] : nullptr; }
    const CBox3d& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const CBox3d& b) override { m_box = b; }
    std::vector<IMeshBuffer*> m_buffers;

private:
    CBox3d m_box;
};

// Makes room for as many triangles as the selector says it has, then cuts the list to the number
// it reports as written, so a shortfall shows up in the caller's size check.
std::vector<CTriangle3df> allTriangles(CTriangleSelector& sel) {
    std::vector<CTriangle3df> out(static_cast<size_t>(sel.getTriangleCount()));
    int n = 0;
    sel.getTriangles(out.data(), static_cast<int>(out.size()), n, nullptr);
    out.resize(static_cast<size_t>(n));
    return out;
}

} // namespace

TEST(CollisionSelectorTest, KeyFrameBufferWithoutIndicesGivesItsCornersInOrder) {
    PositionBuffer md2({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}, {6, 5, 5}, {5, 6, 5}}, {}, true);
    BufferMesh mesh;
    mesh.m_buffers = {&md2};

    CTriangleSelector sel(&mesh, nullptr);
    const std::vector<CTriangle3df> t = allTriangles(sel);
    // Six corners make two triangles. Taking the vertex count of 18 for corners would give six.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], CTriangle3df({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    EXPECT_EQ(t[1], CTriangle3df({5, 5, 5}, {6, 5, 5}, {5, 6, 5}));
}

TEST(CollisionSelectorTest, IndexedBufferAndBadIndices) {
    // The last triple names a vertex the buffer does not have: that triangle is dropped.
    PositionBuffer indexed({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}}, {0, 1, 2, 2, 1, 3, 0, 1, 9}, false);
    PositionBuffer md2({{7, 7, 7}, {8, 7, 7}, {7, 8, 7}}, {}, true);
    BufferMesh mesh;
    mesh.m_buffers = {&indexed, &md2};

    CTriangleSelector sel(&mesh, nullptr);
    const std::vector<CTriangle3df> t = allTriangles(sel);
    // Two of the three indexed triples survive and the key-frame buffer adds one. The dropped
    // triple leaves no gap: the key-frame triangle follows directly at index 2.
    ASSERT_EQ(t.size(), 3u);
    // The triple 2, 1, 3 keeps its own order, so the corners are (0,2,0), (2,0,0), (2,2,0).
    EXPECT_EQ(t[1], CTriangle3df({0, 2, 0}, {2, 0, 0}, {2, 2, 0}));
    EXPECT_EQ(t[2], CTriangle3df({7, 7, 7}, {8, 7, 7}, {7, 8, 7}));
}

TEST(CollisionSelectorTest, UpdateFromMeshRewritesStandardBuffersOnly) {
    PositionBuffer indexed({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {0, 1, 2}, false);
    PositionBuffer md2({{7, 7, 7}, {8, 7, 7}, {7, 8, 7}}, {}, true);
    BufferMesh mesh;
    // The key-frame buffer goes first, so the update has to step over its triangle to write the
    // indexed one at index 1; without that step the new corner would land in the wrong triangle.
    mesh.m_buffers = {&md2, &indexed};
    CTriangleSelector sel(&mesh, nullptr);

    indexed.m_corners[0] = Vector3df(0, 0, 9);
    md2.m_corners[0] = Vector3df(0, 0, 9);
    sel.updateFromMesh(&mesh);
    const std::vector<CTriangle3df> t = allTriangles(sel);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].pointA, Vector3df(7, 7, 7));
    EXPECT_EQ(t[1].pointA, Vector3df(0, 0, 9));
    // A null mesh leaves the triangle count as it was.
    sel.updateFromMesh(nullptr);
    EXPECT_EQ(sel.getTriangleCount(), 2);
}

TEST(CollisionSelectorTest, TrianglesArePlacedByTheNode) {
    PositionBuffer md2({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, true);
    BufferMesh mesh;
    mesh.m_buffers = {&md2};
    tillora::test::LoggingNode node(nullptr, "n");
    node.setPosition(Vector3df(0, 0, -10));
    node.setRotation(Vector3df(0, 90, 0));
    // Brings the node's absolute transformation up to date with the position and rotation just
    // set, before triangles are asked for.
    node.updateAbsolutePosition();

    CTriangleSelector sel(&mesh, &node);
    EXPECT_EQ(sel.getSceneNodeForTriangle(0), &node);
    const std::vector<CTriangle3df> t = allTriangles(sel);
    ASSERT_EQ(t.size(), 1u);
    // The yaw of 90 degrees takes (1,0,0) to (0,0,-1), and the node's position then moves it to
    // (0,0,-11). The tolerance absorbs the rounding of the rotation.
    EXPECT_TRUE(t[0].pointB.equals(Vector3df(0, 0, -11), 1e-5f));

    // Fewer slots than triangles: only as many as fit.
    CTriangle3df one[1];
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int n = -1;
    sel.getTriangles(one, 0, n, nullptr);
    EXPECT_EQ(n, 0);
}
