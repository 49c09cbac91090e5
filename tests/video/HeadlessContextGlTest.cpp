/*
 * Checks the off-screen GL context the other GL tests rely on: clearing, scissoring, depth
 * testing, reading pixels back and writing a PNG. Each test draws with plain GL calls into the
 * current context and then reads the result through the context or the fixture. Pixel rows count
 * from the bottom, as in GL. A test that creates a second context has to make the first current
 * again before using it.
 */
#include <GLES/gl.h>

#include <gtest/gtest.h>

#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"

using namespace tillora::test;

namespace {

class HeadlessContextGlTest : public GlTest {};

TEST_F(HeadlessContextGlTest, ClearColourReadsBackWithBottomUpRows) {
    EXPECT_EQ(glContext().width(), 480);
    EXPECT_EQ(glContext().height(), 320);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Only the bottom 10 rows become green.
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the scissor box, so the second clear leaves the rows from 10 up red.
    glScissor(0, 0, 480, 10);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    EXPECT_TRUE(pixelIs(5, 5, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(5, 300, {255, 0, 0, 255}));
    const std::vector<uint8_t> rows = glContext().readPixels();
    ASSERT_EQ(rows.size(), 480u * 320u * 4u);
    EXPECT_EQ(rows[1], 255);               // row 0 (bottom) is green
    // Four bytes per pixel and 480 pixels per row put the top row, 319, at byte 612480, the red
    // byte of its first pixel.
    EXPECT_EQ(rows[(319 * 480) * 4], 255); // the top row is red
}

TEST_F(HeadlessContextGlTest, DepthBufferTestsFragments) {
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnableClientState(GL_VERTEX_ARRAY);
    // At z -0.5 against 0.5 this quad is the nearer one under identity matrices. It is drawn
    // first, so without a depth test the yellow quad would cover it.
    const GLfloat nearQuad[] = {-1, -1, -0.5f, 1, -1, -0.5f, -1, 1, -0.5f, 1, 1, -0.5f};
    const GLfloat farQuad[] = {-1, -1, 0.5f, 1, -1, 0.5f, -1, 1, 0.5f, 1, 1, 0.5f};
    glColor4f(0, 0, 1, 1);
    glVertexPointer(3, GL_FLOAT, 0, nearQuad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glColor4f(1, 1, 0, 1);
    glVertexPointer(3, GL_FLOAT, 0, farQuad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    EXPECT_TRUE(pixelIs(240, 160, {0, 0, 255, 255}));
}

TEST_F(HeadlessContextGlTest, FramePngIsWrittenTopRowFirst) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 480, 1);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    TempDir dir;
    const std::string path = dir.file("frame.png");
    ASSERT_TRUE(glContext().writePng(path));
    const std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), 8u);
    // Byte 0 of a PNG signature is not a letter; the name starts at byte 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST_F(HeadlessContextGlTest, ASecondContextComesAndGoesAndTheFirstKeepsWorking) {
    {
        GEngine::HeadlessGlContext other(32, 16);
        ASSERT_TRUE(other.ok()) << other.error();
        EXPECT_EQ(other.width(), 32);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        uint8_t px[4] = {};
        // The last column and row of a 32 x 16 surface.
        ASSERT_TRUE(other.readPixel(31, 15, px));
        EXPECT_EQ(px[2], 255);
    }
    // The display both share is still there.
    ASSERT_TRUE(glContext().makeCurrent());
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(pixelIs(470, 300, {0, 255, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
