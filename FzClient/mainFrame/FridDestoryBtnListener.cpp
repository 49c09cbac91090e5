/*
 * A click passes the stored kind to the mischief pop-up, unless the guard shows that the pop-up is
 * gone.
 */
#include "FzClient/mainFrame/FridDestoryBtnListener.h"

#include "FzClient/mainFrame/FridDestoryBar.h"

namespace GEngine {

FridDestoryBtnListener::FridDestoryBtnListener(FridDestoryBar* bar, int kind) : m_pBar(bar), m_bar(bar), m_nKind(kind) {}

void FridDestoryBtnListener::mouseClicked(const CUIMouseEvent&) {
    if (m_bar)
        m_pBar->processCommand(m_nKind);
}

} // namespace GEngine
