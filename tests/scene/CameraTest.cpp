/*
 * Checks a scene camera through the TestCamera helper: defaults, the link between target and
 * rotation, projection setters, and what Render computes. Each test builds its own camera without
 * a scene manager, so no state passes between them. With the binding on, a change to target or
 * rotation carries over to the other; with it off the two are plain values. The view matrix,
 * frustum and bounding box are read after Render, which fills them from the position, target and
 * projection set before it.
 */
#include <gtest/gtest.h>

#include "FzCore/math/CViewFrustum.h"
#include "tests/support/TestCamera.h"

using GEngine::CBox3d;
using GEngine::Matrix4f;
using GEngine::Vector3df;
using tillora::test::TestCamera;

namespace {

// Compares axis by axis, so a failure names the axis that is off. A tolerance of 0 demands the
// exact value, which suits numbers that are stored and not computed.
void expectNear(const Vector3df& got, const Vector3df& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

} // namespace

TEST(CameraTest, NewCameraDefaults) {
    TestCamera cam(nullptr);
    EXPECT_TRUE(cam.isUserInputEnable());
    EXPECT_FALSE(cam.isOrthogonal());
    EXPECT_FALSE(cam.getTargetAndRotationBinding());
    EXPECT_FLOAT_EQ(cam.getRotateSpeed(), 0.1f);
    EXPECT_FLOAT_EQ(cam.getMoveSpeed(), 0.1f);
    EXPECT_TRUE(cam.getProjectionMatrix().isIdentity());
    EXPECT_TRUE(cam.getViewMatrix().isIdentity());
    EXPECT_EQ(cam.findChildNodeById(3), nullptr);
    // Nothing has been computed yet.
    EXPECT_EQ(cam.getBoundingBox(), CBox3d(0, 0, 0, 0, 0, 0));
}

TEST(CameraTest, BoundTargetEndsOneUnitAhead) {
    struct Case {
        Vector3df position;
        Vector3df target;
        Vector3df wantTarget;
        Vector3df wantRotation;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 10}, {0, 0, 1}, {0, 0, 0}},
        {{5, 0, 0}, {5, 0, 10}, {5, 0, 1}, {0, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, {1, 0, 0}, {0, 89.99999f, 0}},
        {{0, 0, 0}, {0, 0, -3}, {0, 0, -1}, {0, 180, 0}},
    };
    // The bound target keeps its direction but not its distance: from (5,0,0) towards (5,0,10) the
    // direction is (0,0,1), so the target becomes (5,0,1). Binding comes before place() so that
    // the placing itself runs with it on.
    for (const Case& c : cases) {
        TestCamera cam(nullptr);
        cam.bindTargetAndRotation(true);
        cam.place(c.position, c.target);
        expectNear(cam.getTarget(), c.wantTarget);
        expectNear(cam.getRotation(), c.wantRotation);
    }
}

TEST(CameraTest, UnboundTargetAndRotationAreIndependent) {
    TestCamera cam(nullptr);
    cam.setTarget(Vector3df(0, 0, 10));
    expectNear(cam.getTarget(), Vector3df(0, 0, 10), 0);
    expectNear(cam.getRotation(), Vector3df(0, 0, 0), 0);
    cam.setRotate(Vector3df(0, 90, 0));
    expectNear(cam.getTarget(), Vector3df(0, 0, 10), 0);
    expectNear(cam.getRotation(), Vector3df(0, 90, 0), 0);
}

TEST(CameraTest, BoundRotationMovesTheTarget) {
    TestCamera cam(nullptr);
    cam.setPosition(Vector3df(0, 10, 0));
    cam.updateAbsolutePosition();
    cam.bindTargetAndRotation(true);
    // A yaw of 90 degrees turns the forward axis +z into +x, and one unit from (0,10,0) that way
    // is (1,10,0).
    cam.setRotate(Vector3df(0, 90, 0));
    expectNear(cam.getTarget(), Vector3df(1, 10, 0));
}

TEST(CameraTest, ProjectionSettersRebuildFromAllFour) {
    TestCamera cam(nullptr);
    cam.setFOV(1.0f);
    cam.setAspectRatio(1.5f);
    cam.setNearValue(2.0f);
    cam.setFarValue(500.0f);
    Matrix4f want;
    want.buildProjectionMatrixPerspectiveFovRH(1.0f, 1.5f, 2.0f, 500.0f);
    // Equality here needs the last setter to have kept the three values set before it.
    EXPECT_TRUE(cam.getProjectionMatrix().equals(want));
    EXPECT_FLOAT_EQ(cam.getFOV(), 1.0f);
    EXPECT_FLOAT_EQ(cam.getAspectRatio(), 1.5f);
    EXPECT_FLOAT_EQ(cam.getNearValue(), 2.0f);
    EXPECT_FLOAT_EQ(cam.getFarValue(), 500.0f);
}

TEST(CameraTest, SetFovReplacesAnOrthogonalMatrixButKeepsTheFlag) {
    TestCamera cam(nullptr);
    Matrix4f ortho;
    ortho[0] = 0.01f;
    ortho[5] = 0.02f;
    cam.setProjectionMatrix(ortho, true);
    EXPECT_TRUE(cam.isOrthogonal());
    EXPECT_TRUE(cam.getProjectionMatrix().equals(ortho));

    cam.setFOV(0.8f);
    EXPECT_TRUE(cam.isOrthogonal());
    // Elements 11 and 15 tell the kinds apart: a right-handed perspective matrix has -1 and 0
    // there, so the matrix is perspective although the flag still says orthogonal.
    EXPECT_FLOAT_EQ(cam.getProjectionMatrix()[11], -1.0f);
    EXPECT_FLOAT_EQ(cam.getProjectionMatrix()[15], 0.0f);
}

TEST(CameraTest, RenderBuildsViewAndViewArea) {
    TestCamera cam(nullptr);
    cam.setFOV(3.14159265f / 2);
    cam.setAspectRatio(1.0f);
    cam.setNearValue(1.0f);
    cam.setFarValue(100.0f);
    cam.place(Vector3df(0, 0, 50), Vector3df(0, 0, 0));
    cam.Render(0, nullptr);

    // The origin lies 50 in front of the eye: view space (0, 0, -50).
    Vector3df p(0, 0, 0);
    cam.getViewMatrix().transformVect(p);
    expectNear(p, Vector3df(0, 0, -50));

    const GEngine::CViewFrustum* f = cam.getViewFrustum();
    expectNear(f->cameraPosition, Vector3df(0, 0, 50));
    // Far plane 100 ahead with a 90 degree view: corners at +-100 across.
    expectNear(f->getFarLeftUp(), Vector3df(-100, 100, -50), 1e-2f);
    expectNear(f->getFarRightDown(), Vector3df(100, -100, -50), 1e-2f);
    const CBox3d box = cam.getBoundingBox();
    // The box reaches from the far plane, at z 50 - 100 = -50, back to the eye at z 50, not just
    // to the near plane at 49.
    expectNear(box.minEdge, Vector3df(-100, -100, -50), 1e-2f);
    expectNear(box.maxEdge, Vector3df(100, 100, 50), 1e-2f);
}

TEST(CameraTest, PlainSettersStore) {
    TestCamera cam(nullptr);
    cam.enableUserInput(false);
    cam.setRotateSpeed(2.5f);
    cam.setMoveSpeed(4.0f);
    cam.setUpVector(Vector3df(0, 0, 1));
    EXPECT_FALSE(cam.isUserInputEnable());
    EXPECT_FLOAT_EQ(cam.getRotateSpeed(), 2.5f);
    EXPECT_FLOAT_EQ(cam.getMoveSpeed(), 4.0f);
    expectNear(cam.getUpVector(), Vector3df(0, 0, 1), 0);
}
