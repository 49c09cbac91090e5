/*
 * Verifies the 4x4 matrix from its storage layout up to camera, projection and box culling.
 * Elements are column-major with the translation in 12 to 14, and products apply the right factor
 * first; the later tests build on both rules. A default-constructed matrix is the identity, which
 * several tests rely on when they set only a scale, rotation or translation. Random matrices come
 * from generators with fixed seeds, while the camera and clipping cases use numbers that can be
 * checked by hand.
 */
#include "FzCore/math/Matrix4f.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace GEngine;

namespace {

Matrix4f randomMatrix(std::mt19937& rng) {
    std::uniform_real_distribution<float> d(-10.0f, 10.0f);
    Matrix4f m;
    // The last row is filled as well, so the result is a general matrix and not just a rotation
    // with a translation.
    for (float& v : m.M) v = d(rng);
    return m;
}

void expectNear(const Matrix4f& a, const Matrix4f& b, float tol) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], tol) << "element " << i;
}

} // namespace

TEST(Matrix4f, IdentityIsNeutralAndTransformOfOriginIsTheTranslation) {
    std::mt19937 rng(7);
    Matrix4f id;
    id.makeIndentity();
    EXPECT_TRUE(id.isIdentity());
    for (int n = 0; n < 20; ++n) {
        const Matrix4f m = randomMatrix(rng);
        EXPECT_EQ(id * m, m);
        EXPECT_EQ(m * id, m);
        Vector3df out;
        m.transformVect(out, Vector3df(0, 0, 0));
        // Element 15 is random too, so exact equality shows that transformVect does not divide by
        // w.
        EXPECT_EQ(out.x, m[12]);
        EXPECT_EQ(out.y, m[13]);
        EXPECT_EQ(out.z, m[14]);
    }
}

TEST(Matrix4f, ProductIsColumnMajorAndRightFactorActsFirst) {
    Matrix4f t;
    t.setTranslation(Vector3df(10, 0, 0));
    Matrix4f s;
    s.setScale(Vector3df(2, 2, 2));
    // t * s: scale first, then move.
    Vector3df p(1, 1, 1);
    (t * s).transformVect(p);
    // Scaling first gives (2, 2, 2), then the move gives 12. In the other order 1 becomes 11 and
    // is then doubled to 22.
    EXPECT_EQ(p, Vector3df(12, 2, 2));
    p.set(1, 1, 1);
    (s * t).transformVect(p);
    EXPECT_EQ(p, Vector3df(22, 2, 2));

    // Element formula P[4c + r] = sum_k A[4k + r] * B[4c + k].
    std::mt19937 rng(11);
    const Matrix4f a = randomMatrix(rng), b = randomMatrix(rng);
    const Matrix4f pr = a * b;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[4 * k + r] * b[4 * c + k];
            // The tolerance leaves room for the product to add its terms in another order than
            // this reference loop, which changes float rounding.
            EXPECT_NEAR(pr[4 * c + r], sum, 1e-3f);
        }
    Matrix4f acc = a;
    // The argument becomes the right factor, so a chain of *= puts newer transforms before the
    // older ones in effect.
    acc *= b;
    EXPECT_EQ(acc, pr);
}

TEST(Matrix4f, RotationDegreesTurnsAboutYAndKeepsTranslation) {
    Matrix4f m;
    m.setTranslation(Vector3df(5, 6, 7));
    // Element 3 lies outside the 3x3 part and gets an unusual value, so any stray write to it
    // would show.
    m[3] = 0.25f;
    m.setRotationDegrees(Vector3df(0, 90, 0));
    Vector3df v(1, 0, 0);
    Matrix4f rotOnly = m;
    // Without clearing the translation the turned vector would be shifted by (5, 6, 7) and hide
    // the rotation.
    rotOnly.setTranslation(Vector3df(0, 0, 0));
    rotOnly.transformVect(v);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 0.0f, 1e-6f);
    EXPECT_NEAR(v.z, -1.0f, 1e-6f);
    EXPECT_EQ(m[12], 5.0f);
    EXPECT_EQ(m[13], 6.0f);
    EXPECT_EQ(m[14], 7.0f);
    EXPECT_EQ(m[3], 0.25f) << "only the 3x3 part is written";
}

TEST(Matrix4f, RotationOrderIsXThenYThenZ) {
    const Vector3df deg(30, 45, 60);
    Matrix4f combined;
    combined.setRotationDegrees(deg);
    Matrix4f rx, ry, rz;
    rx.setRotationDegrees(Vector3df(deg.x, 0, 0));
    ry.setRotationDegrees(Vector3df(0, deg.y, 0));
    rz.setRotationDegrees(Vector3df(0, 0, deg.z));
    // X stands rightmost because it acts first; another order of the factors would give a
    // different matrix for these three angles.
    expectNear(combined, rz * ry * rx, 1e-6f);
    // rotationToDirection uses the same coefficients.
    const Vector3df f(0.3f, -0.2f, 0.9f);
    Vector3df viaMatrix = f;
    combined.transformVect(viaMatrix);
    EXPECT_EQ(deg.rotationToDirection(f), viaMatrix);
}

TEST(Matrix4f, InverseUndoesAndSingularFailsUntouched) {
    std::mt19937 rng(3);
    for (int n = 0; n < 20; ++n) {
        Matrix4f m = randomMatrix(rng);
        Matrix4f inv;
        ASSERT_TRUE(m.getInverse(inv));
        Matrix4f id;
        // The default matrix serves as the expected identity. The tolerance absorbs the rounding
        // built up by inverting and multiplying back.
        expectNear(m * inv, id, 1e-3f);
    }

    Matrix4f tiny;
    tiny[0] = 1e-7f; // determinant 1e-7
    Matrix4f out;
    out.setTranslation(Vector3df(1, 2, 3));
    const Matrix4f before = out;
    // The determinant is checked against a small bound, not against exact zero. On failure the
    // output keeps its old contents, so callers must test the result before using it.
    EXPECT_FALSE(tiny.getInverse(out));
    EXPECT_EQ(out, before);

    Matrix4f zeroRow;
    // These four elements form row 1 in column-major order, which makes the determinant exactly
    // zero.
    zeroRow[1] = zeroRow[5] = zeroRow[9] = zeroRow[13] = 0;
    EXPECT_FALSE(zeroRow.getInverse(out));

    Matrix4f small;
    small[0] = 1e-5f; // determinant above the bound still inverts
    ASSERT_TRUE(small.getInverse(out));
    // 1 / 1e-5 is 1e5, where float rounding of the input is magnified, hence the wide tolerance.
    // Together with the 1e-7 case this places the bound between the two determinants.
    EXPECT_NEAR(out[0], 1e5f, 1.0f);
}

TEST(Matrix4f, LookAtIsRightHanded) {
    Matrix4f view;
    view.buildCameraLookAtMatrixRH(Vector3df(0, 0, 10), Vector3df(0, 0, 0), Vector3df(0, 1, 0));
    Vector3df target(0, 0, 0);
    view.transformVect(target);
    EXPECT_EQ(target, Vector3df(0, 0, -10)) << "the camera looks down its negative z";
    Vector3df eye(0, 0, 10);
    view.transformVect(eye);
    EXPECT_EQ(eye, Vector3df(0, 0, 0));
    Vector3df up(0, 5, 0);
    view.transformVect(up);
    // The point is 5 above the target, so it keeps y = 5 and shares the target's depth of -10.
    EXPECT_EQ(up, Vector3df(0, 5, -10));
    EXPECT_EQ(view[3], 0.0f);
    EXPECT_EQ(view[15], 1.0f);
}

TEST(Matrix4f, PerspectiveMapsNearToZeroAndFarToOne) {
    Matrix4f p;
    p.buildProjectionMatrixPerspectiveFovRH(1.0f, 1.5f, 1.0f, 100.0f);
    const float h = static_cast<float>(1.0 / std::tan(0.5));
    EXPECT_FLOAT_EQ(p[5], h);
    // The aspect ratio narrows x only: h is about 1.830 and the x scale about 1.220. The angle is
    // the full vertical one in radians, hence the tangent of half of it.
    EXPECT_FLOAT_EQ(p[0], h / 1.5f);
    EXPECT_EQ(p[11], -1.0f);
    EXPECT_EQ(p[15], 0.0f);
    EXPECT_EQ(p[1], 0.0f);
    auto depth = [&p](float z) {
        const float zc = p[10] * z + p[14];
        // Element 15 is zero, so w is just -z: positive in front of the eye and equal to the
        // distance.
        const float wc = p[11] * z;
        return zc / wc;
    };
    EXPECT_NEAR(depth(-1.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(depth(-100.0f), 1.0f, 1e-6f);
}

TEST(Matrix4f, TransformBoxMovesTwoCornersAndRepairs) {
    Matrix4f m;
    m.setScale(Vector3df(-1, 1, 1));
    m.setTranslation(Vector3df(0, 10, 0));
    CBox3d box(Vector3df(1, 1, 1), Vector3df(2, 2, 2));
    // The corners map to (-1, 11, 1) and (-2, 12, 2). The mirrored x puts them in the wrong order,
    // so the box must be repaired before its edges can be used.
    m.transformBox(box);
    EXPECT_EQ(box.minEdge, Vector3df(-2, 11, 1));
    EXPECT_EQ(box.maxEdge, Vector3df(-1, 12, 2));

    // Only two corners: a 45 degree turn does not grow the box to the full hull.
    Matrix4f r;
    r.setRotationDegrees(Vector3df(0, 0, 45));
    CBox3d unit(Vector3df(-1, -1, 0), Vector3df(1, 1, 0));
    r.transformBox(unit);
    // (-1, -1) turns to (0, -1.414) and (1, 1) to (0, 1.414), leaving no width in x although the
    // turned square reaches 1.414 to each side.
    EXPECT_NEAR(unit.minEdge.x, 0.0f, 1e-6f);
    EXPECT_NEAR(unit.maxEdge.x, 0.0f, 1e-6f);
}

TEST(Matrix4f, TransformIntoItsOwnInputMatchesTheCopyingForm) {
    Matrix4f m;
    m.makeIndentity();
    m.setRotationDegrees(Vector3df(30, 45, 60));
    m.setTranslation(Vector3df(1, 2, 3));
    const Vector3df start(4, -5, 6);
    Vector3df apart;
    m.transformVect(apart, start);
    Vector3df same = start;
    // Input and output are the same object, so all three components must be read before the first
    // is written; otherwise y and z would be computed from the new x. Comparing floats one by one
    // keeps the check exact.
    m.transformVect(same, same);
    EXPECT_EQ(same.x, apart.x);
    EXPECT_EQ(same.y, apart.y);
    EXPECT_EQ(same.z, apart.z);
}

TEST(Matrix4f, ClipsAwayOnlyBoxesWhollyBeyondOneClipPlane) {
    struct Case {
        const char* what;
        CBox3d box;
        bool away;
    };
    // Under the identity the clip volume is the cube from -1 to 1.
    const Case cases[] = {
        {"inside", CBox3d(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f), false},
        {"around the whole volume", CBox3d(-5, -5, -5, 5, 5, 5), false},
        {"across the right plane", CBox3d(0.9f, 0, 0, 1.5f, 0.1f, 0.1f), false},
        {"touching the left plane", CBox3d(-2, 0, 0, -1, 0.1f, 0.1f), false},
        {"beyond the right plane", CBox3d(1.01f, 0, 0, 2, 0.1f, 0.1f), true},
        {"beyond the left plane", CBox3d(-2, 0, 0, -1.01f, 0.1f, 0.1f), true},
        {"above", CBox3d(0, 1.5f, 0, 0.1f, 3, 0.1f), true},
        {"below", CBox3d(0, -3, 0, 0.1f, -1.5f, 0.1f), true},
        {"beyond the far plane", CBox3d(0, 0, 1.2f, 0.1f, 0.1f, 4), true},
        {"before the near plane", CBox3d(0, 0, -4, 0.1f, 0.1f, -1.2f), true},
        {"across a corner", CBox3d(0.95f, 0.95f, 0, 3, 3, 0.1f), false},
    };
    Matrix4f id;
    // A box is dropped only when it lies strictly past a single plane, so touching x = -1 keeps
    // it. The corner case stays because its point (0.95, 0.95, 0) is inside.
    for (const Case& c : cases) EXPECT_EQ(id.clipsAwayBox(c.box), c.away) << c.what;

    // A perspective view: 90 degrees both ways, near 1, far 100, looking down -z.
    Matrix4f proj;
    proj.buildProjectionMatrixPerspectiveFovRH(3.14159265f / 2, 1.0f, 1.0f, 100.0f);
    EXPECT_FALSE(proj.clipsAwayBox(CBox3d(-1, -1, -11, 1, 1, -9))) << "ahead";
    EXPECT_FALSE(proj.clipsAwayBox(CBox3d(9, -1, -11, 11, 1, -9))) << "across the right edge at depth 10";
    // With 90 degrees the half-width equals the depth. The deepest face is at 11, so a box
    // starting at x = 12 is outside throughout, while the previous one starts at 9 and straddles
    // the edge.
    EXPECT_TRUE(proj.clipsAwayBox(CBox3d(12, -1, -11, 14, 1, -9))) << "right of the view at depth 10";
    EXPECT_TRUE(proj.clipsAwayBox(CBox3d(-1, -1, 5, 1, 1, 7))) << "behind the eye";
    EXPECT_TRUE(proj.clipsAwayBox(CBox3d(-1, -1, -300, 1, 1, -200))) << "past the far plane";
    EXPECT_FALSE(proj.clipsAwayBox(CBox3d(-1, -1, -300, 1, 1, -50))) << "across the far plane";

    // A matrix holding no numbers never culls.
    Matrix4f broken;
    broken[0] = std::nanf("");
    // Element 3 feeds x into w, so w is NaN as well and every comparison with it is false. With
    // only element 0 broken, y = 5 against w = 1 would still cull the box.
    broken[3] = std::nanf("");
    EXPECT_FALSE(broken.clipsAwayBox(CBox3d(5, 5, 5, 6, 6, 6)));
}
