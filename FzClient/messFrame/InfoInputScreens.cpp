/*
 * Passes the outcome of the player's input acts on to the screens: three of the handlers refill
 * the info centre's form, two of these then also start an update of the main screen if there is
 * one, and the fourth loads another player's ranch.
 */
#include "FzClient/messFrame/InfoInputScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/messFrame/CMessFrame.h"

namespace GEngine {

namespace {

// A centre never opened has no form to refresh: it fills its form when it shows.
void refreshForm() {
    // The cast gives null both for no child and for a child of another class.
    if (auto* centre = dynamic_cast<CMessFrame*>(MainFrameHelper::contentChild(NavigateAction::VIEW_ID_MESS)))
        centre->updataFormInfo();
}

} // namespace

void InfoInputScreens::settingsSaved() {
    GENGINE_ASSERT_GAME_LOCK();
    refreshForm();
    // Asks for the profile step alone, where feedGiftReceived leaves the choice to startUpdate's
    // default.
    if (MainFrameHelper::mainScreen()) NavigateAction::getMainUpdateControl()->startUpdate(kProfileStep);
}

void InfoInputScreens::feedGiftReceived() {
    GENGINE_ASSERT_GAME_LOCK();
    refreshForm();
    if (MainFrameHelper::mainScreen()) NavigateAction::getMainUpdateControl()->startUpdate();
}

void InfoInputScreens::infoFormChanged() {
    GENGINE_ASSERT_GAME_LOCK();
    refreshForm();
}

void InfoInputScreens::visitRanch(uint32_t uid) {
    GENGINE_ASSERT_GAME_LOCK();
    MainFrameHelper::loadRanch(uid, WHOSE_FRIEND_RANCH, kVisitSections);
}

} // namespace GEngine
