#pragma once
#include "FzClient/protocol/CGetFriendListDelegete.h"

namespace GEngine {

// The friend page the friends shortcut asked for has arrived: the friends screen
// opens on it. On the HTTP worker, under the game lock.
class FridListDelegate : public CGetFriendListDelegete {
public:
    void didReceiveFinish() override;
};

} // namespace GEngine
