#include <gtest/gtest.h>

#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CToastView.h"
#include "FzCore/ui/Toast.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WidgetEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// The toast as the client installs it: 320 x 74, centred on the root, not modal.
template <class T>
T* installToast(CUIManager* ui) {
    T* toast = new T();
    toast->setSize(320, 74);
    toast->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, ui->getRootView());
    toast->getLayoutParams()->addRule(RULE_CENTER_VERTICAL, ui->getRootView());
    toast->setAlpha(1.0f);
    toast->setModal(false);
    ui->addToastView(toast);
    return toast;
}

class ToastTest : public WidgetTest {
protected:
    // 10-ms frames: the 30-ms toast timer fires on every third one.
    UiDriver driver{10.0f};
};

TEST_F(ToastTest, FadeCurveAtFixedTimes) {
    CToastView* toast = installToast<CToastView>(ui);
    ui->showToastView("hello", 1000, false);
    ASSERT_TRUE(toast->isVisible());
    EXPECT_EQ(1.0f, toast->getAlpha());
    const struct {
        int ms;
        float alpha;
    } samples[] = {
        {30, 1.0f}, {300, 1.0f}, {390, 1.0f}, {510, 0.945f}, {690, 0.855f}, {720, 0.56f}, {900, 0.2f}, {990, 0.02f},
    };
    int now = 0;
    for (const auto& s : samples) {
        SCOPED_TRACE(s.ms);
        driver.advance(static_cast<float>(s.ms - now));
        now = s.ms;
        ASSERT_TRUE(toast->isVisible());
        EXPECT_NEAR(s.alpha, toast->getAlpha(), 1e-4);
        // The text fades with it.
        for (CView* c = toast->getTextView()->firstChildView(); c; c = c->nextSiblingView())
            EXPECT_NEAR(s.alpha, c->getAlpha(), 1e-4);
    }
    // The timer fires every 30 ms: at 1010 ms it has not run since 990 ms; its first
    // call at or after the duration (1020 ms) hides the toast.
    driver.advance(20.0f);
    EXPECT_TRUE(toast->isVisible());
    driver.advance(10.0f);
    EXPECT_FALSE(toast->isVisible());
    EXPECT_FALSE(toast->isShowing());
    EXPECT_FALSE(ui->isTimerValid(CToastView::kTimerId));
}

TEST_F(ToastTest, CurveSteps) {
    EXPECT_NEAR(1.0f, std::min(1.0f, CToastView::fadeAlpha(0.4f)), 1e-6);
    EXPECT_NEAR(0.85f, CToastView::fadeAlpha(0.6999f), 1e-3);
    EXPECT_NEAR(0.6f, CToastView::fadeAlpha(0.7f), 1e-5);
    EXPECT_NEAR(0.0f, CToastView::fadeAlpha(1.0f), 1e-5);
}

TEST_F(ToastTest, ShowingAgainRestartsTheFadeWithOneTimer) {
    CToastView* toast = installToast<CToastView>(ui);
    ui->showToastView("one", 1000, false);
    driver.advance(900);
    EXPECT_LT(toast->getAlpha(), 0.5f);
    const size_t timers = CUIManager::m_pTimer->getTimerCount();
    ui->showToastView("two", 1000, false);
    EXPECT_EQ(1.0f, toast->getAlpha());
    EXPECT_EQ("two", toast->getTextView()->getText());
    EXPECT_EQ(timers, CUIManager::m_pTimer->getTimerCount());
    driver.advance(900);
    EXPECT_TRUE(toast->isVisible()); // would be gone had the first fade gone on
    driver.advance(130);
    EXPECT_FALSE(toast->isVisible());
}

TEST_F(ToastTest, ManagerDefaultsAndEmptyText) {
    CToastView* toast = installToast<CToastView>(ui);
    ui->showToastView("", 3000, true);
    EXPECT_FALSE(toast->isVisible());
    ui->showToastView("text", 0, true);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_TRUE(toast->isModal());
    EXPECT_EQ(2500, toast->getDuration());
    // Modal: on top of everything, and every touch lands in it.
    EXPECT_EQ(toast, ui->getRootView()->FindLastChild());
    driver.settle();
    EXPECT_EQ(toast, ui->getRootView()->getViewAt(1, 1));
}

TEST_F(ToastTest, TextViewSettings) {
    CToastView* toast = installToast<CToastView>(ui);
    CTextView* text = toast->getTextView();
    EXPECT_EQ(toast, text->getParent());
    EXPECT_FALSE(text->isTouchable());
    EXPECT_EQ(42, text->getTextViewStyle());
    EXPECT_EQ(10, text->getFontSize());
    EXPECT_EQ(6, text->getPadding(PADDING_LEFT));
    EXPECT_EQ(6, text->getPadding(PADDING_RIGHT));
    toast->setMaxLines(3);
    EXPECT_EQ(3, text->getMaxLines());
    toast->setViewStyle(9);
    EXPECT_EQ(9, text->getTextViewStyle());
    ui->showToastView("x", 1000, false);
    driver.settle();
    EXPECT_EQ(Rect(80, 400, 123, 197), toast->getAbsoluteRect());
    EXPECT_EQ(toast->getAbsoluteRect(), text->getAbsoluteRect());
}

TEST_F(ToastTest, TapPinsTheGameToastAndTheExitButtonHidesIt) {
    Toast* toast = installToast<Toast>(ui);
    ui->showToastView("pinned", 1000, false);
    CButton* exit = toast->getExitButton();
    ASSERT_NE(nullptr, exit);
    EXPECT_FALSE(exit->isVisible());
    driver.advance(800);
    ASSERT_LT(toast->getAlpha(), 1.0f);

    // A tap on the toast's text area, through the real touch path.
    driver.down(200, 160);
    driver.frame();
    driver.up(200, 160);
    driver.frame();
    EXPECT_TRUE(exit->isVisible());
    EXPECT_EQ(1.0f, toast->getAlpha());
    // Pinned: it no longer fades, long past its old duration.
    driver.advance(5000);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(1.0f, toast->getAlpha());
    EXPECT_EQ(1.0f, exit->getAlpha());

    // Exit button: 28 x 28 in the toast's top right corner, touchable over 64 x 64.
    EXPECT_EQ(Rect(372, 400, 169, 197), exit->getAbsoluteRect());
    EXPECT_EQ(Rect(354, 418, 151, 215), exit->getTouchRect());
    driver.down(360, 160); // inside the touch area, outside the picture
    driver.frame();
    driver.up(360, 160);
    driver.frame();
    EXPECT_FALSE(toast->isVisible());
    EXPECT_FALSE(exit->isVisible());
    EXPECT_FALSE(ui->isTimerValid(CToastView::kTimerId));

    // Shown again: a new fade, the exit button hidden.
    ui->showToastView("again", 1000, false);
    EXPECT_FALSE(exit->isVisible());
    driver.advance(1030);
    EXPECT_FALSE(toast->isVisible());
}

TEST_F(ToastTest, ReplacedToastNeverTouchesTheNewOnesTimer) {
    CToastView* first = installToast<CToastView>(ui);
    (void)first;
    ui->showToastView("old", 1000, false);
    CToastView* second = new CToastView();
    second->setSize(320, 74);
    // Installing deletes the first toast; the timer now belongs to nobody.
    ui->addToastView(second);
    driver.advance(100);
    second->show();
    // Another toast's hide or destruction leaves this one's fade alone.
    CToastView stray;
    stray.hide();
    EXPECT_TRUE(ui->isTimerValid(CToastView::kTimerId));
    driver.advance(3000);
    EXPECT_FALSE(second->isVisible());
}

} // namespace
