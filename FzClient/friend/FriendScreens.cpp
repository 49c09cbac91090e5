#include "FzClient/friend/FriendScreens.h"

#include "FzClient/friend/CFriendFrame.h"

namespace GEngine {

namespace {
FriendScreens s_screens;
} // namespace

void FriendScreens::friendPageArrived() {
    if (CFriendFrame* screen = CFriendFrame::existing()) screen->updataFriendFrame();
}

void FriendScreens::install() { setFriendScreens(&s_screens); }

void FriendScreens::uninstall() { setFriendScreens(nullptr); }

} // namespace GEngine
