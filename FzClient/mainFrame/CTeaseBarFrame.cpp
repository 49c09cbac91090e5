/*
 * Offers two actions on the picked animal, making it ill and bringing it into heat. Each button's
 * listener carries a kind that processCommand maps to one of the two methods. Both look the animal
 * up afresh, go through a chain of refusals and then send a command for the ranch on screen; the
 * heat action also needs a tool and offers to buy one when none is held.
 */
#include "FzClient/mainFrame/CTeaseBarFrame.h"

#include "FzClient/data/Animal.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CFeedBuyListener.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

using namespace animalbar;

namespace {

// The picked animal while the single-animal screen is shown, else null.
Animal* teased() { return animalScreenShown() ? pickedAnimal() : nullptr; }

CommandAction shownRanchAct() { return CommandAction(shownOwner(), shownWhose()); }

} // namespace

CTeaseBarFrame::CTeaseBarFrame() : m_nHeatTool(TOOL_HEAT) { setSize(kWidth, kHeight); }

void CTeaseBarFrame::onCreate() {
    setCommandPadding(0, 0, 0, 0);
    const struct {
        int texture, kind;
    } buttons[] = {{kIllTexture, KIND_MAKE_ILL}, {kHeatTexture, KIND_HEAT}};
    // The kind goes into the listener and the view id is 0 for both, so the kind is what separates
    // the buttons. The layout is updated once, after both items are in.
    for (const auto& spec : buttons) {
        CommandItem item;
        item.view = makeButton(0, spec.texture);
        item.listener = new CTeaseBarListener(this, spec.kind);
        addCommandItem(item);
    }
    updateLayout();
}

// Any kind other than KIND_MAKE_ILL ends up in the heat action.
void CTeaseBarFrame::processCommand(int kind) {
    if (kind == KIND_MAKE_ILL)
        processAnimalIll();
    else
        processOestrus();
}

// The flags can be set together, and the first match decides the message: an animal both hungry
// and sick is reported as hungry.
void CTeaseBarFrame::processAnimalIll() {
    Animal* animal = teased();
    if (!animal) return;
    const uint32_t f = animal->uFlag;
    if (pastLastStage(*animal)) return showErrCode(TEXT_ILL_PAST);
    if (f & Animal::FLAG_HUNGRY) return showErrCode(TEXT_ILL_HUNGRY);
    if (f & Animal::FLAG_WAIT) return showErrCode(TEXT_ILL_WAITING);
    if (f & Animal::FLAG_SICK) return showErrCode(TEXT_ILL_SICK);
    if (f & Animal::FLAG_NEED_SEX) return showErrCode(TEXT_ILL_HEAT);
    if (f & Animal::FLAG_BEAR) return showErrCode(TEXT_ILL_BEARING);
    shownRanchAct().fridAnimalIll(animal->uID, nullptr);
}

void CTeaseBarFrame::processOestrus() {
    Animal* animal = teased();
    if (!animal) return;
    const int level = CDataPool::getInsance()->getParam(CDataPool::PARAM_SEX_LEVEL);
    // The player's own level counts, not the owner's, and a level equal to the parameter is
    // enough.
    if (ownLevel() < level) return showLevelErr(TEXT_HEAT_LEVEL, level);
    const uint32_t f = animal->uFlag;
    if (pastLastStage(*animal)) return showErrCode(TEXT_HEAT_PAST);
    if (animal->uLigation) return showErrCode(TEXT_HEAT_LIGATED);
    if (f & Animal::FLAG_HUNGRY) return showErrCode(TEXT_HEAT_HUNGRY);
    if (f & Animal::FLAG_WAIT) return showErrCode(TEXT_HEAT_WAITING);
    // The last young stage itself is still refused; the stage after it is the first that passes.
    if (animal->uCurSeason <= kLastYoungStage) return showErrCode(TEXT_HEAT_YOUNG);
    if (f & Animal::FLAG_SICK) return showErrCode(TEXT_HEAT_SICK);
    if (f & Animal::FLAG_NEED_SEX) return showErrCode(TEXT_HEAT_IN_HEAT);
    if (f & Animal::FLAG_BEAR) return showErrCode(TEXT_HEAT_BEARING);
    // The tool is checked last, so the offer to buy one appears only for an animal that could use
    // it at that moment.
    if (heldTools(m_nHeatTool) > 0) {
        shownRanchAct().fridOestrus(animal->uID, nullptr);
        return;
    }
    CUIManager::getInstance()->showMessageBox(getErrStr(TEXT_BUY_TITLE), getErrStr(TEXT_NO_HEAT_TOOL),
                                              getErrStr(TEXT_BUY_TITLE),
                                              new CFeedBuyListener(this, m_nHeatTool, SHOP_ACT_TOOL));
}

} // namespace GEngine
