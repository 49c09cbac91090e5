#include "FzCore/scene/CMD2MeshBuffer.h"

namespace GEngine {

Vector3df CMD2MeshBuffer::getPosition(unsigned i) const {
    if (i >= m_triangleCount * 3) return Vector3df(0, 0, 0);
    const float* p = &m_vertices[static_cast<size_t>(i) * 3];
    return Vector3df(p[0], p[1], p[2]);
}

CPoint2df CMD2MeshBuffer::getTCoords(unsigned i) const {
    if (i >= m_triangleCount * 3) return CPoint2df(0, 0);
    const float* p = &m_texCoords[static_cast<size_t>(i) * 2];
    return CPoint2df(p[0], p[1]);
}

} // namespace GEngine
