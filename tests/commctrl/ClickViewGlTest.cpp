/*
 * Checks a tick box with a text beside it: where both parts are placed, how a tap changes the
 * tick, and when the delegate hears of it. A tap on the box flips the state and the picture first
 * and then calls didOnClick, so a delegate can read the new state from inside the call. resetClick
 * sets the same state and picture without that call.
 */
#include <string>

#include <gtest/gtest.h>

#include "FzClient/commctrl/ClickView.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/CommCtrlEnv.h"
#include "tests/support/Recorders.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using ClickViewGlTest = CommCtrlGlTest;

TEST_F(ClickViewGlTest, BoxAndTextArePlaced) {
    auto* box = new ClickView(true);
    box->setText("remember me");
    place(box, 150, 40, 20, 20);
    frame();
    // Screen: x 20..170, y 260..300.
    EXPECT_EQ(Rect(20, 52, 264, 296), box->getBox()->getAbsoluteRect()) << "32 x 32, left, centred";
    EXPECT_EQ(Rect(52, 170, 272, 288), box->getLabel()->getAbsoluteRect()) << "the rest of the width, 16 high";
    EXPECT_EQ("remember me", box->getLabel()->getText());
    EXPECT_EQ(10, box->getLabel()->getFontSize());
    EXPECT_EQ(0x21, box->getLabel()->getTextViewStyle());
    EXPECT_EQ(kPicTicked, textureOf(box->getBox()));
    EXPECT_TRUE(pixelIs(36, 280, colour(kPicTicked)));
    delete box;
}

TEST_F(ClickViewGlTest, TappingTheBoxTogglesThenTellsTheDelegate) {
    struct Watcher : ClickViewDelegate {
        ClickView* box = nullptr;
        std::string seen;
        void didOnClick() override {
            // State and picture are both read inside the call, so the string shows what a delegate
            // sees at that moment.
            seen += std::string(box->isTicked() ? "ticked" : "unticked") + "/" +
                    std::to_string(textureOf(box->getBox())) + " ";
        }
    } watcher;
    auto* box = new ClickView(true);
    watcher.box = box;
    box->setDelegate(&watcher);
    box->setDelegate(nullptr); // ignored
    place(box, 150, 40, 20, 20);
    frame();

    ASSERT_TRUE(driver.tapView(box->getBox()));
    ASSERT_TRUE(driver.tapView(box->getBox()));
    EXPECT_EQ("unticked/8209 ticked/8208 ", watcher.seen) << "the look changes before the delegate hears";

    ASSERT_TRUE(driver.tapView(box->getLabel()));
    EXPECT_TRUE(box->isTicked()) << "the text is not the box";
    EXPECT_EQ("unticked/8209 ticked/8208 ", watcher.seen);

    box->resetClick(false);
    EXPECT_FALSE(box->isTicked());
    EXPECT_EQ(kPicUnticked, textureOf(box->getBox()));
    EXPECT_EQ("unticked/8209 ticked/8208 ", watcher.seen) << "resetClick does not tell the delegate";
    frame();
    EXPECT_TRUE(pixelIs(36, 280, colour(kPicUnticked)));
    delete box;
}

TEST_F(ClickViewGlTest, ABoxThatFillsItsParent) {
    auto* holder = place(new CView(), 200, 40, 0, 0);
    auto* box = new ClickView(false);
    // A size of -1 takes the parent's, here 200 x 40, so the text runs from 32 to the holder's
    // right edge at 200.
    place(box, -1, -1, 0, 0, holder);
    frame();
    EXPECT_EQ(Rect(32, 200, 292, 308), box->getLabel()->getAbsoluteRect());
    EXPECT_EQ(kPicUnticked, textureOf(box->getBox()));
}

} // namespace
} // namespace tillora::test
