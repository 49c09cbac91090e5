/*
 * Checks how a tab bar sizes its tabs, switches the active one and tells the delegates, with the
 * pictures checked both by texture id and by pixel. Tabs are added as TabItem values, and the
 * labels become usable once the bar has been placed and a frame has run. A change of the active
 * tab swaps the pictures of the old and the new tab and, when notice is asked for, calls the new
 * tab's delegate with its index. The delegates write "tab<index>@<name>" into a TabLog, which must
 * outlive them because it also counts their deletions.
 */
#include <string>

#include <gtest/gtest.h>

#include "FzClient/commctrl/TabBar.h"
#include "FzCore/ui/CStatic.h"
#include "tests/support/CommCtrlEnv.h"
#include "tests/support/Recorders.h"

using namespace GEngine;

namespace tillora::test {
namespace {

class TabBarGlTest : public CommCtrlGlTest {
protected:
    // A bar 300 x 30 at (10, 10) with tabs of the given texts, one delegate each,
    // label ids 600, 601, ...
    TabBar* makeBar(const std::vector<std::string>& texts, TabLog* log, bool add = true) {
        // With add false the bar is returned unplaced, so a test can see how it behaves before
        // layout.
        auto* bar = new TabBar();
        for (size_t i = 0; i < texts.size(); ++i) {
            TabItem item;
            item.text = texts[i];
            item.labelId = 600 + static_cast<int>(i);
            item.delegate = new RecordingTabDelegate(log, texts[i]);
            // addTabItem returns the new tab's index, and indices follow the order of adding.
            EXPECT_EQ(i, bar->addTabItem(item));
        }
        if (add) {
            place(bar, 300, 30, 10, 10);
            frame();
        }
        return bar;
    }
};

TEST_F(TabBarGlTest, TabWidthsFollowTheTextLength) {
    EXPECT_EQ(52, TabBar::tabWidth("abc"));
    EXPECT_EQ(52, TabBar::tabWidth("abcd"));
    EXPECT_EQ(57, TabBar::tabWidth("abcde"));
    // The four widths fit 32 + 5 x length, with a length below 4 counted as 4: 32 + 20 = 52 for
    // "abc", 32 + 25 = 57 for five letters, 32 + 50 = 82 for ten.
    EXPECT_EQ(82, TabBar::tabWidth("abcdefghij"));

    TabLog log;
    auto* bar = new TabBar();
    bar->setItemDiff(4);
    for (const char* text : {"abc", "abcdefghij", "\xc9\xcc\xb5\xea"}) { // the last: two GBK characters
        TabItem item;
        item.text = text;
        item.delegate = new RecordingTabDelegate(&log, text);
        bar->addTabItem(item);
    }
    place(bar, 300, 30, 10, 10);
    frame();
    // Left to right from the bar's left edge (screen x 10), 4 pixels apart.
    EXPECT_EQ(Rect(10, 62, 280, 310), bar->getTabLabel(0)->getAbsoluteRect());
    // The first tab ends at 10 + 52 = 62, the gap of 4 gives 66, and 66 + 82 = 148. The third tab
    // then starts at 152.
    EXPECT_EQ(Rect(66, 148, 280, 310), bar->getTabLabel(1)->getAbsoluteRect());
    EXPECT_EQ(Rect(152, 204, 280, 310), bar->getTabLabel(2)->getAbsoluteRect());
    EXPECT_EQ(48, bar->getTabLabel(0)->getMinTouchHeight());
    EXPECT_EQ("abcdefghij", bar->getTabLabel(1)->getCaption());
    delete bar;
    EXPECT_EQ(3, log.deleted);
}

TEST_F(TabBarGlTest, TapActivatesATabAndNotifiesOnlyOnChange) {
    TabLog log;
    TabBar* bar = makeBar({"one", "two", "three"}, &log);
    // -1 means that no tab is active; a new bar does not choose one by itself.
    EXPECT_EQ(-1, bar->getActiveIndex());
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(kPicTabNormal, textureOf(bar->getTabLabel(i)));

    ASSERT_TRUE(driver.tap(601));
    frame();
    // take() also empties the log, so each check sees only what happened since the last one.
    EXPECT_EQ("tab1@two", log.take());
    EXPECT_EQ(1, bar->getActiveIndex());
    EXPECT_EQ(kPicTabActive, textureOf(bar->getTabLabel(1)));

    ASSERT_TRUE(driver.tap(601));
    frame();
    EXPECT_EQ("", log.take()) << "the active tab again tells nobody";

    ASSERT_TRUE(driver.tap(600));
    frame();
    EXPECT_EQ("tab0@one", log.take());
    EXPECT_EQ(kPicTabActive, textureOf(bar->getTabLabel(0)));
    EXPECT_EQ(kPicTabNormal, textureOf(bar->getTabLabel(1)));

    // Without notice (a screen locating an item).
    bar->setTabItemActive(2, false);
    EXPECT_EQ("", log.take());
    EXPECT_EQ(2, bar->getActiveIndex());
    // An index past the last tab is ignored: the active tab stays and no error is raised.
    bar->setTabItemActive(7, true);
    EXPECT_EQ(2, bar->getActiveIndex());

    // The reset puts the active tab's normal picture back as well as clearing the index.
    bar->uiStateReset();
    EXPECT_EQ(-1, bar->getActiveIndex());
    EXPECT_EQ(kPicTabNormal, textureOf(bar->getTabLabel(2)));
    delete bar;
}

TEST_F(TabBarGlTest, OwnPicturesAndTheActiveTabDrawn) {
    TabLog log;
    auto* bar = new TabBar();
    TabItem item;
    item.text = "red";
    item.normalTextureId = kPicRed;
    item.activeTextureId = kPicGreen;
    item.delegate = new RecordingTabDelegate(&log, "red");
    bar->addTabItem(item);
    // Clearing the item only forgets its delegate pointer. The delegate now belongs to the bar and
    // is still called further down.
    item.clear();
    EXPECT_EQ(-1, item.normalTextureId);
    EXPECT_EQ(nullptr, item.delegate);
    item.text = "plain";
    // With no pictures of its own, this tab falls back on the default normal and active ones.
    bar->addTabItem(item);
    place(bar, 300, 30, 10, 10);
    frame();
    // Tab 0 at x 10..62, tab 1 at 62..119; y 280..310.
    EXPECT_TRUE(pixelIs(30, 295, colour(kPicRed)));
    EXPECT_TRUE(pixelIs(90, 295, colour(kPicTabNormal)));
    bar->setTabItemActive(0, true);
    frame();
    EXPECT_TRUE(pixelIs(30, 295, colour(kPicGreen)));
    EXPECT_EQ("tab0@red", log.take());
    bar->setTabItemActive(1, true); // no delegate: nothing to tell
    frame();
    // Losing the active state brings back the tab's own normal picture, not the default one.
    EXPECT_TRUE(pixelIs(30, 295, colour(kPicRed)));
    EXPECT_TRUE(pixelIs(90, 295, colour(kPicTabActive)));
    delete bar;
}

TEST_F(TabBarGlTest, NothingActivatesBeforeTheBarIsLaidOut) {
    TabLog log;
    TabBar* bar = makeBar({"one", "two"}, &log, false);
    // Ignored, not kept for later: after layout the same call has to be made again, and it still
    // counts as a change there.
    bar->setTabItemActive(1, true);
    EXPECT_EQ(-1, bar->getActiveIndex());
    EXPECT_EQ("", log.take());
    place(bar, 300, 30, 10, 10);
    frame();
    bar->setTabItemActive(1, true);
    EXPECT_EQ(1, bar->getActiveIndex());
    EXPECT_EQ("tab1@two", log.take());

    // A tab added later is laid out at once, and the active tab keeps its look.
    TabItem item;
    item.text = "three";
    item.labelId = 602;
    item.delegate = new RecordingTabDelegate(&log, "three");
    EXPECT_EQ(2u, bar->addTabItem(item));
    // Checked before the next frame, because the label must exist as soon as addTabItem returns.
    ASSERT_NE(nullptr, bar->getTabLabel(2));
    EXPECT_EQ(kPicTabActive, textureOf(bar->getTabLabel(1)));
    frame();
    ASSERT_TRUE(driver.tap(602));
    frame();
    EXPECT_EQ("tab2@three", log.take());
    delete bar;
}

TEST_F(TabBarGlTest, SharedDelegateHasOneOwner) {
    TabLog log;
    auto* shared = new RecordingTabDelegate(&log, "shared");
    auto* bar = new TabBar();
    for (int i = 0; i < 3; ++i) {
        TabItem item;
        item.text = "tab" + std::to_string(i);
        item.labelId = 700 + i;
        // One pointer in three tabs. The bar has to recognise it as the same object, or it would
        // delete it three times.
        item.delegate = shared;
        bar->addTabItem(item);
    }
    TabItem own;
    own.text = "own";
    own.labelId = 703;
    own.delegate = new RecordingTabDelegate(&log, "own");
    bar->addTabItem(own);
    place(bar, 300, 30, 10, 10);
    frame();
    ASSERT_TRUE(driver.tap(702));
    frame();
    ASSERT_TRUE(driver.tap(703));
    frame();
    // The index in the notice is what lets a shared delegate tell its tabs apart.
    EXPECT_EQ("tab2@shared tab3@own", log.take());
    delete bar;
    EXPECT_EQ(2, log.deleted) << "each delegate deleted exactly once";
}

TEST_F(TabBarGlTest, ADelegateMayCloseTheBar) {
    struct Closer : TabItemDelegate {
        TabBar** bar;
        explicit Closer(TabBar** b) : bar(b) {}
        void didTabItemEvent(unsigned) override {
            delete *bar;
            *bar = nullptr;
        }
    };
    TabBar* bar = new TabBar();
    TabItem item;
    item.text = "close";
    item.labelId = 800;
    // The delegate gets the address of the local pointer, so the test can see below that the
    // notice arrived.
    item.delegate = new Closer(&bar);
    bar->addTabItem(item);
    place(bar, 300, 30, 10, 10);
    frame();
    ASSERT_TRUE(driver.tap(800));
    frame();
    EXPECT_EQ(nullptr, bar);
}

} // namespace
} // namespace tillora::test
