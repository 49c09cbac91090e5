#pragma once

namespace GEngine {

// Told when a friend-list page has arrived (under the game lock). The friends
// screen's own delegate refreshes the screen; the base does nothing.
class CGetFriendListDelegete {
public:
    virtual ~CGetFriendListDelegete() = default;
    virtual void didReceiveFinish() {}
};

} // namespace GEngine
