#pragma once
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

class CMainFrame;

// The reply to the delete-friend box of the main screen. The last friend gone
// takes the player home; otherwise the friend keeps a removal mark in the
// friend order while the ranch stays shown. On the HTTP worker under the game
// lock.
class CDeleteFriendDelegate : public RanchActDelegate {
public:
    // Sections of the own ranch loaded when the last friend went.
    static constexpr unsigned int kHomeSections = 1031;
    static constexpr unsigned int kStatusBarStep = 256;

    explicit CDeleteFriendDelegate(CMainFrame* frame);

    void didDeleteFriend(unsigned int farmId) override;

private:
    CViewGuard m_frame;
};

} // namespace GEngine
