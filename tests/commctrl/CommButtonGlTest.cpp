#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include <GLES/gl.h>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CGovernbuttonbar.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/mainFrame/FridDestoryBar.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/video/ITexture.h"
#include "tests/support/UiDriver.h"
#include "tests/support/UiTestEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// Pictures of this suite: two normal ones, the two pressed faces of the game (left
// half coloured, right half see-through, so a face drawn over the normal picture
// and one drawn instead of it differ on the right), and the pictures of the
// visited ranch's bars.
enum : int {
    kRed = 9101,
    kBlue = 9103,
    kPressedCommon = 8160, // magenta left half
    kPressedBars = 8161,   // cyan left half
};
const int kBarPictures[] = {8026, 8027, 8028, 8035, 8029, 8033, 8034, 8037, 8043, 8044, 2100003};

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRedPx{255, 0, 0, 255};
const Rgba kMagentaPx{255, 0, 255, 255};
const Rgba kCyanPx{0, 255, 255, 255};
// Drawn at alpha 0.5 over opaque black (the frame's alpha blends too).
const Rgba kHalfBluePx{0, 0, 128, 191};
const Rgba kHalfCyanPx{0, 128, 128, 191};

class CommButtonGlTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        ASSERT_TRUE(glContext().ok());
        ui = makeUiSingletons();
        std::map<int, uint32_t> pictures = {
            {kRed, 0xFF0000FF}, {kBlue, 0x0000FFFF}, {kPressedCommon, 0xFF00FFFF}, {kPressedBars, 0x00FFFFFF}};
        for (int id : kBarPictures)
            pictures[id] = 0x808080FF;
        std::string error;
        ASSERT_TRUE(installPictureDriver(ui, video, dir, "buttons", pictures, {kPressedCommon, kPressedBars}, &error))
            << error;
    }
    void TearDown() override {
        dropUiSingletons();
        ui = nullptr;
        releasePictureDriver(video);
        GlTest::TearDown();
    }

    void frame() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        driver.frame();
    }
    // The button 60 x 40 at screen x 20..80, y 260..300.
    CButton* place(CButton* b) { return placeView(b, 60, 40, 20, 20, ui->getContentView()); }
    // Left and right probes of a placed button.
    static ::testing::AssertionResult looks(Rgba left, Rgba right) {
        ::testing::AssertionResult l = pixelIs(30, 280, left);
        return l ? pixelIs(70, 280, right) : l;
    }
    static int pressedId(const CButton* b) {
        return b->getMouseDownTexture() ? b->getMouseDownTexture()->getId() : kCommButtonNone;
    }

    CUIManager* ui = nullptr;
    COpenglDriver* video = nullptr;
    UiDriver driver{16.0f, true};
    TempDir dir;
};

// The helper's parameters, and the makers that pass them, as the button keeps
// them and as it is drawn at rest and while a finger holds it.
TEST_F(CommButtonGlTest, ParametersReachTheButtonAndItsDrawing) {
    struct Case {
        const char* name;
        std::function<CButton*()> make;
        int id;
        int texture;
        int pressed;
        bool overlay;
        float alpha;
        Rgba restLeft, restRight, heldLeft, heldRight;
    };
    const Case cases[] = {
        {"face instead, with id", [] { return makeCommButton(7, kRed, kPressedBars); }, 7, kRed, kPressedBars, false,
         1.0f, kRedPx, kRedPx, kCyanPx, kBlack},
        {"face over, no id", [] { return makeCommButton(kCommButtonNone, kRed, kPressedCommon, PRESSED_OVER); },
         kCommButtonNone, kRed, kPressedCommon, true, 1.0f, kRedPx, kRedPx, kMagentaPx, kRedPx},
        {"half alpha", [] { return makeCommButton(9, kBlue, kPressedBars, PRESSED_INSTEAD, 0.5f); }, 9, kBlue,
         kPressedBars, false, 0.5f, kHalfBluePx, kHalfBluePx, kHalfCyanPx, kBlack},
        {"no pressed face", [] { return makeCommButton(3, kRed, kCommButtonNone); }, 3, kRed, kCommButtonNone, false,
         1.0f, kRedPx, kRedPx, kRedPx, kRedPx},
        {"NavigateAction::createCommBtn", [] { return NavigateAction::createCommBtn(kRed); }, kCommButtonNone, kRed,
         kPressedCommon, true, 1.0f, kRedPx, kRedPx, kMagentaPx, kRedPx},
        {"bar button without id", [] { return animalbar::makeButton(0, kRed); }, kCommButtonNone, kRed, kPressedBars,
         false, 1.0f, kRedPx, kRedPx, kCyanPx, kBlack},
        {"bar button with id", [] { return animalbar::makeButton(12, kRed); }, 12, kRed, kPressedBars, false, 1.0f,
         kRedPx, kRedPx, kCyanPx, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CButton* b = place(c.make());
        EXPECT_EQ(c.id, b->getId());
        EXPECT_EQ(c.texture, b->getTextureIdOrNone());
        EXPECT_EQ(c.pressed, pressedId(b));
        EXPECT_EQ(c.overlay, b->isMouseDownOverlay());
        EXPECT_FLOAT_EQ(c.alpha, b->getAlpha());

        frame();
        EXPECT_TRUE(looks(c.restLeft, c.restRight));
        driver.down(50, 280);
        frame();
        EXPECT_TRUE(looks(c.heldLeft, c.heldRight));
        driver.up(50, 280);
        frame();
        frame();
        EXPECT_TRUE(looks(c.restLeft, c.restRight));
        delete b;
    }
}

// The buttons the visited ranch's command bar and its two pop-ups make: ids and
// pictures of their own, the bars' pressed face drawn instead of the picture,
// opaque.
TEST_F(CommButtonGlTest, CommandBarsAndPopupsMakeTheirButtonsTheSameWay) {
    CUserCommandFrame* bar = placeView(new CUserCommandFrame(WHOSE_FRIEND_RANCH), 340, 64, 0, 256, ui->getContentView());
    CGovernbuttonbar* care = placeView(new CGovernbuttonbar(WHOSE_FRIEND_RANCH, nullptr), 240, 48, 0, 0,
                                       ui->getContentView());
    FridDestoryBar* mischief = placeView(new FridDestoryBar(nullptr), 96, 48, 0, 100, ui->getContentView());
    struct Case {
        CommandBar* bar;
        unsigned index;
        int id;
        int texture;
    };
    const Case cases[] = {
        {bar, 0, CUserCommandFrame::ID_LEAVE_MESS, 8033}, {bar, 1, CUserCommandFrame::ID_CARE, 8034},
        {bar, 2, CUserCommandFrame::ID_FEED, 8029},       {bar, 3, CUserCommandFrame::ID_STEAL, 2100003},
        {bar, 4, CUserCommandFrame::ID_MISCHIEF, 8037},   {care, 0, 301, 8026},
        {care, 1, 302, 8027},                             {care, 2, 303, 8028},
        {care, 3, 305, 8035},                             {mischief, 0, 306, 8043},
        {mischief, 1, 307, 8044},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ItemInfo* item = c.bar->valueItemInfo(c.index);
        ASSERT_NE(nullptr, item);
        auto* b = dynamic_cast<CButton*>(item->view);
        ASSERT_NE(nullptr, b);
        EXPECT_EQ(c.id, b->getId());
        EXPECT_EQ(c.texture, b->getTextureIdOrNone());
        EXPECT_EQ(kPressedBars, pressedId(b));
        EXPECT_FALSE(b->isMouseDownOverlay());
        EXPECT_FLOAT_EQ(1.0f, b->getAlpha());
    }
}

} // namespace
