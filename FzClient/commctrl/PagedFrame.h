#pragma once
#include <string>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CGridView;
class CMaskView;
class CPageFrame;
class CUIMouseListener;
class SpinFrame;

// What the paged list and the paged table have in common: a grid showing one page,
// a pager (page bar or spinner in a footer row), optional header and footer rows
// (and, for tables, a right-hand item), the page counters with wrap-around paging,
// and the placement of all of these. The concrete classes make the pager, ask
// their own hooks and build the cells.
class PagedFrame : public CFrame {
public:
    // View id of the highlight inside each cell.
    static constexpr int kMaskViewId = 77;
    static constexpr int kPageBarWidth = 32;
    static constexpr int kFooterHeight = 32;

    ~PagedFrame() override;

    // Set without any other effect (for the next build).
    void syncCurPage(int page);
    void syncSelPos(int position);
    // Shows (with the "page/pages" text) or hides the pager.
    void setPageVisible(bool visible);
    // Paging past the last page goes to the first and back (on when made).
    void setWrap(bool wrap) { m_bWrap = wrap; }
    bool isWrap() const { return m_bWrap; }

    int getCurPage() const { return m_curPage; }
    int getPageCount() const { return m_pageCount; }
    int getRowCount() const { return m_rows; }
    int getSelPos() const { return m_selPos; }
    CGridView* getGrid() const { return m_pGrid; }
    CPageFrame* getPageFrame() const { return m_pPageFrame; }
    SpinFrame* getSpinFrame() const { return m_pSpinner; }
    CView* getHeader() const { return m_pHeader; }
    CView* getFooter() const { return m_pFooter; }
    // The highlighted cell's mask, or null (never a mask that went with its cell).
    CMaskView* getHighlight() const;
    // The cell at position on the current page, or null.
    CView* getCell(int position) const;

protected:
    enum PageAct {
        kPageNext = 1,
        kPagePrev = 2,
    };

    PagedFrame();

    // The concrete class's pageWillChange and pageHasChange.
    virtual bool allowPageTurn(int act, int currentPage) = 0;
    virtual void pageTurned(int act, int newPage) = 0;
    // The highlight a cell holds, or null.
    virtual CMaskView* cellMask(CView* cell) const;

    // Counters back to page 1 with nothing counted (the highlight is left alone).
    void resetCounters();
    // Rebuilds the page at the next layout.
    void rebuild();
    // Next or previous page, when allowPageTurn agrees.
    void turnPage(int act);
    // Takes the page count and keeps the current page within it.
    void settlePage(int pages);
    // Shows the page text on the footer's spinner, adding it the first time.
    void showSpinnerPage();
    // A transparent row of the footer height as wide as this frame, holding the
    // spinner at its right end (when both are given).
    CView* spinnerRow(CView* row, SpinFrame* spinner);
    // Takes a view from a hook into a slot: the previous one goes.
    void adopt(CView*& slot, CView* next);
    // Places header, footer, grid, page bar and right item, when layout is needed.
    void frameLayout();
    // A new transparent cell for position with its mouse listener.
    CView* newCell(int position, CUIMouseListener* listener);
    // The highlight of a new cell: the hook's answer, or the offered mask when it
    // answered that or nothing (any other answer replaces the offered one).
    static CMaskView* settleMask(CMaskView* offered, CMaskView* answer);
    // The nearest shown cell at or before the selection among count cells, -1 when
    // none is shown.
    int nearestShownCell(long long count) const;
    // Deletes the parts that are not in this frame's subtree (those go with it),
    // each once; extra is one more slot (the right item). All slots end up null.
    void releaseParts(CView*& extra);

    static std::string pageText(int page, int pages);
    // The rules of a view that is placed again on every build.
    static CUIRelativeLayoutParams* freshRules(CView* view);

    CPageFrame* m_pPageFrame;
    SpinFrame* m_pSpinner;
    CGridView* m_pGrid;
    CMaskView* m_pHighlight;
    int m_curPage;
    int m_pageCount;
    int m_rows;
    int m_selPos;
    // The grid's height at the last layout.
    int m_gridHeight;
    bool m_bLayoutNeeded;
    CView* m_pHeader;
    CView* m_pFooter;
    // A right-hand item of a fixed width stands right of the grid; only tables
    // make one.
    CView* m_pRightItem;
    bool m_bWrap;
    bool m_bSpinAdded;
};

} // namespace GEngine
