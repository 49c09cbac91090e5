#include "FzClient/protocol/CGetRandomFriendDelegete.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/protocol/CGetFriendListDelegete.h"
#include "FzClient/protocol/CGetFriendListRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CUIManager.h"

#include <memory>

namespace GEngine {

void CGetRandomFriendDelegete::didReceiveFinish(unsigned int limit, unsigned int uid) {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
    if (limit == 1) {
        showErrCode(kTextOwnLimit);
        return;
    }
    if (limit == 2) {
        showErrCode(kTextOtherLimit);
        return;
    }
    // "U" missing reads as -1: there is nobody to add.
    if (uid == 0xFFFFFFFFu) return;
    CDataPool* pool = CDataPool::getInsance();
    unsigned int page = 0;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        auto info = std::make_unique<tag_friend_sort_info>();
        info->uUserID = uid;
        info->uSort = kNewFriendSort;
        pool->m_friendData.AddFriendInfo(std::move(info));
        pool->m_friendData.sortFriend();
        DataState& own = pool->getDataState(WHOSE_OWN_RANCH);
        own.setStt(STT_FRI, own.getStt(STT_FRI) + 1);
        page = pool->m_friendList.nPage < 0 ? 0u : static_cast<unsigned int>(pool->m_friendList.nPage);
    }
    showErrCode(kTextAdded);
    auto* request = new CGetFriendListRequest;
    request->setParams(page, kPageSize);
    request->setDelegete(new CGetFriendListDelegete);
    request->startRequest();
}

} // namespace GEngine
