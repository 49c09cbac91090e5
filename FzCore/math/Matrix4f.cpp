/*
 * Fills, combines and questions 4x4 transforms held in one array of 16 floats. The set functions
 * overwrite only the elements they own and keep the rest, so the order of calls matters, while the
 * two build functions write all 16. Both product operators run through one routine that reads its
 * operands while it writes the result: one gives it a fresh matrix to fill, the other a copy of
 * the left side. The box test and the inverse leave this matrix as it is and report by bool.
 */
#include "FzCore/math/Matrix4f.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace GEngine {

// values must point to 16 readable floats, already in column order.
Matrix4f::Matrix4f(const float* values) { std::memcpy(M, values, sizeof(M)); }

Matrix4f& Matrix4f::makeIndentity() {
    std::memset(M, 0, sizeof(M));
    M[0] = M[5] = M[10] = M[15] = 1.0f;
    return *this;
}

bool Matrix4f::isIdentity() const {
    // The comparison is exact, so a matrix that is off by rounding is not an identity; equals
    // takes a tolerance.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (M[c * 4 + r] != (c == r ? 1.0f : 0.0f)) return false;
    return true;
}

Matrix4f Matrix4f::operator*(const Matrix4f& other) const {
    Matrix4f p;
    p.setbyproduct_nocheck(*this, other);
    return p;
}

Matrix4f& Matrix4f::operator*=(const Matrix4f& other) {
    // The left operand is copied because the product overwrites M element by element while still
    // reading it.
    const Matrix4f a(*this);
    return setbyproduct_nocheck(a, other);
}

Matrix4f& Matrix4f::setbyproduct_nocheck(const Matrix4f& a, const Matrix4f& b) {
    const float* m1 = a.M;
    const float* m2 = b.M;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // Column c of the result is a applied to column c of b. With a moving x by 1 and b
            // moving x by 2, M[12] = 1 * 2 + 0 + 0 + 1 * 1 = 3.
            M[4 * c + r] = m1[r] * m2[4 * c] + m1[4 + r] * m2[4 * c + 1] + m1[8 + r] * m2[4 * c + 2] +
                           m1[12 + r] * m2[4 * c + 3];
        }
    }
    return *this;
}

bool Matrix4f::clipsAwayBox(const CBox3d& box) const {
    // Plane w + s * row(i) >= 0 holds the inside; test the box corner that lies
    // farthest towards it.
    const float* m = M;
    // m[3], m[7], m[11] and m[15] form the w row. Adding or subtracting row i gives the two planes
    // of that axis, six in all.
    for (int i = 0; i < 3; ++i) {
        for (float s : {1.0f, -1.0f}) {
            const float a = m[3] + s * m[i], b = m[7] + s * m[4 + i], c = m[11] + s * m[8 + i];
            const float d = m[15] + s * m[12 + i];
            // A positive coefficient grows with the coordinate, so the larger edge lies farthest
            // inside. If even that corner is outside, the whole box is.
            const float x = a > 0 ? box.maxEdge.x : box.minEdge.x;
            const float y = b > 0 ? box.maxEdge.y : box.minEdge.y;
            const float z = c > 0 ? box.maxEdge.z : box.minEdge.z;
            // A corner within rounding of the plane counts as inside.
            const float slack = 1e-5f * (std::fabs(a * x) + std::fabs(b * y) + std::fabs(c * z) + std::fabs(d));
            // With the identity and a box from x = 2 to 3, s = -1 gives a = -1 and d = 1; the
            // corner x = 2 yields -1, so the box is clipped. A NaN makes this comparison false,
            // which keeps the box.
            if (a * x + b * y + c * z + d < -slack) return true;
        }
    }
    return false;
}

bool Matrix4f::operator==(const Matrix4f& other) const {
    for (int i = 0; i < 16; ++i)
        if (M[i] != other.M[i]) return false;
    return true;
}

bool Matrix4f::equals(const Matrix4f& other, float tolerance) const {
    // The GEngine:: prefix is needed, as the member equals hides the free function here.
    for (int i = 0; i < 16; ++i)
        if (!GEngine::equals(M[i], other.M[i], tolerance)) return false;
    return true;
}

Matrix4f& Matrix4f::setRotationRadians(const Vector3df& r) {
    float k[9];
    rotationCoefficients(r.x, r.y, r.z, k);
    // k holds three values per column, so k[3c + r] goes to M[4c + r] and each column's fourth
    // element is skipped.
    M[0] = k[0]; M[1] = k[1]; M[2] = k[2];
    M[4] = k[3]; M[5] = k[4]; M[6] = k[5];
    M[8] = k[6]; M[9] = k[7]; M[10] = k[8];
    return *this;
}

Matrix4f& Matrix4f::setRotationDegrees(const Vector3df& r) { return setRotationRadians(r * DEGTORAD); }

Matrix4f& Matrix4f::setTranslation(const Vector3df& t) {
    M[12] = t.x;
    M[13] = t.y;
    M[14] = t.z;
    return *this;
}

Matrix4f& Matrix4f::setScale(const Vector3df& s) {
    // This replaces the diagonal a rotation has written and does not multiply it; to combine both,
    // multiply two matrices.
    M[0] = s.x;
    M[5] = s.y;
    M[10] = s.z;
    return *this;
}

Matrix4f& Matrix4f::buildCameraLookAtMatrixRH(const Vector3df& position, const Vector3df& target, const Vector3df& up) {
    // z points from the target back to the camera. position must differ from target and up must
    // not run along the view line, or a zero axis results, which normalize leaves at zero.
    Vector3df z = position - target;
    z.normalize();
    Vector3df x = up.crossProduct(z);
    x.normalize();
    const Vector3df y = z.crossProduct(x);

    // The axes go in as rows, which is the inverse of the camera's own rotation. For a camera at
    // (0, 0, 5) looking at the origin, M[14] = -5, so the origin lands 5 in front.
    M[0] = x.x; M[1] = y.x; M[2] = z.x; M[3] = 0;
    M[4] = x.y; M[5] = y.y; M[6] = z.y; M[7] = 0;
    M[8] = x.z; M[9] = y.z; M[10] = z.z; M[11] = 0;
    M[12] = -x.dotProduct(position);
    M[13] = -y.dotProduct(position);
    M[14] = -z.dotProduct(position);
    M[15] = 1;
    return *this;
}

Matrix4f& Matrix4f::buildProjectionMatrixPerspectiveFovRH(float fov, float aspect, float zNear, float zFar) {
    const double h = 1.0 / std::tan(static_cast<double>(fov) * 0.5);
    const float w = static_cast<float>(h / static_cast<double>(aspect));
    std::memset(M, 0, sizeof(M));
    M[0] = w;
    M[5] = static_cast<float>(h);
    // With near 1 and far 3, M[10] and M[14] are both -1.5. At z = -1 depth is (1.5 - 1.5) / 1 =
    // 0, at z = -3 it is (4.5 - 1.5) / 3 = 1. The divisor w is -z, from M[11].
    M[10] = zFar / (zNear - zFar);
    M[11] = -1;
    M[14] = zNear * zFar / (zNear - zFar);
    return *this;
}

bool Matrix4f::getInverse(Matrix4f& out) const {
    // Cofactor expansion in double, through the 2x2 minors of the top and bottom rows.
    auto m = [this](int row, int col) { return static_cast<double>(M[col * 4 + row]); };

    const double s0 = m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1);
    const double s1 = m(0, 0) * m(1, 2) - m(1, 0) * m(0, 2);
    const double s2 = m(0, 0) * m(1, 3) - m(1, 0) * m(0, 3);
    const double s3 = m(0, 1) * m(1, 2) - m(1, 1) * m(0, 2);
    const double s4 = m(0, 1) * m(1, 3) - m(1, 1) * m(0, 3);
    const double s5 = m(0, 2) * m(1, 3) - m(1, 2) * m(0, 3);

    const double c5 = m(2, 2) * m(3, 3) - m(3, 2) * m(2, 3);
    const double c4 = m(2, 1) * m(3, 3) - m(3, 1) * m(2, 3);
    const double c3 = m(2, 1) * m(3, 2) - m(3, 1) * m(2, 2);
    const double c2 = m(2, 0) * m(3, 3) - m(3, 0) * m(2, 3);
    const double c1 = m(2, 0) * m(3, 2) - m(3, 0) * m(2, 2);
    const double c0 = m(2, 0) * m(3, 1) - m(3, 0) * m(2, 1);

    // Each s minor pairs with the c minor of the two other columns, so the indices add up to 5.
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The limit is absolute and the determinant shrinks with the cube of a uniform scale: 0.01
    // gives 0.000001.
    if (std::fabs(det) <= static_cast<double>(ROUNDING_ERROR_32)) return false;
    const double inv = 1.0 / det;

    // The result is complete before out is written, so out may be this matrix.
    double r[4][4];
    r[0][0] = (m(1, 1) * c5 - m(1, 2) * c4 + m(1, 3) * c3) * inv;
    r[0][1] = (-m(0, 1) * c5 + m(0, 2) * c4 - m(0, 3) * c3) * inv;
    r[0][2] = (m(3, 1) * s5 - m(3, 2) * s4 + m(3, 3) * s3) * inv;
    r[0][3] = (-m(2, 1) * s5 + m(2, 2) * s4 - m(2, 3) * s3) * inv;

    r[1][0] = (-m(1, 0) * c5 + m(1, 2) * c2 - m(1, 3) * c1) * inv;
    r[1][1] = (m(0, 0) * c5 - m(0, 2) * c2 + m(0, 3) * c1) * inv;
    r[1][2] = (-m(3, 0) * s5 + m(3, 2) * s2 - m(3, 3) * s1) * inv;
    r[1][3] = (m(2, 0) * s5 - m(2, 2) * s2 + m(2, 3) * s1) * inv;

    r[2][0] = (m(1, 0) * c4 - m(1, 1) * c2 + m(1, 3) * c0) * inv;
    r[2][1] = (-m(0, 0) * c4 + m(0, 1) * c2 - m(0, 3) * c0) * inv;
    r[2][2] = (m(3, 0) * s4 - m(3, 1) * s2 + m(3, 3) * s0) * inv;
    r[2][3] = (-m(2, 0) * s4 + m(2, 1) * s2 - m(2, 3) * s0) * inv;

    r[3][0] = (-m(1, 0) * c3 + m(1, 1) * c1 - m(1, 2) * c0) * inv;
    r[3][1] = (m(0, 0) * c3 - m(0, 1) * c1 + m(0, 2) * c0) * inv;
    r[3][2] = (-m(3, 0) * s3 + m(3, 1) * s1 - m(3, 2) * s0) * inv;
    r[3][3] = (m(2, 0) * s3 - m(2, 1) * s1 + m(2, 2) * s0) * inv;

    // r[row][col] of the inverse.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) out.M[col * 4 + row] = static_cast<float>(r[row][col]);
    return true;
}

} // namespace GEngine
