// A game control counts as ready for a press only where a touch at its centre
// would reach it: a shown message box, the waiting view or a modal screen in
// front of it, a disabled control (or screen) and a game that takes no touches
// each name why; once the cover goes the control is ready again.
#include <gtest/gtest.h>

#include <string>

#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CUIManager.h"
#include "startup/GameControl.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WidgetEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

class GameControlCover : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        screen = place(new CFrame(), 480, 320);
        screen->setId(48);
        button = place(new CButton(), 60, 30, 200, 140, screen);
        button->setId(2);
        box = new CMessageBox(CMessageBox::STYLE_BOTH);
        box->setSize(280, 168);
        box->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, ui->getRootView());
        box->getLayoutParams()->addRule(RULE_CENTER_VERTICAL, ui->getRootView());
        box->setVisible(false);
        ui->addMessageBox(box);
        driver.settle();
    }
    // What keeps "@48/2" from a press; empty when it is ready.
    std::string cover() {
        driver.settle();
        CView* found = GameControl::find("@48/2");
        return found ? GameControl::coveredBy(found) : "not found";
    }

    UiDriver driver;
    CFrame* screen = nullptr;
    CButton* button = nullptr;
    CMessageBox* box = nullptr;
};

TEST_F(GameControlCover, TheMessageBoxCoversTheControlUntilItGoesAndIsItselfReady) {
    EXPECT_EQ(cover(), "");
    ui->showMessageBox("提示", "确定离开吗？", "", nullptr);
    EXPECT_EQ(cover(), "the message box (view -1, modal)");
    // The box's own buttons are what a press reaches now.
    CView* yes = GameControl::find("box-yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(GameControl::coveredBy(yes), "");
    ui->hideMessageBox();
    EXPECT_EQ(cover(), "");
}

TEST_F(GameControlCover, AModalScreenOrTheWaitingViewInFrontCoversIt) {
    // A small modal frame away from the button still takes every touch.
    CFrame* dialog = place(new CFrame(), 100, 60, 0, 0);
    dialog->setId(50);
    dialog->setModal(true);
    EXPECT_EQ(cover(), "screen @50 (view 50, modal)");
    dialog->setVisible(false);
    EXPECT_EQ(cover(), "");

    CFrame* waiting = new CFrame();
    waiting->setModal(true);
    waiting->setVisible(false);
    waiting->addChild(new CFrame());  // the spinner it shows
    ui->addWaitingView(waiting);
    ui->showWaitingView(true);
    EXPECT_EQ(cover().rfind("the waiting view (", 0), 0u) << cover();
    ui->showWaitingView(false);
    EXPECT_EQ(cover(), "");
}

TEST_F(GameControlCover, AViewBesideTheCentreOrInsideTheControlIsNoCover) {
    const struct {
        const char* what;
        int w, h, x, y;
        bool inControl;
        bool covers;
    } cases[] = {
        {"a panel over the centre", 40, 20, 210, 145, false, true},
        {"a panel over a corner only", 10, 10, 200, 140, false, false},
        {"the control's own picture", 20, 10, 20, 10, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFrame* other = place(new CFrame(), c.w, c.h, c.x, c.y, c.inControl ? static_cast<CView*>(button) : screen);
        other->setId(77);
        const std::string why = cover();
        EXPECT_EQ(!why.empty(), c.covers) << why;
        if (c.covers) {
            EXPECT_EQ(why, "screen @48 (view 77)");
        }
        other->setVisible(false);
        EXPECT_EQ(cover(), "");
    }
}

TEST_F(GameControlCover, ADisabledControlOrScreenAndAGameThatTakesNoTouchesAreNotReady) {
    button->setDisable(true);
    EXPECT_EQ(cover(), "it is disabled");
    button->setDisable(false);
    screen->setDisable(true);
    EXPECT_EQ(cover(), "a view it sits in is disabled");
    screen->setDisable(false);
    ui->setUIInputEnabled(false);
    EXPECT_EQ(cover(), "the game takes no touches now");
    ui->setUIInputEnabled(true);
    EXPECT_EQ(cover(), "");
}

} // namespace
