/*
 * Takes down the waiting view before the reward comes up, and refreshes the unit bar only if the
 * animal screen still exists.
 */
#include "FzClient/mainFrame/CLigationDelegate.h"

#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"

namespace GEngine {

void CLigationDelegate::didLigation(unsigned int exp, unsigned int objId) {
    animalbar::hideWaitingView();
    animalbar::ligationReward(exp, objId);
    if (CSingleMainFrame* screen = animalbar::animalScreen()) screen->updataUnitBar();
}

} // namespace GEngine
