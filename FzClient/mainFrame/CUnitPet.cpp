/*
 * Runs the two-button bar of a picked pet. Release goes through a box: the button and the box's
 * confirm button both enter processCommand, with different kinds, and only the second kind sends
 * the request. Feeding has no kind of its own, as its button just opens a pop-up bar.
 */
#include "FzClient/mainFrame/CUnitPet.h"

#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CFeedPetBarFrame.h"
#include "FzClient/mainFrame/CUnitAnimal.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

using namespace animalbar;

CUnitPet::CUnitPet() { setSize(kWidth, kHeight); }

void CUnitPet::onCreate() {
    setVisible(true);
    const CUIRelativeLayoutParams* own = getLayoutParams();
    const int height = own && own->m_height > 0 ? own->m_height : kHeight;
    // Release takes a listener and no pop-up, feed a pop-up and no listener; only the feed index
    // is kept, because toggling and refreshing the pop-up need it.
    m_pDropBtn = makeButton(0, TEX_DROP);
    CommandItem drop;
    drop.view = m_pDropBtn;
    drop.listener = new CPetButtonListener(this, ANIMAL_BTN_DROP);
    addCommandItem(drop);
    m_pFeedBtn = makeButton(0, TEX_FEED);
    m_pFeedBar = new CFeedPetBarFrame();
    CommandItem feed;
    feed.view = m_pFeedBtn;
    feed.second = m_pFeedBar;
    m_nFeedItem = static_cast<int>(addCommandItem(feed));
    setCommandPadding(0, height - kItemSize, 0, 0);
    updateLayout();
}

// Refreshes the feeds only once the pop-up has been placed.
void CUnitPet::secondBarWillShow() {
    if (m_pFeedBar && getPlacedSecondBar(static_cast<unsigned>(m_nFeedItem))) m_pFeedBar->updataFeedBar();
}

void CUnitPet::showFeedPetSecondBar() {
    if (m_nFeedItem >= 0) showSecnodBar(static_cast<unsigned>(m_nFeedItem));
}

// The pet is looked up for each click, so a confirmation acts on the pet picked at that time.
void CUnitPet::processCommand(int kind) {
    Animal* pet = pickedAnimal();
    if (!pet) {
        showErrCode(TEXT_NO_ANIMAL);
        return;
    }
    if (kind == ANIMAL_BTN_DROP)
        runDropButton(pet);
    else if (kind == ANIMAL_BTN_DROP_CONFIRM)
        dropConfirm(pet);
}

// The pet is not needed yet; the box carries only the bar and the confirm kind.
void CUnitPet::runDropButton(Animal*) {
    CUIManager::getInstance()->showMessageBox(getErrStr(TEXT_DROP_TITLE), getErrStr(TEXT_DROP_ASK),
                                              getErrStr(TEXT_CONFIRM_BUTTON),
                                              new CPetButtonListener(this, ANIMAL_BTN_DROP_CONFIRM));
}

void CUnitPet::dropConfirm(Animal* pet) {
    CDataPool* pool = CDataPool::getInsance();
    pool->getAnimalData(WHOSE_OWN_RANCH).setWillPickAnimal(static_cast<int>(pet->uID));
    hideMessageBox();
    CommandAction(pool->m_myUserInfo.uUserID, WHOSE_OWN_RANCH).dropAnimal(pet->uID, nullptr);
}

} // namespace GEngine
