/*
 * Turns the replies to item requests into texts, toasts and reward animations. Sale and exchange
 * replies first take down the waiting view raised when the request was sent. Replies can arrive
 * after the store has closed, so the panel and the UI manager are looked up and tested for null
 * before use.
 */
#include "FzClient/storeFrame/StoreGoodsActionDelegate.h"

#include <string>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/IErrorPresenter.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/storeFrame/StoreItemStateFrame.h"
#include "FzClient/storeFrame/StoreRules.h"
#include "FzClient/storeFrame/StoreViews.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

using namespace storerules;

CDataPool& pool() { return *CDataPool::getInsance(); }

void toast(const std::string& text) {
    if (IErrorPresenter* p = getErrorPresenter()) p->showToast(text, -1, false);
}

} // namespace

void StoreGoodsActionDelegate::didUserProperty(unsigned int objId, int enable, e_package_act kind) {
    CDataPool& p = pool();
    if (kind == PACK_ACT_TOOL) {
        const tag_base_tool* tool = p.valueBaseToolById(objId);
        if (!tool) return;
        // Switching on has a text for each tool type, while switching off shares 52008.
        if (tool->Type == TOOL_CLOAK) showErrCode(enable ? 53289 : 52008);
        if (tool->Type == TOOL_PET) showErrCode(enable ? 53084 : 52008);
    } else if (kind == PACK_ACT_DECORATE) {
        const tag_base_scene_info* scene = p.valueBaseSceneById(objId);
        // Text 53285 needs a known scene, a nonzero Sys and enable set. Taking a decoration down,
        // or a scene not found, gives 53097.
        showErrCode(scene && scene->Sys != 0 && enable ? 53285 : 53097);
    }
    // The panel is redrawn so that its use button matches the new state.
    if (StoreItemStateFrame* panel = StoreItemStateFrame::find()) panel->refreshShown();
}

void StoreGoodsActionDelegate::didCubeWeather() {
    showErrCode(51005);
    NavigateAction::getMainUpdateControl()->startUpdate(256);
}

void StoreGoodsActionDelegate::didSetWeatherObj() { didCubeWeather(); }

void StoreGoodsActionDelegate::didThrowTrack() {
    CAnimatePool::getInstance()->showAnimation(5809, -1, -1, 0, getErrStr(51005), 3000);
}

void StoreGoodsActionDelegate::didSaleObj(unsigned int gold, unsigned int, unsigned int objId, e_package_act) {
    // The view goes down before the return below; otherwise a sale answered after leaving the
    // store would keep it up.
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
    CDataPool& p = pool();
    // The id may belong to a product or to an animal kind, since eggs are sold under the animal's
    // id.
    const bool known = p.valueBaseProductById(objId) || p.valueBaseAnimalById(objId);
    if (!storeviews::storeOnTop() || !known) return;
    std::string text;
    makeDscpStr(text, 0, static_cast<int>(gold), 0, getErrStr(53098).c_str(), nullptr);
    CAnimatePool::getInstance()->showAnimation(5800, static_cast<int>(gold), -1, 0, text, 3000);
}

void StoreGoodsActionDelegate::didUseDrawBox(unsigned int exp, unsigned int gold, const char* text) {
    std::string dscp;
    makeDscpStr(dscp, static_cast<int>(exp), static_cast<int>(gold), 0, text, nullptr);
    CAnimatePool::getInstance()->showAnimation(5819, static_cast<int>(gold), static_cast<int>(exp), 0, dscp, 3000);
}

void StoreGoodsActionDelegate::didHatchAnimal(const char* text, int, int exp) {
    std::string said = text ? text : "";
    // The experience counts tenths, so 25 is passed as 2 and 5.
    if (exp > 0) said += getFmtStr(53303, exp / 10, exp % 10);
    // Closes a box that may still be open from the level question.
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
    toast(said);
}

void StoreGoodsActionDelegate::didGoldExchange(const char* text) {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
    toast(text ? text : "");
}

} // namespace GEngine
