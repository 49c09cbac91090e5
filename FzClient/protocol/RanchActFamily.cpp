/*
 * Takes one deleted private message out of the pool's own-ranch list, re-sorts it, lowers the
 * unread count and then rewrites the cache, so the saved copy follows the changed list.
 */
#include "FzClient/protocol/RanchActFamily.h"

#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"

namespace GEngine {

void RanchActFamily::syncDeletePrvMess(int id) {
    GENGINE_ASSERT_GAME_LOCK();
    if (id == 0) return;
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::getInsance();
    MessData& mess = pool->m_messData;
    const int kind = MESS_PRV;
    mess.eraseMessById(kind, static_cast<uint32_t>(id), WHOSE_OWN_RANCH);
    mess.sortMess(kind, WHOSE_OWN_RANCH);
    // The test keeps the count from falling below 0.
    if (mess.getUnreadMessNum(kind) > 0) mess.addUnreadMessNum(kind, -1);
    // The cache lives in the user's folder; none is known before it was opened.
    if (CDataPool::s_strUserDataPath.empty()) return;
    mess.writePrvMess(CDataPool::s_strUserDataPath,
                      static_cast<uint32_t>(pool->getDataState(WHOSE_OWN_RANCH).getStt(STT_PRVMSG)));
}

} // namespace GEngine
