#pragma once
#include <memory>

#include "FzClient/friend/RowsTableFrame.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

class FriendCardFrame;
struct tag_friend_info_data;

// What the request table and the candidate table share: a paged table (spinner
// footer) over one of the data pool's friend-info records, rows x columns cells
// (both 1 until set), a page count from the record's TotalNum, cells of view id
// 83 centred in their holders, no visible highlight, and a completed click on a
// cell that visits that player. Subclasses make and fill their cells.
class FriendTableFrame : public RowsTableFrame {
public:
    static constexpr int kItemViewId = 83;
    static constexpr int kSpinnerWidth = 120;
    static constexpr int kSpinnerHeight = 32;
    static constexpr int kSpinnerTouch = 48;
    static constexpr int kFooterMargin = 10;

    FriendTableFrame();

    int numberOfPage() override;
    void didSelectRowAt(int, int, bool) override {}
    void didClickedRowAt(int page, int position, bool byUser) override;
    CView* getCellView(int position, int page, CView* cell) override;
    CMaskView* getMaskView(CMaskView* proposed, CView* cell) override;
    CView* getTableFooter(CView* footer, SpinFrame* spinner) override;

    // The cell last clicked, or null (also once it is gone).
    FriendCardFrame* getTouchedItem() const;
    int getPagedCount() const { return m_nPagedCount; }

protected:
    // The record the table pages over.
    virtual const tag_friend_info_data& record() const = 0;
    // A new cell, and the cell filled from entry index of the record (hidden
    // when there is none).
    virtual FriendCardFrame* newItem() = 0;
    virtual void fillItem(FriendCardFrame* item, int index) = 0;
    // Before a visit starts from a touched cell.
    virtual void willVisit() {}
    // Where the footer's spinner sits (rules on the footer row).
    virtual int spinnerRules() const { return RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL; }

private:
    int m_nPagedCount = 0;
    // Cells go when a page is rebuilt with none: watched, not kept.
    std::unique_ptr<CViewGuard> m_touched;
};

} // namespace GEngine
