/*
 * Forwards a tap, as the button's stored kind, to the pop-up's processCommand.
 */
#include "FzClient/mainFrame/CGovernBtnListner.h"

#include "FzClient/mainFrame/CGovernbuttonbar.h"

namespace GEngine {

void CGovernBtnListner::mouseClicked(const CUIMouseEvent&) {
    m_pBar->processCommand(m_nKind);
}

} // namespace GEngine
