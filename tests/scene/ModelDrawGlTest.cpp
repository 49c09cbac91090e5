#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "FzCore/scene/CAnimateModel.h"
#include "FzCore/scene/CMD2MeshFileLoader.h"
#include "FzCore/scene/IAnimatedMesh.h"
#include "FzCore/scene/IMD2MeshBuffer.h"
#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/SMaterial.h"
#include "tests/support/MeshFixtures.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/ModelXmlWriter.h"
#include "tools/respack/lib/PngWriter.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// A square from engine (0, 0) to (100, 100) in the plane z = 0, in two frames: the
// second moved 50 along x. The left half of the skin is sampled on its top row
// (T = 0), the right half on its bottom row (T = 1).
respack::Md2Model square() {
    respack::Md2Model m;
    m.skinWidth = 1;
    m.skinHeight = 2;
    m.texCoords = {{0, 0}, {0, 1}};
    auto vertex = [](uint8_t x, uint8_t y) {
        respack::Md2Vertex v;
        v.x = x;
        v.y = 0; // the file's y is the engine's z
        v.z = y;
        return v;
    };
    // Corners 0 (0,0) 1 (50,0) 2 (0,100) 3 (50,100) with the top row of the skin;
    // 4 (50,0) 5 (100,0) 6 (50,100) 7 (100,100) with the bottom row.
    respack::Md2Frame f;
    f.vertices = {vertex(0, 0),  vertex(50, 0),  vertex(0, 100),  vertex(50, 100),
                  vertex(50, 0), vertex(100, 0), vertex(50, 100), vertex(100, 100)};
    m.frames = {f, f};
    m.frames[1].translate[0] = 50;
    auto tri = [](uint16_t a, uint16_t b, uint16_t c, uint16_t t) {
        respack::Md2Triangle r;
        r.vertex[0] = a, r.vertex[1] = b, r.vertex[2] = c;
        r.texCoord[0] = r.texCoord[1] = r.texCoord[2] = t;
        return r;
    };
    m.triangles = {tri(0, 1, 2, 0), tri(2, 1, 3, 0), tri(4, 5, 6, 1), tri(6, 5, 7, 1)};
    return m;
}

class ModelDrawGlTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // Skin: top row red, bottom row blue.
        respack::PackageItem skin;
        skin.id = 300;
        skin.data = respack::encodePng(respack::makePngSpec(1, 2, 2, 8, [](int, int y) {
            return y == 0 ? 0xFF0000FFu : 0x0000FFFFu;
        }));
        dir.write("res/skins.pkg", respack::buildPackage(respack::kPicturePackage, {skin}));
        dir.write("texture.xml", respack::buildPackageListXml(".pkg", {{"skins", "/res/", {{"skin.png", 300}}}}));
        driver.getCTextureCache()->setResourceFolder(dir.path());
        ASSERT_TRUE(driver.getTextureCache()->LoadConfigFile(dir.file("texture.xml")));

        dir.write("mesh.xml", writeMeshPackages(dir.path(), {{"meshes", "/res/", 1, {meshItem(1, square())}}}));
        scene.meshes().setResourceFolder(dir.path());
        ASSERT_TRUE(scene.meshes().LoadConfigFile(dir.file("mesh.xml")));
        respack::ModelSpec spec;
        spec.id = 5;
        spec.name = "square";
        spec.meshId = 1;
        spec.texId = 300;
        spec.animate = "true";
        spec.actId = 1;
        spec.actions = {{1, 0, 1, 100.0f}};
        TiXmlDocument doc;
        doc.Parse(respack::buildModelXml({{"farm", {spec}}}).c_str());
        ASSERT_TRUE(scene.models().LoadConfigFile(doc));

        // Engine x and y 0..200 fill the frame.
        Matrix4f projection;
        projection[0] = 0.01f;
        projection[5] = 0.01f;
        projection[10] = -1.0f;
        projection[12] = -1.0f;
        projection[13] = -1.0f;
        driver.setTransform(ETS_VIEW, Matrix4f());
        driver.setTransform(ETS_PROJECTION, projection);
        driver.setTransform(ETS_WORLD, Matrix4f());
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }

    void drawModel(IModel& model, float step) {
        SMaterial material;
        material.setTexture(0, driver.getTexture(model.getTextureId(), model.getTextureName()));
        driver.setMaterial(material);
        model.DrawModel(step, 0, nullptr);
    }

    TempDir dir;
    COpenglDriver driver;
    ModelSceneManager scene{&driver};
};

TEST_F(ModelDrawGlTest, KeyFrameMeshDrawsTexturedThroughTheDriver) {
    std::unique_ptr<IModel> model(scene.getModel(5)->Copy());
    ASSERT_TRUE(model->setAnimate(false)); // frame 0 as loaded
    drawModel(*model, 0);
    // Engine (25, 50) and (75, 50) are pixels (60, 80) and (180, 80).
    EXPECT_TRUE(pixelIs(60, 80, {255, 0, 0, 255}));  // skin top row
    EXPECT_TRUE(pixelIs(180, 80, {0, 0, 255, 255})); // skin bottom row
    EXPECT_TRUE(pixelIs(300, 80, {0, 0, 0, 255}));   // beyond the square
    EXPECT_TRUE(pixelIs(60, 300, {0, 0, 0, 255}));
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[3], 1.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ModelDrawGlTest, AnimationMovesTheMeshBetweenFrames) {
    std::unique_ptr<IModel> model(scene.getModel(5)->Copy());
    // Two steps of 75 ms at 100 ms a frame (steps short enough not to snap): frame
    // 1, half way on to frame 0 as the two-frame action loops.
    drawModel(*model, 75);
    glClear(GL_COLOR_BUFFER_BIT);
    drawModel(*model, 75);
    auto* animated = static_cast<CAnimateModel*>(model.get());
    ASSERT_EQ(animated->getCurrentFrame(), 1);
    ASSERT_NEAR(animated->getFraction(), 0.5f, 1e-6f);
    // Frame 1 (x 50..150) half way to frame 0 (x 0..100): x 25..125, pixels 60..300;
    // its red half covers x 25..75.
    EXPECT_TRUE(pixelIs(40, 80, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(100, 80, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(250, 80, {0, 0, 255, 255}));
    EXPECT_TRUE(pixelIs(320, 80, {0, 0, 0, 255}));
    EXPECT_FLOAT_EQ(model->getOBBox().maxEdge.x, 125.0f);
}

TEST_F(ModelDrawGlTest, KeyFrameMeshTooLargeForShortIndicesDrawsItsCorners) {
    // A triangle from engine (0, 0) to (100, 0) and (0, 100), 22000 times over.
    const std::string bytes = respack::buildMd2(unindexableTriangles(10.0f));
    CMD2MeshFileLoader loader;
    IAnimatedMesh* mesh = loader.createMesh(bytes.data(), bytes.size());
    ASSERT_NE(mesh, nullptr) << loader.getLastError();
    ASSERT_EQ(static_cast<IMD2MeshBuffer*>(mesh->getMeshBuffer(0))->getTriangleIndices(), nullptr);
    driver.setMaterial(SMaterial()); // untextured
    CGlStateCache::current().color(1.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(mesh->getFrameLoop(0, 0, 0.0f));
    driver.drawMeshBuffer(mesh->getMeshBuffer(0));
    EXPECT_TRUE(pixelIs(60, 40, {255, 0, 0, 255}));   // engine (25, 25)
    EXPECT_TRUE(pixelIs(140, 140, {0, 0, 0, 255}));   // engine (60, 60): past the long edge
    // Frame 1 stands 40 further along x.
    glClear(GL_COLOR_BUFFER_BIT);
    CGlStateCache::current().color(1.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(mesh->getFrameLoop(1, 1, 0.0f));
    driver.drawMeshBuffer(mesh->getMeshBuffer(0));
    EXPECT_TRUE(pixelIs(60, 40, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(140, 40, {255, 0, 0, 255}));  // engine (58, 17)
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[1], 1.0f); // white again after the draw
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    mesh->release();
}

} // namespace
