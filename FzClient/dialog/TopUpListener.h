#pragma once
#include "FzClient/data/ActSystemType.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

// A button that asks the shell for its top-up screens: return code 13 on a
// platform without native screens, 8 everywhere else. The shop's top-up button
// and, through askForTopUp, every other top-up path. Frame thread, game lock.
class TopUpListener : public CUIMouseListener {
public:
    // The return code that opens the top-up screens on that platform.
    static int topUpCode(e_act_sysyem_type platform);
    // Sets the return code for the data pool's platform.
    static void askForTopUp();

    void mouseClicked(const CUIMouseEvent& ev) override;
};

} // namespace GEngine
