/*
 * Passes a click to the pet bar with the kind given at construction.
 */
#include "FzClient/mainFrame/CPetButtonListener.h"

#include "FzClient/mainFrame/CUnitPet.h"

namespace GEngine {

void CPetButtonListener::mouseClicked(const CUIMouseEvent&) { m_pBar->processCommand(m_nKind); }

} // namespace GEngine
