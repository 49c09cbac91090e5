/*
 * One class serves both steps of writing a broadcast, told apart by m_nKind. The write button
 * checks the level, then the tool; without the tool it shows a box whose button is a second
 * listener of kind KIND_OPEN_SHOP. Other kinds do nothing.
 */
#include "FzClient/messFrame/MessListBtnListener.h"

#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

void MessListBtnListener::mouseClicked(const CUIMouseEvent&) {
    CDataPool* pool = CDataPool::getInsance();
    if (m_nKind == KIND_OPEN_SHOP) {
        if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
        NavigateAction::showShopToolByType(static_cast<e_tool_type>(kSpeakerToolType), nullptr);
        return;
    }
    if (m_nKind != KIND_WRITE) return;
    const int level = pool->getParam(kLevelParam);
    // Compared as long long so that a negative parameter stays negative: -1 lets level 0 pass,
    // where an unsigned comparison would see a huge number.
    if (static_cast<long long>(pool->m_myUserInfo.uLevel) < level) {
        showLevelErr(kLevelText, level);
        return;
    }
    if (pool->m_packageInfo.valueToolByType(kSpeakerToolType)) {
        // The shell's text entry for a broadcast.
        ExitCode::s_RetCode = ExitCode::RET_BROADCAST;
        return;
    }
    if (CUIManager* ui = CUIManager::peekInstance())
        ui->showMessageBox(getErrStr(kBoxTitleText), getErrStr(kBoxContentText), getErrStr(kBoxButtonText),
                           new MessListBtnListener(KIND_OPEN_SHOP));
}

} // namespace GEngine
