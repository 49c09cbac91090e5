/*
 * Gives the animal bars one way to read the data pool and to reach other screens. The readers
 * start from shownWhose, so the owner, animals and level they return belong to the ranch on
 * screen, while ownLevel and heldCount read the player's own data. The openers and refreshers look
 * their target up on each call and do nothing when it is absent. Callers hold the game lock, which
 * many of these functions assert.
 */
#include "FzClient/mainFrame/AnimalBarRules.h"

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/IAnimalBarScreens.h"
#include "FzClient/mainFrame/IAnimalScreen.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace animalbar {

namespace {

CDataPool& pool() { return *CDataPool::getInsance(); }

// Texts of the ligation rewards.
constexpr int kLigationText = 53180;
constexpr int kUnligationText = 53174;

} // namespace

e_whose_ranch shownWhose() {
    GENGINE_ASSERT_GAME_LOCK();
    return pool().getCurRanch();
}

uint32_t shownOwner() { return pool().getCurUserInfo(shownWhose()).uUserID; }

AnimalData& shownAnimals() {
    GENGINE_ASSERT_GAME_LOCK();
    return pool().getAnimalData(shownWhose());
}

bool inOwnRanch() { return shownWhose() == WHOSE_OWN_RANCH; }

Animal* pickedAnimal() {
    GENGINE_ASSERT_GAME_LOCK();
    return shownAnimals().getPickAnimal();
}

int64_t ownLevel() { return pool().m_myUserInfo.uLevel; }

int64_t shownLevel() { return pool().getCurUserInfo(shownWhose()).uLevel; }

// An item missing from the package counts as 0, so callers need no null check.
unsigned heldCount(e_package_act kind, uint32_t objId) {
    GENGINE_ASSERT_GAME_LOCK();
    const tag_base_pack_data* item = pool().m_packageInfo.valuePackElementById(kind, objId);
    return item ? item->uNum : 0u;
}

// Read from the mature flag alone; the stage number is not compared here.
bool pastLastStage(const Animal& animal) { return (animal.uFlag & Animal::FLAG_MATURE) != 0; }

// The limit itself is still closed: a parameter of 1000 gives false, 1001 gives true.
bool maleItemsOpen() { return pool().getParam(CDataPool::PARAM_HOSPITAL_BAR) > kHospitalSwitch; }

// The child found under the view id counts only if it also implements IAnimalScreen; otherwise the
// result is null, as when there is no child.
CView* animalScreenView() {
    CView* found = MainFrameHelper::contentChild(NavigateAction::VIEW_ID_SINGLE_MAIN);
    return dynamic_cast<IAnimalScreen*>(found) ? found : nullptr;
}

IAnimalScreen* animalScreen() { return dynamic_cast<IAnimalScreen*>(animalScreenView()); }

bool animalScreenShown() {
    CView* screen = animalScreenView();
    return screen && screen->isVisible();
}

// Safe to call from a reply that arrives after the screen has gone: nothing happens then.
void refreshAnimalScreen() {
    GENGINE_ASSERT_GAME_LOCK();
    if (IAnimalScreen* screen = animalScreen()) screen->updataAnimalInfo();
}

// An id of 0 means no id of its own and is passed on as kCommButtonNone.
CButton* makeButton(int id, int texture) {
    return makeCommButton(id != 0 ? id : kCommButtonNone, texture, kPressedTexture);
}

std::string rewardText(int tenths, int gold, const std::string& prefix) {
    std::string out;
    makeDscpStr(out, tenths, gold, 0, prefix.c_str(), nullptr);
    return out;
}

void rewardBox(unsigned exp, const std::string& text) {
    GENGINE_ASSERT_GAME_LOCK();
    const int tenths = static_cast<int>(exp);
    CAnimatePool::getInstance()->showAnimation(kRewardBox, -1, tenths, 0, text, CAnimatePool::kDefaultMs);
}

// Any tool other than TOOL_LIGATION gets the text of the reversal, so pass only the two ligation
// tools.
void ligationReward(unsigned exp, unsigned toolId) {
    GENGINE_ASSERT_GAME_LOCK();
    const int prefix = toolId == TOOL_LIGATION ? kLigationText : kUnligationText;
    rewardBox(exp, rewardText(static_cast<int>(exp), 0, getErrStr(prefix)));
}

void hideWaitingView() {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
}

void hideMessageBox() {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
}

// The item is always offered as SHOP_ACT_TOOL, so itemId must be a tool id.
void buyBox(int title, int content, int button, CView* owner, uint32_t itemId) {
    GENGINE_ASSERT_GAME_LOCK();
    if (IAnimalBarScreens* screens = getAnimalBarScreens())
        screens->showBuyMessageDialog(getErrStr(title), getErrStr(content), getErrStr(button), owner, itemId,
                                      SHOP_ACT_TOOL);
}

void breedErrorDialog(unsigned code) {
    GENGINE_ASSERT_GAME_LOCK();
    if (IAnimalBarScreens* screens = getAnimalBarScreens()) screens->showBreedErrorDialog(code);
}

} // namespace animalbar

} // namespace GEngine
