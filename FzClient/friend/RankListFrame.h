#pragma once
#include "FzClient/friend/RowsTableFrame.h"

namespace GEngine {

class RankItem;

// The ranking window's entries of one list, five a page.
class RankListFrame : public RowsTableFrame {
public:
    static constexpr int kMaskTexture = 8180;
    static constexpr int kSpinnerWidth = 120;
    static constexpr int kSpinnerHeight = 32;
    static constexpr int kSpinnerTouch = 48;
    static constexpr int kSpinnerRightMargin = 10;
    // Pages reported for a list the rankings do not hold.
    static constexpr int kPagesOfMissingList = 10;

    RankListFrame(int rows, int columns);

    int numberOfPage() override;
    void didSelectRowAt(int, int, bool) override {}
    CView* getCellView(int position, int page, CView* cell) override;
    CMaskView* getMaskView(CMaskView* proposed, CView* cell) override;
    CView* getTableFooter(CView* footer, SpinFrame* spinner) override;

    // The list shown, by id.
    void setRankType(int id) { m_nListId = id; }
    int getRankType() const { return m_nListId; }
    // The list of that id in the rankings, or null.
    static RankItem* listOf(int id);

private:
    int m_nListId = 0;
};

} // namespace GEngine
