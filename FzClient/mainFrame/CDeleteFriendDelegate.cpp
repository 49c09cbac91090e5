/*
 * Handles the reply to a deleted friend by closing the message box and waiting view, then taking
 * one of two paths. With a single friend in the list, the entry is really deleted and the own
 * ranch loads; otherwise the entry is only flagged and the main screen is shown again.
 */
#include "FzClient/mainFrame/CDeleteFriendDelegate.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

CDeleteFriendDelegate::CDeleteFriendDelegate(CMainFrame* frame) : m_frame(frame) {}

void CDeleteFriendDelegate::didDeleteFriend(unsigned int farmId) {
    if (CUIManager* ui = CUIManager::peekInstance()) {
        ui->hideMessageBox();
        ui->showWaitingView(false);
    }
    CDataPool& pool = *CDataPool::getInsance();
    FriendData& friends = pool.m_friendData;
    // The count is read before anything is deleted, so 1 means that no friend is left afterwards.
    if (friends.getFriendNum() == 1) {
        friends.DeleteFriendInfoById(farmId);
        MainFrameHelper::loadRanch(pool.getLoginUserId(), WHOSE_OWN_RANCH, kHomeSections);
        if (m_frame) NavigateAction::getMainUpdateControl()->startUpdate(kStatusBarStep);
        return;
    }
    if (tag_friend_sort_info* entry = friends.getFriendInfoById(farmId)) entry->bFlag = true;
    MainFrameHelper::bumpStamp();
    pool.m_fridUserInfo.IsFri = mainrules::FRI_REMOVED;
    MainFrameHelper::reshowMainScreen();
}

} // namespace GEngine
