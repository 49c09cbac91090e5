// The GL state cache against the real context: what it sets is what GL has, a
// request for the state already set makes no GL call (counted at the GL entry
// points), and what it forgets is set again.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/CImage.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/ITexture.h"
#include "Platform/gl/HeadlessGlContext.h"
#include "tests/support/GlCallCounter.h"
#include "tests/support/GlTestContext.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// Fixture for the tests below. They compare two views: the number of GL calls a request caused,
// and the state GL itself reports afterwards.
class GlStateCacheGlTest : public GlTest {
protected:
    // Bound once per test and kept across context switches, so the tests expect this same object
    // to notice that the context changed.
    CGlStateCache& gl = CGlStateCache::current();

    // Calls GL made while f ran.
    uint64_t callsOf(const std::function<void()>& f) {
        // The meter has to exist before f runs, since it counts from its own construction. Checks
        // on GL state stay outside f, because their queries would be counted too.
        GlCallMeter meter;
        f();
        return meter.elapsed().total;
    }
};

GLint integer(GLenum name) {
    // GL leaves v untouched when it rejects the name, so a bad query gives 0 here and an error
    // that stays pending until glGetError.
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
}

// Runs one sequence over a table of states. The expected calls are 1 for the first set, 0 for the
// repeat, 1 for the other value, 1 for going back, and 1 more after invalidate().
TEST_F(GlStateCacheGlTest, EachStateReachesGlOnceUntilItChanges) {
    // set and other must give different values to the same state, so that other turns isSet false.
    // isSet asks GL and not the cache, so a skipped call that was needed shows up as a wrong
    // state.
    struct Case {
        const char* what;
        std::function<void()> set, other;
        std::function<bool()> isSet;
    };
    // The two "off" rows, blending and the normal array, ask for GL's initial value. They show
    // that an unknown state is sent even if GL already agrees.
    const Case cases[] = {
        {"texturing", [&] { gl.enable(GL_TEXTURE_2D, true); }, [&] { gl.enable(GL_TEXTURE_2D, false); },
         [] { return glIsEnabled(GL_TEXTURE_2D) == GL_TRUE; }},
        {"blending off", [&] { gl.enable(GL_BLEND, false); }, [&] { gl.enable(GL_BLEND, true); },
         [] { return glIsEnabled(GL_BLEND) == GL_FALSE; }},
        {"depth test", [&] { gl.enable(GL_DEPTH_TEST, true); }, [&] { gl.enable(GL_DEPTH_TEST, false); },
         [] { return glIsEnabled(GL_DEPTH_TEST) == GL_TRUE; }},
        {"culling", [&] { gl.enable(GL_CULL_FACE, true); }, [&] { gl.enable(GL_CULL_FACE, false); },
         [] { return glIsEnabled(GL_CULL_FACE) == GL_TRUE; }},
        {"lighting", [&] { gl.enable(GL_LIGHTING, true); }, [&] { gl.enable(GL_LIGHTING, false); },
         [] { return glIsEnabled(GL_LIGHTING) == GL_TRUE; }},
        {"normalising", [&] { gl.enable(GL_NORMALIZE, true); }, [&] { gl.enable(GL_NORMALIZE, false); },
         [] { return glIsEnabled(GL_NORMALIZE) == GL_TRUE; }},
        {"vertex array", [&] { gl.clientState(GL_VERTEX_ARRAY, true); },
         [&] { gl.clientState(GL_VERTEX_ARRAY, false); }, [] { return glIsEnabled(GL_VERTEX_ARRAY) == GL_TRUE; }},
        {"texture coordinate array", [&] { gl.clientState(GL_TEXTURE_COORD_ARRAY, true); },
         [&] { gl.clientState(GL_TEXTURE_COORD_ARRAY, false); },
         [] { return glIsEnabled(GL_TEXTURE_COORD_ARRAY) == GL_TRUE; }},
        {"normal array off", [&] { gl.clientState(GL_NORMAL_ARRAY, false); },
         [&] { gl.clientState(GL_NORMAL_ARRAY, true); }, [] { return glIsEnabled(GL_NORMAL_ARRAY) == GL_FALSE; }},
        {"colour array", [&] { gl.clientState(GL_COLOR_ARRAY, true); }, [&] { gl.clientState(GL_COLOR_ARRAY, false); },
         [] { return glIsEnabled(GL_COLOR_ARRAY) == GL_TRUE; }},
        {"blend function", [&] { gl.blendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR); },
         [&] { gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); },
         [] { return integer(GL_BLEND_SRC) == GL_ONE && integer(GL_BLEND_DST) == GL_ONE_MINUS_SRC_COLOR; }},
        {"cull face", [&] { gl.cullFace(GL_FRONT); }, [&] { gl.cullFace(GL_BACK); },
         [] { return integer(GL_CULL_FACE_MODE) == GL_FRONT; }},
        {"depth function", [&] { gl.depthFunc(GL_LEQUAL); }, [&] { gl.depthFunc(GL_LESS); },
         [] { return integer(GL_DEPTH_FUNC) == GL_LEQUAL; }},
        {"matrix mode", [&] { gl.matrixMode(GL_PROJECTION); }, [&] { gl.matrixMode(GL_MODELVIEW); },
         [] { return integer(GL_MATRIX_MODE) == GL_PROJECTION; }},
        {"colour", [&] { gl.color(0.25f, 0.5f, 0.75f, 1.0f); }, [&] { gl.color(1.0f, 1.0f, 1.0f, 1.0f); },
         [] {
             // 0.25, 0.5, 0.75 and 1 are exact in binary floating point, so they can be compared
             // with ==.
             GLfloat c[4] = {};
             glGetFloatv(GL_CURRENT_COLOR, c);
             return c[0] == 0.25f && c[1] == 0.5f && c[2] == 0.75f && c[3] == 1.0f;
         }},
        {"colour as bytes", [&] { gl.color(GLubyte(51), GLubyte(102), GLubyte(153), GLubyte(255)); },
         [&] { gl.color(0.0f, 0.0f, 0.0f, 1.0f); },
         [] {
             // A byte colour is divided by 255: 51 / 255 = 0.2, 102 / 255 = 0.4 and 153 / 255 =
             // 0.6.
             GLfloat c[4] = {};
             glGetFloatv(GL_CURRENT_COLOR, c);
             return c[0] == 0.2f && c[1] == 0.4f && c[2] == 0.6f && c[3] == 1.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Unknown at first: the request reaches GL even when GL already has it.
        EXPECT_EQ(callsOf(c.set), 1u);
        EXPECT_TRUE(c.isSet());
        EXPECT_EQ(callsOf(c.set), 0u);
        EXPECT_EQ(callsOf(c.other), 1u);
        // Confirms that the other request really changed GL; without this the next set would prove
        // nothing.
        EXPECT_FALSE(c.isSet());
        EXPECT_EQ(callsOf(c.set), 1u);
        EXPECT_TRUE(c.isSet());
        // Forgotten: asked again, set again.
        gl.invalidate();
        // GL still holds the value from the previous set, so this one call comes from the cache
        // having forgotten and not from a changed state.
        EXPECT_EQ(callsOf(c.set), 1u);
        EXPECT_TRUE(c.isSet());
    }
    // Caps the cache does not cover go to GL every time.
    EXPECT_EQ(callsOf([&] { gl.enable(GL_SCISSOR_TEST, true); }), 1u);
    // The same request as the line before, and again one call: no value is remembered for the
    // scissor test.
    EXPECT_EQ(callsOf([&] { gl.enable(GL_SCISSOR_TEST, true); }), 1u);
    gl.enable(GL_SCISSOR_TEST, false);
    // GL keeps an error until it is read, so one check at the end covers the whole table.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Each vertexPointer call after the repeat changes one argument: size 3 to 2, then stride 0 to 8,
// then address a to b. A comparison that left out one of them would give 0 calls at that step.
TEST_F(GlStateCacheGlTest, PointersAreSetAgainOnlyWhenAnyPartDiffers) {
    // Both arrays hold the same zeros, so a and b differ by address alone. Nothing is drawn, so GL
    // does not read them through these pointers.
    const float a[8] = {}, b[8] = {};
    EXPECT_EQ(callsOf([&] { gl.vertexPointer(3, GL_FLOAT, 0, a); }), 1u);
    EXPECT_EQ(callsOf([&] { gl.vertexPointer(3, GL_FLOAT, 0, a); }), 0u);
    EXPECT_EQ(callsOf([&] { gl.vertexPointer(2, GL_FLOAT, 0, a); }), 1u);
    // For two floats, strides 0 and 8 describe the same packing, yet the call is expected: the
    // values are compared as given, not by their meaning.
    EXPECT_EQ(callsOf([&] { gl.vertexPointer(2, GL_FLOAT, 8, a); }), 1u);
    EXPECT_EQ(callsOf([&] { gl.vertexPointer(2, GL_FLOAT, 8, b); }), 1u);
    GLvoid* p = nullptr;
    // Asks GL for the address it holds, which must be the last one passed.
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &p);
    EXPECT_EQ(p, b);
    EXPECT_EQ(callsOf([&] { gl.texCoordPointer(2, GL_FLOAT, 0, a); }), 1u);
    EXPECT_EQ(callsOf([&] { gl.texCoordPointer(2, GL_FLOAT, 0, a); }), 0u);
    EXPECT_EQ(callsOf([&] { gl.normalPointer(GL_FLOAT, 0, a); }), 1u);
    EXPECT_EQ(callsOf([&] { gl.normalPointer(GL_FLOAT, 0, a); }), 0u);
    // Again a tightly packed layout, three floats of 4 bytes, written as 12 instead of 0, and
    // again one call.
    EXPECT_EQ(callsOf([&] { gl.normalPointer(GL_FLOAT, 12, a); }), 1u);
    glGetPointerv(GL_NORMAL_ARRAY_POINTER, &p);
    EXPECT_EQ(p, a);
}

// Here textures are deleted by direct GL calls, so the cache learns of it through
// textureDeleted(). The two calls belong together: with the first alone, the cache would go on
// naming a texture that GL has already unbound.
TEST_F(GlStateCacheGlTest, ATextureIsBoundOnceAndADeletedOneIsNotThoughtBound) {
    GLuint first = 0;
    glGenTextures(1, &first);
    EXPECT_EQ(callsOf([&] { gl.bindTexture(first); }), 1u);
    EXPECT_EQ(callsOf([&] { gl.bindTexture(first); }), 0u);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(first));
    EXPECT_EQ(gl.boundTexture(), first);
    // Deleting the bound texture binds 0; GL may hand the same name out again.
    glDeleteTextures(1, &first);
    gl.textureDeleted(first);
    EXPECT_EQ(gl.boundTexture(), 0u);
    GLuint second = 0;
    glGenTextures(1, &second);
    // If second got the number first had and the cache still held it, this bind would be skipped
    // and GL would stay on texture 0.
    EXPECT_EQ(callsOf([&] { gl.bindTexture(second); }), 1u);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(second));
    // Deleting another texture leaves the binding as it is.
    GLuint third = 0;
    // third is generated but not bound, so second is still the bound texture when third goes.
    glGenTextures(1, &third);
    glDeleteTextures(1, &third);
    gl.textureDeleted(third);
    EXPECT_EQ(callsOf([&] { gl.bindTexture(second); }), 0u);
    glDeleteTextures(1, &second);
    gl.textureDeleted(second);
}

// Follows textures through the driver instead of the cache. The meter's bind counts show that
// uploading and activating share one binding record, and redundantBinds that no bind repeated the
// one before.
TEST_F(GlStateCacheGlTest, DriverTexturesAreBoundOnceAndAfterAGpuCopyGoesBoundAnew) {
    COpenglDriver driver;
    // Each call makes a new 2 x 2 image, so the textures do not share a picture.
    auto picture = [] {
        auto* image = new CImage(ECF_R8G8B8, CDimension2di(2, 2));
        image->fill(SColor(255, 10, 20, 30));
        return image;
    };
    ITexture* t = driver.createDeviceDependentTexture(picture(), "", -1, nullptr);
    ITexture* other = driver.createDeviceDependentTexture(picture(), "", -1, nullptr);
    // Started after both textures are created, so the counts below cover setActiveTexture alone.
    GlCallMeter meter;
    driver.setActiveTexture(0, t); // upload and bind: one bind, not two
    EXPECT_EQ(meter.elapsed().binds, 1u);
    EXPECT_EQ(meter.elapsed().redundantBinds, 0u);
    // GL's name for t, kept to check later that t is the one bound again.
    const GLint name = integer(GL_TEXTURE_BINDING_2D);
    EXPECT_NE(name, 0);
    meter.restart();
    driver.setActiveTexture(0, t);
    EXPECT_EQ(meter.elapsed().binds, 0u);
    // Another texture in between: one bind each way.
    meter.restart();
    driver.setActiveTexture(0, other);
    // other was bound in between, so t needs a real bind here; the identical call after it adds
    // none, which leaves the total at 2.
    driver.setActiveTexture(0, t);
    driver.setActiveTexture(0, t);
    EXPECT_EQ(meter.elapsed().binds, 2u); // the other at its upload, and t again
    EXPECT_EQ(meter.elapsed().redundantBinds, 0u);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), name);
    // t's GPU copy goes while it is bound; a new texture, likely given the same GL
    // name, must still be bound when it is used.
    t->unlock();
    // Losing the GPU copy must also clear the cache's record, or the bind of next could be skipped
    // when GL reuses the name.
    EXPECT_EQ(gl.boundTexture(), 0u);
    ITexture* next = driver.createDeviceDependentTexture(picture(), "", -1, nullptr);
    meter.restart();
    driver.setActiveTexture(0, next);
    EXPECT_EQ(meter.elapsed().binds, 1u);
    EXPECT_NE(integer(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // t is handed over like the others, although its GPU copy is already gone. delToDelTex()
    // follows while the driver and its context are still there.
    for (ITexture* x : {t, other, next}) driver.deleteTexture(x);
    driver.delToDelTex();
}

// GL state belongs to a context, while the cache keeps one record. These steps check that a change
// of context drops that record, and that making the same context current again does not.
TEST_F(GlStateCacheGlTest, AnotherContextMadeCurrentMakesTheCacheForget) {
    gl.enable(GL_BLEND, true);
    EXPECT_EQ(callsOf([&] { gl.enable(GL_BLEND, true); }), 0u);
    // Making the current context current again changes nothing.
    ASSERT_TRUE(glContext().makeCurrent());
    EXPECT_EQ(callsOf([&] { gl.enable(GL_BLEND, true); }), 0u);
    {
        // A new context starts with blending off: the cache must ask again.
        HeadlessGlContext other(64, 64);
        ASSERT_TRUE(other.ok()) << other.error();
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(callsOf([&] { gl.enable(GL_BLEND, true); }), 1u);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        // Leaves blending off in this context and on in the first, so the two disagree during the
        // switches that follow.
        EXPECT_EQ(callsOf([&] { gl.enable(GL_BLEND, false); }), 1u);
        // Back and forth between the two.
        ASSERT_TRUE(glContext().makeCurrent());
        EXPECT_EQ(callsOf([&] { gl.enable(GL_BLEND, true); }), 1u); // still on here
        ASSERT_TRUE(other.makeCurrent());
        // The last request, made in the first context, was also for blending on. A record carried
        // over would skip this call and leave blending off here, which the next check would catch.
        EXPECT_EQ(callsOf([&] { gl.enable(GL_BLEND, true); }), 1u);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
    }
    // Let go and taken again: forgotten too.
    ASSERT_TRUE(glContext().makeCurrent());
    gl.enable(GL_BLEND, false);
    glContext().releaseCurrent();
    ASSERT_TRUE(glContext().makeCurrent());
    // This context still has blending off, so the one call shows that letting go of the context
    // was enough to forget.
    EXPECT_EQ(callsOf([&] { gl.enable(GL_BLEND, false); }), 1u);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

} // namespace
