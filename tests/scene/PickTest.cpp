/*
 * Checks ray picking on hand-made rays, with no driver or scene manager behind the collision
 * manager. One group of tests picks by bounding box through Scene, the other by triangles that a
 * box selector makes from a node. World transforms have to be current before a query, so tests
 * either call animate on the whole tree or updateAbsolutePosition on a lone node. Expected results
 * follow from which box face the ray meets first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FzCore/scene/CSceneCollisionManager.h"
#include "FzCore/scene/CTriangleBBSelector.h"
#include "tests/support/TestNodes.h"

using GEngine::CBox3d;
using GEngine::CLine3df;
using GEngine::CSceneCollisionManager;
using GEngine::CTriangle3df;
using GEngine::ISceneNode;
using GEngine::Vector3df;
using tillora::test::LoggingNode;

namespace {

// A root with boxes placed in world space; the ray runs down -z from z = 100.
struct Scene {
    // Both pointers are null, so the picker has no scene to fall back on and each tree search is
    // given root explicitly.
    Scene() : picker(nullptr, nullptr) {
        root = new LoggingNode(nullptr, "root");
        root->setRootNode(true);
    }
    ~Scene() { delete root; }

    // The position is relative to the parent. With the default half of 1, a box at z = 20 has its
    // front face at z = 21.
    LoggingNode* box(ISceneNode* parent, const std::string& name, const Vector3df& at, float half = 1) {
        auto* n = new LoggingNode(nullptr, name);
        n->setBox(CBox3d(-half, -half, -half, half, half, half));
        n->setPosition(at);
        parent->addChild(n);
        return n;
    }
    // Call this after placing and scaling nodes and before picking.
    void animate() { root->Animate(16, nullptr); }
    std::string pick(const CLine3df& ray) {
        // The mask of 0 leaves nodes without an ID in the search; none of the boxes here sets one.
        ISceneNode* n = picker.getSceneNodeFromRayBB(ray, 0, false, root);
        return n ? n->getName() : "";
    }

    LoggingNode* root;
    CSceneCollisionManager picker;
};

// A larger z is met earlier on this ray: the face at z = 21 is 79 units from the start, the one at
// z = -19 is 119.
const CLine3df kDown(0, 0, 100, 0, 0, -100);

} // namespace

TEST(PickTest, NearerBoxWinsWhateverTheChildOrder) {
    struct Case {
        const char* first;
        float firstZ;
        const char* second;
        float secondZ;
    };
    const Case cases[] = {
        {"near", 20, "far", -20},
        {"far", -20, "near", 20},
    };
    // Running both orders catches a picker that simply keeps the first or the last hit. A fresh
    // Scene for each case keeps the other order's boxes out.
    for (const Case& c : cases) {
        Scene s;
        s.box(s.root, c.first, Vector3df(0, 0, c.firstZ));
        s.box(s.root, c.second, Vector3df(0, 0, c.secondZ));
        s.animate();
        EXPECT_EQ(s.pick(kDown), "near") << "children " << c.first << ", " << c.second;
    }
}

// The ray enters inFront at z = 11, parent at 5 and behind at -9. Stopping at the parent would
// miss inFront, and preferring children whatever their distance could return behind.
TEST(PickTest, DeeperNodeWinsOnlyWhenNearer) {
    Scene s;
    LoggingNode* parent = s.box(s.root, "parent", Vector3df(0, 0, 0), 5);
    s.box(parent, "inFront", Vector3df(0, 0, 10));
    s.box(parent, "behind", Vector3df(0, 0, -10));
    s.animate();
    EXPECT_EQ(s.pick(kDown), "inFront");
}

// Both wall (front face at z = 35) and onWall (31) are nearer than ground (-29), so "ground" can
// only win if the child is skipped along with its parent.
TEST(PickTest, HiddenOrUnpickableSubtreesAreSkipped) {
    for (bool hideInsteadOfUnpick : {false, true}) {
        Scene s;
        LoggingNode* wall = s.box(s.root, "wall", Vector3df(0, 0, 30), 5);
        s.box(wall, "onWall", Vector3df(0, 0, 0));
        s.box(s.root, "ground", Vector3df(0, 0, -30));
        if (hideInsteadOfUnpick)
            wall->setVisible(false);
        else
            wall->setPickable(false);
        s.animate();
        EXPECT_EQ(s.pick(kDown), "ground") << (hideInsteadOfUnpick ? "hidden" : "unpickable");
    }
}

TEST(PickTest, NothingOnTheRayGivesNull) {
    Scene s;
    // The box covers x from 9 to 11, while the ray stays at x = 0.
    s.box(s.root, "aside", Vector3df(10, 0, 0));
    s.animate();
    EXPECT_EQ(s.pick(kDown), "");
}

TEST(PickTest, RayStartingInsideABox) {
    // The eye stands inside a building; the building counts from where the ray leaves it.
    struct Case {
        const char* other;
        float otherZ;
        const char* want;
    };
    const Case cases[] = {
        {"beyond", -50, "building"}, // past the point where the ray leaves
        {"inside", -5, "inside"},    // entered before the ray leaves the building
        {"behind", 5, "building"},   // behind the eye
    };
    // The building counts as 10 units away, where the ray leaves it. "inside" is entered after 4
    // units and wins, "beyond" only after 49 and loses.
    for (const Case& c : cases) {
        // The building's exit distance must compare correctly whether it is the first hit found or
        // the later one.
        for (bool buildingFirst : {true, false}) {
            Scene s;
            if (buildingFirst) s.box(s.root, "building", Vector3df(0, 0, 0), 10);
            s.box(s.root, c.other, Vector3df(0, 0, c.otherZ));
            if (!buildingFirst) s.box(s.root, "building", Vector3df(0, 0, 0), 10);
            s.animate();
            EXPECT_EQ(s.pick(CLine3df(0, 0, 0, 0, 0, -100)), c.want)
                << c.other << (buildingFirst ? ", building first" : ", building last");
        }
    }
}

TEST(PickTest, ReducedModelIsPickedAgainstItsShrunkBox) {
    // Full box x -700..700, y 0..120, z -60..60; shrunk: x from -69.5, y up to 100,
    // z up to 50.
    struct Case {
        Vector3df through;
        bool reduced;
        bool hit;
    };
    const Case cases[] = {
        {{0, 50, 0}, true, true},     {{0, 110, 0}, true, false},  {{-100, 50, 0}, true, false},
        {{0, 110, 0}, false, true},   {{-100, 50, 0}, false, true}, {{650, 50, 0}, true, true},
    };
    for (const Case& c : cases) {
        Scene s;
        LoggingNode* n = s.box(s.root, "pond", Vector3df(0, 0, 0));
        // Replaces the small cube that the helper gave the node.
        n->setBox(CBox3d(-700, 0, -60, 700, 120, 60));
        // The unreduced cases skip this call, so the same ray at y = 110 hits the full box and
        // misses the shrunk one, whose top is at 100.
        if (c.reduced) n->setYRuduce(2.0f);
        s.animate();
        // The ray runs along z past both ends of the box, so only x and y decide between hit and
        // miss.
        const CLine3df ray(c.through.x, c.through.y, 500, c.through.x, c.through.y, -500);
        EXPECT_EQ(s.pick(ray), c.hit ? "pond" : "")
            << "through (" << c.through.x << ", " << c.through.y << ") reduced " << c.reduced;
    }
}

TEST(PickTest, BoxFollowsTheNodeTransformation) {
    Scene s;
    LoggingNode* n = s.box(s.root, "moved", Vector3df(0, 0, 0));
    n->setBox(CBox3d(-1, -1, -1, 1, 1, 1));
    n->setPosition(Vector3df(40, 0, 0));
    // Scaling comes before the move: the box spans x from 40 - 10 to 40 + 10. The ray at x = 32
    // needs both, as the unscaled box would span only 39 to 41.
    n->setScale(Vector3df(10, 1, 1));
    s.animate();
    EXPECT_EQ(s.pick(kDown), "");
    EXPECT_EQ(s.pick(CLine3df(32, 0, 100, 32, 0, -100)), "moved");
}

TEST(PickTest, BoundingBoxSelectorHandsOutTheBoxTrianglesInWorldSpace) {
    LoggingNode n(nullptr, "n");
    n.setBox(CBox3d(0, 0, 0, 1, 2, 3));
    n.setPosition(Vector3df(10, 0, 0));
    // There is no tree to animate, so the world transform is brought up to date by hand.
    n.updateAbsolutePosition();

    GEngine::CTriangleBBSelector sel(&n);
    // Six faces with two triangles each.
    EXPECT_EQ(sel.getTriangleCount(), 12);
    EXPECT_EQ(sel.getSceneNodeForTriangle(7), &n);

    CTriangle3df out[12];
    int count = -1;
    // The array size passed in is a limit: with room for 5, only 5 of the 12 triangles are written
    // and counted.
    sel.getTriangles(out, 5, count, nullptr);
    ASSERT_EQ(count, 5);
    // First triangle (e3, e0, e2): e3 = (min x, max y, max z), e0 min, e2 (min x, min y, max z).
    EXPECT_EQ(out[0].pointA, Vector3df(10, 2, 3));
    EXPECT_EQ(out[0].pointB, Vector3df(10, 0, 0));
    EXPECT_EQ(out[0].pointC, Vector3df(10, 0, 3));

    count = -1;
    // The line is nowhere near the box, which starts at x = 10, yet all 12 triangles come back:
    // this overload does not filter by the line.
    sel.getTriangles(out, 12, count, CLine3df(0, 0, 0, 1, 1, 1), nullptr);
    ASSERT_EQ(count, 12);
    // Starts from a real corner, so that no other point, such as the origin, can widen the hull.
    CBox3d hull(out[0].pointA);
    for (const CTriangle3df& t : out) {
        hull.addInternalPoint(t.pointA);
        hull.addInternalPoint(t.pointB);
        hull.addInternalPoint(t.pointC);
    }
    EXPECT_EQ(hull, CBox3d(10, 0, 0, 11, 2, 3));

    // An extra transform acts after the node's.
    GEngine::Matrix4f lift;
    lift.setTranslation(Vector3df(0, 5, 0));
    // pointB was (10, 0, 0) without the extra matrix, so the result shows both transforms at work.
    sel.getTriangles(out, 1, count, &lift);
    EXPECT_EQ(out[0].pointB, Vector3df(10, 5, 0));
}

TEST(PickTest, BoundingBoxSelectorWithoutNodeGivesNothing) {
    GEngine::CTriangleBBSelector sel(nullptr);
    CTriangle3df out[12];
    // An unlikely start value shows that count is not written at all. Callers must set it
    // themselves before asking a selector that may have no node.
    int count = -7;
    sel.getTriangles(out, 12, count, nullptr);
    EXPECT_EQ(count, -7);
}

TEST(PickTest, TrianglePickingThroughBoxSelectors) {
    Scene s;
    LoggingNode* nearNode = s.box(s.root, "near", Vector3df(0, 0, 20));
    LoggingNode* farNode = s.box(s.root, "far", Vector3df(0, 0, -20));
    // This is the nearest box, with its front at z = 41, but it has no triangle selector and so
    // must not be hit.
    LoggingNode* noSelector = s.box(s.root, "plain", Vector3df(0, 0, 40));
    (void)noSelector;
    GEngine::CTriangleBBSelector nearSel(nearNode), farSel(farNode);
    // Children first to last: far is found first, then near replaces it.
    farNode->setTriangleSelector(&farSel);
    nearNode->setTriangleSelector(&nearSel);
    s.animate();

    Vector3df point(-1, -1, -1);
    CTriangle3df tri;
    ISceneNode* hit = s.picker.getSceneNodeAndCollisionPointFromRay(kDown, point, tri, 0, s.root);
    // Stops the test here on a wrong node, since the numbers below hold only for near: centre 20
    // plus half 1 gives 21.
    ASSERT_EQ(hit, nearNode);
    EXPECT_NEAR(point.z, 21.0f, 1e-4f);
    // The triangle lies on the face the ray enters.
    EXPECT_NEAR(tri.pointA.z, 21.0f, 1e-4f);
    EXPECT_NEAR(tri.pointB.z, 21.0f, 1e-4f);
    EXPECT_NEAR(tri.pointC.z, 21.0f, 1e-4f);

    // Hidden nodes are not tested, but their children are.
    nearNode->setVisible(false);
    hit = s.picker.getSceneNodeAndCollisionPointFromRay(kDown, point, tri, 0, s.root);
    EXPECT_EQ(hit, farNode);
    EXPECT_NEAR(point.z, -19.0f, 1e-4f);

    // A miss leaves the out values alone.
    const Vector3df before = point;
    // Both boxes end at x = 1, far from a ray at x = 50.
    hit = s.picker.getSceneNodeAndCollisionPointFromRay(CLine3df(50, 0, 100, 50, 0, -100), point, tri, 0, s.root);
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(point, before);
}

// The front face is at z = 1. A ray from 10 to 3 points at it but stops 2 units short and must
// fail; one that ends at -3 crosses it.
TEST(PickTest, CollisionPointIgnoresHitsBeyondTheRayEnds) {
    LoggingNode n(nullptr, "n");
    n.setBox(CBox3d(-1, -1, -1, 1, 1, 1));
    n.updateAbsolutePosition();
    GEngine::CTriangleBBSelector sel(&n);
    CSceneCollisionManager picker(nullptr, nullptr);

    Vector3df p;
    CTriangle3df t;
    const ISceneNode* hitNode = nullptr;
    EXPECT_FALSE(picker.getCollisionPoint(CLine3df(0, 0, 10, 0, 0, 3), &sel, p, t, hitNode));
    EXPECT_TRUE(picker.getCollisionPoint(CLine3df(0, 0, 10, 0, 0, -3), &sel, p, t, hitNode));
    EXPECT_EQ(hitNode, &n);
    // The ray also crosses the back face at z = -1, so the nearer of the two hits has to be kept.
    EXPECT_NEAR(p.z, 1.0f, 1e-5f);
    // A null selector counts as a miss, even on a ray that has just hit.
    EXPECT_FALSE(picker.getCollisionPoint(CLine3df(0, 0, 10, 0, 0, -3), nullptr, p, t, hitNode));
}
