/*
 * Turns pager taps into didPageEvent calls on the list; the spinner's plus and minus reuse the
 * page-bar handlers, so both pagers take one path.
 */
#include "FzClient/commctrl/ListPageDelegate.h"

#include "FzClient/commctrl/ListFrame.h"

namespace GEngine {

void ListPageDelegate::didNexEvent() {
    if (m_pList)
        m_pList->didPageEvent(LIST_PAGE_NEXT);
}

void ListPageDelegate::didPrevEvent() {
    if (m_pList)
        m_pList->didPageEvent(LIST_PAGE_PREV);
}

void ListPageDelegate::didIncrEvent(SpinFrame*) {
    didNexEvent();
}

void ListPageDelegate::didDecrEvent(SpinFrame*) {
    didPrevEvent();
}

} // namespace GEngine
