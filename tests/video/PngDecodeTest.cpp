/*
 * Encodes small PNG pictures in memory, decodes them with the PNG loader and compares format,
 * size, pitch and single pixels with what went in. The encoded bytes pass through decodePng, an
 * ImagePtr holds the result, and bufferPixel reads it back. Pictures are written top row first
 * while the image buffer starts with the bottom row, so a check over several rows has to flip y.
 * The damaged cases start mostly from a good picture and expect no image at all.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <zlib.h>

#include "FzCore/video/CImageLoaderPNG.h"
#include "FzCore/video/IImage.h"
#include "tests/support/VideoFixtures.h"
#include "tools/respack/lib/PngWriter.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// Gives the reference back with release() instead of delete. Holding images this way also covers a
// failed ASSERT, which returns from the middle of a test.
struct ImageDeleter {
    void operator()(IImage* i) const {
        if (i) i->release();
    }
};
using ImagePtr = std::unique_ptr<IImage, ImageDeleter>;

// Bytes r, g, b(, a) of buffer pixel (x, y); buffer row 0 is the picture's bottom row.
std::vector<int> bufferPixel(IImage* image, int x, int y) {
    // The pitch is the byte step between rows: pixel (2, 1) of a 3 x 2 RGB image lies at 1 * 9 + 2
    // * 3 = 15. Neither coordinate is checked against the image size.
    const uint8_t* p = static_cast<const uint8_t*>(image->lock()) + static_cast<size_t>(y) * image->getPitch() +
                       static_cast<size_t>(x) * image->getBytesPerPixel();
    return std::vector<int>(p, p + image->getBytesPerPixel());
}

TEST(PngDecodeTest, RgbPictureComesBottomRowFirst) {
    // Top row red, green, blue; bottom row white, black, grey.
    const std::string png = pngOf(3, 2, 2,
                                  {0xFF0000FF, 0x00FF00FF, 0x0000FFFF,   //
                                   0xFFFFFFFF, 0x000000FF, 0x808080FF}); //
    ImagePtr image(decodePng(png));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getColorFormat(), ECF_R8G8B8);
    EXPECT_EQ(image->getDimension(), CDimension2di(3, 2));
    // Three pixels of three bytes: rows are packed, not rounded up to a multiple of four.
    EXPECT_EQ(image->getPitch(), 9u);
    EXPECT_EQ(bufferPixel(image.get(), 0, 0), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(bufferPixel(image.get(), 2, 0), (std::vector<int>{128, 128, 128}));
    EXPECT_EQ(bufferPixel(image.get(), 0, 1), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(bufferPixel(image.get(), 2, 1), (std::vector<int>{0, 0, 255}));
}

TEST(PngDecodeTest, DecodesFromTheFilesCurrentPosition) {
    // Four different bytes reveal a swap of channels. They read back as r, g, b, a even though the
    // format is called ECF_A8R8G8B8.
    const std::string png = pngOf(1, 1, 6, {0x11223344});
    ImagePtr image(decodePng(png, 37));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getColorFormat(), ECF_A8R8G8B8);
    EXPECT_EQ(bufferPixel(image.get(), 0, 0), (std::vector<int>{0x11, 0x22, 0x33, 0x44}));
}

// Every colour type and depth decodes to 8-bit RGB or RGBA with the right pixels.
TEST(PngDecodeTest, EveryColourTypeExpandsToRgbOrRgba) {
    struct Row {
        const char* what;
        int colorType, bitDepth;
        bool interlace, transparency;
        ECOLOR_FORMAT format;
    };
    // The colour types are PNG's own: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA. A row
    // expects four channels when its type carries alpha or transparency is set, and three
    // otherwise.
    const Row rows[] = {
        {"grey 1", 0, 1, false, false, ECF_R8G8B8},     {"grey 2", 0, 2, false, false, ECF_R8G8B8},
        {"grey 4", 0, 4, false, false, ECF_R8G8B8},     {"grey 8", 0, 8, false, false, ECF_R8G8B8},
        {"grey 16", 0, 16, false, false, ECF_R8G8B8},   {"grey 8 key", 0, 8, false, true, ECF_A8R8G8B8},
        {"grey+alpha 8", 4, 8, false, false, ECF_A8R8G8B8}, {"grey+alpha 16", 4, 16, false, false, ECF_A8R8G8B8},
        {"rgb 8", 2, 8, false, false, ECF_R8G8B8},      {"rgb 16", 2, 16, false, false, ECF_R8G8B8},
        {"rgb 8 key", 2, 8, false, true, ECF_A8R8G8B8}, {"rgb 16 key", 2, 16, false, true, ECF_A8R8G8B8},
        {"rgb interlaced", 2, 8, true, false, ECF_R8G8B8}, {"rgba 8", 6, 8, false, false, ECF_A8R8G8B8},
        {"rgba 16", 6, 16, false, false, ECF_A8R8G8B8}, {"rgba interlaced", 6, 8, true, false, ECF_A8R8G8B8},
        {"palette 1", 3, 1, false, false, ECF_R8G8B8},  {"palette 2", 3, 2, false, false, ECF_R8G8B8},
        {"palette 4", 3, 4, false, false, ECF_R8G8B8},  {"palette 8", 3, 8, false, false, ECF_R8G8B8},
        {"palette alpha", 3, 8, false, true, ECF_A8R8G8B8},
    };
    // Odd sizes so rows of every depth end mid-byte.
    const int width = 7, height = 5;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const bool grey = r.colorType == 0 || r.colorType == 4;
        const bool alpha = r.colorType == 4 || r.colorType == 6;
        // Grey depths below 8 keep high bits: pick values that survive (0 or 255).
        const bool twoLevels = r.bitDepth < 8;
        // Serves as both the encoder's input and the expected result, so it must depend on nothing
        // but x, y and the row. Colours are packed as 0xRRGGBBAA.
        auto colour = [&](int x, int y) -> uint32_t {
            const bool on = ((x + y) & 1) != 0;
            uint32_t v;
            if (grey) {
                // The largest value is 20 * 6 + 7 * 4 = 148, which fits in a byte. No other pixel
                // has the 74 found at (3, 2), so the grey key hits one pixel.
                const uint32_t g = twoLevels ? (on ? 255 : 0) : static_cast<uint32_t>(20 * x + 7 * y);
                v = g << 24 | g << 16 | g << 8;
            } else if (twoLevels) {
                // Reached by the palettes of 1, 2 and 4 bits; two colours fit even the smallest of
                // them.
                v = on ? 0xFF400000u : 0x0030C000u;
            } else {
                // Red tells the column and green the row, up to 180 and 160, so a misplaced pixel
                // shows. The 35 colours also fit an 8-bit palette.
                v = static_cast<uint32_t>(30 * x) << 24 | static_cast<uint32_t>(40 * y) << 16 | 0x9900u;
            }
            uint32_t a = 0xFF;
            if (alpha) a = static_cast<uint32_t>(255 - 30 * x);
            // In the grey and RGB rows this pixel's colour is the key that the check below
            // compares with; in the palette row the zero is simply its own alpha.
            if (r.transparency && x == 3 && y == 2) a = 0;
            return v | a;
        };
        respack::PngSpec spec = respack::makePngSpec(width, height, r.colorType, r.bitDepth, colour);
        spec.interlace = r.interlace;
        spec.transparency = r.transparency;
        std::string error;
        const std::string png = respack::encodePng(spec, &error);
        // An encoder failure stops here with its own message, before the decoder is involved.
        ASSERT_FALSE(png.empty()) << error;

        ImagePtr image(decodePng(png));
        ASSERT_TRUE(image);
        ASSERT_EQ(image->getColorFormat(), r.format);
        ASSERT_EQ(image->getDimension(), CDimension2di(width, height));
        const unsigned bpp = r.format == ECF_R8G8B8 ? 3 : 4;
        ASSERT_EQ(image->getPitch(), width * bpp);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t c = colour(x, y);
                // A colour key makes every pixel of that colour transparent, the rest opaque.
                const bool keyed = r.transparency && (r.colorType == 0 || r.colorType == 2);
                uint32_t expectedAlpha = c & 0xFF;
                // Alpha is forced to 0xFF on both sides so that colour alone decides; (3, 2)
                // itself carries alpha 0 and would not match another pixel of the same colour.
                if (keyed) expectedAlpha = (colour(x, y) | 0xFF) == (colour(3, 2) | 0xFF) ? 0 : 255;
                std::vector<int> expected = {int(c >> 24), int((c >> 16) & 0xFF), int((c >> 8) & 0xFF)};
                if (bpp == 4) expected.push_back(int(expectedAlpha));
                // Transparent key pixels keep their colour too.
                ASSERT_EQ(bufferPixel(image.get(), x, height - 1 - y), expected) << x << "," << y;
            }
    }
}

// The picture with another width and height in IHDR (CRC recomputed).
std::string withIhdrSize(std::string png, uint32_t width, uint32_t height) {
    // PNG stores integers big-endian: 9000 becomes 00 00 23 28. The braces make a string of
    // exactly four chars, zero bytes included.
    auto be = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // The 8-byte signature is followed by the length and type of IHDR, four bytes each, so the
    // width starts at 16 and the height at 20.
    png.replace(16, 4, be(width));
    png.replace(20, 4, be(height));
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12,
    // with the CRC itself at 29. Both sizes must be in place before it is computed.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    png.replace(29, 4, be(static_cast<uint32_t>(crc)));
    return png;
}

TEST(PngDecodeTest, DamagedPicturesGiveNoImage) {
    const std::string good = pngOf(16, 16, 6, std::vector<uint32_t>(256, 0x336699FF));
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string badCrc = good;
    badCrc[29] ^= 0x01; // inside IHDR, so its CRC no longer matches
    // Headers with a valid CRC, so only the sizes are wrong.
    const std::string hugeSide = withIhdrSize(good, 0x7FFFFFFFu, 16);
    // As RGBA this would need 9000 * 9000 * 4 = 324,000,000 bytes.
    const std::string wideAndTall = withIhdrSize(good, 9000, 9000);
    const std::string zeroHeight = withIhdrSize(good, 16, 0);
    // The signature (8) and the whole IHDR chunk (25) make 33 bytes, so "header only" ends cleanly
    // between two chunks.
    const Case cases[] = {
        {"empty", ""},
        {"signature only", good.substr(0, 8)},
        {"header only", good.substr(0, 33)},
        {"truncated data", good.substr(0, good.size() / 2)},
        {"bad CRC", badCrc},
        {"huge width", hugeSide},
        {"above the side limit", wideAndTall},
        {"zero height", zeroHeight},
        {"not a PNG", std::string(200, 'q')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImagePtr image(decodePng(c.bytes));
        EXPECT_FALSE(image);
    }
}

TEST(PngDecodeTest, NullFileGivesNoImage) {
    CImageLoaderPNG loader;
    EXPECT_EQ(loader.loadImage(nullptr), nullptr);
    // The answer is false even for a .png name, so this query cannot be used to choose the loader.
    EXPECT_FALSE(loader.isALoadableFileExtension("a.png"));
    EXPECT_FALSE(loader.isALoadableFileFormat(nullptr));
}

} // namespace
