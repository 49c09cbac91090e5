#pragma once
#include "FzClient/commctrl/TableFrame.h"

namespace GEngine {

class RankListFrame;

// The ranking window's column of list names, one list selected: selecting
// another shows its entries from their first page.
class RankTagListFrame : public TableFrame {
public:
    static constexpr int kMaskTexture = 8180;
    static constexpr int kSpinnerWidth = 90;
    static constexpr int kSpinnerHeight = 32;
    static constexpr int kSpinnerTouch = 48;

    RankTagListFrame(int rows, int columns, RankListFrame* entries);

    int numberOfRowsInTable() override { return m_nRows; }
    int NumOfColomnsInTable() override { return m_nColumns; }
    int numberOfPage() override;
    void didSelectRowAt(int page, int position, bool byUser) override;
    void didClickedRowAt(int, int, bool) override {}
    CView* getCellView(int position, int page, CView* cell) override;
    int getRowHeight(int tableHeight, int position) override;
    CMaskView* getMaskView(CMaskView* proposed, CView* cell) override;
    void pageHasChange(e_table_page_act, int) override {}
    CView* getTableFooter(CView* footer, SpinFrame* spinner) override;

    // The selected list's id (0: none).
    void setRankType(int id) { m_nListId = id; }
    int getRankType() const { return m_nListId; }
    // The id of the list at that index of the rankings, 0 when there is none.
    static int getRankType(int index);

private:
    int m_nRows;
    int m_nColumns;
    int m_nListId = 0;
    RankListFrame* m_pEntries;  // a sibling in the ranking window
};

} // namespace GEngine
