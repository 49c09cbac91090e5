#include "FzClient/protocol/StateMgrDelegate.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/IRanchInfoService.h"

namespace GEngine {

void StateMgrDelegate::sttDynMsgChange(unsigned int stamp) {
    m_nBits |= STT_BIT_DYNMSG;
    if (m_eWhose == WHOSE_FRIEND_RANCH) {
        m_nFridDynStt = static_cast<int>(stamp);
        m_bFridDynReported = true;
    }
}

void StateMgrDelegate::sttChangeFinish() {
    GENGINE_ASSERT_GAME_LOCK();
    if (m_nBits == 0) return;
    CDataPool* pool = CDataPool::getInsance();
    const uint32_t farmId = pool->getCurRanchId(m_eWhose);
    if (m_eWhose == WHOSE_FRIEND_RANCH) {
        MessData& mess = pool->m_messData;
        // Only a stamp this reply reported counts: a reply that moved other
        // sections alone says nothing about the friend's activity.
        if (m_bFridDynReported && m_nFridDynStt != mess.getLastFridDynStt()) {
            // The first stamp seen of this friend only sets the baseline.
            if (mess.getLastFridDynStt() != -1) mess.setFridDynChange(1);
            mess.setLastFridDynStt(m_nFridDynStt);
        }
        // Shown through that flag, not fetched.
        m_nBits &= ~static_cast<unsigned int>(STT_BIT_DYNMSG);
    }
    if (IRanchInfoService* service = getRanchInfoService()) service->pullChangedSections(farmId, m_eWhose, m_nBits);
}

} // namespace GEngine
