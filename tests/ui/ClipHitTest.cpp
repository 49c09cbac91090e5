/*
 * Lays out boxes on a 480 x 320 screen and checks where they are drawn, which view a touch finds
 * and how siblings are stacked. Views are created with the size first and then the offset from the
 * parent's top left, y growing downwards, while rects and touch points count y up from the bottom;
 * Rect takes x1, x2, y1, y2. Rects and hits follow from layout(), so the tests call it after
 * placing their views. The z-order tests read the child list instead and need no layout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/UiTest.h"

using namespace GEngine;
using tillora::test::UiTest;

namespace {

// One child placement and the part of it that must survive clipping: s0 and s1 are the texture
// coordinates of the left and right edges, t0 and t2 those of the bottom and top edges. When valid
// is false the coordinates are not compared.
struct ClipCase {
    const char* name;
    int x, y, w, h;   // child layout in a 100 x 100 parent at screen (100, 100) top-left
    Rect rect;        // expected absolute rect
    float s0, s1, t0, t2;
    bool valid;
};

} // namespace

// Parent: 100 x 100, absolute (100,120)-(200,220) (screen y up).
class Clipping : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        parent = box(100, 100, 100, 100);
        layout();
    }
    CView* parent = nullptr;
};

TEST_F(Clipping, AllFourSidesCarryTheTextureCoordinates) {
    // For "25 out left" the child would span x 75 to 175; the parent cuts it at 100, so 25 of its
    // 100 px are lost and s starts at 0.25. In "out on all sides" 50 of 200 px go on each side,
    // which leaves 0.25 to 0.75. A child wholly outside collapses to zero width or height on the
    // parent's nearest edge.
    const std::vector<ClipCase> cases = {
        {"inside", 10, 10, 50, 50, Rect(110, 160, 160, 210), 0, 1, 0, 1, true},
        {"25 out left", -25, 0, 100, 100, Rect(100, 175, 120, 220), 0.25f, 1, 0, 1, true},
        {"25 out right", 25, 0, 100, 100, Rect(125, 200, 120, 220), 0, 0.75f, 0, 1, true},
        // Layout y grows downwards: 40 px below the parent's bottom edge.
        {"40 out bottom", 0, 40, 100, 100, Rect(100, 200, 120, 180), 0, 1, 0.4f, 1, true},
        {"40 out top", 0, -40, 100, 100, Rect(100, 200, 160, 220), 0, 1, 0, 0.6f, true},
        {"out on all sides", -50, -50, 200, 200, Rect(100, 200, 120, 220), 0.25f, 0.75f, 0.25f, 0.75f, true},
        {"wholly left", -300, 0, 100, 100, Rect(100, 100, 120, 220), 0, 1, 0, 1, false},
        {"wholly right", 300, 0, 100, 100, Rect(200, 200, 120, 220), 0, 1, 0, 1, false},
        {"wholly below", 0, 300, 100, 100, Rect(100, 200, 120, 120), 0, 1, 0, 1, false},
        {"wholly above", 0, -300, 100, 100, Rect(100, 200, 220, 220), 0, 1, 0, 1, false},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        CView* v = box(c.w, c.h, c.x, c.y, parent);
        layout();
        EXPECT_EQ(c.rect, v->getAbsoluteRect());
        EXPECT_EQ(c.valid, v->isVertexValid());
        if (c.valid) {
            // Four corners with two floats each, in the order bottom left, bottom right, top left,
            // top right: s sits at the even indexes and t at the odd ones.
            const float* tc = v->getTexCoords();
            EXPECT_FLOAT_EQ(c.s0, tc[0]);
            EXPECT_FLOAT_EQ(c.s1, tc[2]);
            EXPECT_FLOAT_EQ(c.s0, tc[4]);
            EXPECT_FLOAT_EQ(c.s1, tc[6]);
            EXPECT_FLOAT_EQ(c.t0, tc[1]);
            EXPECT_FLOAT_EQ(c.t0, tc[3]);
            EXPECT_FLOAT_EQ(c.t2, tc[5]);
            EXPECT_FLOAT_EQ(c.t2, tc[7]);
            const float* vx = v->getVertices();
            EXPECT_EQ(static_cast<float>(c.rect.x1), vx[0]);
            EXPECT_EQ(static_cast<float>(c.rect.y1), vx[1]);
            EXPECT_EQ(static_cast<float>(c.rect.x2), vx[6]);
            EXPECT_EQ(static_cast<float>(c.rect.y2), vx[7]);
        }
        // Removed so that the next case is laid out with its own child alone.
        delete v;
    }
}

TEST_F(Clipping, ClippingScalesCustomSourceCoordinates) {
    // Half of a texture strip (s from 0.5 to 1), 25 % hanging out on the left.
    CView* v = box(100, 100, -25, 0, parent);
    // S0 and S2 belong to the two left corners; the right ones keep 1. Clipping cuts a quarter of
    // the remaining range: 0.5 + 0.25 * 0.5 = 0.625.
    v->setTexCoord(TEXCOORD_S0, 0.5f);
    v->setTexCoord(TEXCOORD_S2, 0.5f);
    v->setTexCoord(static_cast<eTexCoordsType>(8), 0.9f); // ignored
    layout();
    EXPECT_FLOAT_EQ(0.625f, v->getTexCoords()[0]);
    EXPECT_FLOAT_EQ(1.0f, v->getTexCoords()[2]);
}

TEST_F(Clipping, ClippedViewIsNotHitOutsideItsParent) {
    // The child would span x 50 to 150, but only 100 to 150 lies in the parent.
    CView* v = box(100, 100, -50, 0, parent);
    layout();
    EXPECT_EQ(v, content()->getViewAt(120, 150));
    EXPECT_EQ(parent, content()->getViewAt(180, 150));
    EXPECT_EQ(nullptr, content()->getViewAt(60, 150)); // where the child would be unclipped
}

// ---- hit testing ----------------------------------------------------------------

class HitTest : public UiTest {};

TEST_F(HitTest, TopMostDeepestQualifyingViewWins) {
    CView* a = box(100, 100, 0, 0);
    CView* b = box(100, 100, 50, 0);   // overlaps a on x 50..100
    // Offsets add up through the parents: x is 50 + 60, so 110 to 130, and y on screen is 290 to
    // 310.
    CView* inner = box(20, 20, 60, 10, b);
    layout();
    // Screen y up: layout y 0..100 is screen 220..320.
    EXPECT_EQ(b, content()->getViewAt(75, 300));     // later sibling wins
    EXPECT_EQ(a, content()->getViewAt(25, 300));
    EXPECT_EQ(inner, content()->getViewAt(115, 300)); // deepest view
    EXPECT_EQ(nullptr, content()->getViewAt(400, 50));
    EXPECT_EQ(nullptr, inner->getViewAt(115, 300));   // never the view asked
}

struct HitFlagCase {
    const char* name;
    void (*prepare)(CView* top);
    bool topIsHit;     // otherwise the view below is
};

TEST_F(HitTest, FlagsDecideWhoCanBeHit) {
    const std::vector<HitFlagCase> cases = {
        {"plain", [](CView*) {}, true},
        {"disabled", [](CView* v) { v->setDisable(true); }, false},
        {"hidden", [](CView* v) { v->setVisible(false); }, false},
        {"not touchable", [](CView* v) { v->setTouchable(false); }, false},
        {"pass-through", [](CView* v) { v->setPassThrough(true); }, false},
    };
    for (const HitFlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        CView* below = box(100, 100, 0, 0);
        CView* top = box(100, 100, 0, 0);
        layout();
        // The flag is set after layout(), so the hit test must read it at the time of the touch.
        c.prepare(top);
        EXPECT_EQ(c.topIsHit ? top : below, content()->getViewAt(50, 270));
        delete top;
        delete below;
    }
}

TEST_F(HitTest, PassThroughFrameOverAButtonReturnsTheButton) {
    CView* button = box(40, 40, 10, 10);
    // Comes after the button and so lies over it. Passing through concerns the frame alone: its
    // child can still be hit.
    CFrame* overlay = box<CFrame>(-1, -1);
    overlay->setPassThrough(true);
    CView* child = box(30, 30, 200, 200, overlay);
    layout();
    EXPECT_EQ(button, content()->getViewAt(30, 290));
    EXPECT_EQ(child, content()->getViewAt(210, 110));
    EXPECT_EQ(nullptr, content()->getViewAt(400, 20));
}

TEST_F(HitTest, ModalViewTakesEveryTouchThatReachesItsParent) {
    CView* button = box(40, 40, 10, 10);
    CView* dialog = box(100, 50, 300, 200);
    CView* ok = box(20, 20, 10, 10, dialog);
    dialog->setModal(true);
    layout();
    EXPECT_EQ(dialog, content()->getViewAt(30, 290)); // far outside the dialog
    EXPECT_EQ(ok, content()->getViewAt(320, 100));
    dialog->setModal(false);
    EXPECT_EQ(button, content()->getViewAt(30, 290));
}

TEST_F(HitTest, TouchRectGrowsOnlyTheShortAxis) {
    // A 480 x 45 title bar with a 48 x 48 minimum keeps its width: its corner close
    // button area stays in it.
    CView* bar = box(480, 45, 0, 0);
    bar->setMinTouchArea(48, 48, false);
    layout();
    // Grown to 48 high, and pushed back below the top edge of the screen.
    EXPECT_EQ(Rect(0, 480, 272, 320), bar->getTouchRect());
    EXPECT_EQ(bar, content()->getViewAt(470, 300));
}

TEST_F(HitTest, TouchRectNeverShrinks) {
    CView* big = box(100, 100, 50, 50);
    big->setMinTouchArea(48, 48, true);
    layout();
    EXPECT_EQ(big->getAbsoluteRect(), big->getTouchRect());
}

struct EdgeCase {
    const char* name;
    int x, y;
    Rect touch;
};

TEST_F(HitTest, TouchRectGrowthStaysOnScreen) {
    // Growing 20 to 48 adds 14 px on each side: "middle" goes from x 200..220 to 186..234. At an
    // edge the rect is shifted, not cut: x 0..20 would become -14..34 and moves to 0..48.
    const std::vector<EdgeCase> cases = {
        {"left edge", 0, 100, Rect(0, 48, 186, 234)},
        {"right edge", 460, 100, Rect(432, 480, 186, 234)},
        {"top edge", 100, 0, Rect(86, 134, 272, 320)},
        {"bottom edge", 100, 300, Rect(86, 134, 0, 48)},
        {"middle", 200, 150, Rect(186, 234, 136, 184)},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CView* button = box(20, 20, c.x, c.y);
        button->setMinTouchArea(48, 48, false);
        layout();
        EXPECT_EQ(c.touch, button->getTouchRect());
        delete button;
    }
}

TEST_F(HitTest, EmptyViewsAreNotGrown) {
    // With no height there is nothing to touch, and the minimum must not create an area for it.
    CView* flat = box(20, 0, 10, 10);
    flat->setMinTouchArea(48, 48, false);
    layout();
    EXPECT_EQ(flat->getAbsoluteRect(), flat->getTouchRect());
}

namespace {
class HitToast : public CView {
public:
    // Set in the constructor, so the kind is known before the view is placed among its siblings.
    HitToast() { setKind(VIEW_KIND_TOAST); }
};
} // namespace

TEST_F(HitTest, LayersDecideBetweenModalViewsAndToasts) {
    CView* lower = box(100, 100, 0, 0);
    lower->setModal(true);
    HitToast* toast = box<HitToast>(80, 30, 200, 250); // screen (200,40)-(280,70)
    CView* upper = box(50, 50, 300, 0);
    upper->setModal(true); // placed under the toast, above the earlier modal view
    layout();
    EXPECT_EQ(upper, content()->getViewAt(10, 300)); // the top-most modal view takes it
    EXPECT_EQ(toast, content()->getViewAt(240, 50));  // ... except where the toast is
    upper->setVisible(false);
    EXPECT_EQ(lower, content()->getViewAt(400, 10));
    toast->setModal(true); // a modal toast takes every touch
    EXPECT_EQ(toast, content()->getViewAt(10, 300));
}

// ---- z-order --------------------------------------------------------------------

class ZOrder : public UiTest {
protected:
    // Lists the children from the back to the front, as the last sibling is the one on top.
    std::vector<CView*> order(CView* parent) {
        std::vector<CView*> out;
        for (CNode* c = parent->FindFirstChild(); c; c = parent->FindNextChild(c))
            out.push_back(dynamic_cast<CView*>(c));
        return out;
    }
};

namespace {
class TestToast : public CView {
public:
    TestToast() { setKind(VIEW_KIND_TOAST); }
};
} // namespace

TEST_F(ZOrder, OrdinaryThenModalThenToasts) {
    CView* a = box(10, 10);
    TestToast* toast = box<TestToast>(10, 10);
    CView* modal = box(10, 10);
    modal->setModal(true);
    CView* b = box(10, 10);
    // Creation order was a, toast, modal, b: b is slotted in below the modal view, which itself
    // went below the toast.
    EXPECT_EQ((std::vector<CView*>{a, b, modal, toast}), order(content()));
    // A toast added before a modal dialog stays above it.
    CView* dialog = box(10, 10);
    dialog->setModal(true);
    // Still plain when it was inserted, dialog started among the ordinary views; this lifts it
    // over modal, but no further than the toast.
    dialog->bringToTop();
    EXPECT_EQ((std::vector<CView*>{a, b, modal, dialog, toast}), order(content()));
    // Reaches only the top of the ordinary layer.
    a->bringToTop();
    EXPECT_EQ((std::vector<CView*>{b, a, modal, dialog, toast}), order(content()));
    modal->bringToTop();
    EXPECT_EQ((std::vector<CView*>{b, a, dialog, modal, toast}), order(content()));
}

TEST_F(ZOrder, AllToastsOrModalsPutNewViewsFirst) {
    CView* parent = box(10, 10);
    TestToast* t1 = box<TestToast>(10, 10, 0, 0, parent);
    CView* m = box(10, 10, 0, 0, parent);
    m->setModal(true);
    EXPECT_EQ((std::vector<CView*>{m, t1}), order(parent));
    CView* plain = box(10, 10, 0, 0, parent);
    EXPECT_EQ((std::vector<CView*>{plain, m, t1}), order(parent));
    CView detached;
    detached.bringToTop(); // nothing to reorder
    EXPECT_EQ(nullptr, detached.getParent());
}
