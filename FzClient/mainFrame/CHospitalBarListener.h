#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CHospitalBar;

// A cell of the hospital bar: the bar and the cell's kind (cure, or its item).
class CHospitalBarListener : public CUIMouseListener {
public:
    CHospitalBarListener(CHospitalBar* bar, unsigned kind) : m_pBar(bar), m_nKind(kind) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    unsigned getKind() const { return m_nKind; }

private:
    CHospitalBar* m_pBar;  // holds the cell that holds this listener
    unsigned m_nKind;
};

} // namespace GEngine
