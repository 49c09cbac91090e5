/*
 * Builds plane, shadow and billboard nodes without a parent and compares their geometry, rotation,
 * material and picking flags with values worked out by hand. The nodes are used directly, with no
 * scene manager or GL context, and each test makes its own, so no state passes between tests.
 * Spinning needs time fed in through Animate, while the other checks read the node straight after
 * construction or a setter.
 */
#include <gtest/gtest.h>

#include "FzCore/scene/CBillBoardSceneNode.h"
#include "FzCore/scene/CShadowSceneNode.h"
#include "FzCore/scene/CSinplePlaneNode.h"
#include "tests/support/TestNodes.h"

using GEngine::CBillBoardSceneNode;
using GEngine::CBox3d;
using GEngine::CDimension2df;
using GEngine::CShadowSceneNode;
using GEngine::CSinplePlaneNode;
using GEngine::ITexture;
using GEngine::Vector3df;

namespace {

// Corners are packed as three floats each, so corner 2 starts at element 6; i must stay within 0
// to 3.
Vector3df corner(const CSinplePlaneNode& n, int i) {
    const float* c = n.getCorners();
    return Vector3df(c[3 * i], c[3 * i + 1], c[3 * i + 2]);
}

} // namespace

TEST(FlatNodeTest, PlaneQuadIsCentredInItsXzPlane) {
    CSinplePlaneNode n(nullptr, CDimension2df(4, 2));
    EXPECT_EQ(corner(n, 0), Vector3df(-2, 0, 1));
    EXPECT_EQ(corner(n, 1), Vector3df(2, 0, 1));
    EXPECT_EQ(corner(n, 2), Vector3df(-2, 0, -1));
    EXPECT_EQ(corner(n, 3), Vector3df(2, 0, -1));
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(n.getNormals()[3 * i + 1], 1.0f);
    const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(n.getTexCoords()[i], uv[i]);
    // The box is a cube rather than the quad's bounds: its half edge is (4 + 2) / 6 = 1, so
    // corners at x = 2 lie outside it.
    EXPECT_EQ(n.getBoundingBox(), CBox3d(-1, -1, -1, 1, 1, 1));
    EXPECT_EQ(n.getMaterial(0), nullptr);
    EXPECT_EQ(n.getMaterialCount(), 0u);
    EXPECT_EQ(n.getMoveSpeed(), 0.0f);
    EXPECT_TRUE(n.getPickable());
}

TEST(FlatNodeTest, ZeroSizeIsStoredAsOneButTheQuadKeepsItsShape) {
    CSinplePlaneNode n(nullptr, CDimension2df(0, 4));
    EXPECT_FLOAT_EQ(n.getSize().width, 1.0f);
    EXPECT_FLOAT_EQ(n.getSize().height, 4.0f);
    // The half edge comes from the size as given, (0 + 4) / 6, and not from the stored width of 1,
    // which would give 5 / 6.
    const float e = 4.0f / 6.0f;
    EXPECT_EQ(n.getBoundingBox(), CBox3d(-e, -e, -e, e, e, e));
    EXPECT_EQ(corner(n, 0), Vector3df(0, 0, 2));
    EXPECT_EQ(corner(n, 1), Vector3df(0, 0, 2));
}

TEST(FlatNodeTest, SetSizeChangesTheBoxOnly) {
    CSinplePlaneNode n(nullptr, CDimension2df(4, 2));
    n.setSize(CDimension2df(30, 30));
    EXPECT_EQ(n.getBoundingBox(), CBox3d(-10, -10, -10, 10, 10, 10));
    // The corners are still those of the 4 by 2 quad made at construction, while the box now
    // follows (30 + 30) / 6 = 10.
    EXPECT_EQ(corner(n, 3), Vector3df(2, 0, -1));
}

TEST(FlatNodeTest, SpinningShadowTurnsFiftyDegreesASecond) {
    CShadowSceneNode spinning(nullptr, CDimension2df(50, 50), 1);
    CShadowSceneNode still(nullptr, CDimension2df(50, 50), 0);
    spinning.setRotation(Vector3df(10, 0, 20));
    // The steps add up to 1000 ms, so uneven frame times must still give 50 degrees about y.
    for (float dt : {400.0f, 350.0f, 250.0f}) {
        spinning.Animate(dt, nullptr);
        still.Animate(dt, nullptr);
    }
    EXPECT_NEAR(spinning.getRotation().y, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(spinning.getRotation().x, 10.0f);
    EXPECT_FLOAT_EQ(spinning.getRotation().z, 20.0f);
    EXPECT_EQ(still.getRotation(), Vector3df(0, 0, 0));
    EXPECT_FALSE(spinning.getPickable());
}

TEST(FlatNodeTest, ShadowAndBillboardHaveOneMaterial) {
    CShadowSceneNode shadow(nullptr, CDimension2df(1, 1), 0);
    CBillBoardSceneNode board(nullptr, CDimension2df(1, 1));
    ITexture* fake = reinterpret_cast<ITexture*>(&shadow); // only compared, never used
    for (GEngine::ISceneNode* n : {static_cast<GEngine::ISceneNode*>(&shadow), static_cast<GEngine::ISceneNode*>(&board)}) {
        EXPECT_EQ(n->getMaterialCount(), 1u);
        EXPECT_EQ(n->getMaterial(0), n->getMaterial(5));
        // Layer 4 is past the four layers read below, so setting it must leave all of them null.
        n->setMaterialTexture(4, fake);
        for (unsigned layer = 0; layer < 4; ++layer) EXPECT_EQ(n->getMaterial(0)->getTexture(layer), nullptr);
        n->setMaterialTexture(1, fake);
        EXPECT_EQ(n->getMaterial(0)->getTexture(1), fake);
        n->setMaterialType(12);
        EXPECT_EQ(n->getMaterial(0)->MaterialType, 12);
    }
}

TEST(FlatNodeTest, BillboardHasNoRotationOfItsOwn) {
    CBillBoardSceneNode board(nullptr, CDimension2df(48, 48));
    board.setRotation(Vector3df(0, 90, 0));
    // The rotation given to the setter is dropped, not merely left undrawn.
    EXPECT_EQ(board.getRotation(), Vector3df(0, 0, 0));
    EXPECT_FALSE(board.getPickable());
}
