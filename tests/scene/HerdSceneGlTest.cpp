// The scene of many animated models of one mesh (tests/support/HerdScene): what it
// shows and what picking finds at fixed times. The reference pixels, boxes and hits
// were taken from the renderer that worked out and sent every triangle corner on its
// own; the frames are also compared with such a corner-by-corner drawing made here.
// Then what a frame asks of GL (counted at the GL entry points) and of the mesh.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <memory>
#include <vector>

#include "FzCore/scene/CAnimateModel.h"
#include "FzCore/scene/CAnimatedMeshMD2.h"
#include "FzCore/scene/CObject3D.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/scene/CTriangleSelector.h"
#include "FzCore/scene/ICameraSceneNode.h"
#include "FzCore/scene/ISceneCollisionManager.h"
#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/ITexture.h"
#include "tests/support/GlCallCounter.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/HerdScene.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/Md2Writer.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

constexpr int kNodes = 30;
const Rgba kBackground{26, 26, 31, 255};

struct Probe {
    int x, y;
    Rgba colour;
};
struct Stop {
    int frames; // 16 ms steps from the start
    std::vector<Probe> probes;
};

// Pixels where the picture is flat (a 7x7 patch within one step), and three of the
// background.
const Stop kStops[] = {
    {1, {
         {106, 94, {220, 200, 40, 255}},
         {151, 103, {110, 100, 20, 255}},
         {313, 124, {50, 80, 200, 255}},
         {133, 127, {220, 200, 40, 255}},
         {316, 127, {50, 80, 200, 255}},
         {352, 127, {220, 200, 40, 255}},
         {124, 136, {110, 100, 20, 255}},
         {277, 136, {25, 40, 100, 255}},
         {316, 139, {25, 40, 100, 255}},
         {205, 151, {50, 180, 60, 255}},
         {172, 160, {100, 25, 25, 255}},
         {175, 163, {100, 25, 25, 255}},
         {271, 172, {50, 80, 200, 255}},
         {271, 181, {25, 40, 100, 255}},
         {298, 196, {110, 100, 20, 255}},
         {20, 20, kBackground}, {460, 300, kBackground}, {240, 290, kBackground}}},
    {13, {
         {142, 100, {100, 25, 25, 255}},
         {151, 103, {110, 100, 20, 255}},
         {313, 124, {50, 80, 200, 255}},
         {133, 127, {220, 200, 40, 255}},
         {313, 127, {50, 80, 200, 255}},
         {349, 130, {220, 200, 40, 255}},
         {121, 136, {110, 100, 20, 255}},
         {271, 139, {25, 40, 100, 255}},
         {316, 139, {25, 40, 100, 255}},
         {340, 151, {220, 200, 40, 255}},
         {133, 160, {100, 25, 25, 255}},
         {346, 160, {110, 100, 20, 255}},
         {205, 163, {25, 90, 30, 255}},
         {274, 172, {50, 80, 200, 255}},
         {295, 196, {110, 100, 20, 255}},
         {20, 20, kBackground}, {460, 300, kBackground}, {240, 290, kBackground}}},
    {57, {
         {106, 94, {220, 200, 40, 255}},
         {154, 103, {110, 100, 20, 255}},
         {313, 124, {50, 80, 200, 255}},
         {133, 127, {220, 200, 40, 255}},
         {316, 127, {50, 80, 200, 255}},
         {352, 127, {220, 200, 40, 255}},
         {124, 136, {110, 100, 20, 255}},
         {286, 136, {25, 90, 30, 255}},
         {316, 139, {25, 40, 100, 255}},
         {205, 151, {50, 180, 60, 255}},
         {133, 160, {100, 25, 25, 255}},
         {343, 160, {110, 100, 20, 255}},
         {238, 172, {50, 80, 200, 255}},
         {238, 181, {25, 40, 100, 255}},
         {184, 199, {25, 90, 30, 255}},
         {20, 20, kBackground}, {460, 300, kBackground}, {240, 290, kBackground}}},
};

// A node's animation state as its last draw left it.
struct State {
    unsigned a, b;
    float x;
};
State stateOf(const CObject3D* node) {
    const auto* model = static_cast<const CAnimateModel*>(node->getModel());
    return {static_cast<unsigned>(model->getCurrentFrame()), static_cast<unsigned>(model->getNextFrame()),
            model->getFraction()};
}

CAnimatedMeshMD2* meshOf(const CObject3D* node) {
    return static_cast<CAnimatedMeshMD2*>(node->getModel()->getMesh());
}

// Corner k of triangle t in a state, as a key-frame mesh puts it.
Vector3df corner(const CAnimatedMeshMD2& mesh, const respack::Md2Triangle& t, int k, const State& s) {
    const Vector3df pa = mesh.getFramePosition(s.a, t.vertex[k]);
    if (s.a == s.b || !(s.x > 0.001f)) return pa;
    const Vector3df pb = mesh.getFramePosition(s.b, t.vertex[k]);
    return Vector3df(pa.x + (pb.x - pa.x) * s.x, pa.y + (pb.y - pa.y) * s.x, pa.z + (pb.z - pa.z) * s.x);
}

class HerdSceneGlTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        herd = std::make_unique<HerdScene>(dir.path(), kNodes, HerdScene::View::Close);
        ASSERT_TRUE(herd->ok()) << herd->error();
        ASSERT_EQ(herd->nodes().size(), static_cast<size_t>(kNodes));
    }
    void TearDown() override {
        for (CObject3D* n : herd->nodes()) n->setTriangleSelector(nullptr);
        for (CTriangleSelector* s : selectors) s->release();
        herd.reset();
        GlTest::TearDown();
    }

    void runTo(int frames) {
        while (done < frames) {
            herd->frame(16.0f);
            ++done;
        }
    }

    // Every node drawn with plain GL as a list of triangle corners, each corner worked
    // out on its own from the node's state: the way the scene was drawn before its
    // vertices were shared.
    void drawCornerByCorner() {
        const respack::Md2Model barrel = respack::md2Barrel(20);
        ICameraSceneNode* camera = herd->camera();
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(camera->getProjectionMatrix().pointer());
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glEnable(GL_TEXTURE_2D);
        ITexture* skin = herd->driver()->getTexture(HerdScene::kTextureId);
        ASSERT_NE(skin, nullptr);
        skin->lock(false, 0);
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        std::vector<float> positions, texCoords;
        for (CObject3D* node : herd->nodes()) {
            const Matrix4f modelView = camera->getViewMatrix() * node->getAbsoluteTransformation();
            glMatrixMode(GL_MODELVIEW);
            glLoadMatrixf(modelView.pointer());
            const State s = stateOf(node);
            const CAnimatedMeshMD2& mesh = *meshOf(node);
            positions.clear();
            texCoords.clear();
            for (const respack::Md2Triangle& t : barrel.triangles)
                for (int k = 0; k < 3; ++k) {
                    const Vector3df p = corner(mesh, t, k, s);
                    positions.insert(positions.end(), {p.x, p.y, p.z});
                    const respack::Md2TexCoord& tc = barrel.texCoords[t.texCoord[k]];
                    texCoords.push_back((tc.s + 0.5f) / barrel.skinWidth);
                    texCoords.push_back(1.0f - (tc.t + 0.5f) / barrel.skinHeight);
                }
            glVertexPointer(3, GL_FLOAT, 0, positions.data());
            glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions.size() / 3));
        }
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        skin->release();
        // The engine's GL state cache did not see any of this.
        CGlStateCache::current().invalidate();
    }

    // Each node gets a triangle selector made from the mesh in the node's own state.
    void giveEveryNodeASelector() {
        for (CObject3D* node : herd->nodes()) {
            const State s = stateOf(node);
            ASSERT_TRUE(meshOf(node)->getFrameLoop(s.a, s.b, s.x));
            auto* selector = new CTriangleSelector(meshOf(node), node);
            node->setTriangleSelector(selector);
            selectors.push_back(selector);
        }
    }

    TempDir dir;
    std::unique_ptr<HerdScene> herd;
    std::vector<CTriangleSelector*> selectors;
    int done = 0;
};

} // namespace

TEST_F(HerdSceneGlTest, PixelsAtFixedTimesAreTheReference) {
    for (const Stop& stop : kStops) {
        SCOPED_TRACE("after " + std::to_string(stop.frames) + " frames");
        runTo(stop.frames);
        for (const Probe& p : stop.probes) EXPECT_TRUE(pixelIs(p.x, p.y, p.colour));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(HerdSceneGlTest, FramesMatchCornerByCornerDrawing) {
    for (const Stop& stop : kStops) {
        SCOPED_TRACE("after " + std::to_string(stop.frames) + " frames");
        runTo(stop.frames);
        const std::vector<uint8_t> scene = glContext().readPixels();
        drawCornerByCorner();
        const std::vector<uint8_t> reference = glContext().readPixels();
        ASSERT_EQ(scene.size(), reference.size());
        int differing = 0, covered = 0;
        for (size_t i = 0; i < scene.size(); i += 4) {
            const Rgba a{scene[i], scene[i + 1], scene[i + 2], scene[i + 3]};
            const Rgba b{reference[i], reference[i + 1], reference[i + 2], reference[i + 3]};
            if (!near(a, b, 3)) ++differing;
            if (!near(b, kBackground, 0)) ++covered;
        }
        // The barrels cover a good part of the frame, so the comparison means something.
        EXPECT_GT(covered, 8000);
        EXPECT_EQ(differing, 0) << "reference frame saved to " << saveFrame("corners");
        // Back to the scene's own drawing for the next stop.
        herd->frame(0.0f);
    }
}

TEST_F(HerdSceneGlTest, SelectorsHoldTheInterpolatedCornersOfTheNodesState) {
    runTo(57);
    const respack::Md2Model barrel = respack::md2Barrel(20);
    for (int i = 0; i < HerdScene::kStates; ++i) {
        CObject3D* node = herd->nodes()[static_cast<size_t>(i)];
        SCOPED_TRACE("node " + std::to_string(node->getID()));
        const State s = stateOf(node);
        CAnimatedMeshMD2* mesh = meshOf(node);
        ASSERT_TRUE(mesh->getFrameLoop(s.a, s.b, s.x));
        CTriangleSelector selector(mesh, nullptr);
        ASSERT_EQ(selector.getTriangleCount(), 72);
        std::vector<CTriangle3df> got(72);
        int count = 0;
        selector.getTriangles(got.data(), 72, count, nullptr);
        ASSERT_EQ(count, 72);
        for (size_t t = 0; t < barrel.triangles.size(); ++t) {
            EXPECT_EQ(got[t].pointA, corner(*mesh, barrel.triangles[t], 0, s)) << t;
            EXPECT_EQ(got[t].pointB, corner(*mesh, barrel.triangles[t], 1, s)) << t;
            EXPECT_EQ(got[t].pointC, corner(*mesh, barrel.triangles[t], 2, s)) << t;
        }
        // The box of the state: frame a's moved towards frame b's by the fraction.
        EXPECT_EQ(node->getBoundingBox(), mesh->getFrameBox(s.a).getInterpolated(mesh->getFrameBox(s.b), 1.0f - s.x));
    }
    // One box as the old renderer had it: node 1 between frames 1 and 2.
    const State first = stateOf(herd->nodes()[0]);
    EXPECT_EQ(first.a, 1u);
    EXPECT_EQ(first.b, 2u);
    EXPECT_FLOAT_EQ(first.x, 0.12f);
    ASSERT_TRUE(meshOf(herd->nodes()[0])->getFrameLoop(first.a, first.b, first.x));
    EXPECT_TRUE(herd->nodes()[0]->getBoundingBox().minEdge.equals(Vector3df(-12.47f, 0, -13), 1e-3f));
    EXPECT_TRUE(herd->nodes()[0]->getBoundingBox().maxEdge.equals(Vector3df(13.31f, 24, 13), 1e-3f));
}

TEST_F(HerdSceneGlTest, PickingFindsTheReferenceNodesAndPoints) {
    runTo(57);
    giveEveryNodeASelector();
    struct Pick {
        int x, y;
        int boxHit;      // id of the node whose box the point hits first, 0 for none
        int triangleHit; // id of the node whose triangles the ray hits first
        Vector3df point; // where
    };
    const Pick picks[] = {
    {110, 110, 0, 0, {0.000, 0.000, 0.000}},
    {136, 110, 0, 0, {0.000, 0.000, 0.000}},
    {162, 110, 1, 0, {0.000, 0.000, 0.000}},
    {188, 110, 0, 0, {0.000, 0.000, 0.000}},
    {214, 110, 0, 0, {0.000, 0.000, 0.000}},
    {240, 110, 4, 0, {0.000, 0.000, 0.000}},
    {266, 110, 0, 0, {0.000, 0.000, 0.000}},
    {292, 110, 0, 0, {0.000, 0.000, 0.000}},
    {318, 110, 7, 0, {0.000, 0.000, 0.000}},
    {344, 110, 0, 0, {0.000, 0.000, 0.000}},
    {370, 110, 0, 0, {0.000, 0.000, 0.000}},
    {110, 130, 0, 0, {0.000, 0.000, 0.000}},
    {136, 130, 0, 0, {0.000, 0.000, 0.000}},
    {162, 130, 9, 1, {-100.524, 6.920, -61.809}},
    {188, 130, 9, 2, {-67.090, 6.744, -62.091}},
    {214, 130, 10, 10, {-31.215, 17.263, -45.238}},
    {240, 130, 11, 11, {0.012, 15.095, -48.711}},
    {266, 130, 12, 12, {31.199, 17.444, -44.947}},
    {292, 130, 13, 6, {66.626, 7.849, -60.321}},
    {318, 130, 13, 7, {100.719, 6.664, -62.219}},
    {344, 130, 14, 14, {120.278, 22.515, -36.823}},
    {370, 130, 0, 0, {0.000, 0.000, 0.000}},
    {110, 150, 0, 0, {0.000, 0.000, 0.000}},
    {136, 150, 15, 15, {-114.144, 12.547, -11.714}},
    {162, 150, 16, 16, {-81.543, 19.478, -2.560}},
    {188, 150, 17, 0, {0.000, 0.000, 0.000}},
    {214, 150, 17, 17, {-26.566, 22.586, 1.546}},
    {240, 150, 18, 18, {0.012, 15.714, -7.531}},
    {266, 150, 0, 19, {26.620, 22.428, 1.337}},
    {292, 150, 0, 0, {0.000, 0.000, 0.000}},
    {318, 150, 20, 20, {83.655, 15.916, -7.265}},
    {344, 150, 21, 21, {113.166, 13.831, -10.019}},
    {370, 150, 0, 0, {0.000, 0.000, 0.000}},
    {110, 170, 22, 0, {0.000, 0.000, 0.000}},
    {136, 170, 22, 0, {0.000, 0.000, 0.000}},
    {162, 170, 23, 23, {-72.825, 19.989, 29.021}},
    {188, 170, 24, 24, {-48.188, 21.011, 30.144}},
    {214, 170, 0, 17, {-27.478, 1.647, 8.885}},
    {240, 170, 18, 25, {0.012, 16.603, 25.305}},
    {266, 170, 26, 0, {0.000, 0.000, 0.000}},
    {292, 170, 26, 0, {0.000, 0.000, 0.000}},
    {318, 170, 27, 27, {73.673, 18.420, 27.299}},
    {344, 170, 28, 21, {108.060, 4.385, 11.891}},
    {370, 170, 28, 0, {0.000, 0.000, 0.000}},
    {110, 190, 22, 29, {-107.002, 23.748, 57.572}},
    {136, 190, 22, 22, {-97.194, 5.482, 40.826}},
    {162, 190, 30, 23, {-71.270, 8.890, 43.951}},
    {188, 190, 24, 0, {0.000, 0.000, 0.000}},
    {214, 190, 0, 0, {0.000, 0.000, 0.000}},
    {240, 190, 25, 25, {0.012, 14.596, 49.182}},
    {266, 190, 26, 26, {24.793, 2.471, 38.065}},
    {292, 190, 26, 0, {0.000, 0.000, 0.000}},
    {318, 190, 27, 27, {70.591, 10.369, 45.306}},
    {344, 190, 28, 28, {98.718, 3.124, 38.665}},
    {370, 190, 28, 0, {0.000, 0.000, 0.000}},
    {110, 210, 29, 29, {-97.961, 23.551, 77.651}},
    {136, 210, 30, 30, {-84.023, 13.802, 70.177}},
    {162, 210, 30, 30, {-60.837, 18.805, 74.013}},
    {188, 210, 0, 0, {0.000, 0.000, 0.000}},
    {214, 210, 0, 0, {0.000, 0.000, 0.000}},
    {240, 210, 0, 0, {0.000, 0.000, 0.000}},
    {266, 210, 0, 0, {0.000, 0.000, 0.000}},
    {292, 210, 0, 0, {0.000, 0.000, 0.000}},
    {318, 210, 0, 0, {0.000, 0.000, 0.000}},
    {344, 210, 0, 0, {0.000, 0.000, 0.000}},
    {370, 210, 0, 0, {0.000, 0.000, 0.000}},
    };
    ISceneCollisionManager* cm = herd->scene()->getSceneCollisionManager();
    int boxHits = 0, triangleHits = 0;
    for (const Pick& p : picks) {
        SCOPED_TRACE("screen point " + std::to_string(p.x) + ", " + std::to_string(p.y));
        ISceneNode* byBox = cm->getSceneNodeFromScreenCoordinatesBB(CPoint2d<int>(p.x, p.y));
        EXPECT_EQ(byBox ? byBox->getID() : 0, p.boxHit);
        const CLine3df ray = cm->getRayFromScreenCoordinates(CPoint2d<int>(p.x, p.y));
        Vector3df point;
        CTriangle3df triangle;
        ISceneNode* byTriangle = cm->getSceneNodeAndCollisionPointFromRay(ray, point, triangle);
        EXPECT_EQ(byTriangle ? byTriangle->getID() : 0, p.triangleHit);
        if (byTriangle && p.triangleHit) {
            EXPECT_TRUE(point.equals(p.point, 2e-3f)) << point.x << " " << point.y << " " << point.z;
        }
        boxHits += p.boxHit != 0;
        triangleHits += p.triangleHit != 0;
    }
    EXPECT_GT(boxHits, 30);
    EXPECT_GT(triangleHits, 30);
}

TEST_F(HerdSceneGlTest, OneTextureIsBoundOnceAndSteadyFramesSetNothingTwice) {
    // The first frame uploads the texture: one bind for 30 nodes.
    GlCallMeter meter;
    herd->frame(16.0f);
    GlCallCounts frame = meter.elapsed();
    EXPECT_EQ(frame.binds, 1u);
    EXPECT_EQ(frame.redundantBinds, 0u);
    EXPECT_EQ(frame.draws, static_cast<uint64_t>(kNodes));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_NE(bound, 0);

    // Later frames find everything set: the texture stays bound, no state is set to
    // what it already is, and a node costs the model-view matrix, its vertices (when
    // its state differs from the last node's) and the draw.
    for (int i = 0; i < 3; ++i) {
        meter.restart();
        herd->frame(16.0f);
        frame = meter.elapsed();
        EXPECT_EQ(frame.binds, 0u);
        EXPECT_EQ(frame.redundant, 0u) << frame.describe();
        EXPECT_EQ(frame.draws, static_cast<uint64_t>(kNodes));
        EXPECT_EQ(frame.of("glLoadMatrixf"), static_cast<uint64_t>(kNodes) + 2); // and the camera's two
        EXPECT_LE(frame.total, 6u * kNodes) << frame.describe();
    }

    // Something else bound in between (a view's picture): one bind brings the
    // texture back for all 30 nodes.
    GLuint elsewhere = 0;
    glGenTextures(1, &elsewhere);
    CGlStateCache::current().bindTexture(elsewhere);
    meter.restart();
    herd->frame(16.0f);
    frame = meter.elapsed();
    EXPECT_EQ(frame.binds, 1u);
    EXPECT_EQ(frame.redundantBinds, 0u);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_NE(bound, static_cast<GLint>(elsewhere));
    glDeleteTextures(1, &elsewhere);
    CGlStateCache::current().textureDeleted(elsewhere);
}

TEST_F(HerdSceneGlTest, EachAnimationStateIsWorkedOutOncePerFrame) {
    CAnimatedMeshMD2* mesh = meshOf(herd->nodes()[0]);
    for (int i = 0; i < 5; ++i) {
        const uint64_t before = mesh->getStatesWorkedOut();
        herd->frame(16.0f);
        // 30 nodes in five states.
        EXPECT_EQ(mesh->getStatesWorkedOut() - before, static_cast<uint64_t>(HerdScene::kStates));
    }
    // A frame of no time finds every state kept.
    const uint64_t before = mesh->getStatesWorkedOut();
    herd->frame(0.0f);
    EXPECT_EQ(mesh->getStatesWorkedOut(), before);
    EXPECT_LE(mesh->getStatesKept(), 2u * HerdScene::kStates);
}
