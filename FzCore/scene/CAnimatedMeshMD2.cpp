#include "FzCore/scene/CAnimatedMeshMD2.h"

namespace GEngine {

CAnimatedMeshMD2::CAnimatedMeshMD2() : m_buffer(new CMD2MeshBuffer()) {}

CAnimatedMeshMD2::~CAnimatedMeshMD2() { m_buffer->release(); }

Vector3df CAnimatedMeshMD2::getFramePosition(unsigned frame, unsigned vertex) const {
    if (frame >= m_frameCount || vertex >= m_vertexCount) return Vector3df(0, 0, 0);
    const float* p = &m_framePositions[(static_cast<size_t>(frame) * m_vertexCount + vertex) * 3];
    return Vector3df(p[0], p[1], p[2]);
}

bool CAnimatedMeshMD2::getFrameLoop(unsigned a, unsigned b, float x) {
    if (a >= m_frameCount || b >= m_frameCount) return false;
    const float* frameA = &m_framePositions[static_cast<size_t>(a) * m_vertexCount * 3];
    const float* frameB = &m_framePositions[static_cast<size_t>(b) * m_vertexCount * 3];
    float* out = m_buffer->m_vertices.data();
    // A fraction that is no number counts as none.
    const bool still = a == b || !(x > 0.001f);
    for (const Triangle& t : m_triangles) {
        for (int k = 0; k < 3; ++k) {
            const float* pa = frameA + static_cast<size_t>(t.vertex[k]) * 3;
            if (still) {
                out[0] = pa[0];
                out[1] = pa[1];
                out[2] = pa[2];
            } else {
                const float* pb = frameB + static_cast<size_t>(t.vertex[k]) * 3;
                out[0] = pa[0] + (pb[0] - pa[0]) * x;
                out[1] = pa[1] + (pb[1] - pa[1]) * x;
                out[2] = pa[2] + (pb[2] - pa[2]) * x;
            }
            out += 3;
        }
    }
    m_buffer->m_box = still ? m_frameBoxes[a] : m_frameBoxes[a].getInterpolated(m_frameBoxes[b], 1.0f - x);
    return true;
}

} // namespace GEngine
