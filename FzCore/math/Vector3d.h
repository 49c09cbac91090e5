/*
 * Supplies the vector arithmetic, lengths, products and angle conversions that the matrix code
 * builds on. Operators without assignment return new vectors, while the assigning ones, set and
 * normalize change this one and return it for chaining. Lengths and distances all rest on the same
 * sum of squares, computed in T. The two angle functions work in degrees and go opposite ways, one
 * from a direction to angles and one from angles to a direction.
 */
#pragma once
#include <cmath>

#include "FzCore/math/MathUtil.h"

namespace GEngine {

// A 3D vector, copied by value. Equality is within the engine tolerance.
template <class T> class Vector3d {
public:
    Vector3d() : x(0), y(0), z(0) {}
    Vector3d(T nx, T ny, T nz) : x(nx), y(ny), z(nz) {}
    // Explicit, so that a bare number does not silently become a vector with three equal
    // components.
    explicit Vector3d(T n) : x(n), y(n), z(n) {}

    Vector3d operator-() const { return Vector3d(-x, -y, -z); }
    Vector3d operator+(const Vector3d& o) const { return Vector3d(x + o.x, y + o.y, z + o.z); }
    Vector3d operator-(const Vector3d& o) const { return Vector3d(x - o.x, y - o.y, z - o.z); }
    // Component by component; see dotProduct and crossProduct for the other products.
    Vector3d operator*(const Vector3d& o) const { return Vector3d(x * o.x, y * o.y, z * o.z); }
    Vector3d operator*(T s) const { return Vector3d(x * s, y * s, z * s); }
    // Component by component; no check for zero.
    Vector3d operator/(const Vector3d& o) const { return Vector3d(x / o.x, y / o.y, z / o.z); }
    Vector3d operator/(T s) const { return Vector3d(x / s, y / s, z / s); }

    Vector3d& operator+=(const Vector3d& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3d& operator-=(const Vector3d& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3d& operator*=(const Vector3d& o) { x *= o.x; y *= o.y; z *= o.z; return *this; }
    Vector3d& operator*=(T s) { x *= s; y *= s; z *= s; return *this; }
    Vector3d& operator/=(const Vector3d& o) { x /= o.x; y /= o.y; z /= o.z; return *this; }
    Vector3d& operator/=(T s) { x /= s; y /= s; z /= s; return *this; }

    // Because of the tolerance, a == b and b == c do not guarantee a == c, so do not use this for
    // hashing or strict ordering.
    bool operator==(const Vector3d& o) const { return equals(o); }
    bool operator!=(const Vector3d& o) const { return !equals(o); }
    bool equals(const Vector3d& o, float tolerance = ROUNDING_ERROR_32) const {
        return GEngine::equals(x, o.x, tolerance) && GEngine::equals(y, o.y, tolerance) &&
               GEngine::equals(z, o.z, tolerance);
    }

    Vector3d& set(T nx, T ny, T nz) { x = nx; y = ny; z = nz; return *this; }

    // For Vector3di the root is cut to a whole number: (1, 1, 0) has length 1.
    T getLength() const { return static_cast<T>(std::sqrt(x * x + y * y + z * z)); }
    // Saves the root when lengths are only compared. With int components the sum must fit in an
    // int; 50000 squared already does not.
    T getLengthSQ() const { return x * x + y * y + z * z; }
    T dotProduct(const Vector3d& o) const { return x * o.x + y * o.y + z * o.z; }
    T getDistanceFrom(const Vector3d& o) const { return (*this - o).getLength(); }
    T getDistanceFromSQ(const Vector3d& o) const { return (*this - o).getLengthSQ(); }

    Vector3d crossProduct(const Vector3d& p) const {
        // The order of operands sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), swapped
        // it gives (0, 0, -1).
        return Vector3d(y * p.z - z * p.y, z * p.x - x * p.z, x * p.y - y * p.x);
    }

    // Unit length, or unchanged when the vector is (nearly) zero.
    Vector3d& normalize() {
        const T l = getLengthSQ();
        // The zero test sees the squared length, so a length of 0.001 is tested as 0.000001.
        if (iszero(static_cast<float>(l))) return *this;
        const T inv = static_cast<T>(reciprocal_squareroot(l));
        x *= inv; y *= inv; z *= inv;
        return *this;
    }

    // this + (other - this) * d
    Vector3d getInterpolated(const Vector3d& other, T d) const { return *this + (other - *this) * d; }

    // Euler angles in degrees (x, y; z is 0) that turn the forward axis (0, 0, 1)
    // towards this direction, each in [0, 360).
    Vector3d getHorizontalAngle() const {
        Vector3d angle;
        angle.y = static_cast<T>(std::atan2(static_cast<double>(x), static_cast<double>(z)) * RADTODEG64);
        const T z1 = static_cast<T>(std::sqrt(x * x + z * z));
        // The angle from the y axis runs from 0 to 180, so x lies within -90 to 90 before
        // wrapping. Straight up, (0, 1, 0), gives 0 - 90 = -90, wrapped to 270; (1, 0, 0) gives x
        // = 0 and y = 90.
        angle.x = static_cast<T>(std::atan2(static_cast<double>(z1), static_cast<double>(y)) * RADTODEG64 - 90.0);
        angle.z = 0;
        wrapAngle(angle.x);
        wrapAngle(angle.y);
        return angle;
    }

    // Treats this vector as Euler angles in degrees and returns forwards turned by them.
    Vector3d rotationToDirection(const Vector3d& forwards = Vector3d(0, 0, 1)) const {
        float m[9];
        rotationCoefficients(static_cast<float>(x) * DEGTORAD, static_cast<float>(y) * DEGTORAD,
                             static_cast<float>(z) * DEGTORAD, m);
        // m is read three values per column, the layout Matrix4f::setRotationRadians uses, so both
        // turn a vector alike.
        return Vector3d(static_cast<T>(forwards.x * m[0] + forwards.y * m[3] + forwards.z * m[6]),
                        static_cast<T>(forwards.x * m[1] + forwards.y * m[4] + forwards.z * m[7]),
                        static_cast<T>(forwards.x * m[2] + forwards.y * m[5] + forwards.z * m[8]));
    }

    T x, y, z;

private:
    static void wrapAngle(T& a) {
        // One turn is enough for the angles made above. The second test is no else branch, because
        // a tiny negative float plus 360 can round to exactly 360, which must become 0.
        if (a < 0) a += 360;
        if (a >= 360) a -= 360;
    }
};

// The scalar is converted to T first, so 0.5 times a Vector3di multiplies by 0.
template <class S, class T> Vector3d<T> operator*(S scalar, const Vector3d<T>& v) { return v * static_cast<T>(scalar); }

typedef Vector3d<float> Vector3df;
typedef Vector3d<int> Vector3di;

} // namespace GEngine
