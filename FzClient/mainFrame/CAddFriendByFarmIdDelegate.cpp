/*
 * Handles the answer to a friend request by telling the player the outcome and bringing the friend
 * data and main screen into line.
 */
#include "FzClient/mainFrame/CAddFriendByFarmIdDelegate.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

void CAddFriendByFarmIdDelegate::didAddFriend(unsigned int isFri, unsigned int toLimit, unsigned int u) {
    if (CUIManager* ui = CUIManager::peekInstance()) {
        ui->showWaitingView(false);
        ui->hideMessageBox();
    }
    // Either limit ends the handling here: the friend data and the main screen stay as they were.
    if (toLimit == 1) {
        showErrCode(TEXT_OWN_LIMIT);
        return;
    }
    if (toLimit == 2) {
        showErrCode(TEXT_FRIEND_LIMIT);
        return;
    }
    CDataPool& pool = *CDataPool::getInsance();
    FriendData& friends = pool.m_friendData;
    if (isFri == 1) {
        showErrCode(TEXT_ALREADY);
        MainFrameHelper::dropRemoved(pool.m_fridUserInfo.uUserID);
    } else {
        showErrCode(TEXT_ASKED);
        // The new entry needs a real id; with kNoFriend the player still sees the message, but no
        // entry is added and the stamp does not move.
        if (u != MainFrameHelper::kNoFriend) {
            friends.addNewFriend(u, friends.nextNewFriendKey());
            MainFrameHelper::bumpStamp();
        }
    }
    MainFrameHelper::reshowMainScreen();
}

} // namespace GEngine
