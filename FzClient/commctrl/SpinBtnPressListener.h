#pragma once
#include "FzClient/commctrl/SpinFrame.h"
#include "FzCore/ui/CBtnPressListener.h"

namespace GEngine {

// Repeats a spinner button's step while it is held, when the spinner allows long
// presses: nothing for the first 600 ms, then one step every 200 ms. A release
// starts over.
class SpinBtnPressListener : public CBtnPressListener {
public:
    SpinBtnPressListener(e_spin_btn_type type, SpinFrame* spinner)
        : m_type(type), m_pSpinner(spinner), m_bRepeating(false), m_heldMs(0.0f) {}

    // dt in milliseconds; called on every frame the button is drawn.
    void OnPress(float dt, bool pressed) override;

    bool isRepeating() const { return m_bRepeating; }
    float getHeldMs() const { return m_heldMs; }

private:
    e_spin_btn_type m_type;
    SpinFrame* m_pSpinner; // the spinner that owns the button
    bool m_bRepeating;
    float m_heldMs;
};

} // namespace GEngine
