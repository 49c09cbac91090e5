/*
 * Grows, repairs, tests and blends axis-aligned boxes. The tests count the boundary as inside and
 * rely on minEdge not exceeding maxEdge on each axis, which repair() restores for corners given in
 * mixed order. The segment overload reduces its line to middle, unit direction and half length,
 * then hands over to the separating axis test.
 */
#include "FzCore/math/CBox3d.h"

#include <cmath>
#include <utility>

namespace GEngine {

// Both edges are tested on each axis, so growing from a single point works in either direction. A
// NaN coordinate fails both comparisons and changes nothing.
void CBox3d::addInternalPoint(float x, float y, float z) {
    if (x > maxEdge.x) maxEdge.x = x;
    if (y > maxEdge.y) maxEdge.y = y;
    if (z > maxEdge.z) maxEdge.z = z;
    if (x < minEdge.x) minEdge.x = x;
    if (y < minEdge.y) minEdge.y = y;
    if (z < minEdge.z) minEdge.z = z;
}

void CBox3d::repair() {
    if (minEdge.x > maxEdge.x) std::swap(minEdge.x, maxEdge.x);
    if (minEdge.y > maxEdge.y) std::swap(minEdge.y, maxEdge.y);
    if (minEdge.z > maxEdge.z) std::swap(minEdge.z, maxEdge.z);
}

bool CBox3d::isPointInside(const Vector3df& p) const {
    return p.x >= minEdge.x && p.x <= maxEdge.x && p.y >= minEdge.y && p.y <= maxEdge.y && p.z >= minEdge.z &&
           p.z <= maxEdge.z;
}

bool CBox3d::intersectsWithLine(const Vector3df& middle, const Vector3df& d, float halfLength) const {
    const Vector3df e = getExtent() * 0.5f;
    const Vector3df t = getCenter() - middle;

    // Separating axes along x, y, z; done in double so long lines keep their precision.
    const double hl = halfLength;
    // Half box plus the segment's reach on that axis: with half size 1, halfLength 1 and a
    // direction along x, a centre 3 away misses (3 > 2), while halfLength 2 just touches and
    // passes.
    if (std::fabs(static_cast<double>(t.x)) > static_cast<double>(e.x) + hl * std::fabs(static_cast<double>(d.x)) ||
        std::fabs(static_cast<double>(t.y)) > static_cast<double>(e.y) + hl * std::fabs(static_cast<double>(d.y)) ||
        std::fabs(static_cast<double>(t.z)) > static_cast<double>(e.z) + hl * std::fabs(static_cast<double>(d.z)))
        return false;

    // Separating axes across the line.
    float r = e.y * std::fabs(d.z) + e.z * std::fabs(d.y);
    // This axis is perpendicular to both the line and x, so the segment projects to one point and
    // halfLength drops out; r is the box's half size there, scaled alike.
    if (std::fabs(t.y * d.z - t.z * d.y) > r) return false;
    r = e.x * std::fabs(d.z) + e.z * std::fabs(d.x);
    if (std::fabs(t.z * d.x - t.x * d.z) > r) return false;
    r = e.x * std::fabs(d.y) + e.y * std::fabs(d.x);
    if (std::fabs(t.x * d.y - t.y * d.x) > r) return false;
    return true;
}

bool CBox3d::intersectsWithLine(const CLine3df& line) const {
    return intersectsWithLine(line.getMiddle(), line.getVector().normalize(), line.getLength() * 0.5f);
}

void CBox3d::getEdges(Vector3df* out) const {
    const Vector3df c = getCenter();
    // d is minus half the extent, so c + d is the minimum and c - d the maximum. out needs room
    // for eight; index 5 is maximum x, maximum y, minimum z.
    const Vector3df d = c - maxEdge;
    for (int i = 0; i < 8; ++i) {
        out[i].set((i & 4) == 0 ? c.x + d.x : c.x - d.x, (i & 1) == 0 ? c.y + d.y : c.y - d.y,
                   (i & 2) == 0 ? c.z + d.z : c.z - d.z);
    }
}

CBox3d CBox3d::getInterpolated(const CBox3d& other, float d) const {
    const float inv = 1.0f - d;
    return CBox3d(other.minEdge * inv + minEdge * d, other.maxEdge * inv + maxEdge * d);
}

} // namespace GEngine
