#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CTeaseBarFrame;

// A button of the tease bar: the bar and the prank.
class CTeaseBarListener : public CUIMouseListener {
public:
    CTeaseBarListener(CTeaseBarFrame* bar, int kind) : m_pBar(bar), m_nKind(kind) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    int getKind() const { return m_nKind; }

private:
    CTeaseBarFrame* m_pBar;  // holds the button that holds this listener
    int m_nKind;
};

} // namespace GEngine
