#pragma once
#include <cstdint>

#include "FzClient/commctrl/TableFrame.h"

namespace GEngine {

class CTextView;
struct tag_medal_info_type;

// The medal table of the medal dialog: rows x columns medals a page with a
// spinner footer; choosing one shows its description in the footer above the
// spinner. A medal counted 0 leaves its place empty. Under the game lock.
class CBadgeListFrame : public TableFrame {
public:
    static constexpr int kMaskTexture = 8096;
    static constexpr int kFooterHeight = 72;

    CBadgeListFrame();

    // Not owned until the footer takes it into the table.
    void setDscpView(CTextView* view) { m_pDscp = view; }
    void setRowsNum(int rows) { m_nRows = rows > 0 ? rows : 1; }
    void setColomns(int columns) { m_nColumns = columns > 0 ? columns : 1; }
    // No medal selected; back to page 1.
    void uiSateReset();
    // The medal at a place of a page, or null.
    tag_medal_info_type* medalAt(int page, int position) const;

    uint32_t getSelectedId() const { return m_nSelectedId; }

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
    uint32_t m_nSelectedId = 0;
    int m_nRows = 1;
    int m_nColumns = 1;
    CTextView* m_pDscp = nullptr;
};

} // namespace GEngine
