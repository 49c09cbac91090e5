#pragma once
#include "FzClient/protocol/IFriendScreens.h"

namespace GEngine {

// The friends folder's screens as the rest of the client reaches them: their
// registrations by view id (the friends screen 8, pushed; the ranking window 20,
// added; the find-friend dialog 31, hidden under the friends screen's panel),
// and the friends screen as the request layer reaches it: a friend page that
// arrived refreshes the screen when it has been made.
class FriendScreens : public IFriendScreens {
public:
    void friendPageArrived() override;

    // The registrations and the one instance installed for the request layer
    // (installing again does no harm); uninstall takes the instance away.
    static void install();
    static void uninstall();
};

// The folder's line in the client's screen installation.
void registerFriendScreens();

} // namespace GEngine
