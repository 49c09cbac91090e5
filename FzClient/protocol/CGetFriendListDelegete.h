#pragma once

namespace GEngine {

// Told when a friend-list page has arrived in the data pool; on the HTTP
// worker, under the game lock.
class CGetFriendListDelegete {
public:
    virtual ~CGetFriendListDelegete() = default;
    // The friends screen's own delegate refreshes its grid from the page.
    virtual void didReceiveFinish() {}
};

} // namespace GEngine
