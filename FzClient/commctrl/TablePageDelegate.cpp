/*
 * Turns page bar and spinner events into page turns of the table: increment means next, decrement
 * means previous, and without a table nothing happens.
 */
#include "FzClient/commctrl/TablePageDelegate.h"

#include "FzClient/commctrl/TableFrame.h"

namespace GEngine {

void TablePageDelegate::didNexEvent() {
    if (m_pTable)
        m_pTable->didPageEvent(TABLE_PAGE_NEXT);
}

void TablePageDelegate::didPrevEvent() {
    if (m_pTable)
        m_pTable->didPageEvent(TABLE_PAGE_PREV);
}

void TablePageDelegate::didIncrEvent(SpinFrame*) {
    didNexEvent();
}

void TablePageDelegate::didDecrEvent(SpinFrame*) {
    didPrevEvent();
}

} // namespace GEngine
