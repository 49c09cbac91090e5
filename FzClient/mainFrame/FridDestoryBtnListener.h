#pragma once
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

class FridDestoryBar;

// A button of the mischief pop-up, or of the box it shows: the pop-up and a kind.
// The box may outlive the pop-up; a click then does nothing.
class FridDestoryBtnListener : public CUIMouseListener {
public:
    FridDestoryBtnListener(FridDestoryBar* bar, int kind);

    void mouseClicked(const CUIMouseEvent& ev) override;

    int getKind() const { return m_nKind; }

private:
    FridDestoryBar* m_pBar; // not owned
    CViewGuard m_bar;
    int m_nKind;
};

} // namespace GEngine
