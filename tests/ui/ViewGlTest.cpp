#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cstring>
#include <vector>

#include "FzCore/CDevice.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"
#include "FzCore/video/CImage.h"
#include "FzCore/video/COpenglTexture.h"
#include "FzCore/video/ITexture.h"
#include "FzCore/video/IVedioDriver.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/UiDriver.h"

using namespace GEngine;
using tillora::test::GlTest;
using tillora::test::pixelIs;
using tillora::test::Rgba;
using tillora::test::UiDriver;

namespace {

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

} // namespace

// A device drawing the UI into the headless 480 x 320 frame.
class UiGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        const int size[2] = {480, 320};
        device = createDevice(5, size, 16, true, false, true);
        ui = device->getUIManager();
        ui->requestLayout(480, 320);
    }
    void TearDown() override {
        // The views hand their textures back to the driver as they go; the textures
        // made here are freed once the device is gone.
        if (device)
            device->release();
        for (ITexture* t : textures)
            t->release();
        GlTest::TearDown();
    }
    CView* flat(float r, float g, float b, int w, int h, int x, int y, CView* parent = nullptr) {
        CView* v = new CView();
        v->setColor(r, g, b);
        v->setLayoutParams(new CUIRelativeLayoutParams(w, h, x, y));
        (parent ? parent : ui->getContentView())->addChild(v, 0, 0, true);
        return v;
    }
    // A w x h RGB texture, left half red and right half green; rows bottom first.
    ITexture* twoColourTexture(int w, int h) {
        CImage* image = new CImage(ECF_R8G8B8, CDimension2d<int>(w, h));
        unsigned char* px = static_cast<unsigned char*>(image->lock());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* p = px + y * image->getPitch() + x * 3;
                p[0] = x < w / 2 ? 255 : 0;
                p[1] = x < w / 2 ? 0 : 255;
                p[2] = 0;
            }
        ITexture* t = ui->getVedioDriver()->createDeviceDependentTexture(image, "", -1, nullptr);
        textures.push_back(t);
        return t;
    }
    void draw() {
        glClear(GL_COLOR_BUFFER_BIT);
        UiDriver(16.0f, true).frame();
    }

    CDevice* device = nullptr;
    CUIManager* ui = nullptr;
    std::vector<ITexture*> textures;
};

TEST_F(UiGl, FlatViewCoversExactlyItsRect) {
    CView* v = flat(1, 0, 0, 100, 50, 30, 40);
    v->getLayoutParams()->setMargin(5, 7, 0, 0);
    draw();
    // Layout (35, 47) from the top left: screen x 35..135, y 223..273 from the bottom.
    EXPECT_EQ(Rect(35, 135, 223, 273), v->getAbsoluteRect());
    EXPECT_TRUE(pixelIs(35, 223, kRed));
    EXPECT_TRUE(pixelIs(134, 272, kRed));
    EXPECT_TRUE(pixelIs(85, 248, kRed));
    EXPECT_TRUE(pixelIs(34, 223, kBlack));
    EXPECT_TRUE(pixelIs(135, 223, kBlack));
    EXPECT_TRUE(pixelIs(35, 222, kBlack));
    EXPECT_TRUE(pixelIs(35, 273, kBlack));
}

TEST_F(UiGl, HalfClippedTextureShowsOnlyItsInsideHalf) {
    CFrame* panel = new CFrame();
    panel->setLayoutParams(new CUIRelativeLayoutParams(200, 100, 100, 100));
    ui->getContentView()->addChild(panel, 0, 0, true);
    // 100 px wide, hanging 50 px out on the left: only the green half is inside.
    CView* left = new CView();
    left->setLayoutParams(new CUIRelativeLayoutParams(100, 40, -50, 0));
    left->setTexture(twoColourTexture(64, 8));
    panel->addChild(left, 0, 0, true);
    // ... and one hanging out on the right: only the red half is inside.
    CView* right = new CView();
    right->setLayoutParams(new CUIRelativeLayoutParams(100, 40, 150, 50));
    right->setTexture(twoColourTexture(64, 8));
    panel->addChild(right, 0, 0, true);
    draw();
    // Panel: screen (100,120)-(300,220). left: (100,180)-(150,220); right: (250,130)-(300,170).
    EXPECT_EQ(Rect(100, 150, 180, 220), left->getAbsoluteRect());
    EXPECT_EQ(Rect(250, 300, 130, 170), right->getAbsoluteRect());
    for (int x : {102, 125, 147}) {
        EXPECT_TRUE(pixelIs(x, 200, kGreen, 8)) << x;
        EXPECT_TRUE(pixelIs(x + 150, 150, kRed, 8)) << x;
    }
    EXPECT_TRUE(pixelIs(99, 200, kBlack));
    EXPECT_TRUE(pixelIs(300, 150, kBlack));
}

TEST_F(UiGl, WhollyClippedAndHiddenViewsDrawNothing) {
    CFrame* panel = new CFrame();
    panel->setLayoutParams(new CUIRelativeLayoutParams(100, 100, 0, 0));
    ui->getContentView()->addChild(panel, 0, 0, true);
    CView* outside = flat(1, 0, 0, 50, 50, 200, 0, panel); // entirely right of the panel
    CView* hidden = flat(0, 1, 0, 50, 50, 300, 0);
    flat(0, 0, 1, 20, 20, 10, 10, hidden); // its child goes with it
    hidden->setVisible(false);
    draw();
    EXPECT_FALSE(outside->isVertexValid());
    EXPECT_TRUE(pixelIs(225, 295, kBlack));
    EXPECT_TRUE(pixelIs(325, 295, kBlack));
    EXPECT_TRUE(pixelIs(315, 305, kBlack));
}

TEST_F(UiGl, LaterChildrenDrawOnTopAndAlphaBlends) {
    flat(1, 0, 0, 100, 100, 0, 0);
    flat(0, 0, 1, 50, 50, 25, 25);
    CView* veil = flat(0, 1, 0, 40, 40, 300, 100);
    veil->setAlpha(0.5f);
    draw();
    EXPECT_TRUE(pixelIs(10, 310, kRed));
    EXPECT_TRUE(pixelIs(50, 270, kBlue));
    // Half green over black; the target alpha blends the same way (0.25 + 0.5).
    EXPECT_TRUE(pixelIs(320, 200, Rgba{0, 128, 0, 191}, 4));
}

TEST_F(UiGl, FramesHideTheirOwnQuadButNotTheirChildren) {
    CFrame* frame = new CFrame();
    frame->setColor(1, 1, 1);
    frame->setLayoutParams(new CUIRelativeLayoutParams(100, 100, 0, 0));
    ui->getContentView()->addChild(frame, 0, 0, true);
    flat(0, 1, 0, 20, 20, 10, 10, frame);
    draw();
    EXPECT_TRUE(pixelIs(80, 240, kBlack));
    EXPECT_TRUE(pixelIs(20, 300, kGreen));
}

TEST_F(UiGl, HiddenViewsGiveBackTheirTexturesAndTeardownEmptiesTheQueues) {
    auto shown = [this](int y) {
        CView* v = new CView();
        v->setLayoutParams(new CUIRelativeLayoutParams(64, 8, 0, y));
        v->setTexture(twoColourTexture(64, 8));
        ui->getContentView()->addChild(v, 0, 0, true);
        return v;
    };
    auto glName = [](CView* v) { return dynamic_cast<COpenglTexture*>(v->getTexture())->getGLName(); };
    CView* first = shown(0);
    CView* second = shown(20);
    draw();
    EXPECT_NE(0u, glName(first)); // uploaded by their first draw
    EXPECT_NE(0u, glName(second));
    // Hiding hands the texture to the release queue; the next UI pass frees it.
    first->setVisible(false);
    draw();
    EXPECT_EQ(0u, glName(first));
    EXPECT_NE(0u, glName(second));
    // A device going away with a texture still queued empties the queue first.
    second->setVisible(false);
    CUIEventManager::getInstance()->processEvent();
    ITexture* t = second->getTexture();
    EXPECT_NE(0u, dynamic_cast<COpenglTexture*>(t)->getGLName());
    device->release();
    device = nullptr;
    EXPECT_EQ(0u, dynamic_cast<COpenglTexture*>(t)->getGLName());
}
