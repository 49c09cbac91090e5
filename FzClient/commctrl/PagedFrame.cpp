/*
 * Keeps the page state of a paged grid and places the grid with its header, footer, pager and
 * right item. turnPage moves the page number, clears the selection and has the grid update; in the
 * build, settlePage clamps the page to the new count and frameLayout places the parts, but only
 * while m_bLayoutNeeded is set. The view slots share one ownership rule: a part with a parent goes
 * with that parent, while releaseParts deletes the loose ones.
 */
#include "FzClient/commctrl/PagedFrame.h"

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/CPageFrame.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CGridView.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

const int kSpinnerMinTouch = 48;

} // namespace

PagedFrame::PagedFrame()
    : m_pPageFrame(nullptr), m_pSpinner(nullptr), m_pGrid(nullptr), m_pHighlight(nullptr), m_curPage(1),
      m_pageCount(0), m_rows(0), m_selPos(0), m_gridHeight(0), m_bLayoutNeeded(false), m_pHeader(nullptr),
      m_pFooter(nullptr), m_pRightItem(nullptr), m_bWrap(true), m_bSpinAdded(false) {}

PagedFrame::~PagedFrame() {
    releaseParts(m_pRightItem);
}

void PagedFrame::releaseParts(CView*& extra) {
    // Parts that are children go with the subtree. The others are picked before
    // any is deleted: a part may sit inside another loose one (the spinner in a
    // footer that was never added) or stand in two slots.
    CView* parts[] = {m_pSpinner, m_pFooter, extra, m_pHeader, m_pPageFrame, m_pGrid};
    CView* loose[6] = {};
    int n = 0;
    for (CView* part : parts) {
        if (!part || part->getParent())
            continue;
        bool seen = false;
        for (int i = 0; i < n; ++i)
            seen = seen || loose[i] == part;
        if (!seen)
            loose[n++] = part;
    }
    for (int i = 0; i < n; ++i)
        delete loose[i];
    // With the slots null, a second call finds nothing, so a subclass may release its parts before
    // this class's destructor does.
    m_pSpinner = nullptr;
    m_pFooter = nullptr;
    extra = nullptr;
    m_pHeader = nullptr;
    m_pPageFrame = nullptr;
    m_pGrid = nullptr;
    m_pHighlight = nullptr;
}

std::string PagedFrame::pageText(int page, int pages) {
    return std::to_string(page) + "/" + std::to_string(pages);
}

CUIRelativeLayoutParams* PagedFrame::freshRules(CView* view) {
    CUIRelativeLayoutParams* lp = view->getLayoutParams();
    if (lp)
        lp->clearRules();
    return lp;
}

// ---- state ---------------------------------------------------------------------

void PagedFrame::resetCounters() {
    m_curPage = 1;
    m_pageCount = 0;
    m_rows = 0;
    m_selPos = 0;
    m_gridHeight = 0;
    m_bLayoutNeeded = false;
}

void PagedFrame::rebuild() {
    m_pGrid->updateByAdapter();
}

void PagedFrame::syncCurPage(int page) {
    m_curPage = page;
}

void PagedFrame::syncSelPos(int position) {
    m_selPos = position;
}

// Both branches request a layout, because frameLayout reserves the bar's width only while the bar
// is visible. The text uses the counters as they stand: page 2 of 5 shows "2/5".
void PagedFrame::setPageVisible(bool visible) {
    if (visible) {
        const std::string text = pageText(m_curPage, m_pageCount);
        m_bLayoutNeeded = true;
        if (m_pPageFrame) {
            m_pPageFrame->setVisible(true);
            m_pPageFrame->setPageText(text.c_str());
        }
        if (m_pSpinner) {
            m_pSpinner->setVisible(true);
            m_pSpinner->setSpinText(text);
        }
        return;
    }
    if (m_pPageFrame && m_pPageFrame->isVisible())
        m_pPageFrame->setVisible(false);
    if (m_pSpinner && m_pSpinner->isVisible())
        m_pSpinner->setVisible(false);
    m_bLayoutNeeded = true;
}

// With 3 pages, next goes from 3 to 1 and previous from 1 to 3 when wrapping is on; otherwise the
// number stays at that end. Once allowPageTurn agrees, the selection returns to row 0 and
// pageTurned is called even if the number stayed the same.
void PagedFrame::turnPage(int act) {
    if (act != kPageNext && act != kPagePrev)
        return;
    // Either hook may destroy this frame, so the guard is tested after each one before members are
    // used again.
    CViewGuard self(this);
    if (!allowPageTurn(act, m_curPage) || !self)
        return;
    if (act == kPageNext) {
        if (m_curPage >= m_pageCount) {
            if (m_bWrap)
                m_curPage = 1;
        } else {
            ++m_curPage;
        }
    } else if (m_curPage <= 1) {
        // Never page 0, even before anything was counted.
        if (m_bWrap && m_pageCount > 0)
            m_curPage = m_pageCount;
    } else {
        --m_curPage;
    }
    m_selPos = 0;
    pageTurned(act, m_curPage);
    if (self)
        m_pGrid->updateByAdapter();
}

// Positions follow child order and count hidden cells too, so callers that need a shown cell must
// check visibility themselves.
CView* PagedFrame::getCell(int position) const {
    if (!m_pGrid || position < 0)
        return nullptr;
    int i = 0;
    for (CView* c = m_pGrid->firstChildView(); c; c = c->nextSiblingView(), ++i)
        if (i == position)
            return c;
    return nullptr;
}

CMaskView* PagedFrame::cellMask(CView* cell) const {
    return cell ? dynamic_cast<CMaskView*>(cell->getChildViewById(kMaskViewId)) : nullptr;
}

CMaskView* PagedFrame::getHighlight() const {
    // Cells go when a page has none; a highlight is only trusted while one of the
    // grid's cells still holds it.
    if (!m_pHighlight || !m_pGrid)
        return nullptr;
    for (CView* c = m_pGrid->firstChildView(); c; c = c->nextSiblingView())
        if (cellMask(c) == m_pHighlight)
            return m_pHighlight;
    return nullptr;
}

// ---- building a page -------------------------------------------------------------

CView* PagedFrame::spinnerRow(CView* row, SpinFrame* spinner) {
    if (row && spinner) {
        row->setAlpha(0.0f);
        row->setSize(getWidth(), kFooterHeight);
        // Old rules are cleared first, since the same spinner may pass through here on every
        // build.
        if (CUIRelativeLayoutParams* lp = freshRules(spinner))
            lp->addRule(RULE_PARENT_RIGHT | RULE_CENTER_VERTICAL, row);
        if (spinner->getParent() != row)
            row->addChild(spinner, 0, 0, true);
    }
    return row;
}

void PagedFrame::adopt(CView*& slot, CView* next) {
    if (next == slot)
        return;
    CView* old = slot;
    // The slot is updated before the old view is compared with the slots below; otherwise the old
    // view would match its own slot and never be retired.
    slot = next;
    if (!old)
        return;
    // The spinner and the new view may live inside the view that goes.
    if (m_pSpinner && m_pSpinner->isChildOf(old)) {
        m_pSpinner->Detach();
        // Clearing the flag lets showSpinnerPage add the detached spinner to the next footer.
        m_bSpinAdded = false;
    }
    if (next && next->isChildOf(old))
        next->Detach();
    if (old == m_pHeader || old == m_pFooter || old == m_pRightItem)
        return; // still in use in another slot
    // A view that sits under some other parent is left to that parent; just loose views and direct
    // children of this frame are retired here.
    if (!old->getParent() || old->getParent() == this) {
        old->Detach();
        CUIDeferredList::retire(old);
    }
}

// Page 5 of a list that shrank to 3 pages becomes page 3. With no pages, or a negative count, the
// current page is 1 and the count 0.
void PagedFrame::settlePage(int pages) {
    m_pageCount = pages > 0 ? pages : 0;
    if (m_curPage < 1)
        m_curPage = 1;
    if (m_pageCount < m_curPage)
        m_curPage = m_pageCount > 0 ? m_pageCount : 1;
}

void PagedFrame::showSpinnerPage() {
    if (!m_pFooter || !m_pSpinner)
        return;
    m_pSpinner->setSpinText(pageText(m_curPage, m_pageCount));
    if (!m_bSpinAdded) {
        m_pFooter->addChild(m_pSpinner, kSpinnerMinTouch, kSpinnerMinTouch, true);
        m_bSpinAdded = true;
    }
}

// Takes the fixed parts off the frame and gives the grid the rest. In a 480 by 320 frame with a
// visible page bar, a 40 high header without margin, a 32 high footer and a 100 wide right item,
// the grid is 348 by 248 at top 40. The bar follows at x 348 and the item at 380. The grid must
// already exist.
void PagedFrame::frameLayout() {
    if (!m_bLayoutNeeded)
        return;
    m_bLayoutNeeded = false;
    const int w = getWidth();
    const int h = getHeight();
    const bool bar = m_pPageFrame && m_pPageFrame->isVisible();
    int gridW = bar ? w - kPageBarWidth : w;
    int gridH = h;
    int gridTop = 0;

    // Header, footer, page bar and right item are added once and only placed again
    // afterwards.
    if (m_pHeader && m_pHeader->getLayoutParams() &&
        m_pHeader->getLayoutParams()->m_height != CUILayoutParams::MATCH_PARENT) {
        CUIRelativeLayoutParams* lp = freshRules(m_pHeader);
        lp->m_width = w;
        lp->addRule(RULE_PARENT_TOP, this);
        m_pHeader->setLayoutPending(true);
        if (m_pHeader->getParent() != this)
            addChild(m_pHeader, 0, 0, true);
        const int headerH = m_pHeader->getHeight();
        // Below the header, whatever the order of the children.
        gridTop = lp->m_topMargin + headerH;
        gridH -= headerH;
    }
    if (m_pFooter && m_pFooter->getLayoutParams() &&
        m_pFooter->getLayoutParams()->m_height != CUILayoutParams::MATCH_PARENT) {
        CUIRelativeLayoutParams* lp = freshRules(m_pFooter);
        lp->m_width = w;
        lp->addRule(RULE_PARENT_BOTTOM, this);
        m_pFooter->setLayoutPending(true);
        if (m_pFooter->getParent() != this)
            addChild(m_pFooter, 0, 0, true);
        gridH -= m_pFooter->getHeight();
    }
    // A right item of a fixed width stands right of the grid (and of the page bar);
    // one left to fill the frame is not placed.
    CUIRelativeLayoutParams* itemLp = m_pRightItem ? m_pRightItem->getLayoutParams() : nullptr;
    const bool item = itemLp && itemLp->m_width > 0;
    if (item)
        gridW -= itemLp->m_width;

    m_pGrid->setSize(gridW, gridH);
    if (CUIRelativeLayoutParams* lp = freshRules(m_pGrid)) {
        lp->m_leftMargin = 0;
        lp->m_topMargin = gridTop;
        lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, this);
    }
    m_gridHeight = gridH;

    if (bar) {
        m_pPageFrame->setSize(kPageBarWidth, h);
        if (CUIRelativeLayoutParams* lp = freshRules(m_pPageFrame)) {
            lp->addRule(RULE_RIGHT_OF, m_pGrid);
            lp->addRule(RULE_PARENT_TOP, this);
        }
        if (m_pPageFrame->getParent() != this)
            addChild(m_pPageFrame, 0, 0, true);
    }
    if (item) {
        itemLp->m_height = gridH;
        itemLp->clearRules();
        // The item is placed by margins alone, so a position left from an earlier layout is zeroed
        // along with its rules.
        itemLp->m_x = 0;
        itemLp->m_y = 0;
        itemLp->m_leftMargin = gridW + (bar ? kPageBarWidth : 0);
        itemLp->m_topMargin = gridTop;
        m_pRightItem->setLayoutPending(true);
        if (m_pRightItem->getParent() != this)
            addChild(m_pRightItem, 0, 0, true);
    }
}

CView* PagedFrame::newCell(int position, CUIMouseListener* listener) {
    CView* cell = new CView();
    cell->setAlpha(0.0f);
    cell->setId(position);
    cell->addMouseListener(listener);
    return cell;
}

// Callers must go on with the returned mask, because the offered one is deleted when the hook
// answers another. The id set here is what lets cellMask find the mask in its cell later.
CMaskView* PagedFrame::settleMask(CMaskView* offered, CMaskView* answer) {
    CMaskView* mask = offered;
    if (answer && answer != offered) {
        delete offered;
        mask = answer;
    }
    mask->setId(kMaskViewId);
    return mask;
}

// The search only goes towards row 0. With row 4 selected and 3 cells it starts at 2, and if that
// one is hidden it tries 1, then 0. The cast cannot overflow: count - 1 is used only when count is
// no larger than m_selPos, an int.
int PagedFrame::nearestShownCell(long long count) const {
    if (count <= 0)
        return -1;
    int position = m_selPos < count ? m_selPos : static_cast<int>(count - 1);
    if (position < 0)
        position = 0;
    for (; position >= 0; --position) {
        CView* cell = getCell(position);
        if (cell && cell->isVisible())
            return position;
    }
    return -1;
}

} // namespace GEngine
