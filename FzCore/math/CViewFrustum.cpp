/*
 * Extracts the six planes of a view volume from a combined matrix, then bounds the volume with a
 * box. The box starts from cameraPosition, which setFrom() does not derive, so set it beforehand
 * or call recalculateBoundingBox() after changing it.
 */
#include "FzCore/math/CViewFrustum.h"

namespace GEngine {

void CViewFrustum::setFrom(const Matrix4f& m) {
    // Row i of the matrix as a plane: normal (m[i], m[4+i], m[8+i]), D m[12+i].
    auto row = [&m](int i) { return CPlane3d(Vector3df(m[i], m[4 + i], m[8 + i]), m[12 + i]); };
    const CPlane3d r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto sum = [](const CPlane3d& a, const CPlane3d& b) { return CPlane3d(a.normal + b.normal, a.D + b.D); };
    auto diff = [](const CPlane3d& a, const CPlane3d& b) { return CPlane3d(a.normal - b.normal, a.D - b.D); };

    // A visible point has -w <= x <= w, so the left bound is w + x >= 0, row 3 plus row 0.
    planes[VF_LEFT_PLANE] = sum(r3, r0);
    planes[VF_RIGHT_PLANE] = diff(r3, r0);
    planes[VF_BOTTOM_PLANE] = sum(r3, r1);
    planes[VF_TOP_PLANE] = diff(r3, r1);
    planes[VF_FAR_PLANE] = diff(r3, r2);
    // Row 2 alone, because depth here runs from 0 to w, not from -w.
    planes[VF_NEAR_PLANE] = r2;

    // Unit normals pointing out of the volume.
    for (CPlane3d& p : planes) {
        const float len = p.normal.getLength();
        if (len == 0.0f) continue;
        // The sums point inwards; the minus turns them out. Normal (0, 0, 2) with D 4 becomes (0,
        // 0, -1) with D -2, still the plane z = -2.
        const float s = -reciprocal(len);
        p.normal *= s;
        p.D *= s;
    }
    recalculateBoundingBox();
}

Vector3df CViewFrustum::farCorner(VFPLANES upDown, VFPLANES leftRight) const {
    Vector3df p;
    if (planes[VF_FAR_PLANE].getIntersectionWithPlanes(planes[upDown], planes[leftRight], p)) return p;
    return Vector3df(0, 0, 0);
}

void CViewFrustum::recalculateBoundingBox() {
    boundingBox.reset(cameraPosition);
    boundingBox.addInternalPoint(getFarLeftUp());
    boundingBox.addInternalPoint(getFarRightUp());
    boundingBox.addInternalPoint(getFarLeftDown());
    boundingBox.addInternalPoint(getFarRightDown());
}

} // namespace GEngine
