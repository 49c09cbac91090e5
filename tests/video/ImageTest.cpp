/*
 * Checks images and colour conversion down to single bytes: format sizes and masks, pixel access,
 * filling, blending and who owns the buffer. Many tests write through CImage and then look at the
 * memory lock() returns, because the byte order matters as much as the colour. Two orders occur:
 * plain ARGB words, and GL-ordered words with red in the lowest byte. The free functions behind
 * filling, blending and conversion are also tested on their own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FzCore/video/CColorConverter.h"
#include "FzCore/video/CImage.h"

using namespace GEngine;

namespace {

TEST(ImageTest, FormatTableGivesBitsAndMasks) {
    struct Row {
        int format;
        unsigned bits;
        uint32_t red, green, blue, alpha;
    };
    // Sizes follow from the bits: at 16 bits a 3 x 2 image has a pitch of 6 and 12 bytes in all.
    // Formats 10 and 42 have 0 bits, so pitch and byte size are 0 while the pixel count stays 6. A
    // number above 10 is reported as ECF_UNKNOWN.
    const Row rows[] = {
        {0, 16, 0x7C00, 0x03E0, 0x001F, 0x8000}, {1, 16, 0xF800, 0x07E0, 0x001F, 0},
        {2, 24, 0xFF0000, 0xFF00, 0xFF, 0},      {3, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u},
        {4, 16, 0, 0, 0, 0},                     {5, 32, 0, 0, 0, 0},
        {6, 64, 0, 0, 0, 0},                     {7, 32, 0, 0, 0, 0},
        {8, 64, 0, 0, 0, 0},                     {9, 128, 0, 0, 0, 0},
        {10, 0, 0, 0, 0, 0},                     {42, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.format);
        CImage image(static_cast<ECOLOR_FORMAT>(r.format), CDimension2di(3, 2));
        EXPECT_EQ(image.getBitsPerPixel(), r.bits);
        EXPECT_EQ(image.getBytesPerPixel(), r.bits / 8);
        EXPECT_EQ(image.getPitch(), 3 * r.bits / 8);
        EXPECT_EQ(image.getImageDataSizeInBytes(), size_t{2} * (3 * r.bits / 8));
        EXPECT_EQ(image.getImageDataSizeInPixels(), 6u);
        EXPECT_EQ(image.getRedMask(), r.red);
        EXPECT_EQ(image.getGreenMask(), r.green);
        EXPECT_EQ(image.getBlueMask(), r.blue);
        EXPECT_EQ(image.getAlphaMask(), r.alpha);
        EXPECT_EQ(image.getColorFormat(), r.format > 10 ? ECF_UNKNOWN : r.format);
    }
}

TEST(ImageTest, A8R8G8B8StoresGlByteOrderAndBlends) {
    CImage image(ECF_A8R8G8B8, CDimension2di(2, 1));
    image.fill(SColor(0));
    image.setPixel(0, 0, SColor(255, 17, 34, 51), false);
    // This pointer stays in use after later setPixel calls, so it must refer to the live pixels
    // and not to a copy.
    const uint8_t* bytes = static_cast<const uint8_t*>(image.lock());
    EXPECT_EQ(bytes[0], 17);
    EXPECT_EQ(bytes[1], 34);
    EXPECT_EQ(bytes[2], 51);
    EXPECT_EQ(bytes[3], 255);
    // getPixel hands back the stored word unchanged.
    EXPECT_EQ(image.getPixel(0, 0).color, SColor(255, 17, 34, 51).toOpenGLColor());

    // A fully transparent source leaves the old pixel.
    image.setPixel(0, 0, SColor(0, 200, 200, 200), true);
    EXPECT_EQ(bytes[0], 17);
    EXPECT_EQ(bytes[3], 255);
    // Half alpha moves half way and takes the source alpha.
    image.setPixel(1, 0, SColor(255, 0, 0, 0), false);
    // The result 0x80 is 255 * 129 / 256 rounded down; a plain factor of 128 would give 0x7F.
    image.setPixel(1, 0, SColor(128, 255, 255, 255), true);
    EXPECT_EQ(image.getPixel(1, 0).color, 0x80808080u);
}

TEST(ImageTest, PixelsOutsideTheImageAreIgnored) {
    CImage image(ECF_R8G8B8, CDimension2di(5, 2));
    image.fill(SColor(255, 1, 2, 3));
    const std::vector<uint8_t> before(static_cast<uint8_t*>(image.lock()),
                                      static_cast<uint8_t*>(image.lock()) + image.getImageDataSizeInBytes());
    // x equal to the width is already outside. In this 15-byte row, pixel (5, 0) would fall on the
    // start of row 1 and change a valid pixel, so a check of the buffer size alone would not catch
    // it.
    image.setPixel(5, 0, SColor(255, 9, 9, 9));
    image.setPixel(0, 2, SColor(255, 9, 9, 9));
    EXPECT_EQ(0, std::memcmp(before.data(), image.lock(), before.size()));
    EXPECT_EQ(image.getPixel(5, 0).color, 0u);
    EXPECT_EQ(image.getPixel(0, 2).color, 0u);
}

TEST(ImageTest, SetAndGetPixelPerFormat) {
    struct Row {
        ECOLOR_FORMAT format;
        SColor in;
        uint32_t out;
    };
    // R8G8B8 reads back as an opaque ARGB word. A8R8G8B8 reads back GL-ordered: alpha 7, blue 30,
    // green 20, red 10 give 0x071E140A. The two floating-point formats are expected to read 0.
    const Row rows[] = {
        // 16-bit formats take the GL-ordered word: red and blue trade places.
        {ECF_A1R5G5B5, SColor(255, 255, 0, 0), A1R5G5B5toA8R8G8B8(A8R8G8B8toA1R5G5B5(0xFF0000FFu))},
        {ECF_R5G6B5, SColor(255, 0, 255, 0), R5G6B5toA8R8G8B8(A8R8G8B8toR5G6B5(0xFF00FF00u))},
        {ECF_R8G8B8, SColor(255, 10, 20, 30), 0xFF0A141Eu},
        {ECF_A8R8G8B8, SColor(7, 10, 20, 30), 0x071E140Au},
        {ECF_R16F, SColor(255, 10, 20, 30), 0},
        {ECF_A32B32G32R32F, SColor(255, 10, 20, 30), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.format);
        CImage image(r.format, CDimension2di(4, 3));
        // Gives the buffer a known content, since the rows that expect 0 would otherwise depend on
        // what the memory held.
        std::memset(image.lock(), 0, image.getImageDataSizeInBytes());
        image.setPixel(2, 1, r.in);
        EXPECT_EQ(image.getPixel(2, 1).color, r.out);
    }
    CImage rgb(ECF_R8G8B8, CDimension2di(1, 1));
    rgb.setPixel(0, 0, SColor(255, 10, 20, 30));
    const uint8_t* p = static_cast<const uint8_t*>(rgb.lock());
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 30);
}

TEST(ImageTest, FillWritesWholeWordsOnly) {
    // 5 x 1 pixels of 16 bits: 10 bytes, of which memset32 covers 8.
    uint8_t* data = new uint8_t[10];
    std::memset(data, 0xAB, 10);
    // With both flags true the image works directly on data and frees it, so the test has no
    // delete[] and can still look at the bytes while the image lives.
    CImage image(ECF_A1R5G5B5, CDimension2di(5, 1), data, true, true);
    image.fill(SColor(0xFFFF0000u));
    // fill takes red from the ARGB word as it is, whereas setPixel swaps red and blue for this
    // format.
    const uint16_t expected = A8R8G8B8toA1R5G5B5(0xFFFF0000u); // the plain ARGB word
    for (int i = 0; i < 4; ++i) {
        uint16_t v;
        std::memcpy(&v, data + 2 * i, 2);
        EXPECT_EQ(v, expected) << i;
    }
    // The fifth pixel lies beyond the last whole word and keeps its old bytes.
    EXPECT_EQ(data[8], 0xAB);
    EXPECT_EQ(data[9], 0xAB);

    // 18 bytes are four words and a half, and here the last two bytes must be filled as well.
    CImage rgb(ECF_R8G8B8, CDimension2di(3, 2));
    rgb.fill(SColor(255, 1, 2, 3));
    const uint8_t* p = static_cast<const uint8_t*>(rgb.lock());
    for (size_t i = 0; i < rgb.getImageDataSizeInBytes(); i += 3) {
        EXPECT_EQ(p[i], 1);
        EXPECT_EQ(p[i + 1], 2);
        EXPECT_EQ(p[i + 2], 3);
    }
    CImage rgba(ECF_A8R8G8B8, CDimension2di(3, 3));
    rgba.fill(SColor(4, 1, 2, 3));
    EXPECT_EQ(rgba.getPixel(2, 2).color, SColor(4, 1, 2, 3).toOpenGLColor());
}

TEST(ImageTest, Memset32CoversEightWordBlocksAndTheRest) {
    // The sizes sit around the word and block limits. 70 bytes, for example, are two blocks of 32,
    // one more word, and 2 bytes that must stay untouched.
    for (size_t bytes : {0u, 3u, 4u, 31u, 32u, 33u, 36u, 70u}) {
        // The 4 extra bytes reveal a write past the end, and give size 0 a real buffer.
        std::vector<uint8_t> buffer(bytes + 4, 0x11);
        memset32(buffer.data(), 0xA1B2C3D4u, bytes);
        const size_t words = bytes / 4;
        for (size_t w = 0; w < words; ++w) {
            uint32_t v;
            std::memcpy(&v, buffer.data() + 4 * w, 4);
            EXPECT_EQ(v, 0xA1B2C3D4u) << bytes << " word " << w;
        }
        for (size_t i = words * 4; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], 0x11) << bytes << " byte " << i;
    }
}

TEST(ImageTest, PixelBlend32) {
    struct Row {
        uint32_t dst, src, out;
    };
    // Alpha 127 gives 255 * 127 / 256 = 126, or 0x7E; a factor of 128 would have given 0x7F. In
    // each row the result carries the source alpha, except at alpha 0, where the destination is
    // kept whole.
    const Row rows[] = {
        {0xFF000000u, 0x80FFFFFFu, 0x80808080u},
        {0x12345678u, 0x00FFFFFFu, 0x12345678u}, // alpha 0: destination
        {0x12345678u, 0xFF010203u, 0xFF010203u}, // alpha 255: source
        {0xFF000000u, 0x7F00FF00u, 0x7F007E00u}, // 127 is not stepped up to 128
    };
    for (const Row& r : rows)
        EXPECT_EQ(PixelBlend32(r.dst, r.src), r.out) << std::hex << r.dst << " " << r.src;
}

TEST(ImageTest, Converters) {
    EXPECT_EQ(A8R8G8B8toA1R5G5B5(0xFFFFFFFFu), 0xFFFF);
    // Alpha 0x7F has its top bit clear, so the single alpha bit becomes 0.
    EXPECT_EQ(A8R8G8B8toA1R5G5B5(0x7FFF0000u), 0x7C00);
    EXPECT_EQ(A8R8G8B8toR5G6B5(0xFF00FF00u), 0x07E0);
    // Here 5 bits are just shifted up: 31 becomes 0xF8, not 0xFF as in the A1R5G5B5 conversion
    // below.
    EXPECT_EQ(R5G6B5toA8R8G8B8(0xF800), 0xFFF80000u);
    EXPECT_EQ(R5G6B5toA8R8G8B8(0x001F), 0xFF0000F8u);
    // 5 bits widen to 8 by repeating the top bits.
    EXPECT_EQ(A1R5G5B5toA8R8G8B8(0xFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(A1R5G5B5toA8R8G8B8(0x7C00), 0x00FF0000u);
    // The second alpha is 0 and its colour still comes through: alpha is dropped, not applied.
    const uint32_t argb[2] = {0xFF102030u, 0x00405060u};
    uint8_t rgb[6];
    CColorConverter::convert_A8R8G8B8toR8G8B8(argb, 2, rgb);
    const uint8_t expected[6] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
    EXPECT_EQ(0, std::memcmp(rgb, expected, 6));
}

TEST(ImageTest, CopyOwnsItsPixelsAndUnlockLetsGo) {
    CImage image(ECF_R8G8B8, CDimension2di(2, 2));
    image.fill(SColor(255, 5, 6, 7));
    IImage* copy = image.copy();
    EXPECT_NE(copy->lock(), image.lock());
    EXPECT_EQ(copy->getPixel(1, 1).color, image.getPixel(1, 1).color);
    // After unlock() the object remains but has no pixels, so reading gives 0. The object itself
    // still has to be let go with release().
    copy->unlock();
    EXPECT_FALSE(copy->valid());
    EXPECT_EQ(copy->getPixel(1, 1).color, 0u);
    copy->fill(SColor(0)); // no pixels: nothing to do
    copy->release();

    // A copied buffer is the image's own even when asked not to free it.
    uint8_t source[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    CImage copied(ECF_R8G8B8, CDimension2di(2, 2), source, false, false);
    EXPECT_NE(copied.lock(), static_cast<void*>(source));
    // Pixel (1, 1) starts at byte 1 * 6 + 1 * 3 = 9 of the source, which holds 10, 11, 12.
    EXPECT_EQ(copied.getPixel(1, 1).color, 0xFF0A0B0Cu);

    // A borrowed buffer is never freed by the image, not even by unlock().
    uint8_t borrowed[12] = {};
    CImage view(ECF_R8G8B8, CDimension2di(2, 2), borrowed, true, false);
    view.setPixel(0, 0, SColor(255, 9, 8, 7));
    EXPECT_EQ(borrowed[0], 9);
    view.unlock();
    EXPECT_FALSE(view.valid());
}

} // namespace
