#include <gtest/gtest.h>

#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CUIViewListener.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WidgetEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// One object in both listener slots of a view, as the command bars' listeners are.
struct BothListener : CUIMouseListener, CUIViewListener {
    explicit BothListener(int* destroyed) : destroyed(destroyed) {}
    ~BothListener() override { ++*destroyed; }
    void mouseClicked(const CUIMouseEvent&) override { ++clicks; }
    void OnActive(eViewState state) override { last = state; }
    int* destroyed;
    int clicks = 0;
    int last = -1;
};

class ListenerOwnershipTest : public WidgetTest {
protected:
    UiDriver driver;
};

TEST_F(ListenerOwnershipTest, ObjectInBothSlotsIsDeletedOnceWithItsView) {
    int destroyed = 0;
    CButton* b = place(new CButton(), 60, 40, 10, 10);
    b->setId(7);
    BothListener* l = new BothListener(&destroyed);
    b->addMouseListener(l);
    b->setViewListener(l);
    driver.settle();
    ASSERT_TRUE(driver.tap(7));
    EXPECT_EQ(1, l->clicks);
    EXPECT_EQ(VIEW_STATE_ACTIVATED, l->last);
    delete b;
    EXPECT_EQ(1, destroyed);
}

TEST_F(ListenerOwnershipTest, ObjectLeavesWhenItLeavesItsLastSlot) {
    int destroyed = 0;
    int otherDestroyed = 0;
    CButton* b = place(new CButton(), 60, 40, 10, 10);
    BothListener* l = new BothListener(&destroyed);
    b->addMouseListener(l);
    b->setViewListener(l);

    // Still the view listener: alive and still told of activation.
    b->addMouseListener(new BothListener(&otherDestroyed));
    EXPECT_EQ(0, destroyed);
    b->onActivate(VIEW_STATE_DEACTIVATED);
    EXPECT_EQ(VIEW_STATE_DEACTIVATED, l->last);

    b->setViewListener(nullptr);
    EXPECT_EQ(1, destroyed);

    // The same the other way round.
    destroyed = 0;
    l = new BothListener(&destroyed);
    b->addMouseListener(l);
    b->setViewListener(l);
    EXPECT_EQ(1, otherDestroyed); // the listener it replaced
    b->setViewListener(nullptr);
    EXPECT_EQ(0, destroyed);
    b->addMouseListener(nullptr);
    EXPECT_EQ(1, destroyed);
    delete b;
    EXPECT_EQ(1, destroyed);
}

// A click that hands both slots of its own view to a new object: the running one
// lives until the dispatch is over and is then deleted once.
TEST_F(ListenerOwnershipTest, ListenerReplacingItselfInBothSlotsWhileRunning) {
    struct SelfReplacing : BothListener {
        SelfReplacing(int* destroyed, CView* view, int* nextDestroyed)
            : BothListener(destroyed), view(view), nextDestroyed(nextDestroyed) {}
        void mouseClicked(const CUIMouseEvent& ev) override {
            BothListener* next = new BothListener(nextDestroyed);
            view->addMouseListener(next);
            view->setViewListener(next);
            BothListener::mouseClicked(ev); // still usable here
        }
        CView* view;
        int* nextDestroyed;
    };
    int destroyed = 0;
    int nextDestroyed = 0;
    CButton* b = place(new CButton(), 60, 40, 10, 10);
    b->setId(8);
    SelfReplacing* l = new SelfReplacing(&destroyed, b, &nextDestroyed);
    b->addMouseListener(l);
    b->setViewListener(l);
    driver.settle();
    ASSERT_TRUE(driver.tap(8));
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ(0, nextDestroyed);
    delete b;
    EXPECT_EQ(1, nextDestroyed);
}

} // namespace
