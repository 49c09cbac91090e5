#include "FzClient/commctrl/DataTableAdapt.h"

#include "FzClient/commctrl/TableFrame.h"

namespace GEngine {

int DataTableAdapt::getCount() {
    if (!m_pTable)
        return 0;
    const long long cells = static_cast<long long>(m_pTable->m_rows) * m_pTable->m_columns;
    // A table asking for more cells than fit in an int gets none.
    return cells > 0 && cells <= 0x7FFFFFFF ? static_cast<int>(cells) : 0;
}

void DataTableAdapt::willGetView() {
    if (m_pTable)
        m_pTable->tablePrepare();
}

CView* DataTableAdapt::getView(int index, CView* reuse, CView* grid) {
    (void)grid;
    return m_pTable ? m_pTable->tableGetView(index, reuse) : nullptr;
}

void DataTableAdapt::didFinishAllView() {
    if (m_pTable)
        m_pTable->tableDidFinish();
}

} // namespace GEngine
