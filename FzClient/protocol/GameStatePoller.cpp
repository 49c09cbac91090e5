/*
 * Answers a poll loop's pacing and skip questions from the data pool and starts its polls, holding
 * the pool lock for each read only, so an answer can be out of date once sendPoll runs.
 */
#include "FzClient/protocol/GameStatePoller.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/StateMgrDelegate.h"
#include "FzClient/protocol/StateRequest.h"
#include "FzCore/base/CAutoLock.h"

namespace GEngine {

int GameStatePoller::gameParam(int index) {
    CDataPool* pool = CDataPool::getInsance();
    CAutoLock lock(&CDataPool::s_critSec);
    return pool->getParam(index);
}

bool GameStatePoller::skipPoll(e_whose_ranch whose) {
    CDataPool* pool = CDataPool::getInsance();
    CAutoLock lock(&CDataPool::s_critSec);
    if (whose == WHOSE_FRIEND_RANCH && pool->isInSelfRanch()) return true;
    return pool->getLoginUserId() < kFirstPolledUser || pool->isGuideRunning();
}

void GameStatePoller::sendPoll(e_whose_ranch whose, bool withMsgId) {
    auto* request = new StateRequest(whose);
    if (withMsgId) request->setParam("MsgID", "0");
    request->setDelegate(new StateMgrDelegate(whose));
    // Parameters and delegate go in before this call, since the reply may arrive on another
    // thread.
    request->startRequest();
}

} // namespace GEngine
