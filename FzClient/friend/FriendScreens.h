#pragma once
#include "FzClient/protocol/IFriendScreens.h"

namespace GEngine {

// The friends screen as the request layer reaches it: a friend page that
// arrived refreshes the screen when it has been made. The client installs it
// when it starts.
class FriendScreens : public IFriendScreens {
public:
    void friendPageArrived() override;

    // The one instance installed for the request layer; uninstall takes it away.
    static void install();
    static void uninstall();
};

} // namespace GEngine
