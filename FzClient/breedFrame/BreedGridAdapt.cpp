/*
 * Feeds the partner grid from the list frame, which holds the page and the selection. A fresh cell
 * gets its size, id and listener once, while its kind is looked up again on every call.
 */
#include "FzClient/breedFrame/BreedGridAdapt.h"

#include "FzClient/breedFrame/BreedListCell.h"
#include "FzClient/breedFrame/BreedListFrame.h"

namespace GEngine {

int BreedGridAdapt::getCount() { return static_cast<int>(BreedListFrame::kPerPage); }

CView* BreedGridAdapt::getView(int index, CView* reuse, CView*) {
    BreedListCell* cell = m_pList->getBreedListCell(dynamic_cast<BreedListCell*>(reuse));
    if (!reuse) {
        cell->setSize(BreedListCell::kSize, BreedListCell::kSize);
        // The id is the grid place, by which the list frame finds the cell again.
        cell->setId(index);
        cell->addMouseListener(new BreedGridListener(index, m_pList));
    }
    const unsigned kind = m_pList->getGridContent(static_cast<unsigned>(index));
    if (kind != 0) {
        cell->updataCell(kind, true);
        cell->setVisible(true);
    } else {
        cell->setVisible(false);
    }
    return cell;
}

void BreedGridAdapt::didFinishAllView() { m_pList->updataGridCell(m_pList->getCurPage(), m_pList->getCurPos()); }

} // namespace GEngine
