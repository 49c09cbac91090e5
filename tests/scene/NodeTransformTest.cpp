/*
 * Checks how scene nodes combine their transformations and how the tree is walked and changed.
 * Setters only store position, rotation and scale; Animate on the root then goes down the tree and
 * computes each node's absolute transformation from its parent's, so most tests set values, run a
 * walk and compare. updateAbsolutePosition does the same for one node ahead of the walk, at most
 * once between walks. Later tests log the visiting order and move or detach nodes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FzCore/scene/ISceneNode.h"
#include "tests/support/TestNodes.h"

using GEngine::ISceneNode;
using GEngine::Vector3df;
using tillora::test::LoggingNode;

namespace {

// The default tolerance absorbs float rounding from rotations; passing 0 asks for exact equality.
void expectNear(const Vector3df& got, const Vector3df& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Holds the root of a small tree. Nodes made by add() belong to their parent, so tests use the
// returned pointer but don't delete it.
struct Tree {
    Tree() {
        root = new LoggingNode(nullptr, "root");
        // The root flag makes the walk keep this node's transformation at identity, whatever
        // position or rotation it is given.
        root->setRootNode(true);
    }
    ~Tree() { delete root; }
    LoggingNode* add(ISceneNode* parent, const std::string& name) {
        auto* n = new LoggingNode(nullptr, name);
        parent->addChild(n);
        return n;
    }
    LoggingNode* root;
};

} // namespace

TEST(NodeTransformTest, NewNodeDefaults) {
    LoggingNode n(nullptr, "n");
    EXPECT_EQ(n.getID(), -1);
    EXPECT_TRUE(n.getVisible());
    EXPECT_TRUE(n.getMovable());
    EXPECT_TRUE(n.getPickable());
    EXPECT_FALSE(n.isRootNode());
    EXPECT_EQ(n.getRefCount(), 1);
    // Tolerance 0, because a new node's scale must be exactly 1.
    expectNear(n.getScale(), Vector3df(1, 1, 1), 0);
    EXPECT_TRUE(n.getAbsoluteTransformation().isIdentity());
    EXPECT_EQ(n.getYRuduce(), 1.0f);
    EXPECT_EQ(n.getMaterial(0), nullptr);
    EXPECT_EQ(n.getMaterialCount(), 0u);
    EXPECT_EQ(n.Copy(), nullptr);
}

TEST(NodeTransformTest, ChildUnderRotatedTranslatedParent) {
    Tree t;
    LoggingNode* parent = t.add(t.root, "parent");
    LoggingNode* child = t.add(parent, "child");
    parent->setPosition(Vector3df(5, 0, 0));
    parent->setRotation(Vector3df(0, 90, 0));
    child->setPosition(Vector3df(10, 0, 0));

    t.root->Animate(16, nullptr);
    expectNear(parent->getAbsolutePosition(), Vector3df(5, 0, 0));
    // Turning (10, 0, 0) by 90 degrees about y gives (0, 0, -10); adding the parent's (5, 0, 0)
    // gives (5, 0, -10).
    expectNear(child->getAbsolutePosition(), Vector3df(5, 0, -10));
    // The relative transformation leaves the parent out, so it still holds the plain (10, 0, 0).
    expectNear(child->getRelativeTransformation().getTranslation(), Vector3df(10, 0, 0));
}

TEST(NodeTransformTest, ScaleAppliesBeforeTranslationAndComposes) {
    Tree t;
    LoggingNode* parent = t.add(t.root, "parent");
    LoggingNode* child = t.add(parent, "child");
    parent->setPosition(Vector3df(0, 10, 0));
    // The parent scales only x and the child only z, so each node's share can be read off its own
    // axis of the result.
    parent->setScale(Vector3df(2, 1, 1));
    child->setPosition(Vector3df(1, 0, 0));
    child->setScale(Vector3df(1, 1, 3));
    t.root->Animate(16, nullptr);

    Vector3df p(1, 1, 1);
    child->getAbsoluteTransformation().transformVect(p);
    // (1,1,1) scaled by the child -> (1,1,3), moved -> (2,1,3); the parent scales x
    // and lifts by 10.
    expectNear(p, Vector3df(4, 11, 3));
    // The child's own position is scaled by the parent, too.
    expectNear(child->getAbsolutePosition(), Vector3df(2, 10, 0));
}

TEST(NodeTransformTest, ChildrenOfTheRootIgnoreItsTransformation) {
    Tree t;
    t.root->setPosition(Vector3df(100, 0, 0));
    t.root->setRotation(Vector3df(0, 45, 0));
    LoggingNode* n = t.add(t.root, "n");
    n->setPosition(Vector3df(1, 2, 3));
    t.root->Animate(16, nullptr);
    EXPECT_TRUE(t.root->getAbsoluteTransformation().isIdentity());
    expectNear(n->getAbsolutePosition(), Vector3df(1, 2, 3));
}

TEST(NodeTransformTest, AbsolutePositionLagsUntilTheNextWalk) {
    Tree t;
    LoggingNode* n = t.add(t.root, "n");
    n->setPosition(Vector3df(1, 0, 0));
    t.root->Animate(16, nullptr);
    expectNear(n->getAbsolutePosition(), Vector3df(1, 0, 0));

    n->setPosition(Vector3df(2, 0, 0));
    // The setter has stored x = 2, but the absolute transformation still dates from the last walk.
    // Code that needs the new place earlier has to call updateAbsolutePosition.
    expectNear(n->getAbsolutePosition(), Vector3df(1, 0, 0));
    t.root->Animate(16, nullptr);
    expectNear(n->getAbsolutePosition(), Vector3df(2, 0, 0));
}

TEST(NodeTransformTest, ExplicitUpdateComputesOncePerFrame) {
    Tree t;
    LoggingNode* n = t.add(t.root, "n");
    n->setPosition(Vector3df(3, 0, 0));
    n->updateAbsolutePosition();
    expectNear(n->getAbsolutePosition(), Vector3df(3, 0, 0));

    n->setPosition(Vector3df(4, 0, 0));
    // The first update has set the mark, so this call returns without computing and the 4 is not
    // picked up.
    n->updateAbsolutePosition();
    expectNear(n->getAbsolutePosition(), Vector3df(3, 0, 0));

    // The walk finds the mark set, keeps the value and clears the mark; the next walk
    // picks the new position up.
    t.root->Animate(16, nullptr);
    expectNear(n->getAbsolutePosition(), Vector3df(3, 0, 0));
    t.root->Animate(16, nullptr);
    expectNear(n->getAbsolutePosition(), Vector3df(4, 0, 0));
}

TEST(NodeTransformTest, EveryChangeShowsAndAStillNodeFollowsItsParent) {
    Tree t;
    LoggingNode* parent = t.add(t.root, "parent");
    LoggingNode* child = t.add(parent, "child");
    child->setPosition(Vector3df(10, 0, 0));
    t.root->Animate(16, nullptr);
    expectNear(child->getAbsolutePosition(), Vector3df(10, 0, 0));
    // The child keeps still while its parent turns and moves.
    parent->setRotation(Vector3df(0, 90, 0));
    // Only the parent is touched, so the child must be recomputed for its parent's sake even
    // though none of its own values changed.
    parent->setPosition(Vector3df(5, 0, 0));
    t.root->Animate(16, nullptr);
    expectNear(child->getAbsolutePosition(), Vector3df(5, 0, -10));
    // Changes far below the vector comparison's tolerance still move a node, in
    // position, rotation and scale.
    const Vector3df start(1000, 0, 0);
    LoggingNode* n = t.add(t.root, "n");
    n->setPosition(start);
    t.root->Animate(16, nullptr);
    // Element 12 is the x translation. It is compared directly because the next float after 1000
    // is only about 0.00006 away, less than the tolerance of expectNear.
    const float before = n->getAbsoluteTransformation()[12];
    n->setPosition(Vector3df(std::nextafter(start.x, 2000.0f), 0, 0));
    t.root->Animate(16, nullptr);
    EXPECT_GT(n->getAbsoluteTransformation()[12], before);
    // The sine of this angle is about 1.7e-9, which would vanish next to 1 but shows up in element
    // 8, where an unrotated node has 0.
    n->setRotation(Vector3df(0, 1e-7f, 0));
    t.root->Animate(16, nullptr);
    EXPECT_NE(n->getRelativeTransformation()[8], 0.0f);
    n->setScale(Vector3df(2, 2, 2));
    t.root->Animate(16, nullptr);
    // Element 10 holds the z scale, as the cosine of so small an angle rounds to 1. The step to
    // the next float above 2 is about 2.4e-7.
    const float scaled = n->getRelativeTransformation()[10];
    n->setScale(Vector3df(2, 2, std::nextafter(2.0f, 3.0f)));
    t.root->Animate(16, nullptr);
    EXPECT_GT(n->getRelativeTransformation()[10], scaled);
    // And back: the identity rotation and unit scale are rebuilt exactly.
    n->setRotation(Vector3df(0, 0, 0));
    // The comparisons below are exact, so no trace of the earlier tiny rotation and scale may be
    // left in the matrix.
    n->setScale(Vector3df(1, 1, 1));
    t.root->Animate(16, nullptr);
    EXPECT_EQ(n->getRelativeTransformation()[8], 0.0f);
    EXPECT_EQ(n->getRelativeTransformation()[10], 1.0f);
}

namespace {

// Logs every OnAnimate and OnRegisterSceneNode by name; can detach itself mid-walk.
class OrderNode : public LoggingNode {
public:
    // The log is borrowed and must outlive the node; the tests declare it before the root for that
    // reason.
    OrderNode(std::vector<std::string>* log, const std::string& name) : LoggingNode(nullptr, name), m_order(log) {}
    void OnAnimate(float, void*) override {
        // The name is logged before the node detaches, so a leaving node still appears in the
        // order.
        m_order->push_back("a:" + getName());
        if (detachOnAnimate) Detach();
    }
    void OnRegisterSceneNode() override { m_order->push_back("r:" + getName()); }
    bool detachOnAnimate = false;

private:
    std::vector<std::string>* m_order;
};

} // namespace

TEST(NodeTransformTest, WalksArePreOrderAndIgnoreVisibility) {
    std::vector<std::string> log;
    OrderNode root(&log, "root");
    root.setRootNode(true);
    auto* a = new OrderNode(&log, "a");
    auto* a1 = new OrderNode(&log, "a1");
    auto* a2 = new OrderNode(&log, "a2");
    auto* b = new OrderNode(&log, "b");
    root.addChild(a);
    a->addChild(a1);
    a->addChild(a2);
    root.addChild(b);
    // Hiding a must not drop it or its children a1 and a2 from either walk.
    a->setVisible(false);

    root.Animate(16, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:root", "a:a", "a:a1", "a:a2", "a:b"}));
    // Emptied so that the second comparison sees the registering walk alone.
    log.clear();
    root.RegisterSceneNode();
    EXPECT_EQ(log, (std::vector<std::string>{"r:root", "r:a", "r:a1", "r:a2", "r:b"}));
}

TEST(NodeTransformTest, NodeLeavingTheTreeMidWalkDoesNotStopItsSiblings) {
    std::vector<std::string> log;
    OrderNode root(&log, "root");
    root.setRootNode(true);
    auto* a = new OrderNode(&log, "a");
    auto* b = new OrderNode(&log, "b");
    auto* c = new OrderNode(&log, "c");
    root.addChild(a);
    root.addChild(b);
    root.addChild(c);
    // The middle child leaves, so the walk reaches c only if it doesn't depend on b's sibling link
    // after b has been visited.
    b->detachOnAnimate = true;

    root.Animate(16, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:root", "a:a", "a:b", "a:c"}));
    EXPECT_EQ(b->getParent(), nullptr);
    // Once detached, b no longer belongs to the tree, and the root's destruction would not free
    // it.
    delete b;
}

TEST(NodeTransformTest, AddChildMovesAndChildLookupIsShallow) {
    Tree t;
    LoggingNode* p1 = t.add(t.root, "p1");
    LoggingNode* p2 = t.add(t.root, "p2");
    LoggingNode* c = t.add(p1, "c");
    LoggingNode* other = t.add(p2, "other");
    c->setID(7);
    other->setID(8);

    // Adding a node that already has a parent first unlinks it there, leaving p1 empty; it then
    // goes in after the existing child of p2.
    p2->addChild(c);
    EXPECT_EQ(c->getParent(), p2);
    EXPECT_EQ(p1->FindFirstChild(), nullptr);
    EXPECT_EQ(p2->FindLastChild(), c);
    EXPECT_EQ(p2->getChildById(7), c);
    // Node 7 is a grandchild of the root, and the lookup searches direct children only.
    EXPECT_EQ(t.root->getChildById(7), nullptr);
    EXPECT_EQ(p2->getChildById(99), nullptr);

    // Adding null is ignored and leaves the child list as it was.
    p2->addChild(nullptr);
    EXPECT_EQ(p2->FindLastChild(), c);
}

TEST(NodeTransformTest, FlagSettersTakeTheLowBitOnly) {
    LoggingNode n(nullptr, "n");
    n.setVisible(false);
    n.setPickable(false);
    n.setMovable(false);
    n.setRootNode(true);
    EXPECT_FALSE(n.getVisible());
    EXPECT_FALSE(n.getPickable());
    EXPECT_FALSE(n.getMovable());
    EXPECT_TRUE(n.isRootNode());
    // Turning one flag back on must leave the others alone, so pickable is checked again and has
    // to stay off.
    n.setVisible(true);
    EXPECT_TRUE(n.getVisible());
    EXPECT_FALSE(n.getPickable());
    n.setName("barn");
    EXPECT_EQ(n.getName(), "barn");
}
