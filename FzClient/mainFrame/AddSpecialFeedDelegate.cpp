/*
 * Finishes an animal's special feeding when the reply arrives: it closes the message box, brings
 * three displays up to date, then toasts the experience gained.
 */
#include "FzClient/mainFrame/AddSpecialFeedDelegate.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CFeedBarFrame.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/mainFrame/MainUpdateControl.h"

namespace GEngine {

void AddSpecialFeedDelegate::didAddSpecialFeed(int, int, e_whose_ranch, unsigned int exp) {
    animalbar::hideMessageBox();
    if (m_pBar) m_pBar->updataFeedBar();
    // Without a main update control the status bar step is skipped and the rest still runs.
    if (MainUpdateControl* control = MainUpdateControl::peekInstance()) control->startUpdate(kStatusBarStep);
    animalbar::refreshAnimalScreen();
    mainrules::toast(animalbar::rewardText(static_cast<int>(exp), 0, getErrStr(CFeedBarFrame::TEXT_FED)));
}

} // namespace GEngine
