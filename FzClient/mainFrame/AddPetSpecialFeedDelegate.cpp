/*
 * Finishes a pet's feeding when the reply arrives. Both handlers first close the popups, then
 * share refresh, which redraws the bar and the screen before it toasts the experience gained.
 */
#include "FzClient/mainFrame/AddPetSpecialFeedDelegate.h"

#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CFeedPetBarFrame.h"
#include "FzClient/mainFrame/MainScreenRules.h"

namespace GEngine {

void AddPetSpecialFeedDelegate::refresh(unsigned int exp) {
    if (m_pBar) m_pBar->updataFeedBar();
    animalbar::refreshAnimalScreen();
    // An empty reward text shows nothing.
    mainrules::toast(animalbar::rewardText(static_cast<int>(exp), 0, getErrStr(CFeedPetBarFrame::TEXT_FED)));
}

void AddPetSpecialFeedDelegate::didAddBaseFeed(e_whose_ranch, unsigned int, unsigned int exp) {
    animalbar::hideMessageBox();
    refresh(exp);
}

// Unlike the base feed reply, this one also takes down the waiting view.
void AddPetSpecialFeedDelegate::didAddPetSpecialFeed(unsigned int, unsigned int exp, std::string&) {
    animalbar::hideMessageBox();
    animalbar::hideWaitingView();
    refresh(exp);
}

} // namespace GEngine
