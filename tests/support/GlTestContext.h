#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "Platform/gl/HeadlessGlContext.h"

namespace tillora::test {

// The test executable's one headless GL context (480x320 RGBA8 + depth16), made on
// the first call and current on the calling thread from then on. Check ok().
GEngine::HeadlessGlContext& glContext();

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream& operator<<(std::ostream& out, const Rgba& c);

// The framebuffer pixel at (x, y), y from the bottom.
Rgba readPixel(int x, int y);
// Every channel within tolerance.
bool near(const Rgba& a, const Rgba& b, int tolerance);

// Writes the current frame to artifactDir() as "<Suite>.<Test>[-tag].png" and returns the path.
std::string saveFrame(const std::string& tag = std::string());

// EXPECT_TRUE(pixelIs(x, y, {r, g, b, a})): tells which pixel differed and where the
// frame was saved.
::testing::AssertionResult pixelIs(int x, int y, Rgba expected, int tolerance = 3);

// Base fixture of GL suites: makes the context current, resets the state the tests
// touch (matrices, blending, depth, texturing, client arrays, viewport, clear colour),
// tells the engine's GL state cache to forget what it knew, and clears the frame; a
// failed test leaves its frame as PNG in artifactDir().
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace tillora::test
