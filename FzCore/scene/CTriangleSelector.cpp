/*
 * Collects a mesh's triangles in object space and copies them out, transformed, on request.
 * createFromMesh and updateFromMesh walk the buffers in the same order and skip the same
 * triangles, which lets the update find a triangle's slot by counting, so the two loops must
 * change together. The box and line queries do no filtering: they return what the plain query
 * returns.
 */
#include "FzCore/scene/CTriangleSelector.h"

#include "FzCore/scene/IMesh.h"
#include "FzCore/scene/ISceneNode.h"
#include "FzCore/video/IMeshBuffer.h"

namespace GEngine {

CTriangleSelector::CTriangleSelector(ISceneNode* node) : m_node(node) {}

CTriangleSelector::CTriangleSelector(const IMesh* mesh, ISceneNode* node) : m_node(node) { createFromMesh(mesh); }

void CTriangleSelector::getTriangles(CTriangle3df* out, int size, int& outCount, const Matrix4f* transform) {
    // Comes before the count is read, so that an override of update may still change the
    // triangles.
    update();
    int n = getTriangleCount();
    // Triangles beyond size are dropped without notice: 12 stored with a size of 10 writes and
    // reports 10. A negative size ends up as 0.
    if (n > size) n = size;
    if (n < 0) n = 0;

    Matrix4f m;
    if (transform) m = *transform;
    if (m_node) m *= m_node->getAbsoluteTransformation();

    for (int i = 0; i < n; ++i) {
        const CTriangle3df& t = m_triangles[static_cast<uint32_t>(i)];
        m.transformVect(out[i].pointA, t.pointA);
        m.transformVect(out[i].pointB, t.pointB);
        m.transformVect(out[i].pointC, t.pointC);
    }
    outCount = n;
}

void CTriangleSelector::getTriangles(CTriangle3df* out, int size, int& outCount, const CBox3d&,
                                     const Matrix4f* transform) {
    getTriangles(out, size, outCount, transform);
}

void CTriangleSelector::getTriangles(CTriangle3df* out, int size, int& outCount, const CLine3df&,
                                     const Matrix4f* transform) {
    getTriangles(out, size, outCount, transform);
}

namespace {

// Positions a buffer holds. An MD2 buffer counts its vertex floats, three per corner.
uint32_t positionCount(const IMeshBuffer* b) {
    const uint32_t n = b->getVertexCount();
    return b->getVertexType() == EVT_MD2 ? n / 3 : n;
}

// Corner k of the buffer's triangle list: from the index array, or, for a buffer
// without one, the k-th position itself. False when it names no position.
bool cornerIndex(const IMeshBuffer* b, uint32_t k, uint32_t positions, uint32_t& out) {
    const unsigned short* indices = b->getIndices();
    out = indices ? indices[k] : k;
    return out < positions;
}

} // namespace

void CTriangleSelector::createFromMesh(const IMesh* mesh) {
    if (!mesh) return;
    const uint32_t buffers = mesh->getMeshBufferCount();

    uint32_t total = 0;
    for (uint32_t i = 0; i < buffers; ++i)
        if (const IMeshBuffer* b = mesh->getMeshBuffer(i)) total += b->getIndexCount();
    // An upper bound added to what is already stored, since this method appends; skipped triangles
    // only leave spare room.
    m_triangles.reallocate(m_triangles.size() + total / 3);

    for (uint32_t i = 0; i < buffers; ++i) {
        const IMeshBuffer* b = mesh->getMeshBuffer(i);
        if (!b) continue;
        const uint32_t positions = positionCount(b);
        // Rounds down to whole triangles, so k + 2 stays inside the list: 8 indices give 6, and
        // the last two are ignored.
        const uint32_t count = b->getIndexCount() / 3 * 3;
        for (uint32_t k = 0; k < count; k += 3) {
            uint32_t a, bb, c;
            if (!cornerIndex(b, k, positions, a) || !cornerIndex(b, k + 1, positions, bb) ||
                !cornerIndex(b, k + 2, positions, c))
                continue;
            m_triangles.push_back(CTriangle3df(b->getPosition(a), b->getPosition(bb), b->getPosition(c)));
        }
    }
}

void CTriangleSelector::updateFromMesh(const IMesh* mesh) {
    if (!mesh) return;
    const uint32_t buffers = mesh->getMeshBufferCount();
    // Slots are matched from 0, so the mesh must be the one whose triangles were appended first,
    // with its buffers and indices in the same order.
    uint32_t t = 0;
    for (uint32_t i = 0; i < buffers && t < m_triangles.size(); ++i) {
        const IMeshBuffer* b = mesh->getMeshBuffer(i);
        if (!b) continue;
        const uint32_t positions = positionCount(b);
        const uint32_t count = b->getIndexCount() / 3 * 3;
        const bool standard = b->getVertexType() == EVT_STANDARD;
        for (uint32_t k = 0; k < count && t < m_triangles.size(); k += 3) {
            uint32_t a, bb, c;
            if (!cornerIndex(b, k, positions, a) || !cornerIndex(b, k + 1, positions, bb) ||
                !cornerIndex(b, k + 2, positions, c))
                continue;
            if (standard) m_triangles[t].set(b->getPosition(a), b->getPosition(bb), b->getPosition(c));
            // Advances for buffers of other types too, so later buffers still meet their own
            // slots: after 4 triangles left alone, the next buffer starts at slot 4.
            ++t;
        }
    }
}

} // namespace GEngine
