#pragma once
#include "FzClient/protocol/RanchActDelegate.h"

namespace GEngine {

// The reply to the main screen's add-friend button: the friend flag the server
// gave the shown user, whether a limit stopped it, and the new friend's id. On
// the HTTP worker under the game lock.
class CAddFriendByFarmIdDelegate : public RanchActDelegate {
public:
    enum e_text {
        TEXT_OWN_LIMIT = 53125,
        TEXT_FRIEND_LIMIT = 53126,
        TEXT_ASKED = 53022,
        TEXT_ALREADY = 53025,
    };

    void didAddFriend(unsigned int isFri, unsigned int toLimit, unsigned int u) override;
};

} // namespace GEngine
