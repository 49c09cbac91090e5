/*
 * Turns the answer into a message and, when a user was added, into a new entry in the friend order
 * and a fresh fetch of the friend page. The waiting view is hidden first, so that every way out
 * leaves it closed.
 */
#include "FzClient/protocol/CGetRandomFriendDelegete.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/protocol/CGetFriendListDelegete.h"
#include "FzClient/protocol/CGetFriendListRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CUIManager.h"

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
        // CGetRandomFriendRequest calls this with the game lock held, so the lock must allow a
        // second entry by the same thread.
        CAutoLock lock(&CDataPool::s_critSec);
        pool->m_friendData.addNewFriend(uid, kNewFriendSort);
        DataState& own = pool->getDataState(WHOSE_OWN_RANCH);
        own.setStt(STT_FRI, own.getStt(STT_FRI) + 1);
        // A negative page number becomes page 0, as the cast would make a huge page of it.
        page = pool->m_friendList.nPage < 0 ? 0u : static_cast<unsigned int>(pool->m_friendList.nPage);
    }
    showErrCode(kTextAdded);
    CGetFriendListRequest::requestPage(page, new CGetFriendListDelegete);
}

} // namespace GEngine
