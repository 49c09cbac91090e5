#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <string>
#include <utility>
#include <vector>

#include "FzCore/scene/CBillBoardSceneNode.h"
#include "FzCore/scene/CMeshCache.h"
#include "FzCore/scene/CModelCache.h"
#include "FzCore/scene/CObject3D.h"
#include "FzCore/scene/CShadowSceneNode.h"
#include "FzCore/scene/CTriangleSelector.h"
#include "FzCore/scene/IAnimatedMesh.h"
#include "FzCore/scene/IModel.h"
#include "FzCore/scene/ISceneCollisionManager.h"
#include "FzCore/video/CTextureCache.h"
#include "tests/support/SceneGlFixture.h"
#include "tests/support/MeshFixtures.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/ModelXmlWriter.h"
#include "tools/respack/lib/PngWriter.h"

using GEngine::CObject3D;
using GEngine::CPoint2d;
using GEngine::ISceneNode;
using GEngine::Vector3df;
using tillora::test::pixelIs;
using tillora::test::Rgba;

namespace {

constexpr int kBoxMesh = 100;
constexpr int kBoxModel = 7;
constexpr int kWalkerModel = 9; // the crate walking its two frames, 40 ms each
constexpr int kGrassTexture = 300;
constexpr int kSignTexture = 301;
constexpr int kRingTexture = 302;
constexpr int kMissingTexture = 999;
const Rgba kGrass{40, 200, 90, 255};
const Rgba kSign{230, 120, 20, 255};
const Rgba kRing{60, 60, 60, 255};
const Rgba kClear{0, 0, 0, 255};

respack::PackageItem picture(int id, uint32_t rgb) {
    respack::PackageItem item;
    item.id = id;
    item.data = respack::encodePng(
        respack::makePngSpec(4, 4, 2, 8, [rgb](int, int) { return rgb << 8 | 0xFFu; }));
    return item;
}

// Packages, lists and models written to a temporary resource folder and loaded into
// the real texture, mesh and model caches.
class SceneEndToEndGlTest : public tillora::test::SceneGlFixture {
protected:
    void SetUp() override {
        SceneGlFixture::SetUp();
        if (HasFatalFailure()) return;

        // Pictures.
        const std::string pkg = dir.write("res/pics.pkg",
                                          respack::buildPackage(respack::kPicturePackage,
                                                                {picture(kGrassTexture, 0x28C85A),
                                                                 picture(kSignTexture, 0xE67814),
                                                                 picture(kRingTexture, 0x3C3C3C)}));
        ASSERT_FALSE(pkg.empty());
        dir.write("texture.xml",
                  respack::buildPackageListXml(".pkg", {{"pics", "/res/", {{"grass.png", kGrassTexture}}}}));
        driver->getCTextureCache()->setResourceFolder(dir.path());
        ASSERT_TRUE(driver->getTextureCache()->LoadConfigFile(dir.file("texture.xml")));

        // Meshes: a box 10 on a side from the origin, two frames walking along x.
        dir.write("mesh.xml", tillora::test::writeMeshPackages(
                                  dir.path(), {{"meshes", "/res/", respack::kMeshPackage,
                                                {tillora::test::meshItem(kBoxMesh, respack::md2Box(2))}}}));
        smgr->getCMeshCache()->setResourceFolder(dir.path());
        ASSERT_TRUE(smgr->getMeshCache()->LoadConfigFile(dir.file("mesh.xml")));

        // Models: the box, textured, drawn without culling; one whose texture is in no package.
        respack::ModelSpec box;
        box.id = kBoxModel;
        box.name = "crate";
        box.meshId = kBoxMesh;
        box.texId = kGrassTexture;
        box.cullface = "D";
        respack::ModelSpec lost = box;
        lost.id = kBoxModel + 1;
        lost.name = "lost";
        lost.texId = kMissingTexture;
        respack::ModelSpec walker = box;
        walker.id = kWalkerModel;
        walker.name = "walker";
        walker.animate = "true";
        walker.actId = 1;
        walker.actions = {{1, 0, 1, 40.0f}};
        dir.write("model.xml", respack::buildModelXml({{"farm", {box, lost, walker}}}));
        ASSERT_TRUE(smgr->getModelCache()->LoadConfigFile(dir.file("model.xml")));
    }

    // A model node scaled to 40 units and centred on at.
    template <class Node = CObject3D> Node* crate(int modelId, const Vector3df& at) {
        auto* n = new Node(smgr);
        n->setModelId(modelId);
        n->setScale(Vector3df(4, 4, 4));
        n->setPosition(at - Vector3df(20, 20, 20));
        smgr->addSceneNode(n);
        return n;
    }

    tillora::test::TempDir dir;
};

// A node that counts how often the scene manager draws it and how often it skips it.
template <class Base> class Counted : public Base {
public:
    template <class... Args> explicit Counted(Args&&... args) : Base(std::forward<Args>(args)...) {}
    void Render(float time, void* data) override {
        ++drawn;
        Base::Render(time, data);
    }
    void RenderUnseen(float time, void* data) override {
        ++skipped;
        Base::RenderUnseen(time, data);
    }
    int drawn = 0;
    int skipped = 0;
};

// How many pixels of row y, columns from..to-1, hold the colour.
int pixelsInRow(int y, int from, int to, Rgba colour) {
    int n = 0;
    for (int x = from; x < to; ++x) n += pixelIs(x, y, colour) ? 1 : 0;
    return n;
}

} // namespace

TEST_F(SceneEndToEndGlTest, ModelsWhollyOutsideTheViewAreNotDrawnAndPartlyInsideStillAre) {
    // From 150 in front, 90 degrees high and 480:320: at depth 0 the view reaches 225
    // either side and 150 up and down; far plane 1000.
    struct Case {
        const char* where;
        Vector3df at;
        bool drawn;
    };
    const Case cases[] = {
        {"centre", {0, 0, 0}, true},
        {"left", {-300, 0, 0}, false},
        {"right", {300, 0, 0}, false},
        {"above", {0, 200, 0}, false},
        {"below", {0, -200, 0}, false},
        {"behind the eye", {0, 0, 300}, false},
        {"past the far plane", {0, 0, -1000}, false},
        // Its side at x = -205 reaches from 12 pixels off the screen to column 47.
        {"across the left edge", {-225, 0, 0}, true},
        // Its top at y = 170 is off the screen, its bottom (130) on it.
        {"across the top edge", {0, 150, 0}, true},
    };
    camera(Vector3df(0, 0, 150), Vector3df(0, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto* n = crate<Counted<CObject3D>>(kBoxModel, c.at);
        clearFrame();
        smgr->drawAll(16, nullptr);
        EXPECT_EQ(smgr->isCulled(n), !c.drawn);
        EXPECT_EQ(n->drawn, c.drawn ? 1 : 0);
        EXPECT_EQ(n->skipped, c.drawn ? 0 : 1);
        n->setVisible(false);
    }

    // The pixels of the two that cross an edge.
    auto* left = crate(kBoxModel, Vector3df(-225, 0, 0));
    clearFrame();
    smgr->drawAll(16, nullptr);
    EXPECT_TRUE(pixelIs(0, 160, kGrass));
    EXPECT_TRUE(pixelIs(40, 160, kGrass));
    EXPECT_TRUE(pixelIs(60, 160, kClear));
    left->setVisible(false);
    auto* top = crate(kBoxModel, Vector3df(0, 150, 0));
    clearFrame();
    smgr->drawAll(16, nullptr);
    EXPECT_TRUE(pixelIs(240, 319, kGrass));
    EXPECT_TRUE(pixelIs(240, 160, kClear));
    top->setVisible(false);
}

TEST_F(SceneEndToEndGlTest, AModelOutOfViewKeepsAnimatingAsIfDrawn) {
    camera(Vector3df(0, 0, 150), Vector3df(0, 0, 0));
    auto* seen = crate<Counted<CObject3D>>(kWalkerModel, Vector3df(0, 0, 0));
    auto* unseen = crate<Counted<CObject3D>>(kWalkerModel, Vector3df(-600, 0, 0));
    // Frame steps that land on and between key frames.
    const float steps[] = {16, 16, 30, 5, 40, 70, 1, 33};
    for (float step : steps) {
        smgr->drawAll(step, nullptr);
        int seenFrame = -1, unseenFrame = -2;
        GEngine::ACTION seenAction, unseenAction;
        ASSERT_TRUE(seen->getObjAction(seenFrame, seenAction));
        ASSERT_TRUE(unseen->getObjAction(unseenFrame, unseenAction));
        EXPECT_EQ(unseenFrame, seenFrame);
        EXPECT_EQ(unseen->getModel()->getRepeatCounter(), seen->getModel()->getRepeatCounter());
    }
    EXPECT_EQ(seen->drawn, 8);
    EXPECT_EQ(unseen->drawn, 0);
    EXPECT_EQ(unseen->skipped, 8);
}

TEST_F(SceneEndToEndGlTest, FlatNodesAreCulledByTheQuadTheyDrawNotTheirPickingBox) {
    // Looking straight down from 150: the ground shows 225 either side along x.
    camera(Vector3df(0, 150, 0), Vector3df(0, 0, 0), Vector3df(0, 0, -1));
    GEngine::ITexture* ringTexture = driver->getTexture(kRingTexture);
    ASSERT_NE(ringTexture, nullptr);
    struct Case {
        const char* what;
        float x;
        bool drawn;
    };
    // An 80-unit ring's picking box reaches 27 from its centre, its quad 40 (a little
    // more once it has turned).
    const Case cases[] = {
        {"quad across the edge, picking box outside", -255, true},
        {"wholly outside", -300, false},
    };
    for (int spin : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (spin ? ", spinning" : ""));
            auto* ring = new Counted<GEngine::CShadowSceneNode>(smgr, GEngine::CDimension2df(80, 80), spin);
            ring->setMaterialTexture(0, ringTexture);
            ring->setPosition(Vector3df(c.x, 0, 0));
            smgr->addSceneNode(ring);
            clearFrame();
            smgr->drawAll(16, nullptr);
            EXPECT_EQ(ring->drawn, c.drawn ? 1 : 0);
            if (c.drawn && !spin) { EXPECT_GT(pixelsInRow(160, 0, 20, kRing), 5); }
            ring->setVisible(false);
        }
    }

    // A sign 30 across: its centre 10 past the left edge still shows its right part.
    // Whichever way it turns, it stays within 30 of its centre, down to depth 180
    // where the view reaches 270 to the side.
    for (const Case& c : {Case{"sign across the edge", -235, true}, Case{"sign outside", -320, false}}) {
        SCOPED_TRACE(c.what);
        auto* sign = new Counted<GEngine::CBillBoardSceneNode>(smgr, GEngine::CDimension2df(30, 30));
        GEngine::ITexture* signTexture = driver->getTexture(kSignTexture);
        sign->setMaterialTexture(0, signTexture);
        signTexture->release();
        sign->setPosition(Vector3df(c.x, 0, 0));
        smgr->addSceneNode(sign);
        clearFrame();
        smgr->drawAll(16, nullptr);
        EXPECT_EQ(sign->drawn, c.drawn ? 1 : 0);
        if (c.drawn) { EXPECT_GT(pixelsInRow(160, 0, 10, kSign), 3); }
        sign->setVisible(false);
    }
    ringTexture->release();
}

TEST_F(SceneEndToEndGlTest, TexturedModelDrawsAtItsProjectedCentre) {
    camera(Vector3df(0, 0, 150), Vector3df(0, 0, 0));
    CObject3D* n = crate(kBoxModel, Vector3df(0, 0, 0));
    ASSERT_NE(n->getModel(), nullptr);
    EXPECT_EQ(n->getModel()->getModelId(), kBoxModel);
    EXPECT_NE(n->getMaterial(0)->getTexture(0), nullptr);

    smgr->drawAll(16, nullptr);
    // The front face is 130 from the eye: its 20 units either side are 24 pixels.
    EXPECT_TRUE(pixelIs(240, 160, kGrass));
    EXPECT_TRUE(pixelIs(240 + 20, 160 - 20, kGrass));
    EXPECT_TRUE(pixelIs(240 - 20, 160 + 20, kGrass));
    EXPECT_TRUE(pixelIs(240 + 30, 160, kClear));
    EXPECT_TRUE(pixelIs(240, 160 - 30, kClear));
    EXPECT_TRUE(pixelIs(10, 10, kClear));
    EXPECT_TRUE(pixelIs(470, 310, kClear));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneEndToEndGlTest, ModelWithoutTextureDrawsAsSolid) {
    camera(Vector3df(0, 0, 150), Vector3df(0, 0, 0));
    CObject3D* n = crate(kBoxModel + 1, Vector3df(0, 0, 0));
    ASSERT_NE(n->getModel(), nullptr);
    EXPECT_EQ(n->getMaterial(0)->getTexture(0), nullptr);
    smgr->drawAll(16, nullptr);
    // Untextured: the current colour, white.
    EXPECT_TRUE(pixelIs(240, 160, Rgba{255, 255, 255, 255}));
}

TEST_F(SceneEndToEndGlTest, SetModelIdKeepsTheNodeWhenTheCacheHasNone) {
    CObject3D n(smgr);
    n.setModelId(424242);
    EXPECT_EQ(n.getModel(), nullptr);
    n.setModelId(kBoxModel);
    GEngine::IModel* first = n.getModel();
    ASSERT_NE(first, nullptr);
    // Its own copy, not the cached prototype.
    EXPECT_NE(first, smgr->getModel(kBoxModel));
    n.setModelId(424242);
    EXPECT_EQ(n.getModel(), first);
    n.setModelId(kBoxModel);
    EXPECT_EQ(n.getModel(), first);
    EXPECT_EQ(n.getBoundingBox(), GEngine::CBox3d(0, 0, 0, 10, 10, 10));
}

TEST_F(SceneEndToEndGlTest, ScreenPointPicksTheNearestModel) {
    camera(Vector3df(0, 0, 150), Vector3df(0, 0, 0));
    CObject3D* back = crate(kBoxModel, Vector3df(0, 0, -60));
    CObject3D* front = crate(kBoxModel, Vector3df(0, 0, 0));
    back->setID(11);
    front->setID(12);
    smgr->drawAll(16, nullptr);

    GEngine::ISceneCollisionManager* cm = smgr->getSceneCollisionManager();
    EXPECT_EQ(cm->getSceneNodeFromScreenCoordinatesBB(CPoint2d<int>(240, 160)), front);
    front->setPickable(false);
    EXPECT_EQ(cm->getSceneNodeFromScreenCoordinatesBB(CPoint2d<int>(240, 160)), back);
    EXPECT_EQ(cm->getSceneNodeFromScreenCoordinatesBB(CPoint2d<int>(20, 20)), nullptr);
}

TEST_F(SceneEndToEndGlTest, TrianglePickingOnTheModelsMesh) {
    camera(Vector3df(0, 0, 150), Vector3df(0, 0, 0));
    CObject3D* n = crate(kBoxModel, Vector3df(0, 0, 0));
    smgr->drawAll(16, nullptr);

    // The key-frame buffer has no index array: its corners come in drawing order.
    GEngine::IAnimatedMesh* mesh = n->getModel()->getMesh();
    ASSERT_NE(mesh, nullptr);
    auto* selector = new GEngine::CTriangleSelector(mesh, n);
    EXPECT_EQ(selector->getTriangleCount(), 12);
    n->setTriangleSelector(selector);

    GEngine::ISceneCollisionManager* cm = smgr->getSceneCollisionManager();
    const GEngine::CLine3df ray = cm->getRayFromScreenCoordinates(CPoint2d<int>(240, 160));
    Vector3df point;
    GEngine::CTriangle3df triangle;
    EXPECT_EQ(cm->getSceneNodeAndCollisionPointFromRay(ray, point, triangle), n);
    EXPECT_NEAR(point.z, 20.0f, 1e-3f);

    // Through the box's corner region but past every triangle: no hit.
    const GEngine::CLine3df beside(Vector3df(30, 0, 150), Vector3df(30, 0, -500));
    EXPECT_EQ(cm->getSceneNodeAndCollisionPointFromRay(beside, point, triangle), nullptr);

    n->setTriangleSelector(nullptr);
    selector->release();
}

TEST_F(SceneEndToEndGlTest, SceneOfModelsShadowsAndBillboardsFromThreeSides) {
    // A crate with a ground ring under it and a sign floating above it.
    CObject3D* n = crate(kBoxModel, Vector3df(0, 0, 0));
    auto* ring = new GEngine::CShadowSceneNode(smgr, GEngine::CDimension2df(80, 80), 1);
    GEngine::ITexture* ringTexture = driver->getTexture(kRingTexture);
    ASSERT_NE(ringTexture, nullptr);
    ring->setMaterialTexture(0, ringTexture);
    // The crate's own space is scaled by 4 from its corner: (5, 0.1, 5) is just above
    // the middle of its floor. The ring ignores the scale and takes only the position.
    ring->setPosition(Vector3df(5, 0.1f, 5));
    n->addChild(ring);
    auto* sign =
        static_cast<GEngine::CBillBoardSceneNode*>(smgr->createBillBoardSceneNode(GEngine::CDimension2df(30, 30)));
    GEngine::ITexture* signTexture = driver->getTexture(kSignTexture);
    ASSERT_NE(signTexture, nullptr);
    sign->setMaterialTexture(0, signTexture);
    sign->setPosition(Vector3df(0, 60, 0));
    smgr->addSceneNode(sign);

    struct Probe {
        int x, y;
        Rgba colour;
    };
    struct Case {
        const char* name;
        Vector3df eye, up;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // From the front and from the side the sign stands 64 pixels above the crate
        // (60 up, 150 away); its 15 units either side are 16 pixels. The ring is edge-on.
        {"front", {0, 0, 150}, {0, 1, 0},
         {{240, 160, kGrass}, {240, 224, kSign}, {252, 236, kSign}, {228, 212, kSign}, {280, 224, kClear},
          {20, 300, kClear}}},
        {"side", {150, 0, 0}, {0, 1, 0},
         {{240, 160, kGrass}, {240, 224, kSign}, {252, 236, kSign}, {280, 224, kClear}, {20, 300, kClear}}},
        // From above the sign (90 away, 27 pixels either side) covers the crate's top,
        // and the ring shows round the crate out to 38 pixels.
        {"top", {0, 150, 0}, {0, 0, -1},
         {{240, 160, kSign}, {240 + 20, 160, kSign}, {240 + 34, 160, kRing}, {240, 160 + 34, kRing},
          {240 + 45, 160, kClear}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smgr->addCameraNode(nullptr);
        tillora::test::TestCamera* cam = camera(c.eye, Vector3df(0, 0, 0), c.up);
        clearFrame();
        smgr->drawAll(16, nullptr);
        for (const Probe& p : c.probes) EXPECT_TRUE(pixelIs(p.x, p.y, p.colour));
        delete cam;
    }
    smgr->addCameraNode(nullptr);
    signTexture->release();
    ringTexture->release();
}
