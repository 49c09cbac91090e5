#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CUnitAnimal;

// A button of the animal unit bar, or the button of a box it asked with: the bar
// and the button kind (e_animal_buttonbar_btn_type).
class CAnimalButtonListener : public CUIMouseListener {
public:
    CAnimalButtonListener(CUnitAnimal* bar, int kind) : m_pBar(bar), m_nKind(kind) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    int getKind() const { return m_nKind; }

private:
    CUnitAnimal* m_pBar;  // lives as long as the single-animal screen
    int m_nKind;
};

} // namespace GEngine
