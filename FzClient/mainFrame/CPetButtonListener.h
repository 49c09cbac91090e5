#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CUnitPet;

// The release button of the pet bar, or the button of its box: the bar and the
// button kind (release, release confirmed).
class CPetButtonListener : public CUIMouseListener {
public:
    CPetButtonListener(CUnitPet* bar, int kind) : m_pBar(bar), m_nKind(kind) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    int getKind() const { return m_nKind; }

private:
    CUnitPet* m_pBar;  // lives as long as the single-animal screen
    int m_nKind;
};

} // namespace GEngine
