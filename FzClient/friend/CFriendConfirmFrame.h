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

    // The friends screen's request table when the screen exists, else null.
    static CFriendConfirmFrame* existing();
    // A request of that player was answered: its entry leaves the list and the
    // count goes down with it; the table shows what is left, or the screen goes
    // back to the friend grid when nothing is.
    static void requestAnswered(uint32_t uid);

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

// The reply to accepting a request (act 3105): a limit is told (53125 the own
// list is full, 53126 the other player's); otherwise the new friend joins the
// friend order and the request goes.
class CAddConfirmFriendDelegate : public RanchActDelegate {
public:
    explicit CAddConfirmFriendDelegate(uint32_t uid) : m_uid(uid) {}
    void didAddConfirmFriend(unsigned int toLimit, unsigned int farmId) override;

private:
    uint32_t m_uid;
};

// The reply to declining a request (act 3109): the request goes.
class CDeleteConfirmDelegate : public RanchActDelegate {
public:
    explicit CDeleteConfirmDelegate(uint32_t uid) : m_uid(uid) {}
    void didDeleteConfirmFriend() override;

private:
    uint32_t m_uid;
};

} // namespace GEngine
