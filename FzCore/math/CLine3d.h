/*
 * Stores a segment as two end points and derives middle, vector and length from them on each call,
 * so start and end may be changed directly with nothing to refresh.
 */
#pragma once
#include "FzCore/math/Vector3d.h"

namespace GEngine {

// A segment from start to end.
template <class T> class CLine3d {
public:
    CLine3d() = default;
    CLine3d(const Vector3d<T>& s, const Vector3d<T>& e) : start(s), end(e) {}
    CLine3d(T xa, T ya, T za, T xb, T yb, T zb) : start(xa, ya, za), end(xb, yb, zb) {}
    // Virtual, so a derived object can be deleted through a CLine3d pointer.
    virtual ~CLine3d() = default;
    CLine3d(const CLine3d&) = default;
    CLine3d& operator=(const CLine3d&) = default;

    void setLine(const Vector3d<T>& s, const Vector3d<T>& e) { start = s; end = e; }

    Vector3d<T> getMiddle() const { return (start + end) * static_cast<T>(0.5); }
    // end - start
    Vector3d<T> getVector() const { return end - start; }
    T getLength() const { return start.getDistanceFrom(end); }
    T getLengthSQ() const { return start.getDistanceFromSQ(end); }

    // Direction counts: a segment with its two distinct ends swapped is a different one.
    bool operator==(const CLine3d& o) const { return start == o.start && end == o.end; }
    bool operator!=(const CLine3d& o) const { return !(*this == o); }

    Vector3d<T> start;
    Vector3d<T> end;
};

typedef CLine3d<float> CLine3df;

} // namespace GEngine
