/*
 * Draws textures into an off-screen or test frame of 480 x 320 pixels and reads pixels back,
 * checking upload, blending and the freeing of GPU copies. Textures come from packages through the
 * driver's cache or are made from an image in memory. The first lock() uploads the picture, and
 * unlock() drops the GL texture, after which a packaged picture can be fetched again. Deleting and
 * disabling merely queue a texture, and the work is done when the driver drains that queue. All of
 * this needs a current GL context, which the base fixture sets up and takes down.
 */
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "FzCore/video/CImage.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/COpenglTexture.h"
#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/SMaterial.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"
#include "tests/support/GlDraw.h"
#include "tests/support/VideoFixtures.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

respack::PackageItem picture(int id, int width, int height, int colorType, const std::vector<uint32_t>& pixels) {
    respack::PackageItem item;
    item.id = id;
    item.data = pngOf(width, height, colorType, pixels);
    return item;
}

class TextureGlTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // Created after the base SetUp, so the GL context is there before the driver.
        driver = new COpenglDriver();
    }
    void TearDown() override {
        // Both queues are drained and the driver released while the context is still current,
        // since GL names cannot be deleted without one. The base TearDown therefore comes last.
        driver->delToDelTex();
        driver->delDisableTex();
        driver->release();
        GlTest::TearDown();
    }

    // Returns void because ASSERT_TRUE needs it. A failure leaves this function but not the
    // calling test, which then runs into its own checks.
    void load(const std::vector<PackageFixture>& packages) {
        dir.write("texture.xml", writePackages(dir.path(), packages));
        driver->getCTextureCache()->setResourceFolder(dir.path());
        ASSERT_TRUE(driver->getTextureCache()->LoadConfigFile(dir.file("texture.xml")));
    }

    // Draws the texture over the whole frame through the driver's material path.
    void drawTexture(ITexture* texture) {
        SMaterial material;
        material.setTexture(0, texture);
        driver->setMaterial(material);
        drawTexturedFullScreenQuad();
    }

    TempDir dir;
    // A pointer, because the driver must be gone before TearDown ends; a member object would
    // outlive the GL context.
    COpenglDriver* driver = nullptr;
};

// Each texel covers 160 x 160 pixels; pixel centres of texel centres show the
// texel's exact colour under linear filtering.
TEST_F(TextureGlTest, ThreeByTwoRgbPictureDrawsUprightAndUnskewed) {
    // Top row red, green, blue; bottom row yellow, cyan, magenta.
    load({{"ui", "/res/", 0,
           {picture(10, 3, 2, 2, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFF00FF, 0x00FFFFFF, 0xFF00FFFF})}}});
    ITexture* t = driver->getTexture(10);
    ASSERT_NE(t, nullptr);
    drawTexture(t);
    EXPECT_FALSE(glIsEnabled(GL_BLEND)); // RGB needs no blending
    // Frame y counts upwards, so the picture's top row is sampled at 160 + 80 = 240 and its bottom
    // row at 80.
    EXPECT_TRUE(pixelIs(80, 240, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(240, 240, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(400, 240, {0, 0, 255, 255}));
    EXPECT_TRUE(pixelIs(80, 80, {255, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(240, 80, {0, 255, 255, 255}));
    EXPECT_TRUE(pixelIs(400, 80, {255, 0, 255, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureGlTest, RedStaysRedInRgbAndRgba) {
    load({{"ui", "/res/", 0, {picture(1, 1, 1, 2, {0xFF0000FF}), picture(2, 1, 1, 6, {0xFF0000FF})}}});
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        // Wipes the red of the first round, which could otherwise pass for a successful second
        // draw.
        glClear(GL_COLOR_BUFFER_BIT);
        ITexture* t = driver->getTexture(id);
        ASSERT_NE(t, nullptr);
        drawTexture(t);
        EXPECT_TRUE(pixelIs(240, 160, {255, 0, 0, 255}));
    }
}

TEST_F(TextureGlTest, RgbaPictureBlendsByItsAlpha) {
    load({{"ui", "/res/", 0, {picture(3, 2, 1, 6, {0xFF000080, 0x00FF0000})}}});
    // A blue background gives the blend known numbers. With alpha 128 / 255 = 0.502, red becomes
    // 255 * 0.502 = 128, blue 255 * 0.498 = 127, and alpha 255 * (0.502 * 0.502 + 0.498) = 191.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ITexture* t = driver->getTexture(3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getColorFormat(), ECF_A8R8G8B8);
    drawTexture(t);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // Half-transparent red over blue; a fully transparent texel leaves the blue.
    EXPECT_TRUE(pixelIs(60, 160, {128, 0, 127, 191}, 4));
    // The two texel centres lie at x = 120 and 360. Sampling at 60 and 420, towards the outer
    // edges, keeps the other texel out as long as the texture clamps instead of repeating.
    EXPECT_TRUE(pixelIs(420, 160, {0, 0, 255, 255}, 4));
}

TEST_F(TextureGlTest, OddWidthRgbRowsUploadWithoutPadding) {
    // 5 x 3: rows of 15 bytes; GL's default alignment of 4 would read 16 per row.
    std::vector<uint32_t> pixels;
    // Red tells the column and green the row, up to 200 each, so rows read with a wrong step would
    // show shifted colours.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            pixels.push_back(static_cast<uint32_t>(50 * x) << 24 | static_cast<uint32_t>(100 * y) << 16 | 0xFF);
    load({{"ui", "/res/", 0, {picture(4, 5, 3, 2, pixels)}}});
    drawTexture(driver->getTexture(4));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // PNG row y (top first) shows at texel row 2 - y from the bottom.
            const int px = 48 + 96 * x, py = static_cast<int>((2 - y + 0.5) * 320 / 3);
            EXPECT_TRUE(pixelIs(px, py, {uint8_t(50 * x), uint8_t(100 * y), 0, 255})) << x << "," << y;
        }
}

TEST_F(TextureGlTest, UploadHappensOnFirstLockAndAgainAfterUnlock) {
    // Both packages have id 5, red in A and green in B, so a fetch from the wrong one shows in the
    // drawn colour.
    load({{"A", "/res/", 0, {picture(5, 1, 1, 2, {0xFF0000FF})}}, {"B", "/res/", 0, {picture(5, 1, 1, 2, {0x00FF00FF})}}});
    auto* t = static_cast<COpenglTexture*>(driver->getTexture(5, "B"));
    ASSERT_NE(t, nullptr);
    // The picture is decoded when the texture is made, but no GL name exists until the first lock.
    EXPECT_EQ(t->getGLName(), 0u);
    EXPECT_TRUE(t->hasImage());
    drawTexture(t);
    const GLuint first = t->getGLName();
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(glIsTexture(first));
    EXPECT_FALSE(t->hasImage()); // the decoded picture goes once uploaded
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), first);
    EXPECT_TRUE(pixelIs(240, 160, {0, 255, 0, 255}));

    // Gives up the GL texture while the object stays valid, so the next draw has to fetch the
    // picture and upload it once more.
    t->unlock();
    EXPECT_EQ(t->getGLName(), 0u);
    EXPECT_FALSE(glIsTexture(first));
    // Fetched again from the package it came from, not the first holder of the id.
    glClear(GL_COLOR_BUFFER_BIT);
    drawTexture(t);
    EXPECT_NE(t->getGLName(), 0u);
    EXPECT_TRUE(pixelIs(240, 160, {0, 255, 0, 255}));
}

TEST_F(TextureGlTest, BlendingFollowsTheFormatUnlessForced) {
    load({{"ui", "/res/", 0, {picture(6, 1, 1, 2, {0x102030FF})}}});
    ITexture* t = driver->getTexture(6);
    // Switched on beforehand so that lock() has to turn it off; an untouched state would fail the
    // check.
    glEnable(GL_BLEND);
    t->lock();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The setting is applied by the next lock(), not by this call.
    t->forseBlend(true);
    t->lock();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    t->forseBlend(false);
    t->lock();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(TextureGlTest, TextureWithoutPictureSwitchesTexturingOff) {
    // A text texture that lost its image cannot be fetched again.
    CImage* image = new CImage(ECF_A8R8G8B8, CDimension2di(2, 2));
    image->fill(SColor(255, 255, 255, 255));
    ITexture* t = driver->createDeviceDependentTexture(image, "", -1, nullptr);
    t->unlock(); // drops the image before any upload
    // Enabled first, so the check proves that lock() switched it off. Otherwise the draw would use
    // whatever texture was bound before.
    glEnable(GL_TEXTURE_2D);
    t->lock();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(static_cast<COpenglTexture*>(t)->getGLName(), 0u);
    // Deleted directly, since it was neither cached nor queued and holds no GL texture.
    delete t;
}

TEST_F(TextureGlTest, TextTextureUploadsItsOwnImage) {
    CImage* image = new CImage(ECF_A8R8G8B8, CDimension2di(4, 4));
    image->fill(SColor(255, 0, 0, 255));
    ITexture* t = driver->createDeviceDependentTexture(image, "", -1, nullptr);
    EXPECT_EQ(t->getId(), -1);
    EXPECT_EQ(t->getOriginalSize(), CDimension2di(4, 4));
    drawTexture(t);
    EXPECT_TRUE(pixelIs(240, 160, {0, 0, 255, 255}));
    // This texture is not in the cache, so the drain that follows destroys it.
    driver->deleteTexture(t);
    driver->delToDelTex();
}

TEST_F(TextureGlTest, DeleteQueueDestroysAtTheNextDrainOnce) {
    CImage* image = new CImage(ECF_R8G8B8, CDimension2di(1, 1));
    image->fill(SColor(255, 1, 2, 3));
    auto* t = static_cast<COpenglTexture*>(driver->createDeviceDependentTexture(image, "", -1, nullptr));
    t->lock();
    const GLuint name = t->getGLName();
    ASSERT_TRUE(glIsTexture(name));
    driver->deleteTexture(t);
    driver->deleteTexture(t); // queued twice: destroyed once (ASan would report a double free)
    driver->deleteTexture(nullptr);
    // The queue keeps the repeated entry but not the null, hence 2; sorting out duplicates is left
    // to the drain.
    EXPECT_EQ(driver->getDeleteQueueSize(), 2u);
    EXPECT_TRUE(glIsTexture(name)); // nothing happens before the drain
    driver->delToDelTex();
    EXPECT_EQ(driver->getDeleteQueueSize(), 0u);
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(TextureGlTest, TextureReleasedAndDeletedInOneFrameIsNotTouchedAfterDeletion) {
    CImage* image = new CImage(ECF_A8R8G8B8, CDimension2di(2, 2));
    image->fill(SColor(255, 9, 9, 9));
    ITexture* t = driver->createDeviceDependentTexture(image, "", -1, nullptr);
    t->lock();
    driver->disableTexture(t);  // hidden ...
    driver->deleteTexture(t);   // ... then destroyed, before the frame drains
    driver->delToDelTex();
    // Destroying a texture must also take it out of the release queue, or the next drain would use
    // a dangling pointer.
    EXPECT_EQ(driver->getReleaseQueueSize(), 0u);
    driver->delDisableTex();  // ASan reports a use after free if t is still queued
}

TEST_F(TextureGlTest, CachedTextureQueuedForDeletionOnlyLosesItsGpuCopy) {
    load({{"ui", "/res/", 0, {picture(7, 1, 1, 2, {0x00FF00FF})}}});
    auto* t = static_cast<COpenglTexture*>(driver->getTexture(7));
    t->lock();
    ASSERT_NE(t->getGLName(), 0u);
    // The same call that destroys an uncached texture must spare this one, because the cache still
    // hands it out. The drain takes away just its GL name.
    driver->deleteTexture(t);
    driver->delToDelTex();
    // Still the cache's texture (ASan would flag it freed) and drawable again.
    EXPECT_EQ(driver->getTexture(7), t);
    EXPECT_EQ(t->getGLName(), 0u);
    drawTexture(t);
    EXPECT_TRUE(pixelIs(240, 160, {0, 255, 0, 255}));
}

TEST_F(TextureGlTest, ReleaseQueueFreesGpuCopiesAtTheNextDrain) {
    load({{"ui", "/res/", 0, {picture(8, 1, 1, 2, {0xFF0000FF}), picture(9, 1, 1, 2, {0x0000FFFF})}}});
    auto* a = static_cast<COpenglTexture*>(driver->getTexture(8));
    auto* b = static_cast<COpenglTexture*>(driver->getTexture(9));
    a->lock();
    b->lock();
    const GLuint nameA = a->getGLName();
    driver->disableTexture(a);
    driver->disableTexture(a);
    driver->disableTexture(nullptr);
    // As in the delete queue, the repeated entry counts and the null does not.
    EXPECT_EQ(driver->getReleaseQueueSize(), 2u);
    EXPECT_NE(a->getGLName(), 0u);
    driver->delDisableTex();
    EXPECT_EQ(driver->getReleaseQueueSize(), 0u);
    EXPECT_EQ(a->getGLName(), 0u);
    EXPECT_FALSE(glIsTexture(nameA));
    // This one was locked but not queued, so the drain leaves it alone.
    EXPECT_NE(b->getGLName(), 0u);

    // Works at once, without a queue or a drain. The next draw uploads the picture again.
    driver->getTextureCache()->disableAllTexture();
    EXPECT_EQ(b->getGLName(), 0u);
    drawTexture(b);
    EXPECT_TRUE(pixelIs(240, 160, {0, 0, 255, 255}));
}

} // namespace
