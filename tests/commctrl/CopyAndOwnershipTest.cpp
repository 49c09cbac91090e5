/*
 * Checks who owns the parts of the paging, tab, tick and list controls: after Copy(), when a
 * delegate is handed over, when a control dies without having been placed, and when one view fills
 * two roles. Copies are compared part by part with what they should hold, delegates report their
 * own deletion into a log, and the remaining cases only build and delete, leaving the verdict to
 * the memory checkers. Controls are placed and a frame is run first where a test needs them laid
 * out or reachable by taps.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/CPageFrame.h"
#include "FzClient/commctrl/ClickView.h"
#include "FzClient/commctrl/PageEventDelegate.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/CommCtrlEnv.h"
#include "tests/support/Recorders.h"
#include "tests/support/VectorControls.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using CopyAndOwnershipTest = CommCtrlTest;

// The guide copies views it points at; a copy is a look-alike with its own parts.
TEST_F(CopyAndOwnershipTest, CopiesOfControlsHoldTheirOwnParts) {
    auto* spin = place(new SpinFrame(SPIN_TYPE_PAGER), -1, -1, 10, 10);
    spin->setSpinText("2/5");
    auto* bar = new TabBar();
    TabLog log;
    for (const char* text : {"one", "two"}) {
        TabItem item;
        item.text = text;
        item.delegate = new RecordingTabDelegate(&log, text);
        bar->addTabItem(item);
    }
    place(bar, 200, 30, 10, 60);
    auto* box = place(new ClickView(true), 120, 32, 10, 100);
    box->setText("tick");
    auto* pager = place(new CPageFrame(), 32, 160, 300, 10);
    pager->setPageText("1/2");
    driver.frame();

    // The unique_ptr frees the copy while the original still stands in the tree, so a part shared
    // by both would be freed twice. That is why the parents of the parts are checked against the
    // copy.
    std::unique_ptr<CNode> spinCopy(spin->Copy());
    auto* s = dynamic_cast<SpinFrame*>(spinCopy.get());
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(s, s->getPlusButton()->getParent());
    EXPECT_EQ(s, s->getMinusButton()->getParent());
    EXPECT_EQ(s, s->getLabel()->getParent());
    EXPECT_EQ("2/5", s->getSpinText());
    EXPECT_EQ(nullptr, s->getEventDelegate());

    std::unique_ptr<CNode> barCopy(bar->Copy());
    auto* b = dynamic_cast<TabBar*>(barCopy.get());
    ASSERT_NE(nullptr, b);
    ASSERT_EQ(2u, b->getTabCount());
    EXPECT_EQ(b, b->getTabLabel(1)->getParent());
    EXPECT_EQ("two", b->getTabLabel(1)->getCaption());
    EXPECT_EQ(nullptr, b->getTab(0)->item.delegate) << "delegates stay with the bar that owns them";

    std::unique_ptr<CNode> boxCopy(box->Copy());
    auto* c = dynamic_cast<ClickView*>(boxCopy.get());
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(c, c->getBox()->getParent());
    EXPECT_EQ("tick", c->getLabel()->getText());
    // The box was made ticked, and the copy keeps that state as well as the text.
    EXPECT_TRUE(c->isTicked());

    std::unique_ptr<CNode> pagerCopy(pager->Copy());
    auto* p = dynamic_cast<CPageFrame*>(pagerCopy.get());
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(p, p->getNextButton()->getParent());
    EXPECT_EQ("1/2", p->getPageText()->getCaption());

    // A row cell of a list, with its mask.
    auto* list = place(new VectorList(LIST_PAGE_SPINNER, names(4), 4), 200, 160, 220, 10);
    driver.frame();
    // A row is copied by itself, without its list; the listener that reacts to presses on it does
    // not come along.
    std::unique_ptr<CNode> cellCopy(list->getCell(1)->Copy());
    auto* cell = dynamic_cast<CView*>(cellCopy.get());
    ASSERT_NE(nullptr, cell);
    EXPECT_NE(nullptr, dynamic_cast<CMaskView*>(cell->firstChildView())) << "ids are not copied, the mask is";
    EXPECT_EQ(nullptr, cell->getMouseListener());
}

TEST_F(CopyAndOwnershipTest, PageBarTakesOneDelegate) {
    // Writes its name with each event, so the log tells which of two delegates was called or
    // deleted.
    struct Pages : PageEventDelegate {
        std::string* log;
        std::string name;
        Pages(std::string* l, std::string n) : log(l), name(std::move(n)) {}
        ~Pages() override { *log += name + ":deleted "; }
        void didNexEvent() override { *log += name + ":next "; }
        void didPrevEvent() override { *log += name + ":prev "; }
    };
    std::string log;
    auto* bar = new CPageFrame();
    // Until the bar is in the tree a tap cannot reach its button. The tap after the frame does,
    // and must cope with there being no delegate.
    driver.tapView(bar->getNextButton()); // not even added: nothing
    place(bar, 32, 160, 10, 10);
    driver.frame();
    driver.tapView(bar->getNextButton()); // no delegate: nothing
    bar->setPageDelegate(new Pages(&log, "first"));
    // The bar takes charge of a delegate even when it refuses it: the second is deleted inside
    // this call, so a caller must not use the pointer afterwards.
    bar->setPageDelegate(new Pages(&log, "second"));
    EXPECT_EQ("second:deleted ", log) << "only the first is taken";
    log.clear();
    driver.tapView(bar->getNextButton());
    driver.tapView(bar->getPrevButton());
    EXPECT_EQ("first:next first:prev ", log);

    // A null text is ignored, both before any text was set and later, when the old one stays.
    bar->setPageText(nullptr);
    bar->setPageText("3/4");
    bar->setPageText(nullptr);
    EXPECT_EQ("3/4", bar->getPageText()->getCaption());
    log.clear();
    delete bar;
    EXPECT_EQ("first:deleted ", log);
}

TEST_F(CopyAndOwnershipTest, ControlsNeverAddedFreeTheirParts) {
    // Only the leak checker can fail these.
    delete new SpinFrame(SPIN_TYPE_COUNT);
    delete new CPageFrame();
    delete new ClickView(false);
    auto* bar = new TabBar();
    TabLog log;
    TabItem item;
    item.delegate = new RecordingTabDelegate(&log, "x");
    bar->addTabItem(item);
    // Two tabs now hold the same delegate; the bar must see that and delete it once.
    bar->addTabItem(item);
    delete bar;
    EXPECT_EQ(1, log.deleted);
    // Covers the pager kinds one after the other, without a layout pass, so whatever the
    // constructor made has to be freed without help from the tree.
    delete new VectorList(LIST_PAGE_SPINNER, names(3), 2);
    delete new VectorList(LIST_PAGE_BAR, names(3), 2);
    delete new VectorTable(TABLE_PAGE_SPINNER, names(3), 1, 2);
    delete new VectorTable(TABLE_PAGE_RIGHT_ITEM, names(3), 1, 2);
    delete new VectorTable(TABLE_PAGE_BAR, names(3), 1, 2);
}

// A hook may hand back one view as header and footer; one that fills the list is
// never placed, so the list still holds it loose when it goes, and frees it once.
TEST_F(CopyAndOwnershipTest, OneLooseViewInTwoSlotsIsFreedOnce) {
    struct SharedRowList : VectorList {
        using VectorList::VectorList;
        // Returns the header again and ignores the spinner it is offered.
        CView* getListFooter(CView*, SpinFrame*) override { return header; }
    };
    auto* list = new SharedRowList(LIST_PAGE_SPINNER, names(3), 2);
    list->header = new CView();
    list->header->setLayoutParams(new CUIRelativeLayoutParams(200, CUILayoutParams::MATCH_PARENT, 0, 0));
    place(list, 200, 160, 10, 10);
    driver.frame();
    ASSERT_EQ(list->getHeader(), list->getFooter());
    EXPECT_EQ(nullptr, list->getHeader()->getParent());
    // Three names at two to a page make two pages. The page text is kept up to date even though
    // the footer was never placed.
    EXPECT_EQ("1/2", list->getSpinFrame()->getSpinText());
    delete list; // the address sanitizer fails a second delete
}

} // namespace
} // namespace tillora::test
