/*
 * Connects the friends folder to the rest of the client. install registers its three screens by
 * view id and hands the request layer one shared object, through which an arriving friend page
 * refreshes the friends screen if there is one.
 */
#include "FzClient/friend/FriendScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/friend/CFindFriendDialog.h"
#include "FzClient/friend/CFriendFrame.h"
#include "FzClient/friend/CRankFrame.h"
#include "FzClient/friend/FriendScreenParts.h"

namespace GEngine {

namespace {

// Static because install gives out its address, which must stay valid until uninstall replaces it
// with null.
FriendScreens s_screens;

} // namespace

void FriendScreens::friendPageArrived() {
    if (CFriendFrame* screen = CFriendFrame::existing()) screen->updataFriendFrame();
}

void FriendScreens::install() {
    ScreenRegistry::add<CFriendFrame>(NavigateAction::VIEW_ID_FRIEND, ScreenRegistry::Kind::Pushed);
    ScreenRegistry::add<CRankFrame>(NavigateAction::VIEW_ID_RANK, ScreenRegistry::Kind::Added);
    // The dialog's parent is given as a function and not as a pointer, as the panel exists only
    // while a friends screen does.
    ScreenRegistry::add<CFindFriendDialog>(NavigateAction::VIEW_ID_FIND_FRIEND, ScreenRegistry::Kind::Hidden,
                                           &FriendScreenParts::panel);
    setFriendScreens(&s_screens);
}

// Only the shared object is taken away; the view registrations are not touched.
void FriendScreens::uninstall() { setFriendScreens(nullptr); }

void registerFriendScreens() { FriendScreens::install(); }

// ---- NavigateAction's opener that needs the friends screen's class -----------------

bool NavigateAction::openFridFrame() {
    CFriendFrame* frame = createFridFrame();
    if (!frame) return false;
    pushQvFrame(frame, true);
    return true;
}

} // namespace GEngine
