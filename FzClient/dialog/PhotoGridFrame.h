#pragma once
#include <cstdint>
#include <memory>

#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzCore/ui/CBaseAdapter.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

class CGridView;
class GridDataDelegate;
class PhotoGridCell;
class SpinFrame;

// The avatar grid: the 32 avatar pictures (801 to 832), ten a page in two rows
// of five, with a page spinner. A plain tap selects (the delegate hears the
// index and picture), a swipe pages. Paging moves neither the highlight nor the
// choice. Under the game lock.
class PhotoGridFrame : public CFrame {
public:
    static constexpr int kColumns = 5;
    static constexpr int kPerPage = 10;
    static constexpr int kCount = 32;
    static constexpr int kSpinnerId = 1351;
    static constexpr int kGridId = 1352;
    // e_page_act of updataGridFrame
    enum e_act { ACT_NEXT = 0, ACT_PREV = 1, ACT_SAME = 2 };

    PhotoGridFrame();
    ~PhotoGridFrame() override;

    void onCreate() override;

    // Owned.
    void setGridDataDelegate(GridDataDelegate* delegate);

    virtual void didPageIncrease(int page) { m_nPage = page + 1; }
    virtual void didPageDecrease(int page) { m_nPage = page - 1; }
    virtual int getCurPage() const { return m_nPage; }
    virtual int getCurPos() const { return m_nPos; }
    virtual void didClickGrid(int page, int position);
    virtual PhotoGridCell* getPhotoGridCell(PhotoGridCell* cell);
    virtual void getGridContent(uint32_t& pictureId, int page, int position) const;
    virtual int getGridCount() const { return kCount; }

    // Page 1, position 0, spinner "1/4".
    void uiStateReset();
    void updataGridFrame(int act);
    // The selection of the cell at position of the page shown.
    void updataGridCell(int page, int position);
    int pageCount() const;

    CGridView* getGrid() const { return m_pGrid; }
    SpinFrame* getSpinner() const { return m_pSpinner; }
    PhotoGridCell* getHighlighted() const;

private:
    CGridView* m_pGrid = nullptr;
    SpinFrame* m_pSpinner = nullptr;
    int m_nPage = 1;
    uint8_t m_nPos = 0;
    std::unique_ptr<CViewGuard> m_pHighlighted;
    std::unique_ptr<GridDataDelegate> m_pDelegate;
};

// The grid's cells: ten, each refilled for the page shown.
class PhotoGridAdapt : public CBaseAdapter {
public:
    explicit PhotoGridAdapt(PhotoGridFrame* frame) : m_pFrame(frame) {}
    int getCount() override { return PhotoGridFrame::kPerPage; }
    CView* getView(int index, CView* reuse, CView* grid) override;

private:
    PhotoGridFrame* m_pFrame;  // owns the grid that owns this adapter
};

// A cell's taps: a plain one selects, a swipe steps the spinner.
class PhotoGridListener : public CUIMouseListener {
public:
    PhotoGridListener(int position, PhotoGridFrame* frame) : m_nPosition(position), m_pFrame(frame) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    int m_nPosition;
    PhotoGridFrame* m_pFrame;
};

// The page spinner's steps.
class PhotoGridPageDelegate : public SpinEventDelegate {
public:
    explicit PhotoGridPageDelegate(PhotoGridFrame* frame) : m_pFrame(frame) {}
    void didDecrEvent(SpinFrame*) override { m_pFrame->updataGridFrame(PhotoGridFrame::ACT_PREV); }
    void didIncrEvent(SpinFrame*) override { m_pFrame->updataGridFrame(PhotoGridFrame::ACT_NEXT); }

private:
    PhotoGridFrame* m_pFrame;
};

} // namespace GEngine
