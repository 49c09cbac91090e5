#pragma once
#include "FzCore/ui/CToastView.h"

namespace GEngine {

class CButton;

// The game's toast: a tap pins it (it stops fading, shows at full alpha and shows
// an exit button); the exit button hides it. Showing it again starts a new fade
// with the exit button hidden.
class Toast : public CToastView {
public:
    static constexpr int kExitTextureId = 8085;
    static constexpr int kExitPressedTextureId = 8161;
    static constexpr int kPinnedDuration = 2147483647;

    Toast();
    ~Toast() override;

    CNode* Copy() override;
    void onCreate() override;

    void show() override;
    void hide() override;
    void showExitButton();
    // What a tap on the toast does.
    void pin();

    CButton* getExitButton() const { return m_pExit; }

private:
    CButton* m_pExit;
};

} // namespace GEngine
