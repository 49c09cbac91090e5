#pragma once
#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzCore/ui/CBaseAdapter.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class BreedListCell;
class BreedListFrame;
class CBreedItemState;
class CGridView;
class SpinFrame;

// How the grid's page changes.
enum e_page_act {
    PAGE_ACT_NEXT = 0,
    PAGE_ACT_PREV = 1,
    PAGE_ACT_REFRESH = 2,
};

// A cell's clicks: a swipe pages the grid, a tap selects the cell.
class BreedGridListener : public CUIMouseListener {
public:
    BreedGridListener(int index, BreedListFrame* list) : m_index(index), m_pList(list) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    int m_index;
    BreedListFrame* m_pList;  // owns the grid that owns the cell that owns this
};

// The page spinner: plus the next page, minus the previous one.
class BreedGridPageDelegate : public SpinEventDelegate {
public:
    explicit BreedGridPageDelegate(BreedListFrame* list) : m_pList(list) {}
    void didIncrEvent(SpinFrame* spinner) override;
    void didDecrEvent(SpinFrame* spinner) override;

private:
    BreedListFrame* m_pList;
};

// The grid's cells: eight, each showing the kind of its place on the current
// page or hidden past the last kind.
class BreedGridAdapt : public CBaseAdapter {
public:
    explicit BreedGridAdapt(BreedListFrame* list) : m_pList(list) {}

    int getCount() override;
    CView* getView(int index, CView* reuse, CView* grid) override;
    void didFinishAllView() override;

private:
    BreedListFrame* m_pList;  // owns the grid that owns this
};

// The system kinds eight to a page (four columns, two rows) with a page spinner;
// the selected kind goes to the details panel. Pages do not wrap.
class BreedListFrame : public CFrame {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 140;
    static constexpr unsigned kPerPage = 8;
    static constexpr int kColumns = 4;

    BreedListFrame();
    ~BreedListFrame() override;

    void onCreate() override;

    virtual void didPageIncrease(unsigned page);
    virtual void didPageDecrease(unsigned page);
    virtual unsigned getCurPage();
    virtual unsigned getCurPos();
    virtual void didClickGrid(unsigned page, unsigned position);
    // The cell to fill: reuse when given, else a new one.
    virtual BreedListCell* getBreedListCell(BreedListCell* reuse);
    // The number of system kinds.
    virtual unsigned getGridCount();

    // The kind id at position i of the current page, 0 past the end.
    unsigned getGridContent(unsigned i);
    void updataGridFrame(e_page_act act);
    // Moves the mask to the cell at position and selects its kind.
    void updataGridCell(unsigned page, unsigned position);
    void setPageText(unsigned page, unsigned pages);
    void uiStateReset();
    // Pages the kinds fill: at least one.
    static unsigned pagesFor(unsigned count);

    void setDetails(CBreedItemState* details) { m_pDetails = details; }
    unsigned getOffset() const { return m_offset; }
    CGridView* getGrid() const { return m_pGrid; }
    SpinFrame* getSpinner() const { return m_pSpinner; }
    // The cell of that position, or null before the grid is built.
    BreedListCell* cellAt(unsigned position) const;

private:
    CGridView* m_pGrid;
    SpinFrame* m_pSpinner;
    CBreedItemState* m_pDetails = nullptr;  // the dialog's, beside this list
    unsigned m_page = 1;
    unsigned m_pos = 0;
    unsigned m_offset = 0;
    int m_selected = -1;
};

} // namespace GEngine
