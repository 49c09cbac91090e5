// The view tree in the window: tags, hit testing through hidden, clipped and
// transparent views, buttons' states and actions, touches and keys blocked per owner,
// redraws only when something changed, frame animations on the clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKImage.h"
#include "Platform/shellkit/SKImageView.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/CanvasInk.h"

using namespace GEngine;
using tillora::test::inkWhere;
using tillora::test::pixelAt;

namespace {

// Runs a shell application on a fake clock, so that taps, keys and frames happen exactly when a
// test asks for them. Tests hang views under the window's root, then send input either through the
// driver, which finds views by their text, or straight to the window with coordinates. The outcome
// is read back from counters filled by callbacks, from view state, from canvas pixels or from the
// driver's dump. A fixture is built for each test, so blocks, focus and views left behind do not
// carry over.
class ViewTree : public ::testing::Test {
protected:
    // The order of these three matters: members are constructed from the top down, the application
    // takes the clock, and the driver takes both.
    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    SKView& root() { return app.window().root(); }
};

// Builds a view and puts it in the tree before handing it back. The result may be dropped, as the
// picture test does, because the parent keeps its subview alive.
template <class T, class... A>
std::shared_ptr<T> add(SKView& parent, A&&... args) {
    auto v = std::make_shared<T>(std::forward<A>(args)...);
    parent.addSubview(v);
    return v;
}

} // namespace

TEST_F(ViewTree, ViewWithTagFindsTheFirstInOrderAndSelf) {
    auto a = add<SKView>(root(), SKRect{0, 0, 100, 100});
    a->setTag(1);
    // This view sits one level deeper than the other one with tag 2, yet is found first: the
    // search goes through a whole branch before the next sibling.
    auto b = add<SKView>(*a, SKRect{0, 0, 10, 10});
    b->setTag(2);
    auto c = add<SKView>(root(), SKRect{0, 0, 10, 10});
    c->setTag(2);
    EXPECT_EQ(root().viewWithTag(2), b.get());
    EXPECT_EQ(a->viewWithTag(1), a.get());
    // The search goes down only, so a superview's tag is not found from its child.
    EXPECT_EQ(c->viewWithTag(1), nullptr);
}

TEST_F(ViewTree, HitTestingSkipsHiddenTransparentAndClippedViews) {
    auto panel = add<SKView>(root(), SKRect{100, 100, 100, 100});
    auto inner = add<SKButton>(*panel, SKRect{10, 10, 30, 30});
    // Relative to the panel, so in the window it covers x 250 to 280 and y 100 to 130, while the
    // panel ends at x 200.
    auto outside = add<SKButton>(*panel, SKRect{150, 0, 30, 30});  // beyond the panel's bounds
    struct Case {
        const char* name;
        std::function<void()> setup;
        SKPoint at;
        SKView* expected;
    };
    const Case cases[] = {
        {"inner", [] {}, {115, 115}, inner.get()},
        {"panel itself", [] {}, {180, 180}, panel.get()},
        {"outside, not clipped", [] {}, {260, 110}, outside.get()},
        {"outside, clipped", [&] { panel->setClipsToBounds(true); }, {260, 110}, &root()},
        {"inner hidden", [&] { inner->setHidden(true); }, {115, 115}, panel.get()},
        {"panel transparent", [&] { panel->setAlpha(0); }, {115, 115}, &root()},
        {"panel not interactive", [&] { panel->setAlpha(1); panel->setUserInteractionEnabled(false); }, {180, 180}, &root()},
    };
    // The setups add up and the order of the rows counts: clipping stays on from the fourth row
    // and the inner button stays hidden from the fifth. The last row sets alpha back to 1, so that
    // only the disabled interaction can explain the miss.
    for (const Case& c : cases) {
        c.setup();
        EXPECT_EQ(root().hitTest(c.at), c.expected) << c.name;
    }
}

TEST_F(ViewTree, AButtonFiresOnATouchEndingInsideOnlyAndShowsItsStates) {
    auto button = add<SKButton>(root(), SKRect{10, 10, 100, 40});
    button->setTitle("登录");
    // A title for one state stands in for the normal one only while the button is in that state.
    button->setTitle("已选", SK_STATE_SELECTED);
    int fired = 0;
    button->addAction([&](SKButton&) { ++fired; });
    EXPECT_TRUE(driver.tapText("登录"));
    EXPECT_EQ(fired, 1);
    // Pressed, dragged away and released outside: nothing.
    app.window().touchDown({50, 30});
    EXPECT_TRUE(button->highlighted());
    // The highlight follows the finger, so it goes as soon as the finger leaves, before the
    // release.
    app.window().touchMove({300, 300});
    EXPECT_FALSE(button->highlighted());
    app.window().touchUp({300, 300});
    EXPECT_EQ(fired, 1);
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "已选");
    EXPECT_EQ(button->dumpState(), "selected");
    button->setEnabled(false);
    // Whether the driver reports this tap as delivered is left open; either answer passes as long
    // as the count stays at 1.
    EXPECT_FALSE(driver.tapText("已选") && fired != 1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(button->currentTitle(), "已选");  // selected|disabled falls back to selected
}

TEST_F(ViewTree, TouchesAreBlockedWhileAnyOwnerBlocksThem) {
    auto button = add<SKButton>(root(), SKRect{10, 10, 100, 40});
    button->setTitle("确定");
    int fired = 0;
    button->addAction([&](SKButton&) { ++fired; });
    // Only the addresses serve, as the identity of two owners; the values are never read.
    int screenA = 0, screenB = 0;
    // A null pointer skips that half of the step. The count is a running total over all steps, not
    // the taps of one step.
    struct Step {
        const void* begin;
        const void* end;
        int firedAfterTap;
    };
    const Step steps[] = {
        {&screenA, nullptr, 0}, {&screenB, nullptr, 0}, {nullptr, &screenA, 0},
        {nullptr, &screenA, 0},  // A's extra end frees nothing of B's
        {nullptr, &screenB, 1},  {nullptr, &screenB, 2}, // ends without begins never lock
    };
    for (const Step& s : steps) {
        if (s.begin) app.interaction().begin(s.begin);
        if (s.end) app.interaction().end(s.end);
        driver.tapText("确定");
        EXPECT_EQ(fired, s.firedAfterTap);
    }
    // A block that comes while a finger is down cancels that touch.
    app.window().touchDown({50, 30});
    app.interaction().begin(&screenA);
    // The release finds no touch left to finish, so the total stays at 2 from the last step.
    app.window().touchUp({50, 30});
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(button->highlighted());
}

TEST_F(ViewTree, TheBlockHoldsBackKeysTextAndEscapeToo) {
    auto field = add<SKTextField>(root(), SKRect{10, 60, 200, 30});
    ASSERT_TRUE(app.window().focus(field.get()));
    int owner = 0;
    app.interaction().begin(&owner);
    driver.type("ab");
    driver.preedit("ni");
    // A blocked key still counts as handled, though the field receives nothing from it.
    EXPECT_TRUE(driver.key("Ctrl-V"));
    EXPECT_EQ(field->text(), "");
    // Starts at -1 because 0 is a real button index.
    int clicked = -1;
    // The delegate is left empty; the click is observed through the callback alone.
    auto alert = std::make_shared<SKAlertView>("提示", "x", std::weak_ptr<SKAlertViewDelegate>(), "确定");
    alert->onClicked = [&](SKAlertView&, int index) { clicked = index; };
    alert->show();
    EXPECT_TRUE(driver.key("Escape"));
    EXPECT_EQ(clicked, -1);
    app.interaction().end(&owner);
    EXPECT_TRUE(driver.key("Escape"));
    // With the block gone, Escape answers the alert with its only button, index 0.
    EXPECT_EQ(clicked, 0);
    driver.type("ab");
    // Exactly one "ab": what was typed during the block was dropped, not kept for later, and the
    // field takes text again once the alert is answered.
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(ViewTree, TheCanvasIsRedrawnOnlyWhenSomethingChangedAndOnlyItsRows) {
    auto label = add<SKLabel>(root(), SKRect{10, 100, 200, 30}, "牧场");
    label->setBackgroundColor(SKColor::white());
    EXPECT_TRUE(app.step());
    int first = 0, last = 0;
    // Taking the rows also clears them. Without this call the first drawing would still be pending
    // and the later checks would see its rows.
    app.window().canvas().takeDirtyRows(first, last);
    EXPECT_FALSE(app.step());
    EXPECT_FALSE(app.window().canvas().takeDirtyRows(first, last));
    label->setText("牧场");  // the same text: nothing to draw
    EXPECT_FALSE(app.step());
    label->setText("农场");
    EXPECT_TRUE(app.step());
    ASSERT_TRUE(app.window().canvas().takeDirtyRows(first, last));
    EXPECT_EQ(first, 100);
    // The last row is inclusive: a label at y 100 with height 30 covers rows 100 to 129.
    EXPECT_EQ(last, 129);
}

TEST_F(ViewTree, AlphaCornersAndPicturesDrawAsAsked) {
    root().setBackgroundColor(SKColor::black());
    auto box = add<SKView>(root(), SKRect{10, 10, 100, 100});
    box->setBackgroundColor(SKColor::rgb(255, 0, 0));
    box->setCornerRadius(30);
    auto faded = add<SKView>(root(), SKRect{200, 10, 50, 50});
    faded->setBackgroundColor(SKColor::white());
    faded->setAlpha(0.5);
    std::vector<uint8_t> green(4 * 4 * 4);
    // Four bytes a pixel: green and alpha are set to full, red and blue stay 0.
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    add<SKImageView>(root(), SKRect{300, 10, 40, 20}, SKImage::fromRgba(4, 4, green));
    app.step();
    const SKCanvas& c = app.window().canvas();
    // The corner's circle is centred at (40, 40) with radius 30. This pixel is 28 away on both
    // axes, about 39.6 in all, so it lies outside the curve and shows the black root.
    EXPECT_LT(pixelAt(c, 12, 12)[0], 60);    // the corner is cut
    EXPECT_GT(pixelAt(c, 60, 60)[0], 250);   // the middle is red
    const auto half = pixelAt(c, 225, 35);
    // White at alpha 0.5 over black gives about 127.5; the tolerance allows for rounding.
    EXPECT_NEAR(half[0], 128, 3);
    // The limit on red keeps the grey and white areas out, so the bounds found are those of the
    // green picture, stretched from 4 by 4 to 40 by 20.
    const auto picture = inkWhere(c, [](const uint8_t* p) { return p[1] > 200 && p[0] < 50; });
    EXPECT_EQ(picture.left, 300);
    EXPECT_EQ(picture.width(), 40);
    EXPECT_EQ(picture.height(), 20);
    // A 4 by 4 picture needs 64 bytes; with 7 no image is made.
    EXPECT_EQ(SKImage::fromRgba(4, 4, std::vector<uint8_t>(7)), nullptr);
}

TEST_F(ViewTree, FrameAnimationsMoveOnTheClockAndEndExactly) {
    auto v = add<SKView>(root(), SKRect{0, 0, 10, 10});
    bool done = false;
    v->animateFrame({100, 0, 10, 10}, 0.25, [&] { done = true; });
    driver.frames(1);                 // starts here
    driver.frames(7);                 // about half way
    // The bounds show only that the move is under way; they do not fix its speed curve.
    EXPECT_GT(v->frame().x, 20);
    EXPECT_LT(v->frame().x, 80);
    EXPECT_FALSE(done);
    driver.frames(10);
    // These frames run past the 0.25 seconds, so an exact 100 shows that the view stops on its
    // target without overshooting.
    EXPECT_EQ(v->frame().x, 100);
    EXPECT_TRUE(done);
}

TEST_F(ViewTree, AViewRemovedWhileTouchedOrFocusedLetsGoOfBoth) {
    auto panel = add<SKView>(root(), SKRect{0, 0, 200, 200});
    auto button = add<SKButton>(*panel, SKRect{10, 10, 100, 40});
    int fired = 0;
    button->addAction([&](SKButton&) { ++fired; });
    app.window().touchDown({50, 30});
    // The panel is removed, not the touched button itself: the touch must also be dropped when a
    // superview leaves the window.
    panel->removeFromSuperview();
    app.window().touchUp({50, 30});
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(button->highlighted());
    // The test's own pointer keeps the button alive, but it belongs to no window once its panel is
    // out.
    EXPECT_EQ(button->window(), nullptr);
}

TEST_F(ViewTree, TheDumpNamesClassFrameTagTextAndState) {
    auto button = add<SKButton>(root(), SKRect{10, 20, 100, 40});
    button->setTitle("登录");
    button->setTag(7);
    button->setSelected(true);
    auto hidden = add<SKLabel>(root(), SKRect{0, 0, 5, 5}, "藏");
    hidden->setHidden(true);
    const std::string dump = driver.dump();
    // The leading number is the view's place among its siblings, the same number that findPath
    // takes.
    EXPECT_NE(dump.find("0 SKButton (10,20,100,40) tag=7 \"登录\" [selected]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("1 SKLabel (0,0,5,5) \"藏\" hidden"), std::string::npos) << dump;
    EXPECT_EQ(driver.findText("藏"), nullptr);  // hidden views are not found for taps
    EXPECT_EQ(driver.findPath("0"), button.get());
    // The root has two subviews, so place 5 leads nowhere and gives null.
    EXPECT_EQ(driver.findPath("5"), nullptr);
}

namespace {

// Takes one key and writes down every key offered to it.
class KeyTaker : public SKView {
public:
    KeyTaker(e_SKKey takes, std::string& log, char name) : SKView({0, 0, 480, 320}), m_takes(takes), m_log(log), m_name(name) {}
    bool keyDown(e_SKKey key, int) override {
        // Written before the decision, so a view that declines the key is in the log too. The log
        // is shared by all takers, which makes its letters the order of the offers.
        m_log += m_name;
        return key == m_takes;
    }

private:
    e_SKKey m_takes;
    std::string& m_log;
    char m_name;
};

} // namespace

TEST_F(ViewTree, AKeyTheFocusedViewDeclinesGoesUpItsSuperviewsAndWithoutFocusUpFromTheTop) {
    std::string log;
    auto outer = std::make_shared<KeyTaker>(SK_KEY_ESCAPE, log, 'o');
    auto inner = std::make_shared<KeyTaker>(SK_KEY_UP, log, 'i');
    auto field = std::make_shared<SKTextField>(SKRect{10, 10, 200, 30});
    inner->addSubview(field);
    outer->addSubview(inner);
    // Takes Escape as well, so a key that strayed to this sibling would leave a b in the log.
    auto below = std::make_shared<KeyTaker>(SK_KEY_ESCAPE, log, 'b');
    app.window().root().addSubview(below);
    // Added last, so it lies above the other taker, which has the same frame.
    app.window().root().addSubview(outer);
    ASSERT_TRUE(field->becomeFirstResponder());
    field->setText("ab");

    struct Case {
        const char* key;
        const char* offered;  // the views the key reached, in order ("": the field took it)
    };
    // Escape is declined by the field and by inner, then taken by outer, hence "io". Up stops at
    // inner, so outer never sees it.
    for (const Case& c : {Case{"Left", ""}, Case{"Escape", "io"}, Case{"Up", "i"}, Case{"Home", ""}}) {
        SCOPED_TRACE(c.key);
        log.clear();
        ASSERT_TRUE(driver.key(c.key));
        EXPECT_EQ(log, c.offered);
    }
    // Nothing focused: from the topmost view of the window up, never the one below it.
    app.window().resignFocus();
    log.clear();
    ASSERT_TRUE(driver.key("Escape"));
    // No i here: without focus the key starts at the root's topmost subview itself, not at the
    // views nested in it.
    EXPECT_EQ(log, "o");
    outer->removeFromSuperview();
    log.clear();
    ASSERT_TRUE(driver.key("Escape"));
    // Once outer is gone the remaining taker is the topmost, and the same key now reaches it.
    EXPECT_EQ(log, "b");
}
