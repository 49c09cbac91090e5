/*
 * Links a guard in at the head of its view's list and, while m_pView is still set, unlinks it on
 * destruction.
 */
#include "FzCore/ui/CViewGuard.h"

#include "FzCore/ui/CView.h"

namespace GEngine {

CViewGuard::CViewGuard(CView* view) : m_pView(view) {
    if (view) {
        m_pNext = view->m_pGuards;
        view->m_pGuards = this;
    }
}

CViewGuard::~CViewGuard() {
    if (!m_pView)
        return;
    // Walking pointers to links lets the first guard and a later one be removed by the same
    // assignment.
    CViewGuard** link = &m_pView->m_pGuards;
    while (*link && *link != this)
        link = &(*link)->m_pNext;
    if (*link)
        *link = m_pNext;
}

} // namespace GEngine
