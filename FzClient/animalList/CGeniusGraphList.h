#pragma once
#include <cstdint>

#include "FzClient/commctrl/TableFrame.h"
#include "FzClient/data/WhoseRanch.h"

namespace GEngine {

class CGeniusGraphState;

// The atlas's pages of kinds in collection order, 3 x 3 a page, with a spinner
// under them. Selecting a kind shows it in the detail panel.
class CGeniusGraphList : public TableFrame {
public:
    static constexpr int kMaskTexture = 8096;
    static constexpr int kSpinnerWidth = 120;
    static constexpr int kSpinnerTouch = 48;

    CGeniusGraphList();

    void setRanch(e_whose_ranch whose) { m_eWhose = whose; }
    e_whose_ranch getRanch() const { return m_eWhose; }
    // Not owned: the panel lives beside the table in the dialog.
    void setItemState(CGeniusGraphState* panel) { m_pPanel = panel; }
    void setRowsNum(int rows) { m_nRows = rows; }
    void setColomns(int columns) { m_nColumns = columns; }
    // Forgets the selected kind and returns to page 1.
    void uiSateReset();

    uint32_t getSelectedKind() const { return m_nKindId; }
    // The kinds the viewed ranch's owner may see (all below no level threshold).
    int shownKinds() const;

    int numberOfRowsInTable() override { return m_nRows; }
    int NumOfColomnsInTable() override { return m_nColumns; }
    int numberOfPage() override;
    void didSelectRowAt(int page, int position, bool byUser) override;
    void didClickedRowAt(int page, int position, bool byUser) override;
    CView* getCellView(int position, int page, CView* cell) override;
    int getRowHeight(int tableHeight, int position) override;
    CMaskView* getMaskView(CMaskView* proposed, CView* cell) override;
    void pageHasChange(e_table_page_act act, int newPage) override;
    CView* getTableFooter(CView* footer, SpinFrame* spinner) override;

private:
    // The collection index of a cell, or -1 when it shows no kind.
    int kindIndex(int page, int position) const;

    uint32_t m_nKindId = 0;
    int m_nRows = 1;
    int m_nColumns = 1;
    CGeniusGraphState* m_pPanel = nullptr;
    e_whose_ranch m_eWhose = WHOSE_OWN_RANCH;
};

} // namespace GEngine
