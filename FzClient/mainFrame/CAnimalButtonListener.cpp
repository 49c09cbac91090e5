/*
 * Passes a click, with the button's kind, to the animal unit bar.
 */
#include "FzClient/mainFrame/CAnimalButtonListener.h"

#include "FzClient/mainFrame/CUnitAnimal.h"

namespace GEngine {

void CAnimalButtonListener::mouseClicked(const CUIMouseEvent&) { m_pBar->processCommand(m_nKind); }

} // namespace GEngine
