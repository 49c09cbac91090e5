// The transition helpers: which toolkit transition each type and subtype make,
// half a second on the fake clock, and the new content coming from the side the
// subtype names (read back from the canvas halfway).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IPhoneView/Transitions.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/CanvasInk.h"

using namespace GEngine;
using tillora::test::pixelAt;

TEST(TransitionTable, SubtypesPickTheSideAndFiveIsARipple) {
    struct Case {
        const char* type;
        int subtype;
        e_SKTransitionType kind;
        e_SKTransitionSide side;
    };
    // Subtypes 1 to 4 are top, bottom, left and right. Subtype 5 turns push, move in and reveal
    // into a fade without a side, while 0, 6 and -1 keep the type and only lose the side. The
    // ripple type is a fade whatever its subtype, and an unknown name such as "cube" also becomes
    // a fade but keeps the side its subtype names.
    const std::vector<Case> cases = {
        {kTransitionPush, 1, SK_TRANSITION_PUSH, SK_SIDE_FROM_TOP},
        {kTransitionPush, 2, SK_TRANSITION_PUSH, SK_SIDE_FROM_BOTTOM},
        {kTransitionPush, 3, SK_TRANSITION_PUSH, SK_SIDE_FROM_LEFT},
        {kTransitionPush, 4, SK_TRANSITION_PUSH, SK_SIDE_FROM_RIGHT},
        {kTransitionPush, 5, SK_TRANSITION_FADE, SK_SIDE_NONE},
        {kTransitionMoveIn, 5, SK_TRANSITION_FADE, SK_SIDE_NONE},
        {kTransitionReveal, 5, SK_TRANSITION_FADE, SK_SIDE_NONE},
        {kTransitionPush, 0, SK_TRANSITION_PUSH, SK_SIDE_NONE},
        {kTransitionPush, 6, SK_TRANSITION_PUSH, SK_SIDE_NONE},
        {kTransitionPush, -1, SK_TRANSITION_PUSH, SK_SIDE_NONE},
        {kTransitionMoveIn, 2, SK_TRANSITION_MOVE_IN, SK_SIDE_FROM_BOTTOM},
        {kTransitionReveal, 3, SK_TRANSITION_REVEAL, SK_SIDE_FROM_LEFT},
        {kTransitionRipple, 4, SK_TRANSITION_FADE, SK_SIDE_NONE},
        {"cube", 4, SK_TRANSITION_FADE, SK_SIDE_FROM_RIGHT},
    };
    for (const Case& c : cases) {
        const tag_transition t = Transitions::resolve(c.type, c.subtype);
        EXPECT_EQ(t.type, c.kind) << c.type << " " << c.subtype;
        EXPECT_EQ(t.side, c.side) << c.type << " " << c.subtype;
    }
}

namespace {

class TransitionOnClock : public ::testing::Test {
protected:
    // The first frame puts the red view on the canvas, so each transition begins with red as its
    // old content.
    TransitionOnClock() {
        view = std::make_shared<SKView>(SKRect{0, 0, 480, 320});
        view->setBackgroundColor(SKColor::rgb(255, 0, 0));
        app.window().root().addSubview(view);
        driver.frames(1);
    }
    // Starts the transition, turns the view blue, and reads the canvas at time t.
    std::vector<uint8_t> halfwayAt(const std::function<void()>& start, SKPoint probe, double t = 0.25) {
        // The start has to come before the colour change: red is then what the transition leaves
        // and blue what it brings in.
        start();
        view->setBackgroundColor(SKColor::rgb(0, 0, 255));
        driver.frames(1);  // the transition's clock starts at its first frame
        clock.advance(t);
        app.step();
        auto px = pixelAt(app.window().canvas(), int(probe.x), int(probe.y));
        // A whole second is past the end of the half-second transition. The view then goes back to
        // red and is drawn once, so the next call starts from the same state as the first.
        clock.advance(1);
        app.step();
        view->setBackgroundColor(SKColor::rgb(255, 0, 0));
        driver.frames(1);
        return px;
    }
    // Channel 0 is red and channel 2 is blue. The wide gap between the limits keeps blends out: an
    // even mix has about 128 in both channels and satisfies neither this nor red().
    static bool blue(const std::vector<uint8_t>& p) { return p[2] > 200 && p[0] < 50; }
    static bool red(const std::vector<uint8_t>& p) { return p[0] > 200 && p[2] < 50; }

    // The order of these members matters: app is built on clock, and driver on both.
    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    std::shared_ptr<SKView> view;
};

} // namespace

TEST_F(TransitionOnClock, ItLastsHalfASecond) {
    animatePush(4, *view);
    // True as soon as the helper returns, before any frame has run.
    EXPECT_TRUE(view->inTransition());
    driver.frames(1);
    // 0.45 s is still inside the half second; the further 0.1 s makes 0.55 s and passes the end.
    clock.advance(0.45);
    app.step();
    EXPECT_TRUE(view->inTransition());
    clock.advance(0.1);
    app.step();
    EXPECT_FALSE(view->inTransition());
}

TEST_F(TransitionOnClock, TheNewContentComesFromTheSubtypesSide) {
    struct Case {
        const char* name;
        std::function<void(SKView&)> start;
        SKPoint newSide, oldSide;  // halfway, the new content shows at the first point, the old at the second
    };
    // The probes lie 20 pixels from the left and right edges or 10 from the top and bottom of the
    // 480 x 320 view, well away from the middle, where old and new content meet.
    const std::vector<Case> cases = {
        {"push from left", [](SKView& v) { animatePush(3, v); }, {20, 160}, {460, 160}},
        {"push from right", [](SKView& v) { animatePush(4, v); }, {460, 160}, {20, 160}},
        {"push from top", [](SKView& v) { animatePush(1, v); }, {240, 10}, {240, 310}},
        {"move in from bottom", [](SKView& v) { animateMoveIn(2, v); }, {240, 310}, {240, 10}},
        {"reveal from left", [](SKView& v) { animateReveal(3, v); }, {20, 160}, {460, 160}},
    };
    for (const Case& c : cases) {
        // Each run reads a single pixel and then restores the red view, so the transition is
        // played once for the new side and again for the old one.
        EXPECT_TRUE(blue(halfwayAt([&] { c.start(*view); }, c.newSide))) << c.name;
        EXPECT_TRUE(red(halfwayAt([&] { c.start(*view); }, c.oldSide))) << c.name;
    }
    // The ripple fades over the whole view: halfway neither colour alone.
    const auto mid = halfwayAt([&] { animatePush(5, *view); }, {20, 160});
    // A plain cut, or a fade already over, would leave one colour alone and make one of the two
    // predicates true.
    EXPECT_FALSE(blue(mid));
    EXPECT_FALSE(red(mid));
}
