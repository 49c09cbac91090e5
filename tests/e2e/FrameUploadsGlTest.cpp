// The whole client on headless Mesa against the local game server: once the
// ranch has settled, frames draw what they drew before without making or
// uploading a texture again (the texts of the main screen included).
#include "FzClient/FzClient.h"
#include "tests/support/ClientRun.h"
#include "tests/support/GlCallCounter.h"

using namespace tillora::test;

TEST_F(ClientRun, ASettledRanchUploadsNoTextureFrameAfterFrame) {
    ASSERT_TRUE(enterRanch());
    // Whatever the fly-in and the first replies still bring in: settled is a
    // stretch of frames with no upload, which a slow (sanitized) build reaches
    // later. A text uploaded every frame never settles.
    bool settled = false;
    for (int tries = 0; tries < 20 && !settled; ++tries) {
        const GlCallMeter window;
        frames(30);
        settled = window.elapsed().of("glTexImage2D") == 0;
    }
    ASSERT_TRUE(settled) << "no stretch of 30 frames without a texture upload";
    const GlCallMeter meter;
    frames(90);
    const GlCallCounts counted = meter.elapsed();
    EXPECT_GT(counted.draws, 90u * 10u) << "the frames draw the ranch";
    EXPECT_EQ(counted.of("glTexImage2D"), 0u) << counted.describe();
    EXPECT_EQ(counted.of("glGenTextures"), 0u);
}
