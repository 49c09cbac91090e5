/*
 * Turns a click in the lottery's message box into a call on the lottery screen, chosen by the kind
 * given at construction; if the screen is gone or the kind has no case, the click does nothing.
 */
#include "FzClient/lottery/CLotteryListener.h"

#include "FzClient/lottery/ILotteryScreen.h"

namespace GEngine {

void CLotteryListener::mouseClicked(const CUIMouseEvent&) {
    ILotteryScreen* screen = findLotteryScreen();
    if (!screen) return;
    switch (m_nKind) {
    case KIND_PAY_QVB:
        screen->spin(ILotteryScreen::SPIN_QVB);
        return;
    case KIND_TICKET:
        screen->spin(ILotteryScreen::SPIN_TICKET);
        return;
    case KIND_TOOL:
        screen->spin(ILotteryScreen::SPIN_TOOL);
        return;
    case KIND_TOP_UP:
        screen->topUp();
        return;
    case KIND_REFRESH:
        screen->refreshPrizes();
        return;
    default:
        return;
    }
}

} // namespace GEngine
