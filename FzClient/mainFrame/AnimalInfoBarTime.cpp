/*
 * Turns clock ticks into panel refreshes, skipping them while the single-animal screen is not
 * visible.
 */
#include "FzClient/mainFrame/AnimalInfoBarTime.h"

#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CAnimalInfoBar.h"

namespace GEngine {

void AnimalInfoBarTime::OnTimeElpase(float) {
    if (animalbar::animalScreenShown()) m_pBar->updataAnimalInfoBar();
}

} // namespace GEngine
