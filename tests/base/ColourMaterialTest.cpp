/*
 * Checks how colours are packed, converted and clamped, and how materials own their texture
 * matrices when copied. SColor takes alpha first while SColorf takes it last, so the same four
 * channels appear in different orders. A layer holds a matrix only once one is set or a writable
 * one is asked for, and a copy must get its own. The array test then puts such materials through
 * growth, insertion and erasing, where that ownership has to survive elements being moved about.
 */
#include "FzCore/base/array.h"
#include "FzCore/video/SColor.h"
#include "FzCore/video/SColorf.h"
#include "FzCore/video/SMaterial.h"
#include "FzCore/video/SMaterialLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace GEngine;

TEST(SColor, PacksArgbAndKeepsLowBits) {
    // Only the low eight bits of a channel count: 0x180 becomes 0x80 and 0x133 becomes 0x33,
    // without spilling into the neighbouring channel.
    const SColor c(0x180, 0x11, 0x22, 0x133);
    EXPECT_EQ(c.color, 0x80112233u);
    EXPECT_EQ(c.getAlpha(), 0x80u);
    EXPECT_EQ(c.getRed(), 0x11u);
    EXPECT_EQ(c.getGreen(), 0x22u);
    EXPECT_EQ(c.getBlue(), 0x33u);
}

TEST(SColor, OpenGLColourHasRgbaBytesInMemory) {
    const uint32_t gl = SColor(128, 17, 34, 51).toOpenGLColor();
    unsigned char bytes[4];
    // Copying the bytes out tests their order in memory, which the numeric value alone would not
    // show on every byte order.
    std::memcpy(bytes, &gl, 4);
    EXPECT_EQ(bytes[0], 17);
    EXPECT_EQ(bytes[1], 34);
    EXPECT_EQ(bytes[2], 51);
    EXPECT_EQ(bytes[3], 128);
}

TEST(SColorf, ConvertsBothWays) {
    const SColorf red(SColor(255, 255, 0, 0));
    EXPECT_EQ(red.r, 1.0f);
    EXPECT_EQ(red.g, 0.0f);
    EXPECT_EQ(red.b, 0.0f);
    EXPECT_EQ(red.a, 1.0f);
    EXPECT_EQ(SColorf(SColor(0, 1, 0, 0)).r, 0.003921569f);

    // 0.5 * 255 is 127.5, and the fraction is dropped.
    const SColor grey = SColorf(0.5f, 0.5f, 0.5f, 1.0f).toSColor();
    EXPECT_EQ(grey.getRed(), 127u) << "truncated, not rounded";
    EXPECT_EQ(grey.getGreen(), 127u);
    EXPECT_EQ(grey.getBlue(), 127u);
    EXPECT_EQ(grey.getAlpha(), 255u);

    for (uint32_t v = 0; v < 256; ++v) {
        // Truncation may lose one step on the way back. The subtraction is unsigned, so a result
        // above v would wrap to a huge number and fail as well.
        const SColor back = SColorf(SColor(v, v, v, v)).toSColor();
        EXPECT_LE(v - back.getRed(), 1u) << v;
    }
}

TEST(SColorf, OutOfRangeChannelsClamp) {
    // NaN compares false with everything and has no defined integer value, so the clamp must send
    // it to 0 explicitly or by the order of its comparisons.
    const SColor c = SColorf(-0.5f, 1.5f, std::numeric_limits<float>::quiet_NaN(), 2.0f).toSColor();
    EXPECT_EQ(c.getRed(), 0u);
    EXPECT_EQ(c.getGreen(), 255u);
    EXPECT_EQ(c.getBlue(), 0u);
    EXPECT_EQ(c.getAlpha(), 255u);
}

TEST(SMaterial, DefaultValues) {
    const SMaterial m;
    EXPECT_EQ(m.MaterialType, 0);
    EXPECT_EQ(m.AmbientColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(m.DiffuseColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(m.EmissiveColor.color, 0u);
    EXPECT_EQ(m.SpecularColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(m.Shininess, 0.0f);
    EXPECT_EQ(m.Thickness, 1.0f);
    EXPECT_EQ(m.ZBuffer, 1);
    EXPECT_EQ(m.AntiAliasing, 1);
    EXPECT_EQ(m.ColorMask, 15);
    EXPECT_EQ(m.ColorMaterial, 1);
    EXPECT_FALSE(m.Wireframe);
    EXPECT_FALSE(m.PointCloud);
    EXPECT_TRUE(m.GouraudShading);
    EXPECT_TRUE(m.Lighting);
    EXPECT_TRUE(m.ZWriteEnable);
    EXPECT_TRUE(m.BackfaceCulling);
    EXPECT_FALSE(m.FrontfaceCulling);
    EXPECT_FALSE(m.FogEnable);
    EXPECT_FALSE(m.NormalizeNormals);
    for (const SMaterialLayer& l : m.TextureLayer) {
        EXPECT_EQ(l.Texture, nullptr);
        EXPECT_EQ(l.TextureWrapU, 0);
        EXPECT_EQ(l.TextureWrapV, 0);
        EXPECT_TRUE(l.BilinearFilter);
        EXPECT_FALSE(l.TrilinearFilter);
        EXPECT_FALSE(l.hasTextureMatrix());
        // The const getter answers with an identity although the layer holds no matrix of its own.
        EXPECT_TRUE(l.getTextureMatrix().isIdentity());
    }
}

TEST(SMaterial, CopyingGivesOwnTextureMatrixOrFreesIt) {
    ITexture* fakeTexture = reinterpret_cast<ITexture*>(0x1000); // never dereferenced
    SMaterial src;
    src.setTexture(0, fakeTexture);
    Matrix4f tm;
    tm.setTranslation(Vector3df(0.5f, 0.25f, 0));
    src.TextureLayer[0].setTextureMatrix(tm);

    SMaterial dst;
    ASSERT_FALSE(dst.TextureLayer[0].hasTextureMatrix());
    dst = src;
    EXPECT_EQ(dst.getTexture(0), fakeTexture);
    ASSERT_TRUE(dst.TextureLayer[0].hasTextureMatrix());
    // A shared matrix would let a change to one material reach the other, and both would try to
    // free it.
    EXPECT_NE(&dst.TextureLayer[0].getTextureMatrix(), &src.TextureLayer[0].getTextureMatrix()) << "its own copy";
    EXPECT_EQ(dst.TextureLayer[0].getTextureMatrix(), tm);
    EXPECT_TRUE(dst == src);

    // Changing the source afterwards does not reach the copy.
    src.TextureLayer[0].getTextureMatrix()[12] = 9.0f;
    // Element 12 holds the x translation set above, still 0.5 after the source's became 9.
    EXPECT_EQ(dst.TextureLayer[0].getTextureMatrix()[12], 0.5f);

    // Copying back a layer without a matrix frees it (ASan checks the matrix is not leaked).
    dst.TextureLayer[0] = SMaterialLayer();
    EXPECT_FALSE(dst.TextureLayer[0].hasTextureMatrix());
    EXPECT_EQ(dst.getTexture(0), nullptr);
    EXPECT_EQ(dst.getTexture(7), nullptr) << "out of range";
}

TEST(SMaterial, LivesInTheEngineArray) {
    array<SMaterial> materials;
    SMaterial m;
    m.MaterialType = 12;
    // The writable getter gives the layer a matrix to hold the change, unlike the const one.
    m.TextureLayer[1].getTextureMatrix()[0] = 2.0f;
    for (int i = 0; i < 20; ++i) materials.push_back(m);
    // The 17 materials from index 3 on move up one place, so the last of the 21 is at index 20.
    // The slot at 3 must lose the matrix it held before.
    materials.insert(SMaterial(), 3);
    EXPECT_EQ(materials.size(), 21u);
    EXPECT_EQ(materials[3].MaterialType, 0);
    EXPECT_EQ(materials[20].MaterialType, 12);
    EXPECT_EQ(materials[20].TextureLayer[1].getTextureMatrix()[0], 2.0f);
    EXPECT_FALSE(materials[3].TextureLayer[1].hasTextureMatrix());
    materials.erase(0, 10);
    // Ten of the 21 are erased, which leaves 11.
    EXPECT_EQ(materials.size(), 11u);
}
