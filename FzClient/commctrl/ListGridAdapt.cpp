/*
 * Passes each grid callback on to the owning list, so the page logic stays there; without a list
 * the grid gets zero rows and null cells.
 */
#include "FzClient/commctrl/ListGridAdapt.h"

#include "FzClient/commctrl/ListFrame.h"

namespace GEngine {

int ListGridAdapt::getCount() {
    return m_pList ? m_pList->m_rows : 0;
}

void ListGridAdapt::willGetView() {
    if (m_pList)
        m_pList->listPrepare();
}

CView* ListGridAdapt::getView(int index, CView* reuse, CView* grid) {
    (void)grid;
    return m_pList ? m_pList->listGetView(index, reuse) : nullptr;
}

void ListGridAdapt::didFinishAllView() {
    if (m_pList)
        m_pList->listDidFinish();
}

} // namespace GEngine
