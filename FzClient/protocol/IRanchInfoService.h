#pragma once
#include "FzCore/base/CInstallSlot.h"
#include "FzClient/data/WhoseRanch.h"

#include <cstdint>

class TiXmlElement;

namespace GEngine {

// What the poll and friend requests need of the ranch-information request: a
// pull of changed sections, and the user-record parser of its scene section.
// The ranch-information request installs its own; without one, a pull that is
// asked for is dropped and a user section is left unread.
class IRanchInfoService {
public:
    virtual ~IRanchInfoService() = default;
    // Pulls those sections of the farm into the ranch copy of whose, in update
    // mode 2, without the waiting view, ending in the loading flow's delegate.
    virtual void pullChangedSections(uint32_t farmId, e_whose_ranch whose, unsigned int sections) = 0;
    // Reads a "LScene" element's user part into the user record of that user id.
    virtual void parseUserInfo(const TiXmlElement* lscene, uint32_t uid) = 0;
};

// The service in use (not owned), or null.
inline IRanchInfoService* getRanchInfoService() { return CInstallSlot<IRanchInfoService>::installed(); }
inline void setRanchInfoService(IRanchInfoService* service) { CInstallSlot<IRanchInfoService>::install(service); }

} // namespace GEngine
