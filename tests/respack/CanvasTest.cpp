/*
 * Tests the software canvas with which the resource tool draws its pictures. Shapes are drawn on
 * small canvases and single pixels read back; the alpha of a pixel shows how much of it the shape
 * covered. Tolerances allow for rounding and for the sampling of edges. The last test encodes a
 * canvas as PNG and decodes it through the game's loader, to settle channel order, row order and
 * when alpha is kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>


#include "FzCore/video/IImage.h"
#include "tests/support/VideoFixtures.h"
#include "tools/respack/lib/Canvas.h"

using respack::Canvas;
using respack::rgba;

namespace {

// Images are given back through release() and not deleted, so the smart pointer needs its own
// deleter.
struct Release {
    void operator()(GEngine::IImage* image) const { image->release(); }
};
using Image = std::unique_ptr<GEngine::IImage, Release>;

// Colours are packed as 0xRRGGBBAA. The parts are returned as int so that differences between them
// can be negative in comparisons.
int red(uint32_t c) { return static_cast<int>(c >> 24); }
int green(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
int blue(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int alpha(uint32_t c) { return static_cast<int>(c & 0xFF); }

TEST(Canvas, SourceOverKeepsOpaqueAndTransparentApart) {
    Canvas c(2, 1);
    c.blend(0, 0, rgba(200, 100, 50, 128));
    // Over nothing: the colour itself with its alpha.
    EXPECT_EQ(c.pixel(0, 0), rgba(200, 100, 50, 128));
    c.setPixel(1, 0, rgba(0, 0, 255, 255));
    // The extra factor scales the colour's alpha: a quarter of 255 red is about 64, and three
    // quarters of the 255 blue below remain, about 191.
    c.blend(1, 0, rgba(255, 0, 0, 255), 0.25f);
    EXPECT_NEAR(red(c.pixel(1, 0)), 64, 1);
    EXPECT_NEAR(blue(c.pixel(1, 0)), 191, 1);
    EXPECT_EQ(alpha(c.pixel(1, 0)), 255);
    // Outside the canvas nothing happens and nothing is read.
    c.blend(5, 5, rgba(255, 255, 255, 255));
    EXPECT_EQ(c.pixel(5, 5), 0u);
}

TEST(Canvas, RectangleEdgesCoverPartPixels) {
    Canvas c(4, 1);
    // The arguments are left, top, width and height, so this spans x from 0.5 to 2.5: half of
    // pixel 0, the whole of pixel 1 and half of pixel 2.
    c.fillRect(0.5f, 0, 2, 1, rgba(255, 255, 255, 255));
    EXPECT_NEAR(alpha(c.pixel(0, 0)), 128, 1) << "half covered";
    EXPECT_EQ(alpha(c.pixel(1, 0)), 255);
    EXPECT_NEAR(alpha(c.pixel(2, 0)), 128, 1);
    EXPECT_EQ(alpha(c.pixel(3, 0)), 0);
}

TEST(Canvas, PolygonsCoverTheirArea) {
    // A right triangle of legs 40: 800 pixels' worth of coverage, the even-odd
    // rule leaving a hole in a doubled outline.
    Canvas c(64, 64);
    c.fillPolygon({{10, 10}, {50, 10}, {10, 50}}, rgba(0, 0, 0, 255));
    double covered = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) covered += alpha(c.pixel(x, y)) / 255.0;
    EXPECT_NEAR(covered, 800.0, 8.0);
    // The slanted side runs along x + y = 60, so (12, 12) lies well inside and (45, 45) well
    // outside.
    EXPECT_EQ(alpha(c.pixel(12, 12)), 255);
    EXPECT_EQ(alpha(c.pixel(45, 45)), 0);

    Canvas ring(32, 32);
    // One outline draws both squares. It goes from (0, 0) to (8, 8) and its closing side runs back
    // the same way, so the two cancel and leave no seam.
    ring.fillPolygon({{0, 0}, {32, 0}, {32, 32}, {0, 32}, {0, 0}, {8, 8}, {8, 24}, {24, 24}, {24, 8}, {8, 8}},
                     rgba(0, 0, 0, 255));
    EXPECT_EQ(alpha(ring.pixel(2, 16)), 255);
    EXPECT_EQ(alpha(ring.pixel(16, 16)), 0) << "the inner square is a hole";
}

TEST(Canvas, RoundedCornersAndCirclesLeaveTheirOutsideClear) {
    Canvas c(40, 40);
    c.fillRoundRect(0, 0, 40, 40, 12, rgba(10, 200, 10, 255));
    // The corner's arc is centred on (12, 12). The middle of pixel (0, 0) is about 16 away, beyond
    // the radius of 12.
    EXPECT_EQ(alpha(c.pixel(0, 0)), 0);
    EXPECT_EQ(alpha(c.pixel(20, 20)), 255);
    EXPECT_EQ(alpha(c.pixel(20, 0)), 255) << "straight edges stay full";
    Canvas d(21, 21);
    // 10.5 is the middle of pixel 10, so the circle sits evenly on the 21 pixels and stops half a
    // pixel short of the edges.
    d.fillCircle(10.5f, 10.5f, 10, rgba(255, 0, 0, 255));
    EXPECT_EQ(alpha(d.pixel(10, 10)), 255);
    EXPECT_EQ(alpha(d.pixel(0, 0)), 0);
    Canvas s(21, 21);
    s.strokeCircle(10.5f, 10.5f, 10, 2, rgba(255, 0, 0, 255));
    EXPECT_EQ(alpha(s.pixel(10, 10)), 0) << "a ring, not a disc";
    // The middle of pixel (10, 1) is 9 from the centre, just inside the radius of 10, where the
    // ring must be nearly solid.
    EXPECT_GT(alpha(s.pixel(10, 1)), 200);
}

TEST(Canvas, ShadersColourEachPoint) {
    Canvas c(1, 11);
    // The gradient runs between the middles of the first and last rows, so these get the pure end
    // colours. Row 5 has its middle at 5.5, halfway, which gives 100.
    c.fillRect(0, 0, 1, 11, Canvas::vertical(0.5f, 10.5f, rgba(0, 0, 0, 255), rgba(200, 0, 0, 255)));
    EXPECT_EQ(red(c.pixel(0, 0)), 0);
    EXPECT_NEAR(red(c.pixel(0, 5)), 100, 1);
    EXPECT_EQ(red(c.pixel(0, 10)), 200);
}

TEST(Canvas, GrainIsRepeatableAndKeepsAlpha) {
    Canvas a(16, 16, rgba(120, 120, 120, 90)), b(16, 16, rgba(120, 120, 120, 90));
    a.grain(7, 0.2f);
    b.grain(7, 0.2f);
    // Two canvases left unchanged would also be equal, so the test asks for at least one pixel
    // that moved.
    bool varied = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(a.pixel(x, y), b.pixel(x, y));
            EXPECT_EQ(alpha(a.pixel(x, y)), 90);
            if (green(a.pixel(x, y)) != 120) varied = true;
        }
    EXPECT_TRUE(varied);
}

TEST(Canvas, PicturesDecodeThroughTheGamesLoader) {
    // Opaque pictures go out as RGB unless alpha is asked for; the loader keeps
    // the rows bottom first.
    Canvas c(3, 2, rgba(10, 20, 30, 255));
    c.setPixel(0, 0, rgba(250, 0, 0, 255));
    for (bool keepAlpha : {false, true}) {
        Image image(tillora::test::decodePng(c.encode(keepAlpha)));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getDimension().width, 3);
        const unsigned bpp = image->getBytesPerPixel();
        EXPECT_EQ(bpp, keepAlpha ? 4u : 3u);
        // Bytes as GL takes them (red first), the picture's bottom row first.
        const uint8_t* data = static_cast<const uint8_t*>(image->lock());
        ASSERT_NE(data, nullptr);
        // The bottom row comes first and is three pixels wide, so the picture's top left is the
        // fourth pixel in memory: byte 9 with three bytes a pixel, byte 12 with four.
        const uint8_t* topLeft = data + 3 * bpp;
        EXPECT_EQ(topLeft[0], 250);
        EXPECT_EQ(topLeft[2], 0);
        const uint8_t* bottomRight = data + 2 * bpp;
        EXPECT_EQ(bottomRight[0], 10);
        EXPECT_EQ(bottomRight[2], 30);
        image->unlock();
    }
    // A new canvas is fully transparent, so the encoder has to keep the alpha channel even when
    // not asked to.
    Canvas seeThrough(2, 2);
    Image image(tillora::test::decodePng(seeThrough.encode(false)));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getBytesPerPixel(), 4u) << "transparency is never dropped";
}

} // namespace
