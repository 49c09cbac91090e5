/*
 * Renders two fixed pictures with one shared font object on a single thread, then has four threads
 * draw the same text at once and compares each result with the picture of its style.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Platform/text/CFreeTypeFont.h"

using namespace GEngine;

namespace {

// Native screens draw on the main thread while text bitmaps lay out on the GL
// thread: one font object serves both.
TEST(SystemFontThreads, ConcurrentRenderingGivesTheSamePictures) {
    CFreeTypeFont font;
    ASSERT_TRUE(font.valid());
    SSystemFontSpec small;
    small.size = 12;
    SSystemFontSpec bold;
    bold.size = 18;
    bold.style = 1;
    CFreeTypeFont::STextImage expectSmall, expectBold;
    ASSERT_TRUE(font.renderUtf8("\xE7\x89\xA7\xE5\x9C\xBA ranch", small, 0x102030, expectSmall));
    ASSERT_TRUE(font.renderUtf8("\xE7\x89\xA7\xE5\x9C\xBA ranch", bold, 0x102030, expectBold));
    // If the two styles looked alike, a thread handed the other style's picture would go
    // unnoticed.
    ASSERT_NE(expectSmall.rgba, expectBold.rgba);

    // Each thread counts in its own element, so the counters need no lock, and they are read only
    // after the joins.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            const SSystemFontSpec& spec = t % 2 ? bold : small;
            const CFreeTypeFont::STextImage& expect = t % 2 ? expectBold : expectSmall;
            for (int i = 0; i < 20; ++i) {
                CFreeTypeFont::STextImage image;
                font.renderUtf8("\xE7\x89\xA7\xE5\x9C\xBA ranch", spec, 0x102030, image);
                if (image.rgba != expect.rgba || image.width != expect.width) ++mismatches[t];
            }
        });
    for (std::thread& t : threads) t.join();
    for (int m : mismatches) EXPECT_EQ(m, 0);
}

} // namespace
