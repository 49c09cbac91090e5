/*
 * Forwards a cell's mouse input to its table by position, dropping clicks that are swipes and
 * ignoring a null table.
 */
#include "FzClient/commctrl/TableCellListener.h"

#include "FzClient/commctrl/TableFrame.h"

namespace GEngine {

void TableCellListener::mouseDown(const CUIMouseEvent&) {
    if (m_pTable)
        m_pTable->didSelectEvent(m_position);
}

void TableCellListener::mouseClicked(const CUIMouseEvent& ev) {
    if (m_pTable && ev.getExtra() == SWIPE_NONE)
        m_pTable->didClickEvent(m_position);
}

} // namespace GEngine
