#pragma once
#include "FzCore/ui/CBaseAdapter.h"

namespace GEngine {

class TableFrame;

// The adapter of a paged table's grid: rows x columns cells of the current page.
class DataTableAdapt : public CBaseAdapter {
public:
    explicit DataTableAdapt(TableFrame* table) : m_pTable(table) {}

    int getCount() override;
    void willGetView() override;
    CView* getView(int index, CView* reuse, CView* grid) override;
    void didFinishAllView() override;

private:
    TableFrame* m_pTable; // owns the grid, which owns this adapter
};

} // namespace GEngine
