/*
 * Presents shared vertices as unshared triangle corners, expanding them lazily into m_corners and
 * reusing that copy until setState switches the frame.
 */
#include "FzCore/scene/CMD2MeshBuffer.h"

namespace GEngine {

void CMD2MeshBuffer::setState(const float* positions, const CBox3d& box) {
    m_positions = positions;
    m_box = box;
    m_cornersCurrent = false;
}

float* CMD2MeshBuffer::corners() const {
    const size_t count = static_cast<size_t>(m_triangleCount) * 3;
    if (count == 0 || !m_positions) return nullptr;
    if (!m_cornersCurrent) {
        m_corners.resize(count * 3);
        float* out = m_corners.data();
        for (size_t i = 0; i < count; ++i, out += 3) {
            // With indices {0, 1, 2, 2, 1, 3}, corner 5 reads shared vertex 3, floats 9 to 11, and
            // fills output floats 15 to 17.
            const float* p = m_positions + static_cast<size_t>(sharedOf(static_cast<unsigned>(i))) * 3;
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
        }
        m_cornersCurrent = true;
    }
    return m_corners.data();
}

Vector3df CMD2MeshBuffer::getPosition(unsigned i) const {
    if (i >= m_triangleCount * 3 || !m_positions) return Vector3df(0, 0, 0);
    const float* p = m_positions + static_cast<size_t>(sharedOf(i)) * 3;
    return Vector3df(p[0], p[1], p[2]);
}

// Texture coordinates are stored per corner, so i is used directly, without sharedOf.
CPoint2df CMD2MeshBuffer::getTCoords(unsigned i) const {
    if (i >= m_triangleCount * 3) return CPoint2df(0, 0);
    const float* p = &m_texCoords[static_cast<size_t>(i) * 2];
    return CPoint2df(p[0], p[1]);
}

} // namespace GEngine
