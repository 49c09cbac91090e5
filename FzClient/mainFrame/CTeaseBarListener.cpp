/*
 * Passes each click to the bar with the listener's stored kind.
 */
#include "FzClient/mainFrame/CTeaseBarListener.h"

#include "FzClient/mainFrame/CTeaseBarFrame.h"

namespace GEngine {

void CTeaseBarListener::mouseClicked(const CUIMouseEvent&) { m_pBar->processCommand(m_nKind); }

} // namespace GEngine
