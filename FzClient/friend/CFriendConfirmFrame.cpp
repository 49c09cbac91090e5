/*
 * Decides when the pending friend requests are fetched and when their table is shown.
 * getConfirmFriendList either sends a fetch, which didGetConfirmFriend answers, or decides at once
 * from the list in the data pool. Both ways end in the table or in the text for no requests. They
 * share the pool's m_friendPace, where an empty reply is noted for the next call to consult.
 */
#include "FzClient/friend/CFriendConfirmFrame.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/friend/CFriendConfirmItem.h"
#include "FzClient/friend/FriendScreenParts.h"
#include "FzClient/friend/FriendRules.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/base/ITimeSource.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

// Monotonic time, so setting the device clock neither stretches nor cuts the wait between fetches.
uint64_t nowMs() { return getTimeSource()->monotonicMs(); }

} // namespace

CFriendConfirmFrame::CFriendConfirmFrame() {
    setId(kViewId);
    setSize(kWidth, kHeight);
}

const tag_friend_info_data& CFriendConfirmFrame::record() const {
    return CDataPool::getInsance()->m_confirmFriendList;
}

FriendCardFrame* CFriendConfirmFrame::newItem() { return new CFriendConfirmItem(); }

void CFriendConfirmFrame::fillItem(FriendCardFrame* item, int index) {
    if (auto* cell = dynamic_cast<CFriendConfirmItem*>(item)) cell->updataCell(index);
}

void CFriendConfirmFrame::getConfirmFriendList() {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    // A due fetch shows nothing yet, even if requests are already held; the reply decides between
    // table and text.
    if (FriendRules::shouldFetchRequests(pool->m_friendPace, nowMs())) {
        friendAct(new CGetConfirmFriend())->getConfirmFriend();
        return;
    }
    if (FriendRules::pendingCount(pool->m_confirmFriendList.nTotalNum) > 0) {
        FriendScreenParts::showRequestTable();
        return;
    }
    showErrCode(kNoRequestsText);
}

void CGetConfirmFriend::didGetConfirmFriend() {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
    CDataPool* pool = CDataPool::getInsance();
    if (FriendRules::pendingCount(pool->m_confirmFriendList.nTotalNum) > 0) {
        FriendScreenParts::showRequestTable();
        return;
    }
    // Noted for an empty reply only; one with requests leaves the pace as it was.
    FriendRules::requestsCameBackEmpty(pool->m_friendPace, nowMs());
    showErrCode(CFriendConfirmFrame::kNoRequestsText);
}

} // namespace GEngine
