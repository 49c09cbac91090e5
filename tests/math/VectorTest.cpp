/*
 * Fixes the numeric behaviour of the 3D vector: tolerant equality, arithmetic, normalising and the
 * conversion between directions and angles in degrees. Equality comes first because the other
 * tests compare whole vectors through it; where exact bits matter, they compare single components
 * instead. getHorizontalAngle and rotationToDirection are partners, turning a direction into
 * angles and those angles back into the direction.
 */
#include "FzCore/math/Vector3d.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace GEngine;

TEST(Vector3d, EqualityUsesTheToleranceBoundIncluded) {
    const Vector3df a(1.0f, 2.0f, 3.0f);
    // 1 + 1e-6 rounds to about 1 + 9.54e-7 in float, just under the bound. The exact bound can
    // therefore only be tried around zero, as in the next check.
    EXPECT_TRUE(a == Vector3df(1.0f + 1e-6f, 2.0f, 3.0f - 5e-7f));
    EXPECT_TRUE(Vector3df(0, 0, 0) == Vector3df(1e-6f, -1e-6f, 0)) << "the bound itself counts as within";
    EXPECT_TRUE(a != Vector3df(1.0f, 2.0f, 3.001f));
    EXPECT_FALSE(Vector3df(0, 0, 0) == Vector3df(2e-6f, 0, 0));
}

TEST(Vector3d, ArithmeticIsComponentWise) {
    const Vector3df a(2, 4, 8), b(1, 2, 4);
    EXPECT_EQ(a + b, Vector3df(3, 6, 12));
    EXPECT_EQ(a - b, Vector3df(1, 2, 4));
    EXPECT_EQ(a * 0.5f, Vector3df(1, 2, 4));
    EXPECT_EQ(a / 2.0f, Vector3df(1, 2, 4));
    EXPECT_EQ(a / b, Vector3df(2, 2, 2));
    EXPECT_FLOAT_EQ(a.dotProduct(b), 2 + 8 + 32);
    // The differences are 1, 2 and 4, so the squared distance is 21; no root is taken.
    EXPECT_FLOAT_EQ(a.getDistanceFromSQ(b), 1 + 4 + 16);
}

TEST(Vector3d, CrossProductFollowsTheRightHand) {
    EXPECT_EQ(Vector3df(1, 0, 0).crossProduct(Vector3df(0, 1, 0)), Vector3df(0, 0, 1));
    EXPECT_EQ(Vector3df(0, 1, 0).crossProduct(Vector3df(0, 0, 1)), Vector3df(1, 0, 0));
    // Works out to (-3, 6, -3). Swapping the operands would negate it.
    EXPECT_EQ(Vector3df(2, 3, 4).crossProduct(Vector3df(5, 6, 7)), Vector3df(3 * 7 - 4 * 6, 4 * 5 - 2 * 7, 2 * 6 - 3 * 5));
}

TEST(Vector3d, NormalizeLeavesNearZeroVectorsAlone) {
    struct Case {
        Vector3df in;
        Vector3df out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{1e-4f, 0, 0}, {1e-4f, 0, 0}}, // squared length 1e-8
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{0, -2, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        Vector3df v = c.in;
        // Normalising changes the vector in place, hence the copy. Dividing a zero vector by its
        // length would give NaN, so very short ones stay as they are and callers cannot count on
        // unit length.
        v.normalize();
        EXPECT_FLOAT_EQ(v.x, c.out.x);
        EXPECT_FLOAT_EQ(v.y, c.out.y);
        EXPECT_FLOAT_EQ(v.z, c.out.z);
    }
    Vector3df tiny(1e-4f, 0, 0);
    EXPECT_EQ(tiny.normalize().x, 1e-4f) << "unchanged to the bit";
}

TEST(Vector3d, HorizontalAngleKeepsTheExactFloatSteps) {
    // (0, 0, 1): the X angle comes out at about -4.9e-6; +360 rounds to 360 in float
    // and the wrap then gives exactly 0.
    const Vector3df forward = Vector3df(0, 0, 1).getHorizontalAngle();
    EXPECT_EQ(forward.x, 0.0f);
    EXPECT_EQ(forward.y, 0.0f);
    EXPECT_EQ(forward.z, 0.0f);

    // The shortened degree constant shows in the Y angle of (1, 0, 0).
    const Vector3df right = Vector3df(1, 0, 0).getHorizontalAngle();
    // This is the float directly below 90. The exact comparison would catch a more precise
    // constant, which would change the result.
    EXPECT_EQ(right.y, 89.99999237060546875f);
    EXPECT_NE(right.y, 90.0f);

    // Straight up gives 0 - 90, wrapped by +360 to 270. The constant is multiplied by zero here,
    // so the result is exact.
    EXPECT_EQ(Vector3df(0, 1, 0).getHorizontalAngle().x, 270.0f);
    // Straight down: 180 - 90 = 90, minus the constant's shortfall.
    EXPECT_NEAR(Vector3df(0, -1, 0).getHorizontalAngle().x, 90.0f, 1e-4f);
    // Negative yaw is brought into [0, 360).
    const Vector3df left = Vector3df(-1, 0, 0).getHorizontalAngle();
    EXPECT_NEAR(left.y, 270.0f, 1e-4f);
    EXPECT_GE(left.y, 0.0f);
    EXPECT_LT(left.y, 360.0f);
}

TEST(Vector3d, RotationToDirectionTurnsForwards) {
    // 90 degrees about Y turns +x into -z (right-handed), +z into +x.
    const Vector3df yaw(0, 90, 0);
    const Vector3df a = yaw.rotationToDirection(Vector3df(1, 0, 0));
    EXPECT_NEAR(a.x, 0.0f, 1e-6f);
    EXPECT_NEAR(a.y, 0.0f, 1e-6f);
    EXPECT_NEAR(a.z, -1.0f, 1e-6f);
    // Without an argument the forward direction (0, 0, 1) is turned.
    const Vector3df b = yaw.rotationToDirection();
    EXPECT_NEAR(b.x, 1.0f, 1e-6f);
    EXPECT_NEAR(b.z, 0.0f, 1e-6f);
    // The horizontal angle of a direction turns forwards back onto that direction.
    const Vector3df dir = Vector3df(1, 0, 1).normalize();
    const Vector3df back = dir.getHorizontalAngle().rotationToDirection();
    // The angles are 0 and about 45 degrees; the wider tolerance covers rounding from both
    // conversions.
    EXPECT_TRUE(back.equals(dir, 1e-5f));
}

TEST(Vector3d, ReciprocalHelpers) {
    EXPECT_FLOAT_EQ(reciprocal(4.0f), 0.25f);
    // Takes the root first, then the reciprocal: 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(reciprocal_squareroot(4.0f), 0.5f);
}
