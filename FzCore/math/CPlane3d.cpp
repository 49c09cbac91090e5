/*
 * Builds planes from points and solves where they meet lines and other planes. The three-plane
 * case chains the other two: it finds the line shared by this plane and o1, then cuts that line
 * with o2. Each solver leaves its outputs untouched when it returns false.
 */
#include "FzCore/math/CPlane3d.h"

#include <cmath>

namespace GEngine {

void CPlane3d::setPlane(const Vector3df& p1, const Vector3df& p2, const Vector3df& p3) {
    normal = (p2 - p1).crossProduct(p3 - p1);
    normal.normalize();
    // D must come from the normalised normal, or it would be on another scale.
    D = -p1.dotProduct(normal);
}

EIntersectionRelation3D CPlane3d::classifyPointRelation(const Vector3df& p) const {
    // A true distance only for a unit normal; otherwise the tolerance scales with the normal's
    // length.
    const float d = normal.dotProduct(p) + D;
    if (d < -ROUNDING_ERROR_32) return ISREL3D_BACK;
    if (d > ROUNDING_ERROR_32) return ISREL3D_FRONT;
    return ISREL3D_PLANAR;
}

bool CPlane3d::getIntersectionWithLine(const Vector3df& point, const Vector3df& vector, Vector3df& out) const {
    const float t2 = normal.dotProduct(vector);
    if (t2 == 0.0f) return false;
    const float t = -(normal.dotProduct(point) + D) / t2;
    out = point + vector * t;
    return true;
}

bool CPlane3d::getIntersectionWithPlane(const CPlane3d& other, Vector3df& outPoint, Vector3df& outVector) const {
    const float a = normal.dotProduct(normal);
    const float b = normal.dotProduct(other.normal);
    const float c = other.normal.dotProduct(other.normal);
    // For unit normals this is the squared sine of the angle between the planes, near 0 when
    // parallel. Planes x = 2 and y = 3 give det 1, f0 2, f1 3 and the point (2, 3, 0).
    const float det = a * c - b * b;
    if (std::fabs(det) < ROUNDING_ERROR_32) return false;
    const float inv = 1.0f / det;
    const float f0 = (c * -D + b * other.D) * inv;
    const float f1 = (a * -other.D + b * D) * inv;
    outVector = normal.crossProduct(other.normal);
    outPoint = normal * f0 + other.normal * f1;
    return true;
}

bool CPlane3d::getIntersectionWithPlanes(const CPlane3d& o1, const CPlane3d& o2, Vector3df& out) const {
    Vector3df linePoint, lineVector;
    if (!getIntersectionWithPlane(o1, linePoint, lineVector)) return false;
    return o2.getIntersectionWithLine(linePoint, lineVector, out);
}

} // namespace GEngine
