#pragma once
#include "FzCore/math/CBox3d.h"
#include "FzCore/math/Vector3d.h"

namespace GEngine {

// A 4x4 float matrix stored column by column as OpenGL takes it: M[4c + r] is row r
// of column c, points are column vectors and the translation sits in M[12..14].
// In a product A * B, B acts first.
class Matrix4f {
public:
    // Starts as the identity (a matrix is never left with undefined contents).
    Matrix4f() { makeIndentity(); }
    explicit Matrix4f(const float* values);

    // All 0, then the diagonal 1.
    Matrix4f& makeIndentity();
    bool isIdentity() const;

    float& operator[](unsigned i) { return M[i]; }
    const float& operator[](unsigned i) const { return M[i]; }
    float& operator()(int row, int col) { return M[col * 4 + row]; }
    const float& operator()(int row, int col) const { return M[col * 4 + row]; }
    const float* pointer() const { return M; }
    float* pointer() { return M; }

    Matrix4f operator*(const Matrix4f& other) const;
    Matrix4f& operator*=(const Matrix4f& other);
    // this := a * b; this must be neither a nor b.
    Matrix4f& setbyproduct_nocheck(const Matrix4f& a, const Matrix4f& b);

    bool operator==(const Matrix4f& other) const;
    bool operator!=(const Matrix4f& other) const { return !(*this == other); }
    bool equals(const Matrix4f& other, float tolerance = ROUNDING_ERROR_32) const;

    // Rotation about X, then Y, then Z. Writes only the 3x3 part; the translation and
    // the bottom row are left as they are.
    Matrix4f& setRotationRadians(const Vector3df& rotation);
    Matrix4f& setRotationDegrees(const Vector3df& rotation);

    Matrix4f& setTranslation(const Vector3df& t);
    Vector3df getTranslation() const { return Vector3df(M[12], M[13], M[14]); }
    // Writes the diagonal scale only.
    Matrix4f& setScale(const Vector3df& s);

    // Right-handed: the camera looks down its own negative z.
    Matrix4f& buildCameraLookAtMatrixRH(const Vector3df& position, const Vector3df& target, const Vector3df& up);
    // fov in radians (vertical). Depth after the divide runs from 0 (near) to 1 (far).
    Matrix4f& buildProjectionMatrixPerspectiveFovRH(float fov, float aspect, float zNear, float zFar);

    // False, leaving out untouched, when the matrix is (nearly) singular.
    bool getInverse(Matrix4f& out) const;

    // Points: rotation, scale and translation; no division by w.
    void transformVect(Vector3df& v) const {
        Vector3df in = v;
        transformVect(v, in);
    }
    // out may be in itself.
    void transformVect(Vector3df& out, const Vector3df& in) const {
        const float x = in.x * M[0] + in.y * M[4] + in.z * M[8] + M[12];
        const float y = in.x * M[1] + in.y * M[5] + in.z * M[9] + M[13];
        const float z = in.x * M[2] + in.y * M[6] + in.z * M[10] + M[14];
        out.set(x, y, z);
    }
    // Transforms the two corners only, then repairs the box.
    void transformBox(CBox3d& box) const {
        transformVect(box.minEdge);
        transformVect(box.maxEdge);
        box.repair();
    }
    // True when this matrix takes every point of the box outside one and the same of
    // OpenGL's six clip planes (-w <= x, y, z <= w), so nothing of it can be drawn.
    // Answers false for a matrix that holds no numbers.
    bool clipsAwayBox(const CBox3d& box) const;

    float M[16];
};

} // namespace GEngine
