#pragma once
#include "FzCore/base/CInstallSlot.h"

namespace GEngine {

// What the friend replies of the request layer ask of the friends screen. The
// screen layer installs itself here. Called under the game lock (reply
// handling on an HTTP worker).
class IFriendScreens {
public:
    virtual ~IFriendScreens() = default;
    // A friend page arrived: the friends screen shows it, when it exists (it
    // is never made for this).
    virtual void friendPageArrived() = 0;
};

// Installs the screens (not owned); null removes them.
inline void setFriendScreens(IFriendScreens* screens) { CInstallSlot<IFriendScreens>::install(screens); }
inline IFriendScreens* getFriendScreens() { return CInstallSlot<IFriendScreens>::installed(); }

} // namespace GEngine
