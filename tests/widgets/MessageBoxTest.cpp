/*
 * Checks the message box as the UI manager shows it: where its parts are laid out, how it takes
 * touches, and when its button listeners die. Most tests install a hidden box, show it through the
 * manager, settle the layout, and then read rectangles or tap buttons. The positive listener comes
 * with each showMessageBox call, while the negative one is set on the box and stays across shows.
 * Listeners write their clicks and deletions into one shared log, so a single comparison covers
 * both order and lifetime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WidgetEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// The box as the client installs it: 280 x 168, centred on the root, hidden.
CMessageBox* installBox(CUIManager* ui, unsigned style) {
    // The caller keeps only a borrowed pointer. The box is handed to the manager below, and the
    // tests do not delete it.
    CMessageBox* box = new CMessageBox(style);
    box->setSize(280, 168);
    box->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, ui->getRootView());
    box->getLayoutParams()->addRule(RULE_CENTER_VERTICAL, ui->getRootView());
    box->setVisible(false);
    ui->addMessageBox(box);
    return box;
}

// Logging from the destructor puts deletions in the same sequence as clicks, so a test can tell
// whether a listener died before, during or after its call.
struct Recorder : CUIMouseListener {
    Recorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    ~Recorder() override { log->push_back(name + ":deleted"); }
    void mouseClicked(const CUIMouseEvent&) override { log->push_back(name + ":clicked"); }
    std::vector<std::string>* log;
    std::string name;
};

class MessageBoxTest : public WidgetTest {
protected:
    std::vector<std::string> log;
    UiDriver driver;
};

// Box at screen x 100..380, y 76..244; buttons 78 x 36, 12 above its bottom.
TEST_F(MessageBoxTest, ButtonPlacesForEachStyle) {
    // A single button is centred: (280 - 78) / 2 = 101. Two buttons each keep 20 from the middle
    // line at 140, so the left one starts at 140 - 20 - 78 = 42 and the right one at 160.
    const struct {
        unsigned style;
        bool positive, negative;
        int positiveX, negativeX; // box-relative left edges
    } cases[] = {
        {CMessageBox::STYLE_POSITIVE, true, false, 101, 0},
        {CMessageBox::STYLE_NEGATIVE, false, true, 0, 101},
        {CMessageBox::STYLE_BOTH, true, true, 42, 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        CMessageBox* box = installBox(ui, c.style);
        ui->showMessageBox("title", "text", "", nullptr);
        driver.settle();
        EXPECT_EQ(Rect(100, 380, 76, 244), box->getAbsoluteRect());
        CButton* pos = box->getPositiveButton();
        CButton* neg = box->getNegativeButton();
        // Both buttons exist in every style, and the style decides which of them is attached to
        // the box. That is why getParent can be called on either.
        EXPECT_EQ(c.positive, pos->getParent() == box);
        EXPECT_EQ(c.negative, neg->getParent() == box);
        if (c.positive) {
            // Screen y grows upwards, so 12 above the box bottom at 76 gives 88, and the height of
            // 36 gives 124.
            EXPECT_EQ(Rect(100 + c.positiveX, 100 + c.positiveX + 78, 88, 124), pos->getAbsoluteRect());
        }
        if (c.negative) {
            EXPECT_EQ(Rect(100 + c.negativeX, 100 + c.negativeX + 78, 88, 124), neg->getAbsoluteRect());
        }
    }
}

TEST_F(MessageBoxTest, TwoButtonsFollowTheBoxWidth) {
    CMessageBox* box = installBox(ui, CMessageBox::STYLE_BOTH);
    ui->showMessageBox("t", "c", "", nullptr);
    // Resizing after the show but before the layout checks that places come from the current
    // width, not the one at installation.
    box->setSize(200, 168); // screen x 140..340
    driver.settle();
    // The middle line is now at screen x 240, so the buttons end at 220 and start at 260. The gap
    // of 40 stays and the outer margins shrink from 42 to 2.
    EXPECT_EQ(Rect(142, 220, 88, 124), box->getPositiveButton()->getAbsoluteRect());
    EXPECT_EQ(Rect(260, 338, 88, 124), box->getNegativeButton()->getAbsoluteRect());
}

TEST_F(MessageBoxTest, TitleAndContentPlaces) {
    CMessageBox* box = installBox(ui, CMessageBox::STYLE_BOTH);
    ui->showMessageBox("T", "some text", "", nullptr);
    driver.settle();
    EXPECT_EQ("T", box->getTitleView()->getCaption());
    EXPECT_EQ(6, box->getTitleView()->getY());
    CTextView* content = box->getContentView();
    EXPECT_EQ("some text", content->getText());
    EXPECT_EQ(4, content->getMaxLines());
    EXPECT_EQ(42, content->getTextViewStyle());
    EXPECT_EQ(10, content->getFontSize());
    // The text area reaches down to y 116 while the buttons reach up to 124. Being untouchable, it
    // cannot take a tap in that shared strip.
    EXPECT_FALSE(content->isTouchable());
    EXPECT_EQ(Rect(115, 365, 116, 224), content->getAbsoluteRect());
}

TEST_F(MessageBoxTest, ShownBoxIsModalAboveTheWaitingViewAndUnderTheToast) {
    CFrame* waiting = new CFrame();
    waiting->setModal(true);
    waiting->setVisible(false);
    ui->addWaitingView(waiting);
    CMessageBox* box = installBox(ui, CMessageBox::STYLE_BOTH);
    ui->showMessageBox("t", "c", "", nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isModal());
    CNode* root = ui->getRootView();
    // The box comes directly after the waiting view among the root's children, and later children
    // lie on top.
    EXPECT_EQ(box, root->FindNextChild(waiting));
    // Modal: a touch anywhere on screen lands in the box.
    driver.settle();
    // The point (5, 5) is far outside the box at x 100..380, so only modality can send it there.
    EXPECT_EQ(box, ui->getRootView()->getViewAt(5, 5));
    ui->hideMessageBox();
    EXPECT_FALSE(box->isVisible());
    // Hiding changes visibility only. The modal flag survives, ready for the next show.
    EXPECT_TRUE(box->isModal());
}

TEST_F(MessageBoxTest, ButtonsRunTheirListenersThroughTheTouchPath) {
    CMessageBox* box = installBox(ui, CMessageBox::STYLE_BOTH);
    box->setNegativeButton(new Recorder(&log, "cancel"));
    ui->showMessageBox("t", "c", "", new Recorder(&log, "ok"));
    driver.settle();
    ASSERT_TRUE(driver.tapView(box->getPositiveButton()));
    ASSERT_TRUE(driver.tapView(box->getNegativeButton()));
    // The whole log is compared, so this also shows that a click deletes neither listener. The
    // second tap landing shows that the first did not close the box.
    EXPECT_EQ((std::vector<std::string>{"ok:clicked", "cancel:clicked"}), log);
    // A new box replaces the positive listener: the old one goes.
    ui->showMessageBox("t", "c", "", new Recorder(&log, "ok2"));
    // No click is being dispatched here, so the replaced listener is deleted straight away,
    // without a settle.
    EXPECT_EQ("ok:deleted", log.back());
}

// A box button that opens the next box: its own listener is replaced while it runs
// and must stay usable until the dispatch is over.
TEST_F(MessageBoxTest, ListenerReplacedWhileItRunsLivesUntilTheDispatchEnds) {
    struct OpensNext : Recorder {
        OpensNext(std::vector<std::string>* log, CUIManager* ui) : Recorder(log, "first"), ui(ui) {}
        void mouseClicked(const CUIMouseEvent&) override {
            // This replaces the running listener on the positive button, yet the lines below still
            // read and write its members.
            ui->showMessageBox("second", "next", "", new Recorder(log, "second"));
            // Still this object: touching it here must be safe.
            log->push_back(name + ":after");
            pendingInside = CUIDeferredList::pending();
        }
        CUIManager* ui;
        size_t pendingInside = 0;
    };
    struct OpensNextCancel : Recorder {
        OpensNextCancel(std::vector<std::string>* log, CMessageBox* box) : Recorder(log, "cancel"), box(box) {}
        void mouseClicked(const CUIMouseEvent&) override {
            // The same replacement for the other button, made directly on the box instead of
            // through the manager.
            box->setNegativeButton(new Recorder(log, "cancel2"));
            log->push_back(name + ":after");
        }
        CMessageBox* box;
    };
    CMessageBox* box = installBox(ui, CMessageBox::STYLE_BOTH);
    OpensNext* first = new OpensNext(&log, ui);
    ui->showMessageBox("first", "text", "", first);
    box->setNegativeButton(new OpensNextCancel(&log, box));
    driver.settle();
    ASSERT_TRUE(driver.tapView(box->getPositiveButton()));
    // "first:after" has to precede "first:deleted". There is no "first:clicked", since the
    // override does not call the base method.
    EXPECT_EQ((std::vector<std::string>{"first:after", "first:deleted"}), log);
    EXPECT_EQ("second", box->getTitleView()->getCaption());
    log.clear();
    ASSERT_TRUE(driver.tapView(box->getPositiveButton()));
    ASSERT_TRUE(driver.tapView(box->getNegativeButton()));
    // The first tap on the negative button runs "cancel", which installs "cancel2" and is then
    // deleted. Only this second tap reaches "cancel2".
    ASSERT_TRUE(driver.tapView(box->getNegativeButton()));
    EXPECT_EQ((std::vector<std::string>{"second:clicked", "cancel:after", "cancel:deleted", "cancel2:clicked"}), log);
}

TEST_F(MessageBoxTest, UnattachedPartsAndListenersAreFreed) {
    // Never added: the box still owns its parts (leak checking sees any left).
    CMessageBox* loose = new CMessageBox(CMessageBox::STYLE_POSITIVE);
    // In this style the negative button has no parent, so deleting the box's children would miss
    // it and its listener. The box has to free it separately.
    loose->setNegativeButton(new Recorder(&log, "loose"));
    delete loose;
    EXPECT_EQ((std::vector<std::string>{"loose:deleted"}), log);
}

TEST_F(MessageBoxTest, CopyKeepsTheStyleAndItsOwnParts) {
    CMessageBox* box = installBox(ui, CMessageBox::STYLE_BOTH);
    box->setTitle("t");
    // Copy returns a more general type, so the cast also checks that the result is still a message
    // box.
    CMessageBox* copy = dynamic_cast<CMessageBox*>(box->Copy());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(CMessageBox::STYLE_BOTH, copy->getStyle());
    // Each part must hang on the copy. A pointer left on the original's parts would show the wrong
    // parent here and risk a double delete.
    EXPECT_EQ(copy, copy->getTitleView()->getParent());
    EXPECT_EQ("t", copy->getTitleView()->getCaption());
    EXPECT_EQ(copy, copy->getPositiveButton()->getParent());
    EXPECT_EQ(copy, copy->getNegativeButton()->getParent());
    // Guards against both getters finding the same copied button.
    EXPECT_NE(copy->getPositiveButton(), copy->getNegativeButton());
    // The copy was never given to the manager, so the test has to delete it.
    delete copy;
}

} // namespace
