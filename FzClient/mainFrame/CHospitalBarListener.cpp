/*
 * Forwards a tapped cell's stored kind to the bar's processCommand.
 */
#include "FzClient/mainFrame/CHospitalBarListener.h"

#include "FzClient/mainFrame/CHospitalBar.h"

namespace GEngine {

void CHospitalBarListener::mouseClicked(const CUIMouseEvent&) { m_pBar->processCommand(m_nKind); }

} // namespace GEngine
