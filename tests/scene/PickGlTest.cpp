/*
 * Checks the way from a screen pixel to a ray, and from that ray to a scene node, with the
 * fixture's camera, driver and viewport behind the collision manager. The usual order is camera
 * and boxes first, then drawAll, then the query. The expected numbers rest on a 480 x 320 viewport
 * with its centre at pixel (240, 160) and on an eye at z = 100 looking down -z.
 */
#include <gtest/gtest.h>

#include <string>

#include "FzCore/scene/ISceneCollisionManager.h"
#include "tests/support/SceneGlFixture.h"
#include "tests/support/TestNodes.h"

using GEngine::CBox3d;
using GEngine::CLine3df;
using GEngine::CPoint2d;
using GEngine::ISceneNode;
using GEngine::Vector3df;
using tillora::test::LoggingNode;

namespace {

class PickGlTest : public tillora::test::SceneGlFixture {
protected:
    // The position is relative to the parent, and half is half an edge: 10 gives a cube 20 units
    // wide.
    LoggingNode* box(ISceneNode* parent, const std::string& name, const Vector3df& at, float half) {
        auto* n = new LoggingNode(smgr, name);
        n->setBox(CBox3d(-half, -half, -half, half, half, half));
        n->setPosition(at);
        parent->addChild(n);
        return n;
    }
    // A miss comes back as an empty string, so a box needs a non-empty name to be told apart from
    // no hit.
    std::string pick(int x, int y) {
        ISceneNode* n = smgr->getSceneCollisionManager()->getSceneNodeFromScreenCoordinatesBB(CPoint2d<int>(x, y));
        return n ? n->getName() : "";
    }
    void expectNear(const Vector3df& got, const Vector3df& want, float tol) {
        EXPECT_NEAR(got.x, want.x, tol);
        EXPECT_NEAR(got.y, want.y, tol);
        EXPECT_NEAR(got.z, want.z, tol);
    }
};

} // namespace

TEST_F(PickGlTest, RayRunsFromTheEyeToTheFarPlane) {
    camera(Vector3df(0, 0, 100), Vector3df(0, 0, 0));
    smgr->drawAll(16, nullptr);
    GEngine::ISceneCollisionManager* cm = smgr->getSceneCollisionManager();

    const CLine3df centre = cm->getRayFromScreenCoordinates(CPoint2d<int>(240, 160));
    // The ray starts at the eye itself, not on the near plane.
    expectNear(centre.start, Vector3df(0, 0, 100), 1e-3f);
    expectNear(centre.end, Vector3df(0, 0, -900), 0.1f);

    // Top left of the screen: the far plane's left-up corner (1000 ahead, 90 degrees
    // vertical, 1.5 wide).
    const CLine3df corner = cm->getRayFromScreenCoordinates(CPoint2d<int>(0, 0));
    expectNear(corner.end, Vector3df(-1500, 1000, -900), 0.5f);
    // y grows downwards on the screen.
    const CLine3df low = cm->getRayFromScreenCoordinates(CPoint2d<int>(240, 320));
    expectNear(low.end, Vector3df(0, -1000, -900), 0.5f);
}

TEST_F(PickGlTest, ScreenPointPicksTheNearestPickableNode) {
    camera(Vector3df(0, 0, 100), Vector3df(0, 0, 0));
    ISceneNode* root = smgr->getRootSceneNode();
    // Listed far first: the order of the children must not matter.
    box(root, "behind", Vector3df(0, 0, -50), 20);
    box(root, "centre", Vector3df(0, 0, 0), 10);
    box(root, "right", Vector3df(50, 0, 0), 10);
    LoggingNode* fence = box(root, "fence", Vector3df(-50, 0, 0), 10);
    box(fence, "onFence", Vector3df(0, 0, 0), 10);
    // This has to take onFence out too: both boxes sit at x = -50, which is pixel 240 - 80 = 160,
    // and that case expects no name.
    fence->setPickable(false);
    smgr->drawAll(16, nullptr);

    struct Case {
        int x, y;
        const char* want;
    };
    // At z = 0 one unit is 1.6 pixels: x = 50 is at 240 + 80. Twenty pixels up the ray
    // passes over the centre box and meets the bigger one behind it.
    const Case cases[] = {
        {240, 160, "centre"}, {320, 160, "right"}, {160, 160, ""}, {10, 10, ""}, {240, 140, "behind"},
    };
    // For (240, 140) the ray climbs 20/160 = 0.125 per unit of depth. It is 11.25 high at the
    // centre box's front face (90 away, top at 10) and 16.25 high at the front face of "behind"
    // (130 away, top at 20).
    for (const Case& c : cases) EXPECT_EQ(pick(c.x, c.y), c.want) << "at (" << c.x << ", " << c.y << ")";
}

TEST_F(PickGlTest, OrthogonalCameraCastsParallelRays) {
    tillora::test::TestCamera* cam = camera(Vector3df(0, 0, 100), Vector3df(0, 0, 0));
    GEngine::Matrix4f ortho; // 480 x 320 units, near 1, far 1000, right-handed
    ortho[0] = 2.0f / 480;
    ortho[5] = 2.0f / 320;
    // These two terms map depth to 0..1: z = -1 gives 0 and z = -1000 gives 1.
    ortho[10] = 1.0f / (1 - 1000.0f);
    ortho[14] = 1.0f / (1 - 1000.0f);
    cam->setProjectionMatrix(ortho, true);
    box(smgr->getRootSceneNode(), "side", Vector3df(120, 0, 0), 10);
    smgr->drawAll(16, nullptr);

    const CLine3df ray = smgr->getSceneCollisionManager()->getRayFromScreenCoordinates(CPoint2d<int>(360, 160));
    // One pixel is one unit here, so pixel 360 lies 360 - 240 = 120 units to the right. The start
    // moves sideways with it instead of staying at the eye.
    expectNear(ray.start, Vector3df(120, 0, 100), 0.05f);
    EXPECT_NEAR(ray.end.x, 120, 0.05f);
    EXPECT_EQ(pick(360, 160), "side");

    // The same point through the perspective camera misses it (x = 75 at z = 0).
    cam->setFOV(3.14159265f / 2);
    smgr->drawAll(16, nullptr);
    // The perspective ray moves 120/160 = 0.75 sideways per unit of depth, so it runs from x =
    // 67.5 to 82.5 over the box's depth, short of its side at 110.
    EXPECT_EQ(pick(360, 160), "");
}

TEST_F(PickGlTest, NoCameraOrNoViewportPicksNothing) {
    box(smgr->getRootSceneNode(), "centre", Vector3df(0, 0, 0), 10);
    smgr->drawAll(16, nullptr);
    const CLine3df ray = smgr->getSceneCollisionManager()->getRayFromScreenCoordinates(CPoint2d<int>(240, 160));
    // Without a camera the ray has no length, and the pick below must cope with that.
    EXPECT_EQ(ray.start, ray.end);
    EXPECT_EQ(pick(240, 160), "");

    camera(Vector3df(0, 0, 100), Vector3df(0, 0, 0));
    smgr->drawAll(16, nullptr);
    // Finding the box now shows that the empty result above came from the missing camera and not
    // from the box.
    EXPECT_EQ(pick(240, 160), "centre");
    // No draw follows, so the pick has to notice the empty viewport at the time of the call.
    driver->setViewPort(GEngine::CDimension2d<int>(0, 0));
    EXPECT_EQ(pick(240, 160), "");
    driver->setViewPort(GEngine::CDimension2d<int>(480, 320));
}
