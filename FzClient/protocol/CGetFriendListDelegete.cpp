/*
 * Passes the arrival on to the friends screens, or drops it when there are none.
 */
#include "FzClient/protocol/CGetFriendListDelegete.h"

#include "FzClient/protocol/IFriendScreens.h"

namespace GEngine {

void CGetFriendListDelegete::didReceiveFinish() {
    if (IFriendScreens* screens = getFriendScreens()) screens->friendPageArrived();
}

} // namespace GEngine
