#pragma once
#include <cstdint>

#include "FzClient/friend/FriendTableFrame.h"
#include "FzClient/protocol/RanchActDelegate.h"

namespace GEngine {

// The table of the friend requests other players sent (view id 303 of the
// friends screen), over the data pool's pending requests: accept or decline each,
// touch one to visit that player. While the list keeps coming back empty it is
// asked for at most once in 30 s. Under the game lock.
class CFriendConfirmFrame : public FriendTableFrame {
public:
    static constexpr int kViewId = 303;
    static constexpr int kWidth = 315;
    static constexpr int kHeight = 260;
    static constexpr int kNoRequestsText = 53121;

    CFriendConfirmFrame();

    // The request table shown, the list fetched first when it is due; without
    // requests text 53121.
    void getConfirmFriendList();

protected:
    const tag_friend_info_data& record() const override;
    FriendCardFrame* newItem() override;
    void fillItem(FriendCardFrame* item, int index) override;
};

// The reply to the fetch of the request list (act 3108).
class CGetConfirmFriend : public RanchActDelegate {
public:
    void didGetConfirmFriend() override;
};

} // namespace GEngine
