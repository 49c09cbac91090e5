/*
 * Passes a tapped cell's feed id and base-feed flag to the bar's processFeed.
 */
#include "FzClient/mainFrame/CFeedPetBarListener.h"

#include "FzClient/mainFrame/CFeedPetBarFrame.h"

namespace GEngine {

void CFeedPetBarListener::mouseClicked(const CUIMouseEvent&) { m_pBar->processFeed(m_nFeedId, m_bBaseFeed); }

} // namespace GEngine
