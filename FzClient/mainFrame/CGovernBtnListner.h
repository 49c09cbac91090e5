#pragma once
#include "FzClient/data/WhoseRanch.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CGovernbuttonbar;

// A button of the care pop-up: the pop-up, the act and the ranch kind.
class CGovernBtnListner : public CUIMouseListener {
public:
    CGovernBtnListner(CGovernbuttonbar* bar, int kind, e_whose_ranch whose)
        : m_pBar(bar), m_nKind(kind), m_eWhose(whose) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    int getKind() const { return m_nKind; }
    e_whose_ranch getWhose() const { return m_eWhose; }

private:
    CGovernbuttonbar* m_pBar; // holds the button that holds this listener
    int m_nKind;
    e_whose_ranch m_eWhose;
};

} // namespace GEngine
