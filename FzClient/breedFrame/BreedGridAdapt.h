#pragma once
#include "FzCore/ui/CBaseAdapter.h"

namespace GEngine {

class BreedListFrame;

// The system-partner grid's cells: eight, each showing the kind of its place on
// the current page or hidden past the last kind.
class BreedGridAdapt : public CBaseAdapter {
public:
    explicit BreedGridAdapt(BreedListFrame* list) : m_pList(list) {}

    int getCount() override;
    CView* getView(int index, CView* reuse, CView* grid) override;
    void didFinishAllView() override;

private:
    BreedListFrame* m_pList;  // owns the grid that owns this
};

} // namespace GEngine
