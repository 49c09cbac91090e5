/*
 * Turns the node's bounding box into twelve triangles, two per face, and leaves placing and
 * copying them out to the base class.
 */
#include "FzCore/scene/CTriangleBBSelector.h"

#include "FzCore/scene/ISceneNode.h"

namespace GEngine {

// Sized once here, so the count is 12 even before the first query and getTriangles can assign by
// index.
CTriangleBBSelector::CTriangleBBSelector(ISceneNode* node) : CTriangleSelector(node) { m_triangles.set_used(12); }

void CTriangleBBSelector::getTriangles(CTriangle3df* out, int size, int& outCount, const Matrix4f* transform) {
    if (!m_node) return;

    Vector3df e[8];
    m_node->getBoundingBox().getEdges(e);
    static const int corners[12][3] = {{3, 0, 2}, {3, 1, 0}, {3, 2, 7}, {7, 2, 6}, {7, 6, 4}, {5, 7, 4},
                                       {5, 4, 0}, {5, 0, 1}, {1, 3, 7}, {1, 7, 5}, {0, 6, 2}, {0, 4, 6}};
    for (uint32_t i = 0; i < 12; ++i) m_triangles[i].set(e[corners[i][0]], e[corners[i][1]], e[corners[i][2]]);

    CTriangleSelector::getTriangles(out, size, outCount, transform);
}

} // namespace GEngine
