#include <gtest/gtest.h>

#include <vector>

#include "tests/support/UiTest.h"

using namespace GEngine;
using tillora::test::UiTest;

namespace {

enum Anchor { PARENT, SIBLING, STRANGER };

struct RuleCase {
    const char* name;
    int bits;
    Anchor anchor;
    int width;
    int height;
    int x;
    int y;
};

} // namespace

// Parent P: 200 x 100 at (40, 20) of the screen, absolute (40,200)-(240,300).
// Sibling A: 70 x 30 at (10, 10) of P, absolute (50,260)-(120,290).
// The view: 50 x 20 unless the case says -1, margins left 3, top 5, right 7, bottom 11.
class LayoutRules : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        parent = box(200, 100, 40, 20);
        sibling = box(70, 30, 10, 10, parent);
        stranger = box(70, 30, 10, 10);
        layout();
    }
    CView* parent = nullptr;
    CView* sibling = nullptr;
    CView* stranger = nullptr;
};

TEST_F(LayoutRules, AnchorsSitWhereTheFixtureSays) {
    EXPECT_EQ(Rect(40, 240, 200, 300), parent->getAbsoluteRect());
    EXPECT_EQ(Rect(50, 120, 260, 290), sibling->getAbsoluteRect());
}

TEST_F(LayoutRules, EveryRuleBit) {
    const std::vector<RuleCase> cases = {
        {"no rule", 0, PARENT, 50, 20, 3, 5},
        {"0x1 parent top", 0x1, PARENT, 50, 20, 3, 5},
        {"0x2 parent left", 0x2, PARENT, 50, 20, 3, 5},
        {"0x4 parent right", 0x4, PARENT, 50, 20, 143, 5},
        {"0x8 parent bottom", 0x8, PARENT, 50, 20, 3, 69},
        {"0x10 centre h", 0x10, PARENT, 50, 20, 78, 5},
        {"0x20 centre v", 0x20, PARENT, 50, 20, 3, 45},
        {"0x40 above", 0x40, SIBLING, 50, 20, 3, -21},
        {"0x80 below", 0x80, SIBLING, 50, 20, 3, 45},
        {"0x100 left of", 0x100, SIBLING, 50, 20, -47, 5},
        {"0x200 right of", 0x200, SIBLING, 50, 20, 83, 5},
        {"0x400 align top", 0x400, SIBLING, 50, 20, 3, 15},
        {"0x800 align bottom", 0x800, SIBLING, 50, 20, 3, 9},
        {"0x1000 align left", 0x1000, SIBLING, 50, 20, 13, 5},
        {"0x2000 align right", 0x2000, SIBLING, 50, 20, 23, 5},
        {"0x14 one rule, both axes", 0x4 | 0x20, PARENT, 50, 20, 143, 45},
        {"0x6 left beats right in one rule", 0x2 | 0x4, PARENT, 50, 20, 3, 5},
        // Width or height -1 (match parent) skips the rules that need a size ...
        {"0x4 skipped for width -1", 0x4, PARENT, -1, 20, 3, 5},
        {"0x10 skipped for width -1", 0x10, PARENT, -1, 20, 3, 5},
        {"0x100 skipped for width -1", 0x100, SIBLING, -1, 20, 3, 5},
        {"0x8 skipped for height -1", 0x8, PARENT, 50, -1, 3, 5},
        {"0x20 skipped for height -1", 0x20, PARENT, 50, -1, 3, 5},
        {"0x40 skipped for height -1", 0x40, SIBLING, 50, -1, 3, 5},
        // ... and lets the next bit of the same rule decide.
        {"0x4 skipped, 0x200 decides", 0x4 | 0x200, SIBLING, -1, 20, 83, 5},
        {"0x8 skipped, 0x80 decides", 0x8 | 0x80, SIBLING, 50, -1, 3, 45},
        // Rules whose anchor is not what they need change nothing.
        {"sibling rule on a stranger", 0x200, STRANGER, 50, 20, 3, 5},
        {"sibling rule on the parent", 0x200, PARENT, 50, 20, 3, 5},
        {"parent rule on a sibling", 0x4, SIBLING, 50, 20, 3, 5},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        CView* v = box(c.width, c.height, 0, 0, parent);
        v->getLayoutParams()->setMargin(3, 5, 7, 11);
        CView* anchor = c.anchor == PARENT ? parent : c.anchor == SIBLING ? sibling : stranger;
        if (c.bits)
            v->getLayoutParams()->addRule(c.bits, anchor);
        EXPECT_EQ(c.x, v->getX());
        EXPECT_EQ(c.y, v->getY());
        delete v;
    }
}

TEST_F(LayoutRules, LaterRulesWin) {
    CView* v = box(50, 20, 0, 0, parent);
    v->getLayoutParams()->addRule(0x2, parent);
    v->getLayoutParams()->addRule(0x4, parent);
    EXPECT_EQ(150, v->getX());
    v->getLayoutParams()->addRule(0x1000, sibling);
    EXPECT_EQ(10, v->getX());
    v->getLayoutParams()->clearRules();
    EXPECT_EQ(0, v->getX());
}

TEST_F(LayoutRules, ExplicitPositionAddsToMargins) {
    CView* v = box(50, 20, 12, 34, parent);
    v->getLayoutParams()->setMargin(3, 5, 7, 11);
    EXPECT_EQ(15, v->getX());
    EXPECT_EQ(39, v->getY());
    layout();
    EXPECT_EQ(Rect(55, 105, 241, 261), v->getAbsoluteRect());
    // Rule 0 is parent top-left: the explicit position no longer counts.
    v->getLayoutParams()->addRule(0, parent);
    EXPECT_EQ(3, v->getX());
    EXPECT_EQ(5, v->getY());
    EXPECT_FALSE(v->getLayoutParams()->addRule(0x2, nullptr));
    EXPECT_EQ(1u, v->getLayoutParams()->getRules().size());
}

TEST_F(LayoutRules, HalvingRoundsTowardsZero) {
    CView* v = box(101, 20, 0, 0, parent);
    v->getLayoutParams()->addRule(0x10, parent);
    EXPECT_EQ(49, v->getX());
    v->setSize(201, 101);
    v->getLayoutParams()->addRule(0x20, parent);
    EXPECT_EQ(0, v->getX()); // (200 - 201) / 2 is 0, not -1
    EXPECT_EQ(0, v->getY());
}

TEST_F(LayoutRules, SizesMatchParentOrWrapContent) {
    CView* v = box(-1, -1, 0, 0, parent);
    v->getLayoutParams()->setMargin(3, 5, 7, 11);
    EXPECT_EQ(190, v->getWidth());
    EXPECT_EQ(84, v->getHeight());

    CView* wrap = box(-2, -2, 0, 0, parent);
    box(30, 10, 5, 6, wrap);
    box(20, 40, 25, 2, wrap);
    EXPECT_EQ(45, wrap->getWidth());  // max(5 + 30, 25 + 20)
    EXPECT_EQ(42, wrap->getHeight()); // max(6 + 10, 2 + 40)

    CView* empty = box(-2, -2, 0, 0, parent);
    EXPECT_EQ(0, empty->getWidth()); // no children, no texture
}

TEST_F(LayoutRules, MatchParentChildOfAWrapContentParentFollowsTheOthers) {
    // A background filling a wrap-content panel: the panel is as big as its other
    // children and the background takes that size (it cannot size what it fills).
    CView* panel = box(-2, -2, 0, 0, parent);
    CView* background = box(-1, -1, 0, 0, panel);
    background->getLayoutParams()->setMargin(2, 3, 2, 3);
    box(30, 10, 5, 6, panel);
    EXPECT_EQ(35, panel->getWidth());
    EXPECT_EQ(16, panel->getHeight());
    EXPECT_EQ(31, background->getWidth());
    EXPECT_EQ(10, background->getHeight());
    layout();
    EXPECT_EQ(31, background->getAbsoluteRect().x2 - background->getAbsoluteRect().x1);

    // With nothing else inside, the panel is sized as if it had no children.
    CView* bare = box(-2, -2, 0, 0, parent);
    box(-1, -1, 0, 0, bare);
    EXPECT_EQ(0, bare->getWidth());
    EXPECT_EQ(0, bare->getHeight());
}

TEST(LayoutDetached, MatchParentWithoutParentIsZero) {
    CView v; // no device: nothing else is needed to ask a detached view its size
    EXPECT_EQ(0, v.getWidth());
    EXPECT_EQ(0, v.getHeight());
    v.setSize(30, -1);
    EXPECT_EQ(30, v.getWidth());
    EXPECT_EQ(0, v.getHeight());
    EXPECT_EQ(0, v.getX());
}

TEST_F(LayoutRules, AnchorsLaidOutEarlierInThePassAreCurrent) {
    // B is placed right of A; moving A moves B in the same pass because A comes first.
    CView* b = box(20, 20, 0, 0, parent);
    b->getLayoutParams()->addRule(0x200, sibling);
    layout();
    EXPECT_EQ(120, b->getAbsoluteRect().x1);
    sibling->getLayoutParams()->m_x = 30;
    layout();
    EXPECT_EQ(140, b->getAbsoluteRect().x1);
}

TEST_F(LayoutRules, ARuleOnADestroyedSiblingIsIgnored) {
    CView* b = box(20, 20, 0, 0, parent);
    b->getLayoutParams()->addRule(0x200, sibling);
    delete sibling;
    sibling = nullptr;
    EXPECT_EQ(0, b->getX());
    layout();
    EXPECT_EQ(40, b->getAbsoluteRect().x1);
}
