#include "FzClient/mainFrame/CAddFriendByFarmIdDelegate.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzCore/ui/CUIManager.h"

#include <memory>

namespace GEngine {

void CAddFriendByFarmIdDelegate::didAddFriend(unsigned int isFri, unsigned int toLimit, unsigned int u) {
    if (CUIManager* ui = CUIManager::peekInstance()) {
        ui->showWaitingView(false);
        ui->hideMessageBox();
    }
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
        if (u != MainFrameHelper::kNoFriend) {
            auto entry = std::make_unique<tag_friend_sort_info>();
            entry->uUserID = u;
            // Just under the first friend; a first key of 0 cannot go lower
            // without becoming the "no key" value.
            const tag_friend_sort_info* first = friends.getFriendInfoByIndex(0);
            entry->uSort = !first ? kFirstSortKey : first->uSort > 0 ? first->uSort - 1 : 0;
            entry->bFlag = false;
            friends.AddFriendInfo(std::move(entry));
            friends.sortFriend();
            MainFrameHelper::bumpStamp();
        }
    }
    MainFrameHelper::reshowMainScreen();
}

} // namespace GEngine
