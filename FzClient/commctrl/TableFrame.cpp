#include "FzClient/commctrl/TableFrame.h"

#include <string>

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/CPageFrame.h"
#include "FzClient/commctrl/DataTableAdapt.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/commctrl/TableCellListener.h"
#include "FzClient/commctrl/TablePageDelegate.h"
#include "FzCore/ui/CGridView.h"
#include "FzCore/ui/CUIDeferredList.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

const int kSpinnerMinTouch = 48;

std::string pageText(int page, int pages) {
    return std::to_string(page) + "/" + std::to_string(pages);
}

CUIRelativeLayoutParams* freshRules(CView* view) {
    CUIRelativeLayoutParams* lp = view->getLayoutParams();
    if (lp)
        lp->clearRules();
    return lp;
}

} // namespace

TableFrame::TableFrame(e_table_page_type type)
    : m_pPageFrame(nullptr), m_pSpinner(nullptr), m_pGrid(nullptr), m_pHighlight(nullptr), m_curPage(1),
      m_pageCount(0), m_rows(0), m_columns(1), m_selPos(0), m_tableHeight(0), m_bLayoutNeeded(false),
      m_pHeader(nullptr), m_pFooter(nullptr), m_pRightItem(nullptr), m_pageType(type), m_pClickView(nullptr),
      m_bWrap(true), m_bSpinAdded(false), m_bMaskOnTop(true) {
    if (type == TABLE_PAGE_SPINNER) {
        m_pFooter = new CView();
        m_pSpinner = new SpinFrame(SPIN_TYPE_PAGER);
        m_pSpinner->setEventDelegate(new TablePageDelegate(this));
    } else if (type == TABLE_PAGE_RIGHT_ITEM) {
        m_pRightItem = new CView();
    } else {
        m_pPageFrame = new CPageFrame();
        m_pPageFrame->setPageDelegate(new TablePageDelegate(this));
    }
    m_pGrid = new CGridView();
    m_pGrid->setId(kGridViewId);
    stateReset();
}

TableFrame::~TableFrame() {
    if (m_pSpinner && !m_pSpinner->getParent())
        delete m_pSpinner;
    if (m_pFooter && !m_pFooter->getParent())
        delete m_pFooter;
    if (m_pRightItem && !m_pRightItem->getParent())
        delete m_pRightItem;
    if (m_pHeader && !m_pHeader->getParent())
        delete m_pHeader;
    if (m_pPageFrame && !m_pPageFrame->getParent())
        delete m_pPageFrame;
    if (m_pGrid && !m_pGrid->getParent())
        delete m_pGrid;
    m_pSpinner = nullptr;
    m_pFooter = nullptr;
    m_pRightItem = nullptr;
    m_pHeader = nullptr;
    m_pPageFrame = nullptr;
    m_pGrid = nullptr;
    m_pHighlight = nullptr;
    m_pClickView = nullptr;
}

void TableFrame::onCreate() {
    CViewBase::setAlpha(0.0f);
    m_pGrid->setAlpha(0.0f);
    const int columns = NumOfColomnsInTable();
    m_columns = columns > 0 ? columns : 1;
    m_pGrid->setNumColumns(m_columns);
    m_pGrid->setAdapter(new DataTableAdapt(this));
    m_pGrid->setId(kGridViewId);
    addChild(m_pGrid, 0, 0, true);
}

int TableFrame::onEvent(int msg, CView* src, int a, int b) {
    // Only swipes that start on a view inside the table page it; the spinner's own
    // buttons leave swipes to this.
    if (msg == UI_EVENT_CLICK && src && src != this && src->isChildOf(this) && m_pSpinner) {
        if (b == SWIPE_TO_LEFT)
            m_pSpinner->doDecre();
        else if (b == SWIPE_TO_RIGHT)
            m_pSpinner->doIncre();
    }
    return CFrame::onEvent(msg, src, a, b);
}

bool TableFrame::pageWillChange(e_table_page_act, int) {
    return true;
}

void TableFrame::pageHasChange(e_table_page_act, int) {}

namespace {

CView* spinnerRow(CView* row, SpinFrame* spinner, int width) {
    if (row && spinner) {
        row->setAlpha(0.0f);
        row->setSize(width, TableFrame::kFooterHeight);
        if (CUIRelativeLayoutParams* lp = freshRules(spinner))
            lp->addRule(RULE_PARENT_RIGHT | RULE_CENTER_VERTICAL, row);
        if (spinner->getParent() != row)
            row->addChild(spinner, 0, 0, true);
    }
    return row;
}

} // namespace

CView* TableFrame::getTableFooter(CView* footer, SpinFrame* spinner) {
    return spinnerRow(footer, spinner, getWidth());
}

CView* TableFrame::getTableRightItem(CView* item, SpinFrame* spinner) {
    return spinnerRow(item, spinner, getWidth());
}

CView* TableFrame::getTableHeader(CView* header) {
    return header;
}

// ---- state ---------------------------------------------------------------------

void TableFrame::stateReset() {
    m_curPage = 1;
    m_pageCount = 0;
    m_rows = 0;
    m_selPos = 0;
    m_tableHeight = 0;
    m_bLayoutNeeded = false;
    if (CMaskView* mask = getHighlight()) {
        mask->resume();
        mask->setMask(false);
        mask->setVisible(false);
    }
    m_pHighlight = nullptr;
    m_pClickView = nullptr;
}

void TableFrame::updateTableFrame() {
    m_pGrid->updateByAdapter();
}

void TableFrame::syncCurPage(int page) {
    m_curPage = page;
}

void TableFrame::syncSelPos(int position) {
    m_selPos = position;
}

void TableFrame::setPageVisible(bool visible) {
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

void TableFrame::didPageEvent(e_table_page_act act) {
    CViewGuard self(this);
    if (act == TABLE_PAGE_NEXT) {
        if (!pageWillChange(act, m_curPage) || !self)
            return;
        if (m_curPage >= m_pageCount) {
            if (m_bWrap)
                m_curPage = 1;
        } else {
            ++m_curPage;
        }
    } else if (act == TABLE_PAGE_PREV) {
        if (!pageWillChange(act, m_curPage) || !self)
            return;
        if (m_curPage <= 1) {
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

void TableFrame::didSelectEvent(int position) {
    m_selPos = position;
    touchCell(position);
    didSelectRowAt(m_curPage, position, true);
}

void TableFrame::didClickEvent(int position) {
    m_selPos = position;
    touchCell(position);
    didClickedRowAt(m_curPage, position, true);
}

bool TableFrame::isOwnCell(const CView* view) const {
    if (!view || !m_pGrid)
        return false;
    for (CView* c = m_pGrid->firstChildView(); c; c = c->nextSiblingView())
        if (c == view)
            return true;
    return false;
}

CView* TableFrame::getClickView(unsigned) const {
    // Cells go when a page has no cells; only a cell the grid still holds counts.
    return isOwnCell(m_pClickView) ? m_pClickView : nullptr;
}

CView* TableFrame::getCell(int position) const {
    if (!m_pGrid || position < 0)
        return nullptr;
    int i = 0;
    for (CView* c = m_pGrid->firstChildView(); c; c = c->nextSiblingView(), ++i)
        if (i == position)
            return c;
    return nullptr;
}

CMaskView* TableFrame::maskOf(CView* cell) {
    return cell ? dynamic_cast<CMaskView*>(cell->findViewById(kMaskViewId)) : nullptr;
}

CMaskView* TableFrame::getHighlight() const {
    if (!m_pHighlight || !m_pGrid)
        return nullptr;
    for (CView* c = m_pGrid->firstChildView(); c; c = c->nextSiblingView())
        if (maskOf(c) == m_pHighlight)
            return m_pHighlight;
    return nullptr;
}

void TableFrame::moveHighlight(CMaskView* mask) {
    if (!mask)
        return;
    CMaskView* previous = getHighlight();
    if (previous && previous != mask) {
        previous->resume();
        previous->setVisible(false);
    }
    if (!mask->isVisible())
        mask->setVisible(true);
    mask->setMask(true);
    m_pHighlight = mask;
}

bool TableFrame::touchCell(int position) {
    CView* cell = getCell(position);
    if (!cell || !cell->isVisible())
        return false;
    m_pClickView = cell;
    moveHighlight(maskOf(cell));
    return true;
}

// ---- building a page -------------------------------------------------------------

void TableFrame::adopt(CView*& slot, CView* next) {
    if (next == slot)
        return;
    CView* old = slot;
    slot = next;
    if (!old)
        return;
    if (m_pSpinner && m_pSpinner->isChildOf(old)) {
        m_pSpinner->Detach();
        m_bSpinAdded = false;
    }
    if (next && next->isChildOf(old))
        next->Detach();
    if (old == m_pHeader || old == m_pFooter || old == m_pRightItem)
        return;
    if (!old->getParent() || old->getParent() == this) {
        old->Detach();
        CUIDeferredList::retire(old);
    }
}

void TableFrame::tablePrepare() {
    adopt(m_pHeader, getTableHeader(m_pHeader));
    adopt(m_pFooter, getTableFooter(m_pFooter, m_pSpinner));
    adopt(m_pRightItem, getTableRightItem(m_pRightItem, m_pSpinner));

    const int pages = numberOfPage();
    m_pageCount = pages > 0 ? pages : 0;
    if (m_curPage < 1)
        m_curPage = 1;
    if (m_pageCount < m_curPage)
        m_curPage = m_pageCount > 0 ? m_pageCount : 1;
    const int rows = numberOfRowsInTable();
    m_rows = rows > 0 ? rows : 0;
    // Tables that learn their shape after they were created take it here.
    const int columns = NumOfColomnsInTable();
    m_columns = columns > 0 ? columns : 1;
    if (m_pGrid->getNumColumns() != m_columns)
        m_pGrid->setNumColumns(m_columns);

    if (m_pFooter && m_pSpinner) {
        m_pSpinner->setSpinText(pageText(m_curPage, m_pageCount));
        if (!m_bSpinAdded) {
            m_pFooter->addChild(m_pSpinner, kSpinnerMinTouch, kSpinnerMinTouch, true);
            m_bSpinAdded = true;
        }
    }
    setPageVisible(m_pageCount > 1 && m_rows > 0);
    frameLayout();
}

void TableFrame::frameLayout() {
    if (!m_bLayoutNeeded)
        return;
    m_bLayoutNeeded = false;
    const int w = getWidth();
    const int h = getHeight();
    const bool bar = m_pPageFrame && m_pPageFrame->isVisible();
    int gridW = bar ? w - kPageBarWidth : w;
    int gridH = h;
    int gridTop = 0;

    if (m_pHeader && m_pHeader->getLayoutParams() &&
        m_pHeader->getLayoutParams()->m_height != CUILayoutParams::MATCH_PARENT) {
        CUIRelativeLayoutParams* lp = freshRules(m_pHeader);
        lp->m_width = w;
        lp->addRule(RULE_PARENT_TOP, this);
        m_pHeader->setLayoutPending(true);
        if (m_pHeader->getParent() != this)
            addChild(m_pHeader, 0, 0, true);
        const int headerH = m_pHeader->getHeight();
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
    // one left to fill the table is not placed.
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
    m_tableHeight = gridH;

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
        itemLp->m_x = 0;
        itemLp->m_y = 0;
        itemLp->m_leftMargin = gridW + (bar ? kPageBarWidth : 0);
        itemLp->m_topMargin = gridTop;
        m_pRightItem->setLayoutPending(true);
        if (m_pRightItem->getParent() != this)
            addChild(m_pRightItem, 0, 0, true);
    }
}

CView* TableFrame::tableGetView(int position, CView* cell) {
    CMaskView* mask = nullptr;
    const bool fresh = !cell;
    if (fresh) {
        cell = new CView();
        cell->setAlpha(0.0f);
        cell->setId(position);
        cell->addMouseListener(new TableCellListener(position, this));
        CMaskView* offered = new CMaskView();
        mask = getMaskView(offered, cell);
        if (mask && mask != offered)
            delete offered;
        else
            mask = offered;
        mask->setId(kMaskViewId);
    }
    if (!cell->isVisible())
        cell->setVisible(true);
    cell->setSize(m_pGrid->getWidth() / m_columns, getRowHeight(m_tableHeight, position));
    if (fresh && !m_bMaskOnTop)
        cell->addChild(mask, 0, 0, true);
    CView* holder = getCellView(position, m_curPage, cell);
    if (fresh && m_bMaskOnTop)
        (holder ? holder : cell)->addChild(mask, 0, 0, true);
    return cell;
}

void TableFrame::tableDidFinish() {
    if (m_pageCount == 0)
        return;
    const long long cells = static_cast<long long>(m_rows) * m_columns;
    if (cells <= 0)
        return;
    // The nearest shown cell at or before the selection.
    int position = m_selPos < cells ? m_selPos : static_cast<int>(cells - 1);
    if (position < 0)
        position = 0;
    CView* cell = nullptr;
    for (; position >= 0; --position) {
        cell = getCell(position);
        if (cell && cell->isVisible())
            break;
    }
    if (position < 0 || !cell)
        return;
    m_selPos = position;
    if (!getClickView())
        m_pClickView = cell;
    CViewGuard self(this);
    CViewGuard held(cell);
    didSelectRowAt(m_curPage, position, false);
    if (self && held)
        moveHighlight(maskOf(cell));
}

} // namespace GEngine
