#pragma once

namespace GEngine {

// Where the data pool hands the server's next event times (seconds; -1 for a
// ranch whose time is not passed on). The client installs the state pollers'
// sink (CRanchStateMgr::eventTimeSink); tests install their own.
class IEventTimeSink {
public:
    virtual ~IEventTimeSink() = default;
    virtual void setNextEventTime(int own, int friendRanch) = 0;
};

} // namespace GEngine
