/*
 * Checks a CObject3D without a scene manager: what it answers with no model, what it takes from a
 * model once set, and how it handles children and texture layers. A node destroys its model and
 * children along with itself, so the tests create those with new and delete at most the node.
 */
#include <gtest/gtest.h>

#include "FzCore/scene/CObject3D.h"
#include "tests/support/TestModel.h"
#include "tests/support/TestNodes.h"

using GEngine::CBox3d;
using GEngine::CObject3D;
using GEngine::ISceneNode;
using tillora::test::TestModel;

TEST(NodeObject3DTest, DefaultsWithoutAModel) {
    CObject3D n(nullptr);
    EXPECT_EQ(n.getRadius(), 40);
    EXPECT_FLOAT_EQ(n.getPosY1(), 0.0f);
    EXPECT_FLOAT_EQ(n.getPosY2(), 0.0f);
    EXPECT_FLOAT_EQ(n.getPosY3(), 100.0f);
    EXPECT_FLOAT_EQ(n.getAbsoluteScale(), 1.0f);
    EXPECT_FLOAT_EQ(n.getMoveSpeed(), 0.05f);
    n.setMoveSpeed(0.5f);
    EXPECT_FLOAT_EQ(n.getMoveSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(n.getYRuduce(), 1.0f);
    EXPECT_EQ(n.getBoundingBox(), CBox3d(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(n.getActionId(), -1);
    EXPECT_EQ(n.getMaterialCount(), 1u);
    EXPECT_NE(n.getMaterial(0), nullptr);
    EXPECT_EQ(n.getMaterial(1), nullptr);
    // With no model there is no action to report, so the call returns false.
    int frame = 0;
    GEngine::ACTION a;
    EXPECT_FALSE(n.getObjAction(frame, a));
    n.setAnimate(true); // nothing to pass it to
}

TEST(NodeObject3DTest, ModelValuesWinOverTheDefaults) {
    CObject3D n(nullptr);
    auto* m = new TestModel(nullptr, 500);
    // These values all differ from the defaults of 40, 0.05, 1 and heights 0, 0, 100, so an answer
    // that ignored the model would fail.
    m->setPlacement(12, 0.3f, 2.5f, 1, 2, 3);
    n.setModel(m);
    EXPECT_EQ(n.getRadius(), 12);
    EXPECT_FLOAT_EQ(n.getMoveSpeed(), 0.3f);
    EXPECT_FLOAT_EQ(n.getAbsoluteScale(), 2.5f);
    EXPECT_FLOAT_EQ(n.getPosY3(), 3.0f);
    EXPECT_EQ(n.getBoundingBox(), CBox3d(-1, 0, -1, 1, 2, 1));

    n.setActionId(7);
    n.setAnimate(true);
    EXPECT_EQ(n.getActionId(), 7);
    EXPECT_EQ(m->actions, std::vector<int>{7});
    EXPECT_TRUE(m->animate);
}

TEST(NodeObject3DTest, OnlyTheReducedModelAsksForAReducedPick) {
    for (int id : {112026, 112027, 112028}) {
        CObject3D n(nullptr);
        n.setModel(new TestModel(nullptr, id));
        EXPECT_FLOAT_EQ(n.getYRuduce(), id == 112027 ? 2.0f : 1.0f) << id;
    }
}

TEST(NodeObject3DTest, DestroyingTheNodeDestroysItsModelAndSubtree) {
    bool modelAlive = true;
    auto* n = new CObject3D(nullptr);
    auto* m = new TestModel(nullptr);
    // The model gets a pointer to the local flag, which outlives it and can be read after the
    // delete.
    m->alive = &modelAlive;
    n->setModel(m);
    n->addChild(new CObject3D(nullptr));
    delete n;
    EXPECT_FALSE(modelAlive);
}

TEST(NodeObject3DTest, ChildrenById) {
    CObject3D n(nullptr);
    // The ids include both bounds of the range asked for below and a repeated 11.
    for (int id : {5, 10, 11, 15, 19, 20, 11}) {
        auto* c = new CObject3D(nullptr);
        c->setID(id);
        n.addChild(c);
    }
    EXPECT_EQ(n.findChildNodeById(15)->getID(), 15);
    EXPECT_EQ(n.findChildNodeById(99), nullptr);
    std::vector<int> ids;
    // Both bounds are exclusive, so 10 and 20 drop out. Matches come in the order they were added,
    // and both nodes with id 11 are returned.
    for (ISceneNode* c : n.findChildNodeById(10, 20)) ids.push_back(c->getID());
    EXPECT_EQ(ids, (std::vector<int>{11, 15, 19, 11}));
}

TEST(NodeObject3DTest, MaterialTextureLayers) {
    CObject3D n(nullptr);
    auto* fake = reinterpret_cast<GEngine::ITexture*>(&n); // compared only
    // Layers run from 0 to 3; setting layer 4 is ignored and leaves the others empty.
    n.setMaterialTexture(4, fake);
    for (unsigned l = 0; l < 4; ++l) EXPECT_EQ(n.getMaterial(0)->getTexture(l), nullptr);
    n.setMaterialTexture(2, fake);
    EXPECT_EQ(n.getMaterial(0)->getTexture(2), fake);
}
