#pragma once
#include "FzCore/math/Vector3d.h"

namespace GEngine {

// Where a point lies against a plane.
enum EIntersectionRelation3D { ISREL3D_FRONT = 0, ISREL3D_BACK = 1, ISREL3D_PLANAR = 2 };

// The points p with normal . p + D = 0.
class CPlane3d {
public:
    CPlane3d() : normal(0, 1, 0), D(-0.0f) {}
    CPlane3d(const Vector3df& n, float d) : normal(n), D(d) {}
    CPlane3d(const Vector3df& point, const Vector3df& n) { setPlane(point, n); }
    CPlane3d(const Vector3df& p1, const Vector3df& p2, const Vector3df& p3) { setPlane(p1, p2, p3); }

    void setPlane(const Vector3df& point, const Vector3df& n) {
        normal = n;
        D = -point.dotProduct(normal);
    }
    // Through three points; the normal follows their winding.
    void setPlane(const Vector3df& p1, const Vector3df& p2, const Vector3df& p3);

    // normal . p + D
    float getDistanceTo(const Vector3df& p) const { return p.dotProduct(normal) + D; }

    EIntersectionRelation3D classifyPointRelation(const Vector3df& p) const;

    // The point where the line point + vector * t meets the plane; false when the
    // line runs exactly parallel to it.
    bool getIntersectionWithLine(const Vector3df& point, const Vector3df& vector, Vector3df& out) const;
    // The line where two planes meet, as a point and a direction; false when they are
    // (nearly) parallel.
    bool getIntersectionWithPlane(const CPlane3d& other, Vector3df& outPoint, Vector3df& outVector) const;
    // The point where three planes meet.
    bool getIntersectionWithPlanes(const CPlane3d& o1, const CPlane3d& o2, Vector3df& out) const;

    bool operator==(const CPlane3d& o) const { return equals(D, o.D) && normal == o.normal; }
    bool operator!=(const CPlane3d& o) const { return !(*this == o); }

    Vector3df normal;
    float D;
};

} // namespace GEngine
