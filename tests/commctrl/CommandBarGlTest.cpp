/*
 * Drives CommandBar the way a screen does: items carrying a view and a listener go in, a layout
 * pass gives them parents and rectangles, then taps, direct calls or deletion act on them. One
 * shared log receives the words of the listeners and of the bar's show and hide hooks, while the
 * destructors of listeners and counted views raise its counters, so the order of events and the
 * ownership are read from the same object. Expected rectangles are left, right, bottom, top with y
 * growing upwards, whereas place() takes y from the top of the 320-pixel screen. Nothing is laid
 * out until a frame has run or, for a bar outside the tree, updateLayout() has been called.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FzClient/commctrl/CommandBar.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CViewGuard.h"
#include "tests/support/CommCtrlEnv.h"
#include "tests/support/Recorders.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// What the screens and the bars' hooks did, in order, and what was destroyed.
struct BarLog : TabLog {
    // Raised by each LoggingListener destructor. Compared with the number of listeners handed
    // over, it shows a leak as too few.
    int listenersGone = 0;
    int viewsGone = 0;
};

// Stands in for a screen's own listener. It writes down:name and click:name, so a test sees where
// in the sequence a button acted and not just that it did.
class LoggingListener : public CUIMouseListener {
public:
    LoggingListener(BarLog* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~LoggingListener() override { ++m_log->listenersGone; }
    void mouseClicked(const CUIMouseEvent&) override { m_log->events.push_back("click:" + m_name); }
    void mouseDown(const CUIMouseEvent&) override { m_log->events.push_back("down:" + m_name); }

private:
    // Not owned. The destructor writes through it, so the log must outlive the listener.
    BarLog* m_log;
    std::string m_name;
};

// Makes the freeing of button views countable. Plain CView backgrounds and the bars themselves are
// not in this count; tests watch second bars with CViewGuard instead.
class CountedView : public CView {
public:
    explicit CountedView(BarLog* log) : m_log(log) {}
    ~CountedView() override { ++m_log->viewsGone; }

private:
    BarLog* m_log;
};

// The hooks write into the same log as the listeners, so a result such as "willHide down:b0
// click:b0" proves that the open second bar closed before the tapped button acted.
class HookBar : public CommandBar {
public:
    explicit HookBar(BarLog* log) : m_log(log) {}
    void secondBarWillShow() override { m_log->events.push_back("willShow"); }
    void secondBarWillHiden() override { m_log->events.push_back("willHide"); }

private:
    BarLog* m_log;
};

class CommandBarGlTest : public CommCtrlGlTest {
protected:
    // A button of one colour.
    CView* button(int id, int picture) {
        CView* v = new CountedView(&log);
        v->setId(id);
        v->setTextureId(picture, std::string());
        return v;
    }
    // Leaves item.second unset, so presses reach the named listener. The returned index is the one
    // valueItemInfo() takes.
    unsigned addPlain(CommandBar* bar, int id, int picture, const std::string& name) {
        CommandItem item;
        item.view = button(id, picture);
        item.listener = new LoggingListener(&log, name);
        return bar->addCommandItem(item);
    }
    // A second bar of w x h filled with one colour, carrying one button.
    CommandBar* secondBar(int w, int h, int picture, int buttonId = -1) {
        CommandBar* second = new CommandBar();
        second->setSize(w, h);
        CView* back = new CView();
        back->setTextureId(picture, std::string());
        // Added as an ordinary child and not as a command item, so it takes no index: the pop-up
        // button, if there is one, is item 0 of the second bar.
        second->addChild(back, 0, 0, false);
        if (buttonId != -1)
            addPlain(second, buttonId, kPicWhite, "pop" + std::to_string(buttonId));
        return second;
    }
    unsigned addWithSecond(CommandBar* bar, int id, int picture, CommandBar* second) {
        CommandItem item;
        item.view = button(id, picture);
        // An item with a second bar does not pass presses to this listener. If it did,
        // "down:unused" would turn up in the expected logs. It is still handed over, so the bar
        // has to free it.
        item.listener = new LoggingListener(&log, "unused");
        item.second = second;
        return bar->addCommandItem(item);
    }
    // Screen y of a layout y (top of the 320-pixel screen at 0).
    static int screenY(int layoutY) { return 320 - layoutY; }

    // The listeners and views made by the helpers above point here, so whatever a test leaves in
    // the tree has to be destroyed before this member is.
    BarLog log;
};

TEST_F(CommandBarGlTest, ItemsThatStartBeyondTheRoomAreLeftOut) {
    struct Case {
        int width, height, padLeft, padTop, padRight, padBottom, spacing, items;
        int laidOut;
    };
    // Items are squares of side s = height - padTop - padBottom, and item i starts at i * (s +
    // spacing) inside the left padding. It is laid out while that start is not past room = width -
    // padLeft - padRight, even when its end is.
    const Case cases[] = {
        // s 48: items start at 0, 48, 96, 144, 192 (sticks out), 240 is beyond.
        {200, 48, 0, 0, 0, 0, 0, 6, 5},
        // room 180 with s 48: the fourth starts at 156 and sticks out; the fifth not.
        {200, 56, 10, 8, 10, 0, 4, 6, 4},
        // Exactly full: 4 x 48 = 192, then room 0 still lays out a fifth.
        {192, 48, 0, 0, 0, 0, 0, 6, 5},
        {40, 48, 0, 0, 0, 0, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bar " + std::to_string(c.width) + " x " + std::to_string(c.height));
        auto* bar = new CommandBar();
        std::vector<CView*> views;
        for (int i = 0; i < c.items; ++i) {
            // The row uses five pictures in turn, so a sixth button looks like the first one; the
            // ids differ.
            addPlain(bar, 100 + i, kPicRed + i % 5, "b" + std::to_string(i));
            views.push_back(bar->valueItemInfo(static_cast<unsigned>(i))->view);
        }
        bar->setCommandPadding(c.padLeft, c.padTop, c.padRight, c.padBottom);
        bar->setItemSpacing(c.spacing);
        // Puts the bar on the bottom edge of the screen, so an item's expected bottom is simply
        // padBottom.
        place(bar, c.width, c.height, 0, 320 - c.height);
        frame();
        const int s = c.height - c.padTop - c.padBottom;
        for (int i = 0; i < c.items; ++i) {
            const ItemInfo* info = bar->valueItemInfo(static_cast<unsigned>(i));
            ASSERT_NE(nullptr, info);
            EXPECT_EQ(static_cast<unsigned>(i), info->index);
            if (i < c.laidOut) {
                EXPECT_TRUE(info->added) << i;
                EXPECT_EQ(bar, views[i]->getParent()) << i;
                // In the second case item 3 starts at 10 + 3 * 52 = 166 and would end at 214; it
                // is cut at the bar's 200, not at 190 where the right padding begins. In the third
                // case item 4 starts at 192 and is cut to width 0, yet still counts as added.
                const int left = c.padLeft + i * (s + c.spacing);
                // Clipped by the bar where it sticks out.
                const int right = left + s < c.width ? left + s : c.width;
                EXPECT_EQ(Rect(left, right, c.padBottom, c.padBottom + s), views[i]->getAbsoluteRect()) << i;
                EXPECT_EQ(48, views[i]->getMinTouchWidth());
                // The view does not carry the screen's listener directly but an ItemListener of
                // the bar.
                EXPECT_NE(nullptr, dynamic_cast<ItemListener*>(views[i]->getMouseListener()));
            } else {
                EXPECT_FALSE(info->added) << i;
                // A view left out has no parent that could free it, so the bar must do so itself;
                // the totals after the loop include these views.
                EXPECT_EQ(nullptr, views[i]->getParent()) << i;
            }
        }
        EXPECT_EQ(48, bar->getMinTouchWidth());
        EXPECT_EQ(48, bar->getMinTouchHeight());
        delete bar;
    }
    EXPECT_EQ(log.viewsGone, 6 + 6 + 6 + 3) << "added or not, every view goes with the bar";
    EXPECT_EQ(log.listenersGone, 6 + 6 + 6 + 3);
}

TEST_F(CommandBarGlTest, ALaidOutRowShowsItsButtonsAndNothingBeyondTheBar) {
    auto* bar = new CommandBar();
    for (int i = 0; i < 6; ++i)
        addPlain(bar, 100 + i, kPicRed + i % 5, "b" + std::to_string(i));
    // The bar covers screen y 0 to 48, so the buttons are 48 wide with their centres at x 24, 72,
    // 120, 168.
    place(bar, 200, 48, 0, 272);
    frame();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pixelIs(24 + 48 * i, 24, colour(kPicRed + i))) << i;
    EXPECT_TRUE(pixelIs(196, 24, colour(kPicRed + 4))) << "the fifth sticks out, cut at the bar's edge";
    EXPECT_TRUE(pixelIs(204, 24, Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(24, 60, Rgba{0, 0, 0, 255})) << "nothing above the bar";
}

TEST_F(CommandBarGlTest, BarWithoutFixedSizeLaysNothingOut) {
    auto* holder = place(new CView(), 300, 48, 0, 272);
    auto* bar = new CommandBar();
    addPlain(bar, 100, kPicRed, "b0");
    // A width of -1 is not a pixel size, and the bar does not use its 300-pixel holder to work out
    // the room: the item stays unadded. An index past the items gives null.
    place(bar, -1, 48, 0, 0, holder);
    frame();
    EXPECT_FALSE(bar->valueItemInfo(0)->added);
    EXPECT_EQ(nullptr, bar->valueItemInfo(5));
}

// Each step ends with log.take(), which also empties the log, so every expectation covers just the
// events of its own step.
TEST_F(CommandBarGlTest, TappingTheButtonOpensAndClosesItsSecondBar) {
    auto* bar = new HookBar(&log);
    addPlain(bar, 100, kPicRed, "b0");
    CommandBar* second = secondBar(96, 48, kPicBlue, 300);
    addWithSecond(bar, 101, kPicGreen, second);
    place(bar, 200, 48, 0, 272);
    frame();
    // The second bar has its items from the start, although it gets a parent only when it is first
    // opened.
    CView* popButton = second->valueItemInfo(0)->view;
    EXPECT_EQ(nullptr, second->getParent()) << "placed when first opened";

    ASSERT_TRUE(driver.tap(101));
    EXPECT_EQ("willShow", log.take());
    EXPECT_EQ(content(), second->getParent()) << "in the bar's parent";
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second, bar->getPlacedSecondBar(1));

    ASSERT_TRUE(driver.tap(101));
    EXPECT_EQ("willHide", log.take()) << "a second tap closes it";
    EXPECT_FALSE(second->isVisible());

    ASSERT_TRUE(driver.tap(101));
    EXPECT_EQ("willShow", log.take());
    ASSERT_TRUE(driver.tap(100));
    EXPECT_EQ("willHide down:b0 click:b0", log.take()) << "another button closes it, then acts";
    EXPECT_FALSE(second->isVisible());

    ASSERT_TRUE(driver.tap(101));
    EXPECT_EQ("willShow", log.take());
    // The point lies outside both bars: the command bar covers x 0 to 200, y 0 to 48, and the
    // second bar x 24 to 120, y 48 to 96.
    driver.down(400, 200); // bare screen
    frame();
    driver.up(400, 200);
    frame();
    EXPECT_EQ("willHide", log.take()) << "a tap elsewhere closes it";
    EXPECT_FALSE(second->isVisible());

    ASSERT_TRUE(driver.tap(101));
    EXPECT_EQ("willShow", log.take());
    // The press goes to a view outside the command bar, yet there must be no "willHide": a second
    // bar that closed on a press inside itself could never be used.
    ASSERT_TRUE(driver.tapView(popButton));
    EXPECT_EQ("down:pop300 click:pop300", log.take()) << "the second bar's own button is reached";
    EXPECT_TRUE(second->isVisible());

    bar->setVisible(false);
    EXPECT_EQ("willHide", log.take()) << "hiding the bar hides its open second bar";
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(bar->isVisible());
    // Showing the bar again does not reopen what was open when it was hidden.
    bar->setVisible(true);
    EXPECT_EQ("", log.take());
    EXPECT_FALSE(second->isVisible());
}

TEST_F(CommandBarGlTest, OneSecondBarOpenAtATime) {
    auto* bar = new HookBar(&log);
    CommandBar* first = secondBar(96, 48, kPicBlue);
    CommandBar* other = secondBar(96, 48, kPicMagenta);
    addWithSecond(bar, 100, kPicRed, first);
    addWithSecond(bar, 101, kPicGreen, other);
    place(bar, 200, 48, 0, 272);
    frame();

    bar->showSecnodBar(0);
    EXPECT_EQ("willShow", log.take());
    bar->showSecnodBar(1);
    EXPECT_EQ("willHide willShow", log.take()) << "the open one closes before the other opens";
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(other->isVisible());
    bar->hidenSecondBar(0);
    EXPECT_EQ("", log.take()) << "a closed second bar stays quiet";
    // Without an index the call closes whichever second bar is open, here that of item 1.
    bar->hidenSecondBar();
    EXPECT_EQ("willHide", log.take());
    EXPECT_FALSE(other->isVisible());
    bar->showSecnodBar(7);
    EXPECT_EQ("", log.take()) << "no such item";
}

TEST_F(CommandBarGlTest, SecondBarListenerHoldsBothSlotsOfItsButtonAndGoesOnce) {
    auto* bar = new CommandBar();
    CommandBar* second = secondBar(96, 48, kPicBlue);
    addWithSecond(bar, 101, kPicGreen, second);
    place(bar, 200, 48, 0, 272);
    frame();
    CView* b = bar->valueItemInfo(0)->view;
    auto* l = dynamic_cast<SecondBarListener*>(b->getMouseListener());
    ASSERT_NE(nullptr, l);
    // The listener has two base classes, so the cast picks the base part whose address the view
    // slot holds; both slots then lead to one object, which must be freed once although two slots
    // refer to it.
    EXPECT_EQ(static_cast<CUIViewListener*>(l), b->getViewListener()) << "one object in both slots";
    EXPECT_EQ(0u, l->getIndex());

    // The view slot is the one that closes the bar when the focus leaves.
    bar->showSecnodBar(0);
    ASSERT_TRUE(second->isVisible());
    // Calls the view slot's path directly, without a tap, so the mouse slot cannot be what closes
    // the bar.
    b->onActivate(VIEW_STATE_DEACTIVATED);
    EXPECT_FALSE(second->isVisible());

    CViewGuard secondAlive(second);
    delete bar; // the button, its one listener, the unused screen listener, the second bar
    EXPECT_FALSE(secondAlive);
    // Counts the screen's LoggingListener; the SecondBarListener is of another class and does not
    // enter this number.
    EXPECT_EQ(1, log.listenersGone);
}

TEST_F(CommandBarGlTest, SecondBarSitsAboveItsButton) {
    struct Case {
        const char* what;
        int barX, padLeft, spacing, secondW;
        unsigned index;
        int left; // the second bar's screen left
    };
    // The expected left is barX + padLeft + index * (48 + spacing) + (48 - secondW) / 2. For the
    // last case that is 0 + 10 + 54 - 24 = 40.
    const Case cases[] = {
        {"wider, centred over the third button", 0, 0, 0, 96, 2, 72},
        {"a bar that does not start at its parent's left", 100, 0, 0, 96, 1, 124},
        {"narrower than the button, still centred", 0, 0, 0, 32, 0, 8},
        {"padding and spacing count", 0, 10, 6, 96, 1, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* bar = new CommandBar();
        CommandBar* second = secondBar(c.secondW, 40, kPicBlue);
        for (unsigned i = 0; i < 4; ++i) {
            if (i == c.index)
                addWithSecond(bar, 100 + static_cast<int>(i), kPicGreen, second);
            else
                addPlain(bar, 100 + static_cast<int>(i), kPicRed, "b");
        }
        bar->setCommandPadding(c.padLeft, 0, 0, 0);
        bar->setItemSpacing(c.spacing);
        place(bar, 300, 48, c.barX, 272);
        frame();
        ASSERT_TRUE(driver.tap(100 + static_cast<int>(c.index)));
        frame();
        EXPECT_EQ(Rect(c.left, c.left + c.secondW, 48, 88), second->getAbsoluteRect());

        // Checks the centring again from the button's real rectangle, so it does not rest on the
        // table alone.
        const Rect button = bar->valueItemInfo(c.index)->view->getAbsoluteRect();
        const int centre = (button.x1 + button.x2) / 2;
        EXPECT_EQ(centre, (c.left + c.left + c.secondW) / 2) << "centred over the button";
        EXPECT_TRUE(pixelIs(centre, 68, colour(kPicBlue)));
        // This probe and the next sit just inside opposite corners of the second bar, so a bar
        // filled in part would fail.
        EXPECT_TRUE(pixelIs(c.left + 1, 50, colour(kPicBlue)));
        EXPECT_TRUE(pixelIs(c.left + c.secondW - 2, 86, colour(kPicBlue)));
        EXPECT_TRUE(pixelIs(c.left - 2, 68, Rgba{0, 0, 0, 255})) << "nothing left of it";
        EXPECT_TRUE(pixelIs(centre, 90, Rgba{0, 0, 0, 255})) << "nothing above it";
        EXPECT_TRUE(pixelIs(centre, 24, colour(kPicGreen))) << "the button below stays";
        delete bar;
        frame();
    }
}

TEST_F(CommandBarGlTest, BarOutsideTheTreePlacesItsSecondBarInTheContentLayer) {
    auto* bar = new CommandBar();
    bar->setSize(200, 48);
    CommandBar* second = secondBar(96, 48, kPicBlue);
    addWithSecond(bar, 101, kPicGreen, second);
    // No frame reaches a bar that is outside the tree, so the layout is run by hand.
    bar->updateLayout();
    bar->showSecnodBar(0);
    EXPECT_EQ(content(), second->getParent());
    EXPECT_TRUE(second->isVisible());
    frame();
    // Left margin (48 - 96) / 2 = -24, cut at the screen's edge; no bar to sit on.
    EXPECT_EQ(Rect(0, 72, 272, 320), second->getAbsoluteRect());
    delete bar;
}

TEST_F(CommandBarGlTest, ReplacingAPlacedSecondBarDeletesTheOldOne) {
    auto* bar = new CommandBar();
    CommandBar* old = secondBar(96, 48, kPicBlue);
    addWithSecond(bar, 101, kPicGreen, old);
    place(bar, 200, 48, 0, 272);
    frame();
    // Opens the old second bar first, so the one being replaced already has a parent and must be
    // taken out of the tree as well as freed.
    bar->showSecnodBar(0);
    CViewGuard oldAlive(old);
    CommandBar* fresh = secondBar(64, 48, kPicMagenta);
    bar->addSecondCommand(fresh, 0);
    EXPECT_FALSE(oldAlive);
    EXPECT_EQ(fresh, bar->getPlacedSecondBar(0));
    // The replacement takes over the placement at once, without being shown first.
    EXPECT_EQ(content(), fresh->getParent());

    CommandBar* stray = secondBar(64, 48, kPicRed);
    bar->addSecondCommand(stray, 9); // no such item: nothing
    EXPECT_EQ(fresh, bar->getPlacedSecondBar(0));
    EXPECT_EQ(nullptr, stray->getParent());
    // A bar refused for its index stays with the caller, so the test frees it.
    delete stray;
    delete bar;
}

TEST_F(CommandBarGlTest, SecondBarDestroyedByItsParentIsForgotten) {
    auto* holder = place(new CView(), 480, 320, 0, 0);
    auto* bar = new CommandBar();
    CommandBar* second = secondBar(96, 48, kPicBlue);
    addWithSecond(bar, 101, kPicGreen, second);
    place(bar, 200, 48, 0, 272, holder);
    frame();
    bar->showSecnodBar(0);
    ASSERT_EQ(holder, second->getParent());
    delete second; // its parent's business
    // The bar has to notice the deletion itself. Had it kept the old pointer, the show, hide and
    // delete calls below would use freed memory.
    EXPECT_EQ(nullptr, bar->getPlacedSecondBar(0));
    bar->showSecnodBar(0);
    bar->hidenSecondBar();
    frame();
    delete bar; // must not touch the second bar again
    delete holder;
}

TEST_F(CommandBarGlTest, ClearingTheBarForgetsItsItems) {
    auto* bar = new CommandBar();
    for (int i = 0; i < 3; ++i)
        addPlain(bar, 100 + i, kPicRed, "b");
    CommandBar* placed = secondBar(96, 48, kPicBlue);
    CommandBar* loose = secondBar(96, 48, kPicBlue);
    addWithSecond(bar, 103, kPicGreen, placed);
    addWithSecond(bar, 104, kPicGreen, loose); // starts at 192 of 150: never added
    // With s = 54 - 2 - 4 = 48 and room = 150 - 1 - 3 = 146, item 3 starts at 144 and is still
    // added, while item 4 at 192 is not. The test thus has one second bar that is placed and one
    // that is loose.
    bar->setCommandPadding(1, 2, 3, 4);
    bar->setItemSpacing(0);
    place(bar, 150, 54, 0, 266);
    frame();
    ASSERT_TRUE(bar->valueItemInfo(3)->added);
    ASSERT_FALSE(bar->valueItemInfo(4)->added);
    bar->showSecnodBar(3);
    CViewGuard placedAlive(placed);
    CViewGuard looseAlive(loose);

    bar->clearUIState();
    EXPECT_EQ(0u, bar->getItemCount());
    EXPECT_EQ(0, bar->getPaddingLeft() + bar->getPaddingTop() + bar->getPaddingRight() + bar->getPaddingBottom());
    EXPECT_FALSE(placedAlive);
    EXPECT_FALSE(looseAlive);
    EXPECT_EQ(1, log.viewsGone) << "only the view never added";
    EXPECT_EQ(2, log.listenersGone) << "the two listeners of the second-bar items";
    EXPECT_EQ(4, countViews(bar)) << "added buttons stay children";
    CommandItem item;
    // Given after the clearing and never laid out, so this view is still loose when
    // removeAllChilds() runs, which must free it too.
    item.view = button(200, kPicRed);
    EXPECT_EQ(0u, bar->addCommandItem(item)) << "indexes start again";

    bar->removeAllChilds();
    EXPECT_EQ(0, countViews(bar));
    // The loose view freed by clearUIState(), the four added buttons and the new view.
    EXPECT_EQ(1 + 4 + 1, log.viewsGone);
    // The three plain listeners outlive clearUIState() along with their buttons and go when the
    // buttons do.
    EXPECT_EQ(2 + 3, log.listenersGone);
}

TEST_F(CommandBarGlTest, CopyIsACommandBarWithTheLookOnly) {
    auto* bar = new CommandBar();
    CommandItem item;
    item.view = new CView();
    item.listener = new LoggingListener(&log, "b");
    bar->addCommandItem(item);
    bar->setCommandPadding(2, 0, 0, 0);
    place(bar, 200, 48, 0, 272);
    frame();
    CNode* copy = bar->Copy();
    auto* c = dynamic_cast<CommandBar*>(copy);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(2, c->getPaddingLeft());
    // The button's look is copied as a child view, but the copy has no command item for it and no
    // listener, so a press on it leads nowhere and nothing is owned twice.
    EXPECT_EQ(0u, c->getItemCount());
    EXPECT_EQ(1, countViews(c));
    EXPECT_EQ(nullptr, c->firstChildView()->getMouseListener());
    delete copy;
}

} // namespace
} // namespace tillora::test
