/*
 * A click hands the listener's stored kind to its command bar.
 */
#include "FzClient/mainFrame/CUserCommandListener.h"

#include "FzClient/mainFrame/CUserCommandFrame.h"

namespace GEngine {

void CUserCommandListener::mouseClicked(const CUIMouseEvent&) {
    m_pBar->processCommand(m_nKind);
}

} // namespace GEngine
