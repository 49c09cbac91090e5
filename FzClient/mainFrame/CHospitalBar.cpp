/*
 * Builds the pop-up's cells, keeps their pictures and held counts in step with the picked animal,
 * and turns a tap into a request once its checks pass. A tap reaches processCommand with the kind
 * stored in the cell's listener; the method it picks looks the animal up again, then shows a text,
 * offers a purchase or sends the request. The request carries a CHospitalDelegate, whose reply
 * refreshes the cell concerned. A listener's kind is fixed at creation while the cell's picture
 * can change, so the real item is chosen at tap time.
 */
#include "FzClient/mainFrame/CHospitalBar.h"

#include "FzClient/data/Animal.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CFeedCellFrame.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzCore/ui/CButton.h"

namespace GEngine {

using namespace animalbar;

namespace {

CDataPool& pool() { return *CDataPool::getInsance(); }

// Each send gets its own request and delegate, bound to the ranch and owner shown at that moment.
GoodsActionRequest* hospitalRequest(CHospitalBar* bar) {
    auto* request = new GoodsActionRequest(shownWhose(), shownOwner());
    request->setDelegate(new CHospitalDelegate(bar));
    return request;
}

bool isMale(const Animal& animal) { return (animal.uFlag & Animal::FLAG_MALE) != 0; }

} // namespace

CHospitalBar::CHospitalBar() { setSize(kOwnWidth, kHeight); }

void CHospitalBar::onCreate() {
    // The ranch kind is read here and kept, since it fixes the width and the number of cells; the
    // size set in the constructor is provisional.
    m_bOwn = pool().isInSelfRanch();
    setSize(m_bOwn ? kOwnWidth : kFriendWidth, kHeight);
    setCommandPadding(0, 0, 0, 0);
    // Cure, then the cells with the item each stands for.
    const unsigned kinds[] = {KIND_CURE, TOOL_REBEAR, TOOL_LIGATION, TOOL_SEX_CHANGE, TOOL_SEX_CHANGE_2};
    // The kinds follow the CELL_ positions, so stopping after three drops just the two sex-change
    // cells. Both widths give 56 a cell: 280 / 5 and 168 / 3.
    const unsigned cells = m_bOwn ? 5u : 3u;
    for (unsigned i = 0; i < cells; ++i) {
        // Own-ranch cells get ids 301 to 305. On a friend's ranch the id is 0, and the feed cells
        // are left without a setId call.
        const int id = m_bOwn ? ID_FIRST + static_cast<int>(i) : 0;
        CView* view = nullptr;
        if (i == CELL_CURE) {
            view = makeButton(id, kCureTexture);
        } else {
            CFeedCellFrame* cell = new CFeedCellFrame(false);
            if (id != 0) cell->setId(id);
            view = cell;
        }
        CommandItem item;
        item.view = view;
        item.listener = new CHospitalBarListener(this, kinds[i]);
        addCommandItem(item);
    }
    updateLayout();
    // The cells must already be in the bar, because showItem finds them by position.
    updataReBear();
    updataLigation();
    if (m_bOwn) updataHospitalBar();
}

void CHospitalBar::setVisible(bool visible) {
    // The picked animal and the held counts may have changed while the bar was hidden.
    if (visible) {
        updataLigation();
        updataReBear();
        if (m_bOwn) updataHospitalBar();
    }
    CommandBar::setVisible(visible);
}

CFeedCellFrame* CHospitalBar::getCell(unsigned position) {
    ItemInfo* item = valueItemInfo(position);
    // Null for a position without an item, and also for a view that is not a feed cell.
    return item ? dynamic_cast<CFeedCellFrame*>(item->view) : nullptr;
}

void CHospitalBar::showItem(unsigned position, unsigned itemId) {
    CFeedCellFrame* cell = getCell(position);
    if (!cell) return;
    const tag_base_tool* tool = pool().valueBaseToolById(itemId);
    // An item the base data does not know gets picture 0, but its held count is still shown.
    cell->updataCellFrame(tool ? tool->PngId : 0u, heldTools(itemId), nullptr);
}

void CHospitalBar::updataLigation() {
    const Animal* animal = pickedAnimal();
    showItem(CELL_LIGATION, animal && animal->uLigation ? TOOL_UNLIGATION : TOOL_LIGATION);
}

void CHospitalBar::updataReBear() {
    const Animal* animal = pickedAnimal();
    // The same choice as in processReBear; keep the two in step, or the cell would picture one
    // item and a tap would use another.
    showItem(CELL_REBEAR, animal && isMale(*animal) && maleItemsOpen() ? TOOL_REBEAR_MALE : TOOL_REBEAR);
}

void CHospitalBar::updataHospitalBar() {
    showItem(CELL_SEX_CHANGE, TOOL_SEX_CHANGE);
    showItem(CELL_SEX_CHANGE_2, TOOL_SEX_CHANGE_2);
}

void CHospitalBar::processCommand(unsigned kind) {
    Animal* animal = pickedAnimal();
    if (!animal) return;
    switch (kind) {
    case KIND_CURE:
        processCube();
        break;
    case TOOL_SEX_CHANGE:
    case TOOL_SEX_CHANGE_2:
        processSexChange(kind);
        break;
    case TOOL_LIGATION:
    case TOOL_UNLIGATION:
        // The cell's listener keeps TOOL_LIGATION even while the cell shows the untie item, so the
        // animal's state, not the kind, decides the direction.
        if (animal->uLigation)
            processUnLigation();
        else
            processLigation();
        break;
    case TOOL_REBEAR:
        processReBear();
        break;
    default:
        break;
    }
}

void CHospitalBar::processCube() {
    // Cure goes through CommandAction, not a hospital request, so no CHospitalDelegate answers it.
    if (Animal* animal = pickedAnimal()) CommandAction(shownOwner(), shownWhose()).cureAniml(animal->uID, nullptr);
}

// Callers check the animal's state and the held count first; this only picks the own-ranch or
// friend-ranch call.
void CHospitalBar::sendLigation(unsigned item, const Animal& animal) {
    GoodsActionRequest* request = hospitalRequest(this);
    if (inOwnRanch())
        request->Ligation(item, animal.uID);
    else
        request->FriendLigation(item, animal.uID);
}

void CHospitalBar::processLigation() {
    Animal* animal = pickedAnimal();
    if (!animal) return;
    // State is tested before stock, so a missing tool is mentioned only when the animal could take
    // it.
    if ((animal->uFlag & Animal::FLAG_BEAR) || pastLastStage(*animal)) return showErrCode(TEXT_BEARING_OR_PAST);
    if (animal->uLigation) return showErrCode(TEXT_LIGATED);
    if (heldTools(TOOL_LIGATION) > 0) return sendLigation(TOOL_LIGATION, *animal);
    breedErrorDialog(TEXT_NO_LIGATION_TOOL);
}

void CHospitalBar::processUnLigation() {
    Animal* animal = pickedAnimal();
    if (!animal) return;
    if (!animal->uLigation) return showErrCode(TEXT_NOT_LIGATED);
    if (pastLastStage(*animal)) return showErrCode(TEXT_PAST_LAST_STAGE);
    if (heldTools(TOOL_UNLIGATION) > 0) return sendLigation(TOOL_UNLIGATION, *animal);
    buyBox(TEXT_BUY_TITLE, TEXT_NO_UNLIGATION_TOOL, TEXT_NO_UNLIGATION_TOOL, this, TOOL_UNLIGATION);
}

void CHospitalBar::processReBear() {
    Animal* animal = pickedAnimal();
    if (!animal) return;
    const bool open = maleItemsOpen();
    const bool male = isMale(*animal);
    const unsigned item = male && open ? TOOL_REBEAR_MALE : TOOL_REBEAR;
    // Stock comes first here: without the item the buy box opens even if the level or the animal's
    // state would refuse the use.
    if (heldTools(item) == 0)
        return buyBox(TEXT_BUY_TITLE, item == TOOL_REBEAR ? TEXT_NO_REBEAR_TOOL : TEXT_NO_REBEAR_MALE_TOOL,
                      TEXT_NO_REBEAR_TOOL, this, ITEM_HOSPITAL_OFFER);
    const int level = pool().getParam(CDataPool::PARAM_REBEAR_LEVEL);
    if (ownLevel() < level) return showLevelErr(TEXT_REBEAR_LEVEL, level);
    // A male with the male items closed was checked against TOOL_REBEAR above and stops here, so
    // below this line a male implies open.
    if (male && !open) return showErrCode(TEXT_MALE_CLOSED);
    if (animal->uLigation) return showErrCode(male ? TEXT_LIGATED_MALE : TEXT_LIGATED_FEMALE);
    if (animal->uFlag & Animal::FLAG_BEAR) return showErrCode(TEXT_REBEAR_BEARING);
    if ((animal->uFlag & Animal::FLAG_YOUNG) && pastLastStage(*animal)) {
        if (!male) return showErrCode(TEXT_YOUNG_PAST_FEMALE);
        if (open) showErrCode(TEXT_YOUNG_PAST_MALE);
        return;
    }
    // Only an animal with uCanBear at 0 is treated; otherwise a text says why not.
    if (animal->uCanBear == 0) {
        GoodsActionRequest* request = hospitalRequest(this);
        if (inOwnRanch())
            request->ReBear(item, animal->uID);
        else
            request->FriendReBear(item, animal->uID);
        return;
    }
    if (!male) return showErrCode(TEXT_CAN_BEAR_FEMALE);
    if (open) showErrCode(TEXT_CAN_BEAR_MALE);
}

// There is no friend-ranch branch because these cells are built only on the own ranch. Bearing and
// level are tested only when the item is held; otherwise the buy box opens at once.
void CHospitalBar::processSexChange(unsigned item) {
    Animal* animal = pickedAnimal();
    if (!animal) return;
    if (heldTools(item) > 0) {
        if (animal->uFlag & Animal::FLAG_BEAR) return showErrCode(TEXT_SEX_BEARING);
        const int level = pool().getParam(CDataPool::PARAM_SEX_ITEM2_LEVEL);
        // The level binds the second item only: with a limit of 20, a player at 19 is refused
        // TOOL_SEX_CHANGE_2 but may use TOOL_SEX_CHANGE.
        if (item == TOOL_SEX_CHANGE_2 && ownLevel() < level) return showLevelErr(TEXT_SEX_LEVEL, level);
        hospitalRequest(this)->ChangeSex(item, animal->uID);
        return;
    }
    if (item == TOOL_SEX_CHANGE)
        buyBox(TEXT_BUY_TITLE, TEXT_NO_SEX_TOOL, TEXT_BUY_BUTTON, this, TOOL_SEX_CHANGE);
    else
        buyBox(TEXT_BUY_TITLE, TEXT_NO_SEX_TOOL_2, TEXT_BUY_BUTTON, this, ITEM_HOSPITAL_OFFER);
}


void CHospitalDelegate::didChangeSex(unsigned int exp, unsigned int ok) {
    animalbar::hideWaitingView();
    if (ok)
        animalbar::rewardBox(exp, animalbar::rewardText(static_cast<int>(exp), 0,
                                                         getErrStr(CHospitalBar::TEXT_SEX_CHANGED)));
    else
        showErrCode(CHospitalBar::TEXT_SEX_NOT_CHANGED);
    // Refreshed on failure too, so the cells show the current held counts either way.
    if (m_pBar) m_pBar->updataHospitalBar();
}

void CHospitalDelegate::didReBear(unsigned int exp, unsigned int objId) {
    animalbar::hideWaitingView();
    const tag_base_tool* tool = CDataPool::getInsance()->valueBaseToolById(objId);
    // An unknown objId leaves the name empty; the reward is still shown.
    const std::string prefix = getFmtStr(CHospitalBar::TEXT_REBORN, tool ? tool->Name : std::string());
    animalbar::rewardBox(exp, animalbar::rewardText(static_cast<int>(exp), 0, prefix));
    if (m_pBar) m_pBar->updataReBear();
}

void CHospitalDelegate::didLigation(unsigned int exp, unsigned int objId) {
    animalbar::hideWaitingView();
    animalbar::ligationReward(exp, objId);
    if (m_pBar) m_pBar->updataLigation();
}

} // namespace GEngine
