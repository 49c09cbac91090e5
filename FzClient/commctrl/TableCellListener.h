#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class TableFrame;

// The mouse listener of a table cell: touch-down selects the cell, a click (not a
// swipe, which the table turns into paging) reports it as clicked.
class TableCellListener : public CUIMouseListener {
public:
    TableCellListener(int position, TableFrame* table) : m_position(position), m_pTable(table) {}

    void mouseDown(const CUIMouseEvent& ev) override;
    void mouseClicked(const CUIMouseEvent& ev) override;

    int getPosition() const { return m_position; }

private:
    int m_position;
    TableFrame* m_pTable; // owns the grid that owns the cell
};

} // namespace GEngine
