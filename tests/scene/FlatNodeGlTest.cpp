#include <gtest/gtest.h>

#include "FzCore/scene/CBillBoardSceneNode.h"
#include "FzCore/scene/CShadowSceneNode.h"
#include "FzCore/scene/CSinplePlaneNode.h"
#include "FzCore/video/CGlStateCache.h"
#include "tests/support/SceneGlFixture.h"

using GEngine::CBillBoardSceneNode;
using GEngine::CDimension2df;
using GEngine::CShadowSceneNode;
using GEngine::CSinplePlaneNode;
using GEngine::Vector3df;
using tillora::test::pixelIs;
using tillora::test::Rgba;

namespace {

const Rgba kBlack{0, 0, 0, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kRed{255, 0, 0, 255};

class FlatNodeGlTest : public tillora::test::SceneGlFixture {};

} // namespace

TEST_F(FlatNodeGlTest, PlaneLiesFlatUnderACameraLookingDown) {
    // Looking straight down; the up vector points along -z so the view is not degenerate.
    camera(Vector3df(0, 100, 0), Vector3df(0, 0, 0), Vector3df(0, 0, -1));
    auto* plane = new CSinplePlaneNode(smgr, CDimension2df(100, 50));
    smgr->addSceneNode(plane);
    smgr->drawAll(16, nullptr);

    // 100 below the eye one unit is 1.6 pixels: the quad spans 160 x 80 pixels,
    // width along the screen's x.
    EXPECT_TRUE(pixelIs(240, 160, kWhite));
    EXPECT_TRUE(pixelIs(240 + 70, 160, kWhite));
    EXPECT_TRUE(pixelIs(240 + 90, 160, kBlack));
    EXPECT_TRUE(pixelIs(240, 160 + 30, kWhite));
    EXPECT_TRUE(pixelIs(240, 160 + 50, kBlack));
}

TEST_F(FlatNodeGlTest, ShadowStaysFlatUnderATiltedParent) {
    camera(Vector3df(0, 100, 0), Vector3df(0, 0, 0), Vector3df(0, 0, -1));
    auto* parent = new CSinplePlaneNode(smgr, CDimension2df(0, 0));
    parent->setVisible(false);
    parent->setRotation(Vector3df(90, 0, 0));
    parent->setPosition(Vector3df(30, 0, 0));
    smgr->addSceneNode(parent);
    // A plain plane under the tilted parent stands on its edge; the shadow does not.
    auto* plane = new CSinplePlaneNode(smgr, CDimension2df(20, 20));
    parent->addChild(plane);
    auto* shadow = new CShadowSceneNode(smgr, CDimension2df(20, 20), 1);
    shadow->setMaterialTexture(0, solidTexture(255, 0, 0));
    parent->addChild(shadow);
    smgr->drawAll(1000, nullptr);

    // The shadow sits at the parent's position (x 30 -> 48 pixels right), red, flat.
    EXPECT_TRUE(pixelIs(240 + 48, 160, kRed));
    EXPECT_TRUE(pixelIs(240 + 48 + 10, 160 + 10, kRed));
    EXPECT_NEAR(shadow->getRotation().y, 50.0f, 1e-3f);
    EXPECT_TRUE(pixelIs(240, 160, kBlack));
}

TEST_F(FlatNodeGlTest, BillboardFacesTheCameraFromTwoSides) {
    struct Case {
        Vector3df eye;
    };
    const Case cases[] = {{{0, 0, 100}}, {{100, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "eye (" << c.eye.x << ", " << c.eye.y << ", " << c.eye.z << ")");
        tillora::test::TestCamera* cam = camera(c.eye, Vector3df(0, 0, 0));
        auto* board = static_cast<CBillBoardSceneNode*>(smgr->createBillBoardSceneNode(CDimension2df(40, 40)));
        board->setMaterialTexture(0, solidTexture(255, 0, 0));
        smgr->addSceneNode(board);
        // A flat plane at the same spot is edge-on from both eyes.
        smgr->addSceneNode(new CSinplePlaneNode(smgr, CDimension2df(200, 200)));
        clearFrame();
        smgr->drawAll(16, nullptr);

        // 100 away: 20 units either side are 32 pixels.
        EXPECT_TRUE(pixelIs(240, 160, kRed));
        EXPECT_TRUE(pixelIs(240 + 28, 160 + 28, kRed));
        EXPECT_TRUE(pixelIs(240 - 28, 160 - 28, kRed));
        EXPECT_TRUE(pixelIs(240 + 40, 160, kBlack));
        EXPECT_TRUE(pixelIs(240, 160 + 40, kBlack));

        // Its quad lies across the line of sight, normals towards the eye.
        Vector3df toEye = c.eye;
        toEye.normalize();
        const float* n = board->getNormals();
        EXPECT_TRUE(Vector3df(n[0], n[1], n[2]).equals(toEye, 1e-5f));
        const float* k = board->getCorners();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(Vector3df(k[3 * i], k[3 * i + 1], k[3 * i + 2]).dotProduct(toEye), 0.0f, 1e-4f);

        smgr->getRootSceneNode()->removeAllChilds();
        smgr->addCameraNode(nullptr);
        delete cam;
    }
}

TEST_F(FlatNodeGlTest, BillboardLookingAlongTheUpVectorUsesItAsHorizontal) {
    camera(Vector3df(0, 100, 0), Vector3df(0, 0, 0), Vector3df(0, 1, 0));
    auto* board = static_cast<CBillBoardSceneNode*>(smgr->createBillBoardSceneNode(CDimension2df(40, 20)));
    smgr->addSceneNode(board);
    board->Render(0, nullptr);
    // horizontal = up (scaled by half the width); vertical = horizontal x view = 0.
    const float* k = board->getCorners();
    EXPECT_TRUE(Vector3df(k[0], k[1], k[2]).equals(Vector3df(0, 20, 0), 1e-5f));
    EXPECT_TRUE(Vector3df(k[3], k[4], k[5]).equals(Vector3df(0, -20, 0), 1e-5f));
}

TEST_F(FlatNodeGlTest, BillboardWithoutCameraDrawsNothing) {
    auto* board = static_cast<CBillBoardSceneNode*>(smgr->createBillBoardSceneNode(CDimension2df(40, 40)));
    board->setMaterialTexture(0, solidTexture(255, 0, 0));
    smgr->addSceneNode(board);
    smgr->drawAll(16, nullptr);
    EXPECT_TRUE(pixelIs(240, 160, kBlack));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A model that culls leaves face culling on for the node drawn after it; a flat
// node still shows from either side, whichever way its quad is wound.
TEST_F(FlatNodeGlTest, FlatNodesShowFromBothSidesWhateverCullingWasLeftOn) {
    struct Case {
        const char* what;
        Vector3df eye;
        GLenum leftCulling;
        bool shadow;
    };
    const Case cases[] = {
        {"plane from above, back faces culled", {0, 100, 0}, GL_BACK, false},
        {"plane from below, back faces culled", {0, -100, 0}, GL_BACK, false},
        {"plane from above, front faces culled", {0, 100, 0}, GL_FRONT, false},
        {"plane from below, front faces culled", {0, -100, 0}, GL_FRONT, false},
        {"shadow from above, back faces culled", {0, 100, 0}, GL_BACK, true},
        {"shadow from below, front faces culled", {0, -100, 0}, GL_FRONT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tillora::test::TestCamera* cam = camera(c.eye, Vector3df(0, 0, 0), Vector3df(0, 0, -1));
        CSinplePlaneNode* node = c.shadow ? new CShadowSceneNode(smgr, CDimension2df(40, 40), 0)
                                          : new CSinplePlaneNode(smgr, CDimension2df(40, 40));
        smgr->addSceneNode(node);
        clearFrame();
        GEngine::CGlStateCache& gl = GEngine::CGlStateCache::current();
        gl.enable(GL_CULL_FACE, true);
        gl.cullFace(c.leftCulling);
        smgr->drawAll(16, nullptr);
        // The quad spans 64 pixels either way from the middle.
        EXPECT_TRUE(pixelIs(240, 160, kWhite));
        EXPECT_TRUE(pixelIs(240 + 28, 160 + 28, kWhite));
        EXPECT_TRUE(pixelIs(240 + 90, 160, kBlack));

        smgr->getRootSceneNode()->removeAllChilds();
        smgr->addCameraNode(nullptr);
        delete cam;
    }
}
