#include "FzClient/commctrl/ListFrame.h"

#include <string>

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/CPageFrame.h"
#include "FzClient/commctrl/ListCellListener.h"
#include "FzClient/commctrl/ListGridAdapt.h"
#include "FzClient/commctrl/ListPageDelegate.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzCore/ui/CGridView.h"
#include "FzCore/ui/CUIDeferredList.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

const int kSpinnerMinTouch = 48;

std::string pageText(int page, int pages) {
    return std::to_string(page) + "/" + std::to_string(pages);
}

// The rules of a view that is placed again on every build.
CUIRelativeLayoutParams* freshRules(CView* view) {
    CUIRelativeLayoutParams* lp = view->getLayoutParams();
    if (lp)
        lp->clearRules();
    return lp;
}

} // namespace

ListFrame::ListFrame(e_list_page_type type)
    : m_pPageFrame(nullptr), m_pSpinner(nullptr), m_pGrid(nullptr), m_pHighlight(nullptr), m_curPage(1),
      m_pageCount(0), m_rows(0), m_selPos(0), m_listHeight(0), m_bLayoutNeeded(false), m_pHeader(nullptr),
      m_pFooter(nullptr), m_pageType(type), m_bWrap(true), m_bSpinAdded(false) {
    if (type == LIST_PAGE_SPINNER) {
        m_pFooter = new CView();
        m_pSpinner = new SpinFrame(SPIN_TYPE_PAGER);
        m_pSpinner->allowLongPress(true);
        m_pSpinner->setEventDelegate(new ListPageDelegate(this));
    } else {
        m_pPageFrame = new CPageFrame();
        m_pPageFrame->setPageDelegate(new ListPageDelegate(this));
    }
    m_pGrid = new CGridView();
    m_pGrid->setAdapter(new ListGridAdapt(this));
    stateReset();
}

ListFrame::~ListFrame() {
    // Parts that are children go with the subtree; the others are deleted here.
    // The spinner may sit in a footer that was never added: it goes with it.
    if (m_pSpinner && !m_pSpinner->getParent())
        delete m_pSpinner;
    if (m_pFooter && !m_pFooter->getParent())
        delete m_pFooter;
    if (m_pHeader && !m_pHeader->getParent())
        delete m_pHeader;
    if (m_pPageFrame && !m_pPageFrame->getParent())
        delete m_pPageFrame;
    if (m_pGrid && !m_pGrid->getParent())
        delete m_pGrid;
    m_pSpinner = nullptr;
    m_pFooter = nullptr;
    m_pHeader = nullptr;
    m_pPageFrame = nullptr;
    m_pGrid = nullptr;
    m_pHighlight = nullptr;
}

void ListFrame::onCreate() {
    CViewBase::setAlpha(0.0f);
    m_pGrid->setAlpha(0.0f);
    m_pGrid->setNumColumns(1);
    addChild(m_pGrid, 0, 0, true);
}

bool ListFrame::pageWillChange(e_list_page_act, int) {
    return true;
}

void ListFrame::pageHasChange(e_list_page_act, int) {}

CView* ListFrame::getListHeader() {
    return nullptr;
}

CView* ListFrame::getListFooter(CView* footer, SpinFrame* spinner) {
    if (footer && spinner) {
        footer->setAlpha(0.0f);
        footer->setSize(getWidth(), kFooterHeight);
        if (CUIRelativeLayoutParams* lp = freshRules(spinner))
            lp->addRule(RULE_PARENT_RIGHT | RULE_CENTER_VERTICAL, footer);
        if (spinner->getParent() != footer)
            footer->addChild(spinner, 0, 0, true);
    }
    return footer;
}

// ---- state ---------------------------------------------------------------------

void ListFrame::stateReset() {
    m_curPage = 1;
    m_pageCount = 0;
    m_rows = 0;
    m_selPos = 0;
    m_listHeight = 0;
    m_bLayoutNeeded = false;
    if (CMaskView* mask = getHighlight())
        mask->resume();
    m_pHighlight = nullptr;
}

void ListFrame::updateListFrame() {
    m_pGrid->updateByAdapter();
}

void ListFrame::syncCurPage(int page) {
    m_curPage = page;
}

void ListFrame::syncSelPos(int position) {
    m_selPos = position;
}

void ListFrame::setPageVisible(bool visible) {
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

void ListFrame::didPageEvent(e_list_page_act act) {
    CViewGuard self(this);
    if (act == LIST_PAGE_NEXT) {
        if (!pageWillChange(act, m_curPage) || !self)
            return;
        if (m_curPage >= m_pageCount) {
            if (m_bWrap)
                m_curPage = 1;
        } else {
            ++m_curPage;
        }
    } else if (act == LIST_PAGE_PREV) {
        if (!pageWillChange(act, m_curPage) || !self)
            return;
        if (m_curPage <= 1) {
            // Never page 0, even before anything was counted.
            if (m_bWrap && m_pageCount > 0)
                m_curPage = m_pageCount;
        } else {
            --m_curPage;
        }
    } else {
        return;
    }
    m_selPos = 0;
    pageHasChange(act, m_curPage);
    if (self)
        m_pGrid->updateByAdapter();
}

void ListFrame::didSelectEvent(int position) {
    CViewGuard self(this);
    m_selPos = position;
    highlightRow(position);
    didSelectRowAt(m_curPage, position, true);
}

CView* ListFrame::getCell(int position) const {
    if (!m_pGrid || position < 0)
        return nullptr;
    int i = 0;
    for (CView* c = m_pGrid->firstChildView(); c; c = c->nextSiblingView(), ++i)
        if (i == position)
            return c;
    return nullptr;
}

CMaskView* ListFrame::getHighlight() const {
    // Cells go when a page has no rows; a highlight is only trusted while one of
    // the grid's cells still holds it.
    if (!m_pHighlight || !m_pGrid)
        return nullptr;
    for (CView* c = m_pGrid->firstChildView(); c; c = c->nextSiblingView())
        if (c->getChildViewById(kMaskViewId) == m_pHighlight)
            return m_pHighlight;
    return nullptr;
}

void ListFrame::highlightRow(int position) {
    CView* cell = getCell(position);
    if (!cell || !cell->isVisible())
        return;
    CMaskView* mask = dynamic_cast<CMaskView*>(cell->getChildViewById(kMaskViewId));
    if (!mask)
        return;
    CMaskView* previous = getHighlight();
    if (previous && previous != mask)
        previous->resume();
    mask->setMask(true);
    m_pHighlight = mask;
}

// ---- building a page -------------------------------------------------------------

void ListFrame::adopt(CView*& slot, CView* next) {
    if (next == slot)
        return;
    CView* old = slot;
    slot = next;
    if (!old)
        return;
    // The spinner and the new view may live inside the view that goes.
    if (m_pSpinner && m_pSpinner->isChildOf(old)) {
        m_pSpinner->Detach();
        m_bSpinAdded = false;
    }
    if (next && next->isChildOf(old))
        next->Detach();
    if (old == m_pHeader || old == m_pFooter)
        return; // still in use in the other slot
    if (!old->getParent() || old->getParent() == this) {
        old->Detach();
        CUIDeferredList::retire(old);
    }
}

void ListFrame::listPrepare() {
    adopt(m_pHeader, getListHeader());
    adopt(m_pFooter, getListFooter(m_pFooter, m_pSpinner));

    int pages = numberOfPage();
    m_pageCount = pages > 0 ? pages : 0;
    if (m_curPage < 1)
        m_curPage = 1;
    if (m_pageCount < m_curPage)
        m_curPage = m_pageCount > 0 ? m_pageCount : 1;
    // Asked after the page is settled, so a list that counts the rows of its
    // current page counts those of the page that is shown.
    const int rows = numberOfRowsInList();
    m_rows = rows > 0 ? rows : 0;

    if (m_pFooter && m_pSpinner) {
        m_pSpinner->setSpinText(pageText(m_curPage, m_pageCount));
        if (!m_bSpinAdded) {
            m_pFooter->addChild(m_pSpinner, kSpinnerMinTouch, kSpinnerMinTouch, true);
            m_bSpinAdded = true;
        }
    }
    if (m_pFooter) {
        const bool show = m_pageCount != 0 && m_rows != 0;
        if (m_pFooter->isVisible() != show)
            m_pFooter->setVisible(show);
    }
    setPageVisible(true);
    frameLayout();
}

void ListFrame::frameLayout() {
    if (!m_bLayoutNeeded)
        return;
    m_bLayoutNeeded = false;
    const int w = getWidth();
    const int h = getHeight();
    const bool bar = m_pPageFrame && m_pPageFrame->isVisible();
    const int gridW = bar ? w - kPageBarWidth : w;
    int gridH = h;
    int gridTop = 0;

    // Header, footer and page bar are added once and only placed again afterwards.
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

    m_pGrid->setSize(gridW, gridH);
    if (CUIRelativeLayoutParams* lp = freshRules(m_pGrid)) {
        lp->m_leftMargin = 0;
        lp->m_topMargin = gridTop;
        lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, this);
    }
    m_listHeight = gridH;

    if (bar) {
        m_pPageFrame->setSize(kPageBarWidth, h);
        if (CUIRelativeLayoutParams* lp = freshRules(m_pPageFrame)) {
            lp->addRule(RULE_RIGHT_OF, m_pGrid);
            lp->addRule(RULE_PARENT_TOP, this);
        }
        if (m_pPageFrame->getParent() != this)
            addChild(m_pPageFrame, 0, 0, true);
    }
}

CView* ListFrame::listGetView(int position, CView* cell) {
    if (!cell) {
        cell = new CView();
        cell->setAlpha(0.0f);
        cell->setId(position);
        cell->addMouseListener(new ListCellListener(position, this));
        CMaskView* offered = new CMaskView();
        CMaskView* mask = getMaskView(offered);
        if (mask && mask != offered)
            delete offered;
        else
            mask = offered;
        mask->setId(kMaskViewId);
        cell->addChild(mask, 0, 0, true);
    }
    // A cell hidden when an earlier page had fewer rows is shown again; the list
    // may hide it while filling it.
    if (!cell->isVisible())
        cell->setVisible(true);
    cell->setSize(m_pGrid->getWidth(), getRowHeight(m_listHeight, position));
    getCellView(position, m_curPage, cell);
    return cell;
}

void ListFrame::listDidFinish() {
    if (m_pageCount == 0 || m_rows <= 0)
        return;
    // The selection may point past the rows of a page that shrank: take the
    // nearest shown row at or before it.
    int position = m_selPos < m_rows ? m_selPos : m_rows - 1;
    if (position < 0)
        position = 0;
    while (position > 0 && !(getCell(position) && getCell(position)->isVisible()))
        --position;
    CView* cell = getCell(position);
    if (!cell || !cell->isVisible())
        return;
    m_selPos = position;
    CViewGuard self(this);
    didSelectRowAt(m_curPage, position, false);
    if (self)
        highlightRow(position);
}

} // namespace GEngine
