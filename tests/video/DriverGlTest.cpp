/*
 * Checks COpenglDriver against a live OpenGL ES 1 context: a test calls the driver, then reads GL
 * state back with glGet calls or looks at pixels of the frame. The fixture gives every test its
 * own driver, with the vertex array already enabled. GL state carries over from one call to the
 * next, so tests clear the frame, set the colour anew or put a state to the opposite of what they
 * expect before the step they check. Two small mesh buffers supply geometry for drawMeshBuffer,
 * which picks its way of drawing by the buffer's type. The driver's feature table is static and
 * outlives a single driver, so its test resets it before and after.
 */
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/CImage.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/IKeyFrameVertices.h"
#include "FzCore/video/IMeshBuffer.h"
#include "FzCore/video/SMaterial.h"
#include "tests/support/GlTestContext.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

class DriverGlTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // The base set-up runs first because GL calls need a current context.
        // RenderArrayDrawsElementsByPrimitiveType sets its own vertex pointer and relies on this
        // array being on.
        glEnableClientState(GL_VERTEX_ARRAY);
    }
    // GL writes 16 floats straight into the matrix's storage, so comparing the result with an
    // engine matrix also checks that both use the same element order.
    static Matrix4f glMatrix(GLenum which) {
        Matrix4f m;
        glGetFloatv(which, m.pointer());
        return m;
    }
    // Builds a rotation about all three axes plus a translation. Different seeds give matrices
    // that do not commute in general, so a product taken in the wrong order shows up. For example,
    // seed 10 gives angles (10, 20, -10) and translation (10, -10, 3).
    static Matrix4f sample(float seed) {
        Matrix4f m;
        m.setRotationDegrees(Vector3df(seed, 2 * seed, -seed));
        m.setTranslation(Vector3df(seed, -seed, 3));
        return m;
    }
    // Constructed with the fixture, hence before SetUp runs, and new for every test.
    COpenglDriver driver;
};

TEST_F(DriverGlTest, ViewTimesWorldIsTheModelView) {
    const Matrix4f view = sample(10), world = sample(35), projection = sample(70);
    driver.setTransform(ETS_VIEW, view);
    driver.setTransform(ETS_WORLD, world);
    // Compared with a tolerance because the product may be rounded differently on the two sides;
    // the stored matrices further down are compared exactly.
    EXPECT_TRUE(glMatrix(GL_MODELVIEW_MATRIX).equals(view * world, 1e-5f));
    driver.setTransform(ETS_PROJECTION, projection);
    EXPECT_TRUE(glMatrix(GL_PROJECTION_MATRIX).equals(projection, 1e-6f));
    // Setting the projection must leave the model-view product alone, even though GL's matrix
    // calls act on whichever matrix mode is current.
    EXPECT_TRUE(glMatrix(GL_MODELVIEW_MATRIX).equals(view * world, 1e-5f));
    // Texture states are only stored.
    const Matrix4f other = sample(5);
    driver.setTransform(ETS_TEXTURE_0, other);
    EXPECT_TRUE(glMatrix(GL_MODELVIEW_MATRIX).equals(view * world, 1e-5f));
    EXPECT_TRUE(glMatrix(GL_PROJECTION_MATRIX).equals(projection, 1e-6f));
    EXPECT_EQ(driver.getTransform(ETS_TEXTURE_0), other);
    EXPECT_EQ(driver.getTransform(ETS_VIEW), view);
    EXPECT_EQ(driver.getTransform(ETS_PROJECTION), projection);
}

TEST_F(DriverGlTest, SetViewPortStoresAndAppliesTheSize) {
    driver.setViewPort(CDimension2di(200, 100));
    GLint vp[4] = {};
    // GL answers with x, y, width and height. The driver is given a size only, so the origin must
    // come out as 0, 0.
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[0], 0);
    EXPECT_EQ(vp[1], 0);
    EXPECT_EQ(vp[2], 200);
    EXPECT_EQ(vp[3], 100);
    EXPECT_EQ(driver.getViewPort(), CDimension2di(200, 100));
}

TEST_F(DriverGlTest, MaterialSetsBlendFunctionAndTexture) {
    struct Row {
        int type;
        GLint src, dst;
    };
    // One type with a blend function of its own, and two that must end at ordinary alpha blending.
    const Row rows[] = {{EMT_ADDITIVE_COLOR, GL_ONE, GL_ONE_MINUS_SRC_COLOR},
                        {0, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
                        {13, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}};
    // Depth state is the scene manager's: a material leaves it as it is.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        SMaterial m;
        m.MaterialType = r.type;
        // Both depth fields contradict the GL state set above, so a driver that applied them would
        // fail the checks below. The depth mask is expected at GL's initial value, GL_TRUE.
        m.ZBuffer = 0;
        m.ZWriteEnable = false;
        // Texturing is switched on before each material, so finding it off afterwards is the work
        // of setMaterial.
        CGlStateCache::current().enable(GL_TEXTURE_2D, true);
        driver.setMaterial(m);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        GLint depthFunc = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        EXPECT_EQ(depthFunc, GL_LEQUAL);
        GLboolean depthWrite = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
        EXPECT_EQ(depthWrite, GL_TRUE);
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        EXPECT_EQ(src, r.src);
        EXPECT_EQ(dst, r.dst);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)); // no texture in layer 0
    }
    CImage* image = new CImage(ECF_A8R8G8B8, CDimension2di(1, 1));
    image->fill(SColor(255, 1, 2, 3));
    ITexture* t = driver.createDeviceDependentTexture(image, "", -1, nullptr);
    SMaterial textured;
    textured.setTexture(0, t);
    // Blending is put off first; otherwise the last row's state could make the check below pass by
    // itself.
    CGlStateCache::current().enable(GL_BLEND, false);
    driver.setMaterial(textured);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND)); // by the texture's alpha format
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_NE(bound, 0);
    // Any stage binds like stage 0.
    CGlStateCache::current().bindTexture(0);
    // The binding was set to 0 just before, so the same name can only come back if this call binds
    // again. The query reads the active texture unit, so stage 2 has to end up on the same unit as
    // stage 0.
    EXPECT_TRUE(driver.setActiveTexture(2, t));
    GLint again = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &again);
    EXPECT_EQ(again, bound);
    EXPECT_TRUE(driver.setActiveTexture(0, nullptr));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    driver.deleteTexture(t);
    driver.delToDelTex();
}

// Strip corners across the frame: (-1,-1) (-1,1) (0,-1) (0,1) (1,-1) (1,1).
const GLfloat kStrip[] = {-1, -1, 0, -1, 1, 0, 0, -1, 0, 0, 1, 0, 1, -1, 0, 1, 1, 0};
// Nine entries, so that three primitives stay inside the array even when read as separate
// triangles (3 * 3 = 9); as a strip they need only 3 + 2 = 5. The trailing zeros are padding.
const unsigned short kStripIndices[] = {0, 1, 2, 3, 4, 5, 0, 0, 0};

TEST_F(DriverGlTest, RenderArrayDrawsElementsByPrimitiveType) {
    glVertexPointer(3, GL_FLOAT, 0, kStrip);
    // Three strip triangles are five elements: the third reaches the lower right.
    driver.renderArray(kStripIndices, 3, EPT_TRIANGLE_STRIP, EIT_16BIT);
    EXPECT_TRUE(pixelIs(100, 160, {255, 255, 255, 255}));
    EXPECT_TRUE(pixelIs(400, 40, {255, 255, 255, 255}));
    EXPECT_TRUE(pixelIs(460, 300, {0, 0, 0, 255}));

    glClear(GL_COLOR_BUFFER_BIT);
    driver.renderArray(kStripIndices, 1, EPT_TRIANGLES, EIT_16BIT); // 3 elements: left half's lower triangle
    EXPECT_TRUE(pixelIs(20, 20, {255, 255, 255, 255}));
    EXPECT_TRUE(pixelIs(220, 300, {0, 0, 0, 255}));

    // Neither value may draw. The pixel checked lies inside the strip's first triangle, which was
    // white in the first draw.
    for (int type : {0, 7}) {
        glClear(GL_COLOR_BUFFER_BIT);
        driver.renderArray(kStripIndices, 3, static_cast<E_PRIMITIVE_TYPE>(type), EIT_16BIT);
        EXPECT_TRUE(pixelIs(100, 160, {0, 0, 0, 255})) << type;
    }
    // 32-bit indices are not drawn.
    glClear(GL_COLOR_BUFFER_BIT);
    driver.renderArray(kStripIndices, 3, EPT_TRIANGLE_STRIP, EIT_32BIT);
    EXPECT_TRUE(pixelIs(100, 160, {0, 0, 0, 255}));
    // GL keeps an error flag until it is read, so this one check covers the calls made earlier in
    // the test too.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Builds a white vertex at z = 0 facing +z. Positions from -1 to 1 span the frame in these tests,
// as no transform is set.
S3DVertex vertex(float x, float y, float s, float t) {
    return S3DVertex(Vector3df(x, y, 0), Vector3df(0, 0, 1), SColor(0xFFFFFFFFu), s, t);
}

TEST_F(DriverGlTest, InterleavedVerticesDrawWithTheirTextureCoordinates) {
    // Left texel red, right texel blue.
    CImage* image = new CImage(ECF_R8G8B8, CDimension2di(2, 1));
    image->setPixel(0, 0, SColor(255, 255, 0, 0));
    image->setPixel(1, 0, SColor(255, 0, 0, 255));
    ITexture* t = driver.createDeviceDependentTexture(image, "", -1, nullptr);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    driver.setActiveTexture(0, t);
    const S3DVertex quad[] = {vertex(-1, -1, 0, 0), vertex(1, -1, 1, 0), vertex(-1, 1, 0, 1), vertex(1, 1, 1, 1)};
    const unsigned short indices[] = {0, 1, 2, 2, 1, 3};
    // The texture replaces the colour, which the draw resets to white.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // A grey that differs from white, so that the white read back after the draw proves the reset.
    glColor4f(0.5f, 0.5f, 0.5f, 1);
    driver.drawIndexedTriangleList(quad, 4, indices, 2);
    // Both pixels are far from the middle of the frame, where the two texels meet, and the
    // tolerance of 4 allows for small colour rounding.
    EXPECT_TRUE(pixelIs(60, 160, {255, 0, 0, 255}, 4));
    EXPECT_TRUE(pixelIs(420, 160, {0, 0, 255, 255}, 4));
    // The colour is reset to white after the draw.
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    driver.deleteTexture(t);
    driver.delToDelTex();
}

TEST_F(DriverGlTest, SeparateArraysDrawIndexedAndNonIndexed) {
    const float positions[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
    const unsigned short indices[] = {0, 1, 2, 3};
    glColor4f(0, 1, 0, 1);
    driver.drawIndexedTriangleStrip(nullptr, nullptr, positions, indices, 2); // 4 elements
    EXPECT_TRUE(pixelIs(240, 160, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(470, 310, {0, 255, 0, 255}));

    glClear(GL_COLOR_BUFFER_BIT);
    const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    glColor4f(1, 0, 0, 1);
    // The last argument counts vertices here, while the indexed strip call above takes a number of
    // triangles: 3 vertices make one triangle, 2 strip triangles need 4 indices.
    driver.drawMeshArrays(normals, nullptr, positions, 3); // one triangle, lower left
    EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_TRUE(pixelIs(20, 20, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(460, 300, {0, 0, 0, 255}));
    // Null normals must switch the array off again, or GL would go on reading through the pointer
    // left by the previous call.
    driver.drawMeshArrays(nullptr, nullptr, positions, 3);
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
}

// The smallest indexed buffer: two triangles of interleaved vertices.
class QuadBuffer : public IMeshBuffer {
public:
    // Corners in the order lower left, lower right, upper left, upper right; the index list
    // depends on this order.
    QuadBuffer() : m_vertices{vertex(-1, -1, 0, 0), vertex(1, -1, 1, 0), vertex(-1, 1, 0, 1), vertex(1, 1, 1, 1)} {}
    int getMeshBufferType() const override { return m_type; }
    SMaterial& getMaterial() override { return m_material; }
    const SMaterial& getMaterial() const override { return m_material; }
    E_VERTEX_TYPE getVertexType() const override { return EVT_STANDARD; }
    const void* getVertices() const override { return m_vertices; }
    void* getVertices() override { return m_vertices; }
    unsigned getVertexCount() const override { return 4; }
    E_INDEX_TYPE getIndexType() const override { return EIT_16BIT; }
    const unsigned short* getIndices() const override { return m_indices; }
    unsigned short* getIndices() override { return m_indices; }
    unsigned getIndexCount() const override { return 6; }
    const CBox3d& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const CBox3d& b) override { m_box = b; }
    // Does nothing, so the box stays as constructed until setBoundingBox replaces it.
    void recalculateBoundingBox() override {}
    // An index past the four vertices gives a default value instead of reading beyond the array;
    // the two getters below do the same.
    Vector3df getPosition(unsigned i) const override { return i < 4 ? m_vertices[i].Pos : Vector3df(); }
    Vector3df getNormal(unsigned i) const override { return i < 4 ? m_vertices[i].Normal : Vector3df(); }
    CPoint2df getTCoords(unsigned i) const override {
        return i < 4 ? CPoint2df(m_vertices[i].TCoords[0], m_vertices[i].TCoords[1]) : CPoint2df();
    }
    // Public so that a test can make the buffer claim another kind without changing its data.
    int m_type = EMBT_INDEXED;

private:
    S3DVertex m_vertices[4];
    // Two triangles sharing the diagonal from lower right to upper left, both wound
    // counter-clockwise.
    unsigned short m_indices[6] = {0, 1, 2, 2, 1, 3};
    SMaterial m_material;
    CBox3d m_box;
};

TEST_F(DriverGlTest, MeshBufferDrawsByItsType) {
    QuadBuffer buffer;
    glColor4f(1, 1, 0, 1);
    driver.drawMeshBuffer(&buffer);
    // This pixel lies in the second triangle and the next one in the first, so both must have been
    // drawn.
    EXPECT_TRUE(pixelIs(470, 310, {255, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(10, 10, {255, 255, 0, 255}));

    glClear(GL_COLOR_BUFFER_BIT);
    buffer.m_type = 5; // unknown kinds draw nothing
    driver.drawMeshBuffer(&buffer);
    driver.drawMeshBuffer(nullptr);
    EXPECT_TRUE(pixelIs(240, 160, {0, 0, 0, 255}));
    // A buffer calling itself a key-frame buffer without being one draws nothing.
    buffer.m_type = EMBT_MD2;
    // QuadBuffer does not override getKeyFrameVertices, so its type promises key-frame data that
    // the buffer itself never supplies.
    driver.drawMeshBuffer(&buffer);
    EXPECT_TRUE(pixelIs(240, 160, {0, 0, 0, 255}));
}

// A key-frame buffer as the driver sees it, through video's own interfaces only:
// the left half of the screen as two triangles of shared vertices, indexed or,
// without indices, as six corners in drawing order.
class KeyFrameHalf : public QuadBuffer, public IKeyFrameVertices {
public:
    KeyFrameHalf() { m_type = EMBT_MD2; }
    const IKeyFrameVertices* getKeyFrameVertices() const override { return this; }
    const float* getNormals() const override { return nullptr; }
    // Must agree with the array getSharedPositions returns, at three floats a vertex: 12 / 3 = 4
    // shared vertices, 18 / 3 = 6 corners.
    unsigned getSharedVertexCount() const override { return m_indexed ? 4 : 6; }
    const float* getSharedPositions() const override { return m_indexed ? m_shared : m_corners; }
    const float* getSharedTexCoords() const override { return nullptr; }
    const unsigned short* getTriangleIndices() const override { return m_indexed ? m_triangles : nullptr; }
    bool m_indexed = true;

private:
    float m_shared[12] = {-1, -1, 0, 0, -1, 0, -1, 1, 0, 0, 1, 0};
    // The indexed triangles written out: shared vertices 0, 1, 2, then 2, 1, 3. Both forms
    // therefore cover the same area.
    float m_corners[18] = {-1, -1, 0, 0, -1, 0, -1, 1, 0, -1, 1, 0, 0, -1, 0, 0, 1, 0};
    unsigned short m_triangles[6] = {0, 1, 2, 2, 1, 3};
};

TEST_F(DriverGlTest, KeyFrameBufferDrawsItsSharedVerticesIndexedOrInOrder) {
    for (bool indexed : {true, false}) {
        SCOPED_TRACE(indexed ? "indexed" : "in drawing order");
        glClear(GL_COLOR_BUFFER_BIT);
        KeyFrameHalf buffer;
        buffer.m_indexed = indexed;
        glColor4f(0, 1, 1, 1);
        driver.drawMeshBuffer(&buffer);
        EXPECT_TRUE(pixelIs(10, 10, {0, 255, 255, 255}));
        EXPECT_TRUE(pixelIs(230, 310, {0, 255, 255, 255}));
        // The inherited getVertices still describes a quad over the whole frame. A black right
        // half shows that the driver took the shared positions instead.
        EXPECT_TRUE(pixelIs(250, 160, {0, 0, 0, 255}));
        EXPECT_TRUE(pixelIs(470, 310, {0, 0, 0, 255}));
    }
}

// GL stores a light's position transformed by the model-view matrix current when it was set. It
// equals the SLight position here because the test using this sets no transform. The fourth
// component is dropped.
Vector3df lightPosition(GLenum light) {
    GLfloat p[4] = {};
    glGetLightfv(light, GL_POSITION, p);
    return Vector3df(p[0], p[1], p[2]);
}

TEST_F(DriverGlTest, OneHardwareLightPassesToTheNextWantedLight) {
    SLight first;
    first.Position = Vector3df(1, 2, 3);
    SLight second;
    second.Position = Vector3df(-4, 5, -6);
    second.DiffuseColor = SColorf(0.25f, 0.5f, 0.75f, 1);
    EXPECT_EQ(driver.addDynamicLight(first), 0);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(lightPosition(GL_LIGHT0), first.Position);
    EXPECT_EQ(driver.addDynamicLight(second), 1);
    // The returned index counts requests, not GL lights: the second request is kept at index 1 but
    // waits without hardware, marked by -1.
    EXPECT_EQ(driver.getRequestedLights()[1].hardwareLight, -1);

    driver.turnLightOn(0, false);
    EXPECT_EQ(driver.getRequestedLights()[0].hardwareLight, -1);
    EXPECT_EQ(driver.getRequestedLights()[1].hardwareLight, static_cast<int>(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(lightPosition(GL_LIGHT0), second.Position);
    GLfloat diffuse[4] = {};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    // The colour has to move along with the position when the light changes hands. 0.5 is exact in
    // binary, so plain equality works.
    EXPECT_EQ(diffuse[1], 0.5f);

    // Turning the first on again finds no free light.
    driver.turnLightOn(0, true);
    EXPECT_EQ(driver.getRequestedLights()[0].hardwareLight, -1);
    // Only requests 0 and 1 exist, so both indices are out of range; the calls have to return
    // without touching the list.
    driver.turnLightOn(7, true);
    driver.turnLightOn(-1, false);

    driver.deleteAllDynamicLights();
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(driver.getRequestedLights().empty());
}

TEST_F(DriverGlTest, LightKindsSetPositionAndSpot) {
    SLight directional;
    directional.Type = ELT_DIRECTIONAL;
    directional.Direction = Vector3df(0, -1, 0);
    driver.addDynamicLight(directional);
    GLfloat p[4] = {};
    glGetLightfv(GL_LIGHT0, GL_POSITION, p);
    // GL takes a position with w = 0 as the direction towards the light, so the direction (0, -1,
    // 0) is stored negated.
    EXPECT_EQ(p[1], 1.0f); // towards the light
    EXPECT_EQ(p[3], 0.0f);
    GLfloat cutoff = 0;
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
    // 180 is GL's value for a light without a cone.
    EXPECT_EQ(cutoff, 180.0f);
    // Frees the one hardware light. Otherwise the spot would wait in the list and the queries
    // below would still read the directional light.
    driver.deleteAllDynamicLights();

    SLight spot;
    spot.Type = ELT_SPOT;
    spot.OuterCone = 30;
    spot.Falloff = 4;
    spot.Direction = Vector3df(0, 0, -1);
    driver.addDynamicLight(spot);
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
    EXPECT_EQ(cutoff, 30.0f);
    GLfloat exponent = 0;
    glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, &exponent);
    EXPECT_EQ(exponent, 4.0f);
    driver.deleteAllDynamicLights();

    driver.setAmbientLight(SColorf(0.1f, 0.2f, 0.3f, 0.4f));
    GLfloat ambient[4] = {};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    EXPECT_FLOAT_EQ(ambient[2], 0.3f);
}

TEST_F(DriverGlTest, FeatureTableIsReadFromGlOnce) {
    COpenglDriver::resetFeatureTable();
    // Taken after the reset as a baseline, so reads made by earlier tests do not count.
    const int reads = COpenglDriver::getFeatureReads();
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(extensions, nullptr);
    const bool mipmap = std::string(extensions).find("SGIS_generate_mipmap") != std::string::npos;
    EXPECT_EQ(driver.queryFeature(EVDF_MIP_MAP_AUTO_UPDATE), mipmap);
    driver.queryFeature(EVDF_TEXTURE_COMPRESSED_DXT);
    COpenglDriver other;
    other.queryFeature(EVDF_TEXTURE_COMPRESSED_PVRTC);
    // Three queries on two drivers must add one read in total: the first fills the shared table
    // and the others use it.
    EXPECT_EQ(COpenglDriver::getFeatureReads(), reads + 1);
    COpenglDriver::resetFeatureTable();
}

TEST_F(DriverGlTest, BoxesAndLinesDrawNothing) {
    driver.draw3DBox(CBox3d(-1, -1, -1, 1, 1, 1), SColorf(1, 1, 1, 1));
    // The line would run across the middle of the frame, where the pixel is read.
    driver.draw3DLine(Vector3df(-1, 0, 0), Vector3df(1, 0, 0), SColorf(1, 1, 1, 1));
    EXPECT_TRUE(pixelIs(240, 160, {0, 0, 0, 255}));
    EXPECT_TRUE(driver.beginScene(true, true, SColorf()));
    EXPECT_TRUE(driver.endScene());
}

} // namespace
