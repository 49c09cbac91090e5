#pragma once
#include "FzClient/commctrl/SpinFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

// The mouse listener of a spinner button: a click is one step. A swipe that
// starts on the button is not a click; the list or table around it pages instead.
class SpinBtnListener : public CUIMouseListener {
public:
    SpinBtnListener(e_spin_btn_type type, SpinFrame* spinner) : m_type(type), m_pSpinner(spinner) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    e_spin_btn_type m_type;
    SpinFrame* m_pSpinner; // the spinner that owns the button
};

} // namespace GEngine
