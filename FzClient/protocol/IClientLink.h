#pragma once
#include "FzCore/base/CInstallSlot.h"

namespace GEngine {

// What reply handling reaches in the client above it: the frame stack (its reply
// stamp, its change masks, its top frame) and the code the client's frame hands
// back to the shell. The client installs it when it starts. Under the game lock.
class IClientLink {
public:
    virtual ~IClientLink() = default;
    // A reply is being applied: the reply stamp goes one up.
    virtual void nextReplyStamp() = 0;
    // The words a reply's section bits (e_stt_bit) go into, own ranch and visited
    // ranch; they stay where they are while the link is installed.
    virtual int& ownChangeMask() = 0;
    virtual int& friendChangeMask() = 0;
    // The top frame refreshes for the sections the reply changed that it
    // registered; friendFallback stands for its friend bits when those are zero.
    virtual void syncTopFrame(int friendFallback) = 0;
    // The top frame goes, as its close button takes it.
    virtual void popTopFrame() = 0;
    // The code the client's next frame returns to the shell (ExitCode).
    virtual void setReturnCode(int code) = 0;
};

// Installs the link (not owned); null removes it.
inline void setClientLink(IClientLink* link) { CInstallSlot<IClientLink>::install(link); }
inline IClientLink* getClientLink() { return CInstallSlot<IClientLink>::installed(); }
// The installed link, or while there is none (a request family used on its own)
// one that keeps a stamp and masks nothing reads and does nothing else.
IClientLink& clientLink();

} // namespace GEngine
