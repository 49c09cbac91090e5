#pragma once
#include <string>

#include "FzCore/ui/CBtnPressListener.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class CStatic;
class SpinEventDelegate;

// 0 vertical; any other value horizontal, 1 being the pager look.
enum e_spin_type {
    SPIN_TYPE_VERTICAL = 0,
    SPIN_TYPE_PAGER = 1,
    SPIN_TYPE_COUNT = 2,
};

enum e_spin_btn_type {
    SPIN_BTN_PLUS = 0,
    SPIN_BTN_MINUS = 1,
};

// The numeric stepper: a value label between a minus and a plus button. Steps go
// to the delegate, which sets the value shown; a held button can repeat its step
// (after 600 ms held, then every 200 ms).
class SpinFrame : public CFrame {
public:
    static constexpr float kRepeatDelayMs = 600.0f;
    static constexpr float kRepeatIntervalMs = 200.0f;

    explicit SpinFrame(e_spin_type type);
    ~SpinFrame() override;

    CNode* Copy() override;
    // Builds the buttons and the label for the layout size (32 x 96 vertical or
    // 96 x 32 horizontal when no size was given).
    void onCreate() override;

    // Owned; a replaced delegate is deleted. The buttons ask the spinner for its
    // delegate at each step, so it may be set before or after the spinner is added.
    void setEventDelegate(SpinEventDelegate* delegate);
    SpinEventDelegate* getEventDelegate() const { return m_pDelegate; }
    void allowLongPress(bool allow) { m_bLongPress = allow; }
    bool isLongPressAllowed() const { return m_bLongPress; }

    void setSpinNum(int value);
    void setSpinText(const std::string& text);
    // 0xRRGGBB.
    void setSpinColor(int rgb);
    const std::string& getSpinText() const;

    // A step as if the plus (minus) button were clicked, only while the spinner is
    // visible.
    void doIncre();
    void doDecre();
    // One step of a button, as its click does.
    void step(e_spin_btn_type button);

    e_spin_type getType() const { return m_type; }
    CButton* getPlusButton() const { return m_pPlus; }
    CButton* getMinusButton() const { return m_pMinus; }
    CStatic* getLabel() const { return m_pLabel; }

private:
    void setUpButton(CButton* button, e_spin_btn_type kind, int textureId);

    CButton* m_pPlus;
    CButton* m_pMinus;
    CStatic* m_pLabel;
    e_spin_type m_type;
    SpinEventDelegate* m_pDelegate;
    int m_fontSize;
    bool m_bLongPress;
};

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
