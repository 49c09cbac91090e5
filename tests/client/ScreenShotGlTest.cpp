/*
 * Draws known colours through GL and checks what CScreenShot keeps of them. Most tests set the
 * static request flags and run frame(), which paints the scene, then the UI, and calls a capture
 * point after each; the stored pixels are compared with constants or with frames read back at the
 * same two moments. Other tests call saveScreenShot() directly. State, flags and pixels are static
 * in CScreenShot and outlive a test, so the fixture resets them before each one.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <vector>

#include "FzClient/CScreenShot.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/CDevice.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/UiDriver.h"

using GEngine::CScreenShot;
using tillora::test::Rgba;

namespace {

const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

// The frame of the client with its two capture points: the scene (a red quad
// 200 x 200 at GL (100, 50)), the point after it, the UI (a blue view over part of
// the quad), the point after that.
class ScreenShotGlTest : public tillora::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A failed ASSERT in GlTest::SetUp() only leaves that function, so without this check the
        // device would be created after a setup that failed. device then stays null, which
        // TearDown allows for.
        if (HasFatalFailure()) return;
        const int size[2] = {480, 320};
        device = GEngine::createDevice(5, size, 16, true, false, true);
        ui = device->getUIManager();
        ui->requestLayout(480, 320);
        CScreenShot::clear();
        CScreenShot::m_nScreenShotState = CScreenShot::STATE_NONE;
        CScreenShot::mbSaveScreenShot = false;
        CScreenShot::mBWithUI = false;
    }
    void TearDown() override {
        if (device) device->release();
        CScreenShot::clear();
        CScreenShot::mbSaveScreenShot = false;
        GlTest::TearDown();
    }
    void addBlueView() {
        GEngine::CView* v = new GEngine::CView();
        v->setColor(0, 0, 1);
        // Left 250, top 100 (layout y runs down): GL rows 120 to 219.
        v->setLayoutParams(new GEngine::CUIRelativeLayoutParams(100, 100, 250, 100));
        ui->getContentView()->addChild(v, 0, 0, true);
    }
    // Reads the whole frame as GL gives it: RGBA rows bottom-up.
    static std::vector<uint8_t> readFrame() {
        std::vector<uint8_t> px(480 * 320 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, 480, 320, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    // The red quad is a scissored clear, so it needs no geometry or matrices. The scissor must be
    // off again before the UI is drawn, or the blue view would be cut at x 300. Each readFrame()
    // comes right before its capture point with no drawing in between, so both see the same
    // pixels.
    void frame() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(100, 50, 200, 200);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        sceneFrame = readFrame();
        CScreenShot::saveScreenShotWithoutUI();
        tillora::test::UiDriver(16.0f, true).frame();
        uiFrame = readFrame();
        CScreenShot::saveScreenShotWithUI();
    }
    // A pixel of the capture at GL coordinates (x, y from the bottom).
    static Rgba captured(int x, int y) {
        // Stored rows run from the top down, three bytes a pixel, each padded to rowBytes. In a
        // 480 x 320 capture GL row 150 is stored row 169, and x 280 starts 840 bytes into it.
        // Alpha is filled in as 255 so that the result compares with the constants above.
        const unsigned row = CScreenShot::rowBytes(CScreenShot::mWidth);
        const uint8_t* p = CScreenShot::pPixels.get() + (CScreenShot::mHeight - 1 - y) * row + x * 3;
        return Rgba{p[0], p[1], p[2], 255};
    }
    // The capture is exactly the frame read back, flipped and without alpha.
    static ::testing::AssertionResult matches(const std::vector<uint8_t>& frame) {
        // The loops assume a 480 x 320 capture, so a test that changes the layout size can't use
        // this. Only the first differing pixel is reported.
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 480; ++x) {
                const uint8_t* f = frame.data() + (y * 480 + x) * 4;
                const Rgba c = captured(x, y);
                if (c.r != f[0] || c.g != f[1] || c.b != f[2])
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << c;
            }
        return ::testing::AssertionSuccess();
    }

    // The suite plays the frame thread, which holds the game lock: taken before
    // SetUp, let go after TearDown.
    GEngine::CAutoLock frameLock{&GEngine::CDataPool::s_critSec};
    GEngine::CDevice* device = nullptr;
    GEngine::CUIManager* ui = nullptr;
    std::vector<uint8_t> sceneFrame;
    std::vector<uint8_t> uiFrame;
};

TEST_F(ScreenShotGlTest, NothingIsCapturedWithoutARequest) {
    addBlueView();
    frame();
    EXPECT_EQ(CScreenShot::m_nScreenShotState, CScreenShot::STATE_NONE);
    EXPECT_EQ(CScreenShot::pPixels, nullptr);
    EXPECT_EQ(CScreenShot::uLen, 0u);
}

TEST_F(ScreenShotGlTest, SceneOnlyCaptureIsTakenBeforeTheUi) {
    addBlueView();
    CScreenShot::mbSaveScreenShot = true;
    CScreenShot::mBWithUI = false;
    frame();
    EXPECT_FALSE(CScreenShot::mbSaveScreenShot) << "the request is taken";
    ASSERT_EQ(CScreenShot::m_nScreenShotState, CScreenShot::STATE_DONE);
    ASSERT_NE(CScreenShot::pPixels, nullptr);
    // A row of 480 x 3 = 1440 bytes is already a multiple of four, so no padding is counted here.
    EXPECT_EQ(CScreenShot::uLen, 480u * 3u * 320u);
    EXPECT_EQ(captured(150, 100), kRed);
    // This point lies in both the quad (x 100 to 299) and the blue view (x 250 to 349), so its
    // colour tells whether the capture came before or after the UI.
    EXPECT_EQ(captured(280, 150), kRed) << "the UI is not in it";
    EXPECT_EQ(captured(400, 300), kBlack);
    EXPECT_TRUE(matches(sceneFrame));
}

TEST_F(ScreenShotGlTest, CaptureWithUiIsTakenAfterIt) {
    addBlueView();
    CScreenShot::mbSaveScreenShot = true;
    CScreenShot::mBWithUI = true;
    frame();
    EXPECT_FALSE(CScreenShot::mbSaveScreenShot);
    ASSERT_EQ(CScreenShot::m_nScreenShotState, CScreenShot::STATE_DONE);
    EXPECT_EQ(captured(150, 100), kRed);
    EXPECT_EQ(captured(280, 150), kBlue);
    EXPECT_EQ(captured(320, 150), kBlue) << "the view outside the quad";
    EXPECT_EQ(captured(400, 300), kBlack);
    EXPECT_TRUE(matches(uiFrame));
}

TEST_F(ScreenShotGlTest, EachRequestIsTakenOnce) {
    CScreenShot::mbSaveScreenShot = true;
    frame();
    ASSERT_NE(CScreenShot::pPixels, nullptr);
    const uint8_t* first = CScreenShot::pPixels.get();
    // The first frame took the request, so this one passes both capture points with none pending.
    frame();
    EXPECT_EQ(CScreenShot::pPixels.get(), first) << "no second capture";
}

TEST_F(ScreenShotGlTest, RowsArePaddedToFourBytes) {
    // The capture takes its size from the UI layout, while the GL frame stays 480 x 320. Three
    // pixels fill 9 bytes, padded to 12, and two rows make 24.
    ui->requestLayout(3, 2);
    CScreenShot::mbSaveScreenShot = true;
    frame();
    ASSERT_EQ(CScreenShot::m_nScreenShotState, CScreenShot::STATE_DONE);
    EXPECT_EQ(CScreenShot::rowBytes(3), 12u);
    EXPECT_EQ(CScreenShot::uLen, 24u);
    EXPECT_EQ(CScreenShot::mWidth, 3);
    EXPECT_EQ(CScreenShot::mHeight, 2);
    EXPECT_EQ(captured(2, 1), kBlack);
    // The padding is zero.
    EXPECT_EQ(CScreenShot::pPixels[9], 0);
    EXPECT_EQ(CScreenShot::pPixels[10], 0);
    EXPECT_EQ(CScreenShot::pPixels[11], 0);
}

TEST_F(ScreenShotGlTest, WhiteStaysWhite) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    CScreenShot::saveScreenShot();
    ASSERT_EQ(CScreenShot::m_nScreenShotState, CScreenShot::STATE_DONE);
    EXPECT_EQ(captured(0, 0), (Rgba{255, 255, 255, 255}));
    // The two opposite corners cover the ends of the buffer: (0, 0) is in the last stored row,
    // (479, 319) in the first.
    EXPECT_EQ(captured(479, 319), (Rgba{255, 255, 255, 255}));
}

TEST_F(ScreenShotGlTest, AnEarlierGlErrorIsNotTakenForTheCapturesOwn) {
    glEnable(0x7FFF);  // leaves GL_INVALID_ENUM pending
    CScreenShot::saveScreenShot();
    EXPECT_EQ(CScreenShot::m_nScreenShotState, CScreenShot::STATE_DONE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ScreenShotGlTest, WithoutAScreenSizeTheCaptureFails) {
    // A good capture comes first, so that the failing one has pixels to leave in place.
    CScreenShot::saveScreenShot();
    ASSERT_EQ(CScreenShot::m_nScreenShotState, CScreenShot::STATE_DONE);
    device->release();
    // TearDown releases whatever device still points to; null keeps it from releasing this one
    // twice.
    device = nullptr;
    CScreenShot::saveScreenShot();
    EXPECT_EQ(CScreenShot::m_nScreenShotState, CScreenShot::STATE_FAILED);
    EXPECT_NE(CScreenShot::pPixels, nullptr) << "the last good capture stays";
}

} // namespace
