#pragma once

namespace GEngine {

// Told when a friend-list page has arrived (under the game lock). By default the
// friends screen shows the page when it exists (through IFriendScreens);
// FridListDelegate opens the screen on it instead.
class CGetFriendListDelegete {
public:
    virtual ~CGetFriendListDelegete() = default;
    virtual void didReceiveFinish();
};

} // namespace GEngine
