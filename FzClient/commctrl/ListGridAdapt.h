#pragma once
#include "FzCore/ui/CBaseAdapter.h"

namespace GEngine {

class ListFrame;

// The adapter of a paged list's grid: one cell per row of the current page.
class ListGridAdapt : public CBaseAdapter {
public:
    explicit ListGridAdapt(ListFrame* list) : m_pList(list) {}

    int getCount() override;
    // Prepares the page (counts, clamping, pager, layout).
    void willGetView() override;
    CView* getView(int index, CView* reuse, CView* grid) override;
    // Re-selects the selected row.
    void didFinishAllView() override;

private:
    ListFrame* m_pList; // owns the grid, which owns this adapter
};

} // namespace GEngine
