#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

// The button of the lost-session box: hides the box and sets return code 1,
// which takes the shell back to its login screen.
class BackUpdateExit : public CUIMouseListener {
public:
    // ExitCode::RET_TO_LOGIN.
    static constexpr int kBackToLogin = 1;

    void mouseClicked(const CUIMouseEvent& event) override;
};

} // namespace GEngine
