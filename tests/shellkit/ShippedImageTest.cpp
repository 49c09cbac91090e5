// The pictures screens ship with: a readable one comes back, one that is missing
// or not a PNG is logged once for its path however often it is asked for.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "Platform/shellkit/SKImage.h"
#include "tests/support/TempDir.h"

using namespace GEngine;

namespace {

int linesWith(const std::string& log, const std::string& what) {
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
}

} // namespace

TEST(ShippedImage, AMissingOrBrokenPictureIsLoggedOnceForItsPath) {
    tillora::test::TempDir dir;
    // A 1×1 picture written by the toolkit itself.
    const auto dot = SKImage::fromRgba(1, 1, {10, 20, 30, 255});
    ASSERT_NE(dot, nullptr);
    const std::string good = dir.file("good.png");
    ASSERT_EQ(cairo_surface_write_to_png(dot->surface(), good.c_str()), CAIRO_STATUS_SUCCESS);
    const std::string broken = dir.write("broken.png", "not a picture");
    const std::string missing = dir.file("login_res/bg.png");

    testing::internal::CaptureStderr();
    for (int round = 0; round < 3; ++round) {
        const auto picture = SKImage::shipped(good);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), 1);
        EXPECT_EQ(SKImage::shipped(missing), nullptr);
        EXPECT_EQ(SKImage::shipped(broken), nullptr);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesWith(log, "shell: no picture " + missing + ": "), 1) << log;
    EXPECT_EQ(linesWith(log, "shell: no picture " + broken + ": "), 1) << log;
    EXPECT_EQ(linesWith(log, good), 0) << log;
    EXPECT_EQ(linesWith(log, "\n"), 2) << log;
}
