#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CFeedBarFrame;

// A cell of the animal feed bar: the bar and the feed.
class CFeedBarListener : public CUIMouseListener {
public:
    CFeedBarListener(CFeedBarFrame* bar, unsigned feedId) : m_pBar(bar), m_nFeedId(feedId) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    unsigned getFeedId() const { return m_nFeedId; }

private:
    CFeedBarFrame* m_pBar;  // holds the cell that holds this listener
    unsigned m_nFeedId;
};

} // namespace GEngine
