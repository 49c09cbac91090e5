#include "FzCore/ui/CGridView.h"

#include <deque>
#include <vector>

#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CBaseAdapter.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

CGridView::CGridView()
    : m_pAdapter(nullptr), m_columns(1), m_hSpace(0), m_vSpace(0), m_padLeft(0), m_padRight(0), m_padTop(0),
      m_padFourth(0) {
    setKind(VIEW_KIND_GRID);
}

CGridView::~CGridView() {
    // An adapter may be running (a cell's callback that frees the grid).
    CUIDeferredList::retire(m_pAdapter);
    m_pAdapter = nullptr;
}

CNode* CGridView::Copy() {
    return finishCopy(new CGridView());
}

void CGridView::Copy(CNode* target) {
    CView::Copy(target);
    CGridView* t = dynamic_cast<CGridView*>(target);
    if (!t || t == this)
        return;
    // The adapter stays with this grid; the copy keeps the copied cells as they are.
    t->m_columns = m_columns;
    t->m_hSpace = m_hSpace;
    t->m_vSpace = m_vSpace;
    t->m_padLeft = m_padLeft;
    t->m_padRight = m_padRight;
    t->m_padTop = m_padTop;
    t->m_padFourth = m_padFourth;
}

void CGridView::setAdapter(CBaseAdapter* adapter) {
    if (adapter != m_pAdapter) {
        CUIDeferredList::retire(m_pAdapter);
        m_pAdapter = adapter;
    }
    setLayoutPending(true);
}

void CGridView::setNumColumns(int columns) {
    m_columns = columns < 1 ? 1 : columns;
    setLayoutPending(true);
}

void CGridView::setHorizontalSpace(int space) {
    m_hSpace = space;
    setLayoutPending(true);
}

void CGridView::setVerticalSpace(int space) {
    m_vSpace = space;
    setLayoutPending(true);
}

void CGridView::setPadding(int left, int right, int top, int fourth) {
    m_padLeft = left;
    m_padRight = right;
    m_padTop = top;
    m_padFourth = fourth;
    setLayoutPending(true);
}

void CGridView::requestLayout(bool withBrothers) {
    CViewGuard self(this);
    PrepareViews();
    if (self)
        CView::requestLayout(withBrothers);
}

void CGridView::PrepareViews() {
    CBaseAdapter* adapter = m_pAdapter;
    if (!adapter)
        return;
    // The adapter is screen code: it may replace itself or free cells; whatever it
    // retires lives until this pass is over.
    CUIDeferredList::Scope pass;
    CViewGuard self(this);
    adapter->willGetView();
    if (!self)
        return;
    int n = adapter->getCount();
    if (n < 0)
        n = 0;
    if (n == 0) {
        removeAllChilds();
        return;
    }

    // Watched, since a refill may free another cell.
    std::deque<CViewGuard> existing;
    for (CView* c = firstChildView(); c; c = c->nextSiblingView())
        existing.emplace_back(c);
    const int had = static_cast<int>(existing.size());
    for (int i = 0; i < had && self; ++i) {
        CView* cell = existing[i].get();
        if (!cell)
            continue;
        if (i < n)
            adapter->getView(i, cell, this);
        else
            cell->setVisible(false);
    }
    existing.clear();
    for (int i = had; i < n && self; ++i) {
        CView* cell = adapter->getView(i, nullptr, this);
        if (!self) {
            // The grid went while the cell was made; nobody else would own it.
            if (cell && !cell->getParent())
                delete cell;
            return;
        }
        addChild(cell, 0, 0, true);
    }
    if (!self)
        return;
    adapter->didFinishAllView();
    if (!self)
        return;

    // The cells as they are now, in child order; the first n are shown and placed.
    std::deque<CViewGuard> shown;
    for (CView* c = firstChildView(); c && static_cast<int>(shown.size()) < n; c = c->nextSiblingView())
        shown.emplace_back(c);
    for (size_t i = 0; i < shown.size() && self; ++i)
        if (CView* cell = shown[i].get())
            adapter->initView(static_cast<int>(i), cell, this);
    shown.clear();
    if (!self)
        return;

    std::vector<CView*> cells;
    for (CView* c = firstChildView(); c && static_cast<int>(cells.size()) < n; c = c->nextSiblingView())
        cells.push_back(c);
    if (cells.empty())
        return;
    const int cellW = cells[0]->getWidth();
    const int cellH = cells[0]->getHeight();
    for (size_t i = 0; i < cells.size(); ++i) {
        CUIRelativeLayoutParams* lp = cells[i]->getLayoutParams();
        if (!lp)
            continue;
        const int row = static_cast<int>(i) / m_columns;
        const int col = static_cast<int>(i) % m_columns;
        lp->clearRules();
        lp->m_leftMargin = m_padLeft + col * (cellW + m_hSpace);
        lp->m_topMargin = m_padTop + row * (cellH + m_vSpace);
        cells[i]->setLayoutPending(true);
    }
}

} // namespace GEngine
