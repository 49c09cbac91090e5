#pragma once
#include <functional>

#include "FzClient/friend/RowsTableFrame.h"

namespace GEngine {

class RankListFrame;

// The ranking window's column of list names, one list selected: selecting
// another shows its entries from their first page and tells the window.
class RankTagListFrame : public RowsTableFrame {
public:
    static constexpr int kMaskTexture = 8180;
    static constexpr int kSpinnerWidth = 90;
    static constexpr int kSpinnerHeight = 32;
    static constexpr int kSpinnerTouch = 48;

    RankTagListFrame(int rows, int columns, RankListFrame* entries);

    int numberOfPage() override;
    void didSelectRowAt(int page, int position, bool byUser) override;
    CView* getCellView(int position, int page, CView* cell) override;
    CMaskView* getMaskView(CMaskView* proposed, CView* cell) override;
    CView* getTableFooter(CView* footer, SpinFrame* spinner) override;

    // Told of the list the player selected, after the entries table went to it.
    void setSelectionHandler(std::function<void(int listId)> handler) { m_onSelect = std::move(handler); }

    // The selected list's id (0: none).
    void setRankType(int id) { m_nListId = id; }
    int getRankType() const { return m_nListId; }
    // The id of the list at that index of the rankings, 0 when there is none.
    static int getRankType(int index);

private:
    int m_nListId = 0;
    RankListFrame* m_pEntries;  // a sibling in the ranking window
    std::function<void(int)> m_onSelect;
};

} // namespace GEngine
