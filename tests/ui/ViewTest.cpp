/*
 * Checks the UI view tree through its getters rather than its pixels: defaults, creation on first
 * add, sizing, alpha, visual states, copying and the text dump. Small trees are built under the
 * fixture's content view, and tests that compare rectangles run a layout or a frame first, because
 * a changed view stays pending until then. Positions given to a view count from the top left,
 * while absolute rectangles are left, right, bottom, top, counted from the bottom of a 320 high
 * screen. A view at y 20 that is 50 high therefore spans 250 to 300.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "FzCore/ui/CUIViewEvent.h"
#include "tests/support/UiDriver.h"
#include "tests/support/RecordingViews.h"
#include "tests/support/UiTest.h"

using namespace GEngine;
using tillora::test::EventLog;
using tillora::test::LoggingListener;
using tillora::test::LoggingView;
using tillora::test::UiDriver;
using tillora::test::UiTest;

class Views : public UiTest {};

TEST_F(Views, NewViewsAreVisibleTouchableAndPending) {
    CView v;
    // The flags are 0x01, 0x04 and 0x10. The 0x10 bit marks a layout still to be done, so a plain
    // view reads 0x05 once it has been laid out, as the dump test shows.
    EXPECT_EQ(0x15u, v.getFlags());
    EXPECT_EQ(-1, v.getId());
    EXPECT_EQ(-1, v.getGroupId());
    EXPECT_EQ(VIEW_KIND_VIEW, v.getKind());
    EXPECT_EQ(0, v.getObjectType());
    EXPECT_FLOAT_EQ(1.0f, v.getAlpha());
    ASSERT_NE(nullptr, v.getLayoutParams());
    EXPECT_EQ(-1, v.getLayoutParams()->m_width);
    EXPECT_EQ(CUILayoutParams::TYPE_RELATIVE, v.getLayoutParams()->getType());
    CFrame f;
    EXPECT_FLOAT_EQ(0.0f, f.getAlpha());
    // Alpha is clamped to the range 0 to 1 when set: 3 is stored as 1, and -1 as 0.
    v.setAlpha(3.0f);
    EXPECT_FLOAT_EQ(1.0f, v.getAlpha());
    v.setAlpha(-1.0f);
    EXPECT_FLOAT_EQ(0.0f, v.getAlpha());
}

TEST_F(Views, OnCreateRunsOncePerView) {
    LoggingView* header = new LoggingView();
    content()->addChild(header, 0, 0, true);
    // A frame rebuilding itself re-adds its header: no second onCreate.
    header->Detach();
    content()->addChild(header, 0, 0, true);
    box(10, 10, 0, 0, header);
    header->Detach();
    // The created mark survives Detach and is shared by both ways of adding, so the static add
    // does not raise the count either. It does leave the view untouchable.
    content()->addStaticChild(header);
    EXPECT_EQ(1, header->created);
    EXPECT_FALSE(header->isTouchable());
    // Adding a view below itself is refused.
    header->addChild(content(), 0, 0, true);
    // The content view is an ancestor of header, so accepting it as a child would close a loop in
    // the tree. Its parent must still be the root.
    EXPECT_EQ(ui->getRootView(), content()->getParent());
}

TEST_F(Views, AddChildSetsTouchAreaAndTouchable) {
    CView* child = new CView();
    content()->addChild(child, 64, 0, false);
    EXPECT_EQ(64, child->getMinTouchWidth());
    EXPECT_EQ(0, child->getMinTouchHeight());
    EXPECT_FALSE(child->isTouchable());
    child->setMinTouchArea(-5, 30, false); // non-positive values keep the old minimum
    EXPECT_EQ(64, child->getMinTouchWidth());
    EXPECT_EQ(30, child->getMinTouchHeight());
    // A null child has to be tolerated; the test passes here simply by the call returning.
    content()->addChild(nullptr, 0, 0, true);
}

// Makes its own device so that frames can run before requestLayout supplies a screen size.
TEST(ViewLayout, WaitsForTheFirstScreenSize) {
    const int size[2] = {480, 320};
    CDevice* device = createDevice(5, size, 16, true, false, true);
    CUIManager* m = device->getUIManager();
    CView* v = new CView();
    v->setSize(100, 50);
    m->addContentView(v);
    UiDriver driver;
    driver.frames(3);
    EXPECT_TRUE(v->isLayoutPending());
    EXPECT_EQ(Rect(), v->getAbsoluteRect());
    m->requestLayout(480, 320);
    EXPECT_FALSE(v->isLayoutPending());
    // The view sits in the top left corner, so its bottom edge is 320 - 50 = 270. After the resize
    // below it is 320 - 40 = 280.
    EXPECT_EQ(Rect(0, 100, 270, 320), v->getAbsoluteRect());
    v->setSize(60, 40); // marks it pending; the next frame lays it out
    EXPECT_TRUE(v->isLayoutPending());
    driver.frame();
    EXPECT_EQ(Rect(0, 60, 280, 320), v->getAbsoluteRect());
    device->release();
}

TEST_F(Views, ContentSizeFollowsChildrenOrTexture) {
    CView* wrap = box(-2, -2, 0, 0);
    EXPECT_EQ(0, wrap->getContentWidth());
    CView* c = box(30, 40, 0, 0, wrap);
    c->getLayoutParams()->setMargin(5, 6, 0, 0);
    // A width or height of -2 wraps the content. The margin counts as part of the child's extent:
    // 5 + 30 = 35 across and 6 + 40 = 46 down.
    EXPECT_EQ(35, wrap->getContentWidth());
    EXPECT_EQ(46, wrap->getContentHeight());
}

TEST_F(Views, WrapContentParentMeasuresACentredChildByItsSize) {
    CView* wrap = box(-2, -2, 0, 0);
    CView* c = box(30, 40, 0, 0, wrap);
    // The child is centred in a parent whose width comes from the child. Measuring by the child's
    // centred position instead of its size would make the result depend on the previous pass.
    c->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, wrap);
    // Laid out a few times: the parent's width must not feed back into itself.
    for (int i = 0; i < 3; ++i) {
        wrap->requestLayout(true);
        EXPECT_EQ(30, wrap->getContentWidth());
        EXPECT_EQ(30, wrap->getWidth());
    }
}

TEST_F(Views, IdsAndAbsoluteVisibility) {
    CView* outer = box(100, 100, 0, 0, nullptr, 5);
    CView* inner = box(10, 10, 0, 0, outer, 6);
    CView* deep = box(5, 5, 0, 0, inner, 7);
    EXPECT_EQ(outer, content()->getChildViewById(5));
    EXPECT_EQ(nullptr, content()->getChildViewById(7)); // direct children only
    EXPECT_EQ(deep, content()->findViewById(7));
    EXPECT_TRUE(deep->isAbsoluteVisible());
    outer->setVisible(false);
    // isAbsoluteVisible takes the ancestors into account, while isVisible reads just the view's
    // own flag, which hiding a parent leaves set.
    EXPECT_FALSE(deep->isAbsoluteVisible());
    EXPECT_TRUE(deep->isVisible());
}

TEST_F(Views, SetChildAlphaLeavesTheViewItself) {
    CView* outer = box(100, 100);
    CView* inner = box(10, 10, 0, 0, outer);
    CView* deep = box(5, 5, 0, 0, inner);
    outer->setChildAlpha(0.25f);
    EXPECT_FLOAT_EQ(1.0f, outer->getAlpha());
    EXPECT_FLOAT_EQ(0.25f, inner->getAlpha());
    EXPECT_FLOAT_EQ(0.25f, deep->getAlpha());
}

TEST_F(Views, VisualStateMachine) {
    struct Step {
        int msg;
        bool pressed;
        int state, prev, saved;
    };
    CView* v = box(10, 10);
    // msg 1 remembers, 3 restores, 4/5 swap with the saved state unless pressed.
    const Step steps[] = {
        {1, false, 2, 0, 0}, {4, false, 1, 0, 2}, {5, false, 2, 0, 2},
        {3, false, 0, 0, 2}, {2, false, 0, 0, 2}, {9, false, 0, 0, 2},
    };
    // The steps build on each other, so their order matters. Message 1 moves the state from 0 to 2
    // and keeps 0 as previous; 4 saves that 2 and goes to 1; 5 brings the 2 back; 3 returns to the
    // previous 0. Messages 2 and 9 then change nothing.
    for (const Step& s : steps) {
        v->updateState(s.msg);
        EXPECT_EQ(s.state, v->getState()) << "msg " << s.msg;
        EXPECT_EQ(s.prev, v->getPrevState()) << "msg " << s.msg;
        EXPECT_EQ(s.saved, v->getSavedState()) << "msg " << s.msg;
    }
    // resumeState takes over the saved value as it is, even -1.
    v->setSavedState(-1);
    v->resumeState(true);
    EXPECT_EQ(-1, v->getState());
    v->setDisable(true);
    EXPECT_EQ(VIEW_STATE_DISABLED, v->getState());
    v->setDisable(false);
    // Enabling the view again clears the disabled flag but does not bring back the earlier visual
    // state; a caller that wants one must set it.
    EXPECT_EQ(VIEW_STATE_DISABLED, v->getState());
    EXPECT_FALSE(v->isDisable());
}

TEST_F(Views, PressedViewStatesFollowTheFinger) {
    CView* v = box(100, 100);
    UiDriver driver;
    driver.settle();
    // The box covers y 220 to 320 from the bottom, so (50, 270) is its centre. The frame that
    // follows lets the press reach the view before the messages are sent.
    driver.down(50, 270);
    driver.frame();
    ASSERT_EQ(v, events->getPressedView());
    v->updateState(4);
    EXPECT_EQ(VIEW_STATE_PRESSED, v->getState());
    v->updateState(5);
    EXPECT_EQ(VIEW_STATE_ACTIVE, v->getState());
    v->setSavedState(-1);
    v->updateState(2);
    EXPECT_EQ(VIEW_STATE_NORMAL, v->getState());
}

// ---- copies ---------------------------------------------------------------------

namespace {

// A view with one field of its own, used to show that copying a tree keeps derived classes and
// their data. The default constructor argument lets Copy make a blank target.
class Badge : public CView {
public:
    explicit Badge(int value = 0) : m_value(value) {}
    CNode* Copy() override { return finishCopy(new Badge()); }
    // The base part is copied first, then the field. The cast guards against a target that is not
    // a Badge, which receives the base part alone.
    void Copy(CNode* target) override {
        CView::Copy(target);
        if (Badge* b = dynamic_cast<Badge*>(target))
            b->m_value = m_value;
    }
    int m_value;
};

} // namespace

TEST_F(Views, CopyIsDeepAndKeepsEveryClass) {
    EventLog log;
    CFrame* cell = box<CFrame>(150, 64, 10, 20, nullptr, 30);
    cell->setModal(true);
    cell->setMinTouchArea(48, 48, false);
    cell->addMouseListener(new LoggingListener(&log, "cell"));
    Badge* badge = new Badge(42);
    badge->setLayoutParams(new CUIRelativeLayoutParams(16, 16, 0, 0));
    badge->getLayoutParams()->addRule(0x4, cell);
    badge->setId(31);
    badge->setColor(1.0f, 0.0f, 0.0f);
    badge->setAlpha(0.5f);
    cell->addChild(badge, 0, 0, true);
    CView* label = box(40, 16, 0, 0, cell, 32);
    label->getLayoutParams()->addRule(0x100, badge); // left of the badge
    label->setVisible(false);
    label->setTouchable(false);
    layout();

    CNode* raw = cell->Copy();
    CFrame* copy = dynamic_cast<CFrame*>(raw);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(typeid(CFrame), typeid(*copy));
    // The copy starts detached and without id or listener, so whoever makes it must add it to a
    // tree and set these again.
    EXPECT_EQ(nullptr, copy->getParent());
    EXPECT_EQ(-1, copy->getId());          // ids are not copied
    EXPECT_EQ(nullptr, copy->getMouseListener());
    EXPECT_TRUE(copy->isModal());
    EXPECT_EQ(48, copy->getMinTouchWidth());
    EXPECT_FLOAT_EQ(0.0f, copy->getAlpha());
    EXPECT_EQ(150, copy->getLayoutParams()->m_width);
    EXPECT_NE(cell->getLayoutParams(), copy->getLayoutParams());

    Badge* badgeCopy = dynamic_cast<Badge*>(copy->FindFirstChild());
    ASSERT_NE(nullptr, badgeCopy);
    EXPECT_EQ(42, badgeCopy->m_value);
    EXPECT_FLOAT_EQ(0.5f, badgeCopy->getAlpha());
    EXPECT_FLOAT_EQ(1.0f, badgeCopy->getColorBlock()[0]);
    EXPECT_FLOAT_EQ(0.0f, badgeCopy->getColorBlock()[1]);
    CView* labelCopy = dynamic_cast<CView*>(copy->FindNextChild(badgeCopy));
    ASSERT_NE(nullptr, labelCopy);
    EXPECT_EQ(typeid(CView), typeid(*labelCopy));
    EXPECT_FALSE(labelCopy->isVisible());
    EXPECT_FALSE(labelCopy->isTouchable());
    EXPECT_EQ(nullptr, copy->FindNextChild(labelCopy));

    // Rules point into the copied tree: the copy lays out like the original.
    EXPECT_EQ(copy, badgeCopy->getLayoutParams()->getRules().front().anchor);
    EXPECT_EQ(badgeCopy, labelCopy->getLayoutParams()->getRules().front().anchor);
    EXPECT_EQ(badge, label->getLayoutParams()->getRules().front().anchor);
    // The copy goes under the same parent with the same layout parameters, so equal rectangles
    // prove that its rules were resolved against its own nodes.
    content()->addChild(copy, 0, 0, true);
    layout();
    EXPECT_EQ(badge->getAbsoluteRect(), badgeCopy->getAbsoluteRect());
    EXPECT_EQ(label->getAbsoluteRect(), labelCopy->getAbsoluteRect());

    // A copy of a created view is created: adding it builds nothing twice.
    LoggingView* built = box<LoggingView>(10, 10);
    LoggingView* builtCopy = dynamic_cast<LoggingView*>(built->Copy());
    ASSERT_NE(nullptr, builtCopy);
    content()->addChild(builtCopy, 0, 0, true);
    EXPECT_EQ(0, builtCopy->created);
    EXPECT_TRUE(builtCopy->isCreated());
}

TEST_F(Views, ModalAndTouchableSettersKeepTheirBits) {
    CView* v = box(10, 10);
    v->setPassThrough(true);
    v->setHold(true);
    v->setHeld(true);
    v->setModal(true);
    // Visible and touchable are on by default and the four setters add one bit each. 0x10 is
    // masked out because this check does not depend on whether a layout is pending.
    EXPECT_EQ(0x01u | 0x04u | 0x08u | 0x20u | 0x40u | 0x80u, v->getFlags() & ~0x10u);
    v->setLayoutPending(false);
    EXPECT_FALSE(v->isLayoutPending());
    v->setLayoutPending();
    EXPECT_TRUE(v->isLayoutPending());
}

TEST_F(Views, DumpShowsTheTree) {
    CView* v = box(100, 50, 10, 20, nullptr, 77);
    v->setState(VIEW_STATE_ACTIVE);
    layout();
    const std::string dump = UiDriver().dump();
    EXPECT_NE(std::string::npos, dump.find("CFrame id=-1 flags=0x25")) << dump;
    EXPECT_NE(std::string::npos,
              dump.find("    CView id=77 flags=0x05 state=1 rect=(10,250)-(110,300) touch=(10,250)-(110,300) alpha=1 tex=-"))
        << dump;
}
