#pragma once
#include "FzCore/ui/CBaseAdapter.h"

namespace GEngine {

class CFriendInfoFrame;

// The friend grid's cells: as many as the friend page holds, each showing the
// friend of the own friend order at its place on the page, or hidden when that
// friend or their record is missing.
class CFriendInfoAdapter : public CBaseAdapter {
public:
    // View id of the first cell; the others follow.
    static constexpr int kFirstCellId = 500;

    explicit CFriendInfoAdapter(CFriendInfoFrame* frame) : m_pFrame(frame) {}

    int getCount() override;
    CView* getView(int index, CView* reuse, CView* grid) override;
    void initView(int index, CView* cell, CView* grid) override;

private:
    CFriendInfoFrame* m_pFrame;  // owns the grid that owns this
};

} // namespace GEngine
