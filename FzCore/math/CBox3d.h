#pragma once
#include "FzCore/math/CLine3d.h"
#include "FzCore/math/Vector3d.h"

namespace GEngine {

// Axis-aligned box given by its minimum and maximum corner.
class CBox3d {
public:
    CBox3d() = default;
    CBox3d(const Vector3df& minimum, const Vector3df& maximum) : minEdge(minimum), maxEdge(maximum) {}
    explicit CBox3d(const Vector3df& point) : minEdge(point), maxEdge(point) {}
    CBox3d(float minx, float miny, float minz, float maxx, float maxy, float maxz)
        : minEdge(minx, miny, minz), maxEdge(maxx, maxy, maxz) {}

    // Shrinks the box to the single point.
    void reset(float x, float y, float z) { maxEdge.set(x, y, z); minEdge = maxEdge; }
    void reset(const Vector3df& p) { reset(p.x, p.y, p.z); }

    // Grows the box to hold the point, axis by axis.
    void addInternalPoint(float x, float y, float z);
    void addInternalPoint(const Vector3df& p) { addInternalPoint(p.x, p.y, p.z); }
    void addInternalBox(const CBox3d& b) {
        addInternalPoint(b.maxEdge);
        addInternalPoint(b.minEdge);
    }

    // Swaps minimum and maximum on each axis where they are the wrong way round.
    void repair();

    // Edges included.
    bool isPointInside(const Vector3df& p) const;

    // direction must be of unit length.
    bool intersectsWithLine(const Vector3df& middle, const Vector3df& direction, float halfLength) const;
    bool intersectsWithLine(const CLine3df& line) const;

    Vector3df getCenter() const { return (minEdge + maxEdge) / 2.0f; }
    Vector3df getExtent() const { return maxEdge - minEdge; }
    // The eight corners: bit 2 of the index picks the maximum x, bit 0 the maximum y,
    // bit 1 the maximum z; corner 0 is the minimum and corner 7 the maximum.
    void getEdges(Vector3df* out) const;
    // Each bound is this * d + other * (1 - d).
    CBox3d getInterpolated(const CBox3d& other, float d) const;

    bool operator==(const CBox3d& o) const { return minEdge == o.minEdge && maxEdge == o.maxEdge; }
    bool operator!=(const CBox3d& o) const { return !(*this == o); }

    Vector3df minEdge;
    Vector3df maxEdge;
};

} // namespace GEngine
