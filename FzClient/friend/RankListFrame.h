#pragma once
#include "FzClient/commctrl/TableFrame.h"

namespace GEngine {

class RankItem;

// The ranking window's entries of one list, five a page.
class RankListFrame : public TableFrame {
public:
    static constexpr int kMaskTexture = 8180;
    static constexpr int kSpinnerWidth = 120;
    static constexpr int kSpinnerHeight = 32;
    static constexpr int kSpinnerTouch = 48;
    static constexpr int kSpinnerRightMargin = 10;
    // Pages reported for a list the rankings do not hold.
    static constexpr int kPagesOfMissingList = 10;

    RankListFrame(int rows, int columns);

    int numberOfRowsInTable() override { return m_nRows; }
    int NumOfColomnsInTable() override { return m_nColumns; }
    int numberOfPage() override;
    void didSelectRowAt(int, int, bool) override {}
    void didClickedRowAt(int, int, bool) override {}
    CView* getCellView(int position, int page, CView* cell) override;
    int getRowHeight(int tableHeight, int position) override;
    CMaskView* getMaskView(CMaskView* proposed, CView* cell) override;
    void pageHasChange(e_table_page_act, int) override {}
    CView* getTableFooter(CView* footer, SpinFrame* spinner) override;

    // The list shown, by id.
    void setRankType(int id) { m_nListId = id; }
    int getRankType() const { return m_nListId; }
    // The list of that id in the rankings, or null.
    static RankItem* listOf(int id);

private:
    int m_nRows;
    int m_nColumns;
    int m_nListId = 0;
};

} // namespace GEngine
