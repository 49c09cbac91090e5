#include "FzClient/LoadTaskDelegate.h"

#include "FzClient/CGetRanchInfoDelegate.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/RanchInfoRequest.h"

namespace GEngine {

void LoadTaskDelegate::didSynFinish() {
    RanchInfoRequest* request =
        new RanchInfoRequest(CDataPool::getInsance()->getLoginUserId(), RANCH_UPDATE_FULL, WHOSE_OWN_RANCH);
    // The news screen's enter button already shows the waiting view; the load's
    // delegate hides it.
    request->autoWait(false);
    request->setDelegate(new CGetRanchInfoDelegate(false));
    request->startRequest(kLoadSections);
}

} // namespace GEngine
