/*
 * Gives GL tests a known starting state and ways to look at the result. All helpers reach the
 * framebuffer through glContext(), which makes the shared context current again on each call.
 * GlTest::SetUp resets GL before each test, the test draws, and pixelIs or TearDown saves the
 * frame as a picture when something fails.
 */
#include "tests/support/GlTestContext.h"

#include <GLES/gl.h>

#include <cstdlib>

#include "FzCore/video/CGlStateCache.h"
#include "tests/support/TempDir.h"

namespace tillora::test {

GEngine::HeadlessGlContext& glContext() {
    // Never destroyed: Mesa keeps per-process state that outlives static destructors.
    static GEngine::HeadlessGlContext* context = new GEngine::HeadlessGlContext();
    // A context that failed to start is still returned, so that callers can report its error(); it
    // is not tried again.
    if (context->ok()) context->makeCurrent();
    return *context;
}

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    // Without the casts the uint8_t channels would print as characters.
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

Rgba readPixel(int x, int y) {
    uint8_t px[4] = {0, 0, 0, 0};
    glContext().readPixel(x, y, px);
    return Rgba{px[0], px[1], px[2], px[3]};
}

bool near(const Rgba& a, const Rgba& b, int tolerance) {
    // The channels are promoted to int before the subtraction, so 3 - 5 is -2 and does not wrap.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::string saveFrame(const std::string& tag) {
    std::string name = "frame";
    if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have slashes in their names, which would otherwise be read as folders.
    for (char& c : name)
        if (c == '/') c = '_';
    if (!tag.empty()) name += "-" + tag;
    const std::string path = artifactDir() + "/" + name + ".png";
    // An empty path tells that the picture could not be written.
    return glContext().writePng(path) ? path : std::string();
}

::testing::AssertionResult pixelIs(int x, int y, Rgba expected, int tolerance) {
    const Rgba actual = readPixel(x, y);
    if (near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    // The coordinates in the tag give each failing pixel of a test its own file: pixel (10, 20)
    // ends in "-pixel-10-20.png".
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual << ", expected "
                                         << expected << " +-" << tolerance << "; frame saved to "
                                         << saveFrame("pixel-" + std::to_string(x) + "-" + std::to_string(y));
}

void GlTest::SetUp() {
    GEngine::HeadlessGlContext& gl = glContext();
    // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
    ASSERT_TRUE(gl.ok()) << "no headless GL context: " << gl.error();
    glViewport(0, 0, gl.width(), gl.height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // White with GL_MODULATE leaves texture colours unchanged.
    glColor4f(1, 1, 1, 1);
    // Has to come before glClear, which leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBlendFunc(GL_ONE, GL_ZERO);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDepthFunc(GL_LESS);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Drops errors left by earlier tests, so that a test checking glGetError sees only its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The engine's mirror of this state is out of date now.
    GEngine::CGlStateCache::current().invalidate();
}

void GlTest::TearDown() {
    // The ok() check covers a SetUp that failed for want of a context, where there is no frame to
    // save.
    if (HasFailure() && glContext().ok()) saveFrame("failed");
}

} // namespace tillora::test
