#pragma once
#include <cmath>

namespace GEngine {

// Tolerance of every geometric comparison; the bound itself counts as within.
constexpr float ROUNDING_ERROR_32 = 1e-6f;
// Degrees to radians: the float nearest pi/180.
constexpr float DEGTORAD = 0.017453292f;
// Radians to degrees as the angle builders use it: 180/pi cut to its upper bits.
constexpr double RADTODEG64 = 57.2957763671875;

// True when b lies within tolerance of a.
inline bool equals(float a, float b, float tolerance = ROUNDING_ERROR_32) {
    return (a + tolerance >= b) && (a - tolerance <= b);
}
inline bool iszero(float a, float tolerance = ROUNDING_ERROR_32) { return std::fabs(a) <= tolerance; }

inline float reciprocal(float x) { return 1.0f / x; }
inline double reciprocal(double x) { return 1.0 / x; }
inline float reciprocal_squareroot(float x) { return 1.0f / std::sqrt(x); }
inline double reciprocal_squareroot(double x) { return 1.0 / std::sqrt(x); }

// The 3x3 rotation about X, then Y, then Z (angles in radians), written into the
// matrix slots 0, 1, 2, 4, 5, 6, 8, 9, 10 of a column-major 4x4 matrix. Shared by
// the matrix builder and Vector3d::rotationToDirection so both agree to the bit.
inline void rotationCoefficients(float rx, float ry, float rz, float out[9]) {
    const double cx = std::cos(static_cast<double>(rx)), sx = std::sin(static_cast<double>(rx));
    const double cy = std::cos(static_cast<double>(ry)), sy = std::sin(static_cast<double>(ry));
    const double cz = std::cos(static_cast<double>(rz)), sz = std::sin(static_cast<double>(rz));
    out[0] = static_cast<float>(cy * cz);
    out[1] = static_cast<float>(cy * sz);
    out[2] = static_cast<float>(-sy);
    out[3] = static_cast<float>(sx * sy * cz - cx * sz);
    out[4] = static_cast<float>(sx * sy * sz + cx * cz);
    out[5] = static_cast<float>(sx * cy);
    out[6] = static_cast<float>(cx * sy * cz + sx * sz);
    out[7] = static_cast<float>(cx * sy * sz - sx * cz);
    out[8] = static_cast<float>(cx * cy);
}

} // namespace GEngine
