#pragma once
#include "FzClient/protocol/IStatePoller.h"

#include <cstdint>

namespace GEngine {

// The game's own poller: pacing and skips from the data pool, polls as
// StateRequests whose replies pull the changed sections.
class GameStatePoller : public IStatePoller {
public:
    // Ids below this are guests and trial players, whom the server does not poll.
    static constexpr uint32_t kFirstPolledUser = 20000;

    int gameParam(int index) override;
    // Skipped: any loop before a registered player is logged in or while the
    // newcomer guide runs; the visited loop while the own ranch is shown.
    bool skipPoll(e_whose_ranch whose) override;
    void sendPoll(e_whose_ranch whose, bool withMsgId) override;
};

} // namespace GEngine
