#pragma once
#include "FzCore/base/CInstallSlot.h"

namespace GEngine {

// What reply handling asks of the main screen (the main screen installs itself
// when it exists). Called on an HTTP worker under the game lock.
class IMainScreenLink {
public:
    virtual ~IMainScreenLink() = default;
    // The main screen, made when missing and switched to the own ranch, on top
    // of the frame stack and told that it shows (the newcomer's ranch is set up).
    virtual void showOwnRanch() = 0;
    // Runs the main screen's refresh steps of the mask at once.
    virtual void startUpdate(unsigned int mask) = 0;
};

// Installs the link (not owned); null removes it. Without one, the requests
// are dropped.
inline void setMainScreenLink(IMainScreenLink* link) { CInstallSlot<IMainScreenLink>::install(link); }
inline IMainScreenLink* getMainScreenLink() { return CInstallSlot<IMainScreenLink>::installed(); }

} // namespace GEngine
