#pragma once
#include "FzCore/math/Vector3d.h"

namespace GEngine {

// A triangle given by its three corners.
template <class T> class CTriangle3d {
public:
    CTriangle3d() = default;
    CTriangle3d(const Vector3d<T>& a, const Vector3d<T>& b, const Vector3d<T>& c) : pointA(a), pointB(b), pointC(c) {}
    virtual ~CTriangle3d() = default;
    CTriangle3d(const CTriangle3d&) = default;
    CTriangle3d& operator=(const CTriangle3d&) = default;

    void set(const Vector3d<T>& a, const Vector3d<T>& b, const Vector3d<T>& c) {
        pointA = a;
        pointB = b;
        pointC = c;
    }

    // (B - A) x (C - A), not normalised.
    Vector3d<T> getNormal() const { return (pointB - pointA).crossProduct(pointC - pointA); }

    // True when p1 and p2 lie on the same side of the line through a and b (or on it).
    static bool isOnSameSide(const Vector3d<T>& p1, const Vector3d<T>& p2, const Vector3d<T>& a, const Vector3d<T>& b) {
        const Vector3d<T> v = b - a;
        const Vector3d<T> cp1 = v.crossProduct(p1 - a);
        const Vector3d<T> cp2 = v.crossProduct(p2 - a);
        return cp1.dotProduct(cp2) >= 0;
    }

    // Points on an edge count as inside.
    bool isPointInside(const Vector3d<T>& p) const {
        return isOnSameSide(p, pointA, pointB, pointC) && isOnSameSide(p, pointB, pointA, pointC) &&
               isOnSameSide(p, pointC, pointA, pointB);
    }

    // Where the line point + vector * t meets the triangle's plane; false when the line
    // runs exactly parallel to it.
    bool getIntersectionOfPlaneWithLine(const Vector3d<T>& point, const Vector3d<T>& vector, Vector3d<T>& out) const {
        Vector3d<T> n = getNormal();
        n.normalize();
        const T t2 = n.dotProduct(vector);
        if (t2 == 0) return false;
        const T t = -(n.dotProduct(point) - n.dotProduct(pointA)) / t2;
        out = point + vector * t;
        return true;
    }

    // The plane intersection, accepted only when it falls inside the triangle.
    bool getIntersectionWithLine(const Vector3d<T>& point, const Vector3d<T>& vector, Vector3d<T>& out) const {
        if (!getIntersectionOfPlaneWithLine(point, vector, out)) return false;
        return isPointInside(out);
    }

    bool operator==(const CTriangle3d& o) const { return pointA == o.pointA && pointB == o.pointB && pointC == o.pointC; }
    bool operator!=(const CTriangle3d& o) const { return !(*this == o); }

    Vector3d<T> pointA;
    Vector3d<T> pointB;
    Vector3d<T> pointC;
};

typedef CTriangle3d<float> CTriangle3df;

} // namespace GEngine
