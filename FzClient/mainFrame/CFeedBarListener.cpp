/*
 * Passes a tap on a feed cell to its bar, with the cell's feed id.
 */
#include "FzClient/mainFrame/CFeedBarListener.h"

#include "FzClient/mainFrame/CFeedBarFrame.h"

namespace GEngine {

void CFeedBarListener::mouseClicked(const CUIMouseEvent&) { m_pBar->processFeed(m_nFeedId); }

} // namespace GEngine
