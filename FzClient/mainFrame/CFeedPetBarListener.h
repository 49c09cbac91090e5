#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CFeedPetBarFrame;

// A cell of the pet feed bar: the bar, the feed and whether it is the base feed.
class CFeedPetBarListener : public CUIMouseListener {
public:
    CFeedPetBarListener(CFeedPetBarFrame* bar, unsigned feedId, bool baseFeed)
        : m_pBar(bar), m_nFeedId(feedId), m_bBaseFeed(baseFeed) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    unsigned getFeedId() const { return m_nFeedId; }
    bool isBaseFeed() const { return m_bBaseFeed; }

private:
    CFeedPetBarFrame* m_pBar;  // holds the cell that holds this listener
    unsigned m_nFeedId;
    bool m_bBaseFeed;
};

} // namespace GEngine
