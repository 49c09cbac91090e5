/*
 * Fetches a page of friends and opens the friends screen when the reply is finished; showFridFrame
 * sends the request with a new delegate.
 */
#include "FzClient/FridListDelegate.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/CGetFriendListRequest.h"

namespace GEngine {

void FridListDelegate::didReceiveFinish() { NavigateAction::openFridFrame(); }

// NavigateAction's friends shortcut: it sends this delegate.
void NavigateAction::showFridFrame() {
    // The page the pool holds is asked for again. A negative number would turn huge as unsigned,
    // so it becomes 0.
    const int page = CDataPool::getInsance()->m_friendList.nPage;
    CGetFriendListRequest::requestPage(page > 0 ? static_cast<unsigned>(page) : 0u, new FridListDelegate());
}

} // namespace GEngine
