#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CClickBinding.h"
#include "FzCore/ui/CUIEvent.h"
#include "FzCore/ui/CUIMouseEvent.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WidgetEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

class ClickBindingTest : public WidgetTest {
protected:
    CButton* button(int id, int x = 10) {
        CButton* b = place(new CButton(), 60, 40, x, 10);
        b->setId(id);
        return b;
    }
    UiDriver driver;
};

// A screen whose button is bound to one of its member functions.
struct Counter {
    void clicked(const CUIMouseEvent& ev) {
        ++clicks;
        lastView = ev.getView();
        lastExtra = ev.getExtra();
    }
    int clicks = 0;
    CView* lastView = nullptr;
    int lastExtra = -1;
};

TEST_F(ClickBindingTest, ATapCallsTheBoundMemberFunctionOnce) {
    Counter screen;
    CButton* b = button(5);
    CClickBinding* binding = bindClick(b, [&screen](const CUIMouseEvent& ev) { screen.clicked(ev); });
    ASSERT_NE(nullptr, binding);
    EXPECT_EQ(binding, b->getMouseListener());
    driver.settle();

    ASSERT_TRUE(driver.tap(5));
    EXPECT_EQ(1, screen.clicks);
    EXPECT_EQ(b, screen.lastView);
    EXPECT_EQ(SWIPE_NONE, screen.lastExtra);
    ASSERT_TRUE(driver.tap(5));
    EXPECT_EQ(2, screen.clicks);

    // A swipe across the button still ends in a click, which tells its swipe kind.
    ASSERT_TRUE(driver.swipe(5, 150));
    EXPECT_EQ(3, screen.clicks);
    EXPECT_EQ(SWIPE_TO_RIGHT, screen.lastExtra);
}

TEST_F(ClickBindingTest, RebindingReplacesTheEarlierBinding) {
    int first = 0;
    int second = 0;
    CButton* b = button(6);
    bindClick(b, [&first](const CUIMouseEvent&) { ++first; });
    bindClick(b, [&second](const CUIMouseEvent&) { ++second; });
    driver.settle();
    ASSERT_TRUE(driver.tap(6));
    EXPECT_EQ(0, first);
    EXPECT_EQ(1, second);
    EXPECT_EQ(nullptr, bindClick(nullptr, [](const CUIMouseEvent&) {}));
}

// The bound lambda closes its own button: the binding (and what the lambda holds)
// lives on until the callable returns, then goes with the view.
TEST_F(ClickBindingTest, ACallbackThatDeletesItsOwnViewIsSafe) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    int afterDelete = -1;
    CButton* b = button(7);
    bindClick(b, [b, held, &afterDelete](const CUIMouseEvent&) {
        delete b;
        // Still the lambda's own copy, read after its view (and binding) went.
        afterDelete = ++*held;
    });
    held.reset();
    driver.settle();
    ASSERT_TRUE(driver.tap(7));
    EXPECT_EQ(1, afterDelete);
    EXPECT_EQ(nullptr, driver.find(7));
    EXPECT_TRUE(watch.expired()) << "the binding went with its view";
}

// Called directly, outside any dispatch, a view deleted from its own binding's
// callable is deleted at once (with the binding): the callable still finishes.
TEST_F(ClickBindingTest, ACallbackDeletingItsViewOutsideADispatchIsSafe) {
    std::string seen;
    CButton* b = button(8);
    CClickBinding* binding = bindClick(b, [b, text = std::string("closed by its own button"), &seen](
                                              const CUIMouseEvent&) {
        delete b;
        seen = text;
    });
    CUIMouseEvent click(UI_EVENT_CLICK, b, 40, 290);
    binding->mouseClicked(click);
    EXPECT_EQ("closed by its own button", seen);
    EXPECT_EQ(nullptr, driver.find(8));
}

// A binding that binds its view anew: the new callable runs from the next tap on,
// the running one finishes first.
TEST_F(ClickBindingTest, ACallbackMayRebindItsOwnView) {
    int first = 0;
    int second = 0;
    CButton* b = button(9);
    bindClick(b, [b, &first, &second](const CUIMouseEvent&) {
        bindClick(b, [&second](const CUIMouseEvent&) { ++second; });
        ++first;
    });
    driver.settle();
    ASSERT_TRUE(driver.tap(9));
    ASSERT_TRUE(driver.tap(9));
    ASSERT_TRUE(driver.tap(9));
    EXPECT_EQ(1, first);
    EXPECT_EQ(2, second);
}

} // namespace
