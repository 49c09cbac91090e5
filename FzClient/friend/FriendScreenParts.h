#pragma once
#include <cstdint>

namespace GEngine {

class CFriendConfirmFrame;
class CView;

// What the parts of the friends screen (its column, its request table, the
// find-friend dialog and the replies they send for) do to the screen around
// them. The screen is found again by view id each time: with no friends screen
// up, nothing happens and null is returned. Under the game lock.
class FriendScreenParts {
public:
    // The friend grid shown, the request table hidden (the column's switch follows).
    static void showFriendGrid();
    // The request table shown and rebuilt from the pending requests.
    static void showRequestTable();
    static CFriendConfirmFrame* requestTable();
    // The panel that holds the screen's parts and dialogs.
    static CView* panel();
    // A request of that player was answered: its entry leaves the pending list and
    // the count goes down with it (only for an entry there was, never below 0);
    // the table shows what is left, or the screen goes back to the grid.
    static void requestAnswered(uint32_t uid);
};

} // namespace GEngine
