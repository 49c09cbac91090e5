#pragma once
#include "FzClient/data/WhoseRanch.h"

#include <cstdint>

namespace GEngine {

class CMainFrame;

// What the main screen's buttons and the replies of its acts share: the
// friend-order upkeep, full ranch loads and the main screen as it stands.
// Under the game lock.
class MainFrameHelper {
public:
    // A reply's user id when it names none.
    static constexpr uint32_t kNoFriend = 0xFFFFFFFFu;

    // Deletes the friend's entry when it carries the removal mark (a friend the
    // player deleted while visiting). True when it went.
    static bool dropRemoved(uint32_t uid);
    // The own friend-list stamp goes up by one.
    static void bumpStamp();
    // Loads the ranch of uid in full with the main screen's delegate: the screen
    // switches to it when it arrives.
    static void loadRanch(uint32_t uid, e_whose_ranch whose, unsigned int sections);
    // The main screen when it exists (never made here).
    static CMainFrame* mainScreen();
    // The main screen shows itself again from the data pool.
    static void reshowMainScreen();
};

} // namespace GEngine
