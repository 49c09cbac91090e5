/*
 * Builds scene files with the pack tool's writer, loads them with the client's reader and checks
 * parameters and model lists. The bytes go to the byte loader directly or through a temporary
 * file, and results land in a freshly reset Loaded. The damage tests rely on fixed offsets: the
 * scene count at 1036, then from 1040 eight bytes per scene (id, list offset), then lists led by
 * their counts. A change of layout must be carried into those numbers.
 */
#include "FzClient/data/SceneConfig.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/SceneDatWriter.h"

#include <gtest/gtest.h>

using namespace GEngine;

namespace {

// Parameter k holds 1000 + k, so a value read from the wrong slot shows. Scene 3 is listed twice
// and scene 4 has no models, so four entries load as three scenes.
respack::SceneDat sample() {
    respack::SceneDat d;
    for (int k = 0; k < 250; ++k) d.params[k] = 1000 + k;
    d.params[16] = 45;
    d.params[19] = 123;
    d.scenes = {{11201, {501, 502, 503}}, {3, {7}}, {3, {8, 9}}, {4, {}}};
    return d;
}

struct Loaded {
    int params[kSceneParamCount];
    SceneModelMap models;
    // Without the reset the int array would hold indeterminate values, and the checks for kept
    // defaults would mean nothing.
    Loaded() { resetSceneParams(params); }
};

} // namespace

TEST(SceneConfig, ReadsParametersAndModelLists) {
    tillora::test::TempDir dir;
    const std::string path = dir.write("res/scene.dat", respack::writeSceneDat(sample()));
    Loaded l;
    std::string error;
    ASSERT_TRUE(LoadSceneConfig(path, l.params, l.models, &error)) << error;
    EXPECT_EQ(l.params[0], 1000);
    EXPECT_EQ(l.params[16], 45);
    EXPECT_EQ(l.params[19], 2123) << "parameter 19 is raised by 2000";
    EXPECT_EQ(l.params[249], 1249);
    ASSERT_EQ(l.models.size(), 3u);
    EXPECT_EQ(l.models[11201], (std::list<int>{501, 502, 503}));
    EXPECT_EQ(l.models[3], (std::list<int>{7})) << "a scene listed twice keeps its first list";
    EXPECT_TRUE(l.models[4].empty());
}

TEST(SceneConfig, SignatureOffsetWrapsInsteadOfOverflowing) {
    respack::SceneDat d;
    // Adding 2000 gives 2147485000, above the int maximum of 2147483647, so the result wraps to
    // -2147482296. The expected value is summed as unsigned because signed overflow is undefined.
    d.params[19] = 2147483000;
    Loaded l;
    ASSERT_TRUE(loadSceneConfigBytes(respack::writeSceneDat(d), l.params, l.models));
    EXPECT_EQ(l.params[19], static_cast<int>(2147483000u + 2000u));
}

TEST(SceneConfig, MissingShortOrDamagedFilesKeepTheDefaults) {
    const std::string good = respack::writeSceneDat(sample());
    // Overwrites four bytes of a copy, low byte first, so the good bytes stay intact for the next
    // case.
    auto patch = [&](size_t offset, uint32_t v) {
        std::string b = good;
        for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<char>(v >> (8 * i));
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"only the header words", good.substr(0, 12)},
        {"parameters cut short", good.substr(0, 600)},
        {"no scene count", good.substr(0, 1036)},
        {"scene count past the end", patch(1036, 0xFFFFFFFF)},
        {"index cut short", good.substr(0, 1040 + 8 * 3)},
        {"list offset past the end", patch(1040 + 4, static_cast<uint32_t>(good.size()))},
        {"list offset far past the end", patch(1040 + 4, 0xFFFFFFF0)},
        {"model count past the end", patch(1040 + 8 * 4, 0x40000000)},
        {"model list cut short", good.substr(0, good.size() - 2)},
    };
    for (const Case& c : cases) {
        Loaded l;
        // The map starts with one entry so that either clearing it or adding scenes before the
        // failure would change its size.
        l.models[99] = {1};
        std::string error;
        EXPECT_FALSE(loadSceneConfigBytes(c.bytes, l.params, l.models, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        for (int p : l.params) ASSERT_EQ(p, kDefaultSceneParam) << c.what;
        EXPECT_EQ(l.models.size(), 1u) << c.what;
    }
    Loaded l;
    tillora::test::TempDir dir;
    EXPECT_FALSE(LoadSceneConfig(dir.file("res/scene.dat"), l.params, l.models));
    EXPECT_EQ(l.params[16], 30) << "the poll interval stays usable";
}

// A thousand entries sharing 64 values would load as 64000 values from a file of little over 9 KB.
TEST(SceneConfig, IndexEntriesSharingOneListCannotMultiplyMemory) {
    respack::SceneDat d;
    d.scenes = {{1, std::vector<int32_t>(64, 5)}};
    std::string b = respack::writeSceneDat(d);
    // Point a thousand index entries at the one list.
    const uint32_t listOffset = 1040 + 8;
    std::string index;
    for (int i = 0; i < 1000; ++i)
        for (uint32_t v : {static_cast<uint32_t>(i), listOffset})
            for (int k = 0; k < 4; ++k) index.push_back(static_cast<char>(v >> (8 * k)));
    std::string bytes = b.substr(0, 1036);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>(1000u >> (8 * k)));
    bytes += index;
    std::string list = b.substr(listOffset);
    // The shared list now sits behind the new index.
    const uint32_t newOffset = static_cast<uint32_t>(bytes.size());
    // The index ends at 1040 + 8 * 1000 = 9040, where the list now starts. Each entry's offset
    // follows its four-byte id, hence the + 4.
    for (size_t i = 0; i < 1000; ++i)
        for (int k = 0; k < 4; ++k) bytes[1040 + i * 8 + 4 + k] = static_cast<char>(newOffset >> (8 * k));
    bytes += list;
    Loaded l;
    std::string error;
    EXPECT_FALSE(loadSceneConfigBytes(bytes, l.params, l.models, &error));
    EXPECT_NE(error.find("overlap"), std::string::npos) << error;
}
