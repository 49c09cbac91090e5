#include <gtest/gtest.h>

#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/Toast.h"
#include "tests/support/UiDriver.h"
#include "tests/support/FontFixture.h"
#include "tests/support/WidgetEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

const Rgba kBlack{0, 0, 0, 255};

class NoticesGlTest : public WidgetGlTest {
protected:
    // Frames of 10 ms, each on a cleared frame.
    void run(int ms) {
        for (int t = 0; t < ms; t += 10)
            draw(10.0f);
    }
    UiDriver events;
};

// The box as the client builds it, over a white background: screen x 100..380,
// y 76..244; buttons at x 142..220 and 260..338, y 88..124.
TEST_F(NoticesGlTest, MessageBoxShowsItsTextsAndButtonsAndHidesFromAListener) {
    ScopedFonts fonts({makeAsciiSet(6, 12, 10, 1), makeGbkSet(12, 12, 10, 1), makeAsciiSet(6, 12, 12, 1),
                       makeGbkSet(12, 12, 12, 1)});
    struct Hide : CUIMouseListener {
        void mouseClicked(const CUIMouseEvent&) override { CUIManager::getInstance()->hideMessageBox(); }
    };
    CMessageBox* box = new CMessageBox(CMessageBox::STYLE_BOTH);
    box->setTextureId(kWhite, "");
    box->setSize(280, 168);
    box->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, ui->getRootView());
    box->getLayoutParams()->addRule(RULE_CENTER_VERTICAL, ui->getRootView());
    box->setBtnOkTexture(texture(kRed), texture(kLeftHalf), true);
    box->setBtnCancelTexture(texture(kGreen), texture(kLeftHalf), true);
    box->setNegativeButton(new Hide());
    box->setVisible(false);
    ui->addMessageBox(box);
    draw();
    EXPECT_TRUE(pixelIs(240, 160, kBlack));

    ui->showMessageBox("Tt", "xxxx", "", new Hide());
    draw();
    EXPECT_TRUE(pixelIs(110, 200, colour(kWhite)));
    EXPECT_TRUE(pixelIs(180, 106, colour(kRed)));
    EXPECT_TRUE(pixelIs(300, 106, colour(kGreen)));
    // Title "Tt" (12 wide) centred 6 below the top: black glyphs at x 234..246.
    EXPECT_TRUE(pixelIs(236, 230, kBlack));
    EXPECT_TRUE(pixelIs(228, 230, colour(kWhite)));
    // Content in 10-point glyphs, centred both ways in x 115..365, y 116..224:
    // "xxxx" covers x 228..252, y 164..176.
    EXPECT_TRUE(pixelIs(230, 170, kBlack));
    EXPECT_TRUE(pixelIs(250, 170, kBlack));
    EXPECT_TRUE(pixelIs(225, 170, colour(kWhite)));
    EXPECT_TRUE(pixelIs(255, 170, colour(kWhite)));

    // The pressed overlay while the finger is on OK, then the listener hides the box.
    events.down(180, 106);
    draw();
    EXPECT_TRUE(pixelIs(150, 106, colour(kLeftHalf)));
    EXPECT_TRUE(pixelIs(210, 106, colour(kRed)));
    events.up(180, 106);
    draw();
    draw();
    EXPECT_FALSE(box->isVisible());
    draw();
    EXPECT_TRUE(pixelIs(240, 160, kBlack));
}

// The game toast over black, blue background: opaque early, 0.56 at 720 ms.
TEST_F(NoticesGlTest, ToastFadesOnScreenAndStaysWhenPinned) {
    Toast* toast = new Toast();
    toast->setTextureId(kBlue, "");
    toast->setSize(320, 74);
    toast->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, ui->getRootView());
    toast->getLayoutParams()->addRule(RULE_CENTER_VERTICAL, ui->getRootView());
    toast->setModal(false);
    ui->addToastView(toast);
    ui->showToastView("hi", 1000, false);
    run(300);
    EXPECT_TRUE(pixelIs(100, 160, colour(kBlue)));
    run(420); // 720 ms
    EXPECT_TRUE(pixelIs(100, 160, Rgba{0, 0, 143, readPixel(100, 160).a}, 3));
    events.down(100, 160);
    draw(10.0f);
    events.up(100, 160);
    draw(10.0f);
    draw(10.0f);
    // Pinned: full blue, exit button (yellow, top right) shown.
    EXPECT_TRUE(pixelIs(100, 160, colour(kBlue)));
    EXPECT_TRUE(pixelIs(390, 190, colour(kClose)));
    run(2000);
    EXPECT_TRUE(pixelIs(100, 160, colour(kBlue)));
    events.down(390, 190);
    draw(10.0f);
    EXPECT_TRUE(pixelIs(375, 190, colour(kClosePressed)));
    events.up(390, 190);
    draw(10.0f);
    draw(10.0f);
    EXPECT_TRUE(pixelIs(100, 160, kBlack));
}

} // namespace
