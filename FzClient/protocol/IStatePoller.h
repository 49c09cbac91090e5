#pragma once
#include "FzClient/data/WhoseRanch.h"

namespace GEngine {

// What the two state-poll loops need of the game: the pacing parameters, whether
// a poll is due at all, and the poll itself. The game's own one reads the data
// pool and sends a StateRequest; the loops call it on their own threads, holding
// none of their locks.
class IStatePoller {
public:
    // Game parameters the loops read.
    static constexpr int kParamBaseInterval = 16;
    static constexpr int kParamMsgIdPeriod = 68;

    virtual ~IStatePoller() = default;
    virtual int gameParam(int index) = 0;
    // True when this time-out of the loop passes without a poll.
    virtual bool skipPoll(e_whose_ranch whose) = 0;
    // Sends one poll of that ranch; withMsgId asks for the notice id too.
    virtual void sendPoll(e_whose_ranch whose, bool withMsgId) = 0;
};

} // namespace GEngine
