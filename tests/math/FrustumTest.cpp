/*
 * Checks a view frustum built from a real camera against positions worked out by hand, and a
 * default one for its degenerate behaviour. The camera tests share makeFrustum, which multiplies
 * projection by view and lets setFrom derive the planes; corners and bounding box are then read
 * from the result. Plane normals point out of the volume, so a point inside lies at the back of
 * the planes.
 */
#include "FzCore/math/CViewFrustum.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace GEngine;

namespace {

// A camera at (0, 0, 10) looking at the origin, 90 degrees vertical, square, near 1, far 100.
CViewFrustum makeFrustum() {
    Matrix4f view, proj;
    const Vector3df eye(0, 0, 10);
    view.buildCameraLookAtMatrixRH(eye, Vector3df(0, 0, 0), Vector3df(0, 1, 0));
    proj.buildProjectionMatrixPerspectiveFovRH(static_cast<float>(M_PI / 2), 1.0f, 1.0f, 100.0f);
    CViewFrustum f;
    // The eye goes in before setFrom because the bounding box read later must contain it, and no
    // recalculation follows here.
    f.cameraPosition = eye;
    // The right factor acts first: world points pass through the view, then the projection.
    f.setFrom(proj * view);
    return f;
}

} // namespace

TEST(CViewFrustum, NewFrustumIsZeroWithIdentityMatrices) {
    const CViewFrustum f;
    EXPECT_EQ(f.cameraPosition, Vector3df(0, 0, 0));
    EXPECT_EQ(f.boundingBox.minEdge, Vector3df(0, 0, 0));
    EXPECT_EQ(f.boundingBox.maxEdge, Vector3df(0, 0, 0));
    EXPECT_TRUE(f.getTransform(CViewFrustum::ETS_VIEW).isIdentity());
    EXPECT_TRUE(f.getTransform(CViewFrustum::ETS_PROJECTION).isIdentity());
    for (const CPlane3d& p : f.planes) EXPECT_EQ(p.normal, Vector3df(0, 1, 0));
}

TEST(CViewFrustum, PlanesPointOutwards) {
    const CViewFrustum f = makeFrustum();
    for (const CPlane3d& p : f.planes) EXPECT_NEAR(p.normal.getLength(), 1.0f, 1e-5f);

    const Vector3df inside(0, 0, 0);
    for (int i = 0; i < CViewFrustum::VF_PLANE_COUNT; ++i)
        EXPECT_EQ(f.planes[i].classifyPointRelation(inside), ISREL3D_BACK) << "plane " << i;

    struct Case {
        Vector3df p;
        int plane;
    } outside[] = {
        {{0, 0, -95}, CViewFrustum::VF_FAR_PLANE},  {{0, 0, 9.5f}, CViewFrustum::VF_NEAR_PLANE},
        {{-30, 0, 0}, CViewFrustum::VF_LEFT_PLANE}, {{30, 0, 0}, CViewFrustum::VF_RIGHT_PLANE},
        {{0, -30, 0}, CViewFrustum::VF_BOTTOM_PLANE}, {{0, 30, 0}, CViewFrustum::VF_TOP_PLANE},
    };
    // Each point is checked only against the plane it crosses. At the origin the view is 10 deep
    // and so 10 wide to each side, which puts x = 30 outside; z = 9.5 is only 0.5 from the eye,
    // short of the near distance 1.
    for (const Case& c : outside)
        EXPECT_EQ(f.planes[c.plane].classifyPointRelation(c.p), ISREL3D_FRONT) << "plane " << c.plane;

    // The far plane lies 100 in front of the camera, the near plane 1.
    EXPECT_NEAR(f.planes[CViewFrustum::VF_FAR_PLANE].getDistanceTo(Vector3df(0, 0, -90)), 0.0f, 1e-3f);
    EXPECT_NEAR(f.planes[CViewFrustum::VF_NEAR_PLANE].getDistanceTo(Vector3df(0, 0, 9)), 0.0f, 1e-4f);
}

TEST(CViewFrustum, FarCornersAndBoundingBox) {
    const CViewFrustum f = makeFrustum();
    // 90 degrees: at distance 100 the far plane reaches 100 to each side.
    const float tol = 0.05f;
    const Vector3df lu = f.getFarLeftUp(), ru = f.getFarRightUp(), ld = f.getFarLeftDown(), rd = f.getFarRightDown();
    EXPECT_TRUE(lu.equals(Vector3df(-100, 100, -90), tol)) << lu.x << "," << lu.y << "," << lu.z;
    EXPECT_TRUE(ru.equals(Vector3df(100, 100, -90), tol));
    EXPECT_TRUE(ld.equals(Vector3df(-100, -100, -90), tol));
    EXPECT_TRUE(rd.equals(Vector3df(100, -100, -90), tol));

    const CBox3d& b = f.getBoundingBox();
    EXPECT_TRUE(b.minEdge.equals(Vector3df(-100, -100, -90), tol));
    // The far corners sit at z = -90, so a maximum z of 10 can only come from the eye.
    EXPECT_TRUE(b.maxEdge.equals(Vector3df(100, 100, 10), tol)) << "grown from the camera position";
}

TEST(CViewFrustum, CornersOfPlanesThatDoNotMeetAreTheOrigin) {
    CViewFrustum f;
    // Default planes are all parallel (normal (0, 1, 0)): no corner exists.
    EXPECT_EQ(f.getFarLeftUp(), Vector3df(0, 0, 0));
    f.cameraPosition.set(5, 5, 5);
    // Assigning cameraPosition does not refresh the box. The missing corners count as the origin,
    // so the box spans (5, 5, 5) and (0, 0, 0).
    f.recalculateBoundingBox();
    EXPECT_EQ(f.boundingBox.minEdge, Vector3df(0, 0, 0));
    EXPECT_EQ(f.boundingBox.maxEdge, Vector3df(5, 5, 5));
}
