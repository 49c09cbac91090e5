/*
 * Checks parts of the driver by their return values alone, with no drawing. Two tests walk tables
 * of rows through static functions, one for element counts and one for features found in an
 * extension string, and the third looks at a newly built driver. The feature table belongs to the
 * class rather than to one driver, so the test that fills it resets it at the end.
 */
#include <gtest/gtest.h>

#include "FzCore/video/COpenglDriver.h"

using namespace GEngine;

namespace {

TEST(DriverTest, ElementCountsByPrimitiveType) {
    struct Row {
        int type;
        unsigned n, elements;
    };
    // With n = 3 the expected values fit n + 1 for type 1, n for 2, 2n for 3, n + 2 for 4 and 5,
    // and 3n for 6. Types 0, 7 and -1 must give 0.
    const Row rows[] = {{0, 3, 0}, {1, 3, 4}, {2, 3, 3}, {3, 3, 6}, {4, 3, 5},
                        {5, 3, 5}, {6, 3, 9}, {7, 3, 0}, {-1, 3, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(COpenglDriver::elementCount(static_cast<E_PRIMITIVE_TYPE>(r.type), r.n), r.elements) << r.type;
}

TEST(DriverTest, FeatureTableFromAnExtensionString) {
    struct Row {
        const char* extensions;
        int feature;
        bool on;
    };
    const Row rows[] = {
        {"GL_SGIS_generate_mipmap", EVDF_MIP_MAP_AUTO_UPDATE, true},
        {"GL_EXT_texture_compression_s3tc", EVDF_TEXTURE_COMPRESSED_DXT, true},
        {"GL_ARB_texture_compression", EVDF_TEXTURE_COMPRESSION, true},
        {"GL_3DFX_texture_compression_FXT1", EVDF_TEXTURE_COMPRESSED_FXT1, true},
        {"GL_AMD_compressed_ATC_texture", EVDF_TEXTURE_COMPRESSED_ATC, true},
        {"GL_ATI_texture_compression_atitc", EVDF_TEXTURE_COMPRESSED_ATC, true},
        {"GL_IMG_texture_compression_pvrtc", EVDF_TEXTURE_COMPRESSED_PVRTC, true},
        {"GL_AMD_compressed_3DC_texture", EVDF_TEXTURE_COMPRESSED_3DC, true},
        {"GL_OES_framebuffer_object", EVDF_MIP_MAP_AUTO_UPDATE, false},
        {"GL_SGIS_generate_mipmap", 0, false},
        {"GL_SGIS_generate_mipmap", -1, false},
        {"GL_SGIS_generate_mipmap", 39, false},
        {nullptr, EVDF_MIP_MAP_AUTO_UPDATE, false},
    };
    COpenglDriver driver;
    // Taken before the first fill, so a read of GL's own string during the loop would show as a
    // higher count.
    const int reads = COpenglDriver::getFeatureReads();
    for (const Row& r : rows) {
        COpenglDriver::fillFeatureTable(r.extensions);
        EXPECT_EQ(driver.queryFeature(r.feature), r.on) << (r.extensions ? r.extensions : "(none)") << " " << r.feature;
    }
    // An injected table is never replaced by GL's own string.
    EXPECT_EQ(COpenglDriver::getFeatureReads(), reads);
    COpenglDriver::resetFeatureTable();
}

TEST(DriverTest, StartsWithIdentityMatricesAndEmptyQueues) {
    COpenglDriver driver;
    for (int s = 0; s < ETS_COUNT; ++s)
        EXPECT_TRUE(driver.getTransform(static_cast<E_TRANSFORMATION_STATE>(s)).isIdentity());
    EXPECT_TRUE(driver.getTransform(static_cast<E_TRANSFORMATION_STATE>(9)).isIdentity());
    EXPECT_EQ(driver.getViewPort(), CDimension2di(0, 0));
    EXPECT_EQ(driver.getDeleteQueueSize(), 0u);
    // Null must be accepted and must leave no entry in either queue.
    driver.disableTexture(nullptr);
    driver.deleteTexture(nullptr);
    EXPECT_EQ(driver.getReleaseQueueSize(), 0u);
    EXPECT_EQ(driver.getDeleteQueueSize(), 0u);
    EXPECT_NE(driver.getTextureCache(), nullptr);
    EXPECT_EQ(driver.getTexture(1), nullptr); // no packages loaded
}

} // namespace
