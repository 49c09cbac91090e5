#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class ListFrame;

// The mouse listener of a row cell: a click selects the row; a swipe pages a list
// that has a spinner (towards smaller x: previous page, larger x: next page).
class ListCellListener : public CUIMouseListener {
public:
    ListCellListener(int position, ListFrame* list) : m_position(position), m_pList(list) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    int getPosition() const { return m_position; }

private:
    int m_position;
    ListFrame* m_pList; // owns the grid that owns the cell
};

} // namespace GEngine
