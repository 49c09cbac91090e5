/*
 * Puts two mischief buttons in a pop-up and turns a click into an act on the friend's ranch. The
 * click goes from FridDestoryBtnListener to processCommand(), which runs the act and closes the
 * pop-up through the owner bar. Leaving a track opens the pack at the tool or, without one, a
 * message box whose button takes the same listener path to the shop. CViewGuard objects tell
 * whether the pop-up still exists, as it may go while an act runs.
 */
#include "FzClient/mainFrame/FridDestoryBar.h"

#include <string>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/IMainScreen.h"
#include "FzClient/mainFrame/IMainScreenActions.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

const int kPressed = 8161;

// The main screen the owner bar sits on, as the openers take it (null elsewhere).
CView* mainScreenOf(CommandBar* owner) {
    IMainScreen* screen = IMainScreen::of(owner);
    return screen ? screen->asMainFrame() : nullptr;
}

} // namespace

FridDestoryBar::FridDestoryBar(CommandBar* owner) : m_pOwner(owner) {
    setSize(kWidth, kHeight);
}

void FridDestoryBar::onCreate() {
    const struct {
        int id, texture, kind;
    } buttons[] = {{306, 8043, KIND_TRACK}, {307, 8044, KIND_MAKE_ILL}};
    for (const auto& def : buttons) {
        CommandItem item;
        item.view = makeCommButton(def.id, def.texture, kPressed);
        item.listener = new FridDestoryBtnListener(this, def.kind);
        addCommandItem(item);
    }
    updateLayout();
}

void FridDestoryBar::processCommand(int kind) {
    CViewGuard self(this);
    switch (kind) {
    case KIND_TRACK:
        didTrackAct();
        break;
    case KIND_MAKE_ILL:
        didAnimalIll();
        break;
    case KIND_GOTO_SHOP:
        // This act closes the pop-up itself, so the shared close below is skipped.
        didGotoShopAct();
        return;
    default:
        return;
    }
    // An act refused with a text, such as a track already being there, closes the pop-up as well.
    if (self)
        close();
}

void FridDestoryBar::close() {
    // Through the bar that opened it (which owns it and goes with it), so the
    // screen hears that the pop-up went.
    if (m_pOwner)
        m_pOwner->hidenSecondBar();
    else
        setVisible(false);
}

void FridDestoryBar::didTrackAct() {
    CDataPool* pool = CDataPool::getInsance();
    const tag_scene_info& scene = pool->getSceneInfo(WHOSE_FRIEND_RANCH);
    // Either sign of a track, the pointer or a nonzero id, blocks a second one.
    if (scene.pTrack || scene.uCurTrackID != 0) {
        showErrCode(kHasTrackText);
        return;
    }
    CView* frame = mainScreenOf(m_pOwner);
    if (const tag_user_tool* tool = pool->m_packageInfo.valueToolByType(kTrackToolType)) {
        NavigateAction::showPackById(PACK_ACT_TOOL, tool->uObjID, frame);
        return;
    }
    // KIND_GOTO_SHOP sends the click on the box back into processCommand, this time to
    // didGotoShopAct.
    CUIManager::getInstance()->showMessageBox(getErrStr(kNoToolTitle), getErrStr(kNoToolText), std::string(),
                                              new FridDestoryBtnListener(this, KIND_GOTO_SHOP));
}

void FridDestoryBar::didAnimalIll() {
    const uint32_t uid = CDataPool::getInsance()->getCurUserInfo(WHOSE_FRIEND_RANCH).uUserID;
    if (IMainScreenActions* actions = getMainScreenActions())
        actions->runCommand(RANCH_CMD_MAKE_ILL, uid, WHOSE_FRIEND_RANCH);
    else
        refuseMainAction("ranch command", RANCH_CMD_MAKE_ILL);
}

void FridDestoryBar::didGotoShopAct() {
    CViewGuard self(this);
    CUIManager::getInstance()->hideMessageBox();
    // The pop-up may go while the box is being hidden, and its members must not be touched after
    // that.
    if (!self)
        return;
    close();
    CView* frame = mainScreenOf(m_pOwner);
    NavigateAction::showShopToolByType(static_cast<e_tool_type>(kTrackToolType), frame);
}

FridDestoryBtnListener::FridDestoryBtnListener(FridDestoryBar* bar, int kind) : m_pBar(bar), m_bar(bar), m_nKind(kind) {}

void FridDestoryBtnListener::mouseClicked(const CUIMouseEvent&) {
    // The guard is tested first because the plain pointer cannot tell that the pop-up is gone.
    if (m_bar)
        m_pBar->processCommand(m_nKind);
}

} // namespace GEngine
