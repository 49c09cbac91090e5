#pragma once
#include "FzCore/base/CInstallSlot.h"
#include "FzClient/data/WhoseRanch.h"

#include <cstdint>

class TiXmlElement;

namespace GEngine {

// Where request families whose replies carry ranch sections have them read:
// the ranch-information family installs its section parsers here. Called on an
// HTTP worker under the game lock; each parser writes the data pool.
class IReplySections {
public:
    virtual ~IReplySections() = default;
    // "LScene": the lasting scene of that ranch, then its user record (uid).
    virtual void parseLScene(const TiXmlElement* lscene, e_whose_ranch whose, uint32_t uid) = 0;
    // "Pack": the own inventory.
    virtual void parsePack(const TiXmlElement* pack) = 0;
    // "Brd": the speaker messages.
    virtual void parseBrd(const TiXmlElement* brd) = 0;
};

// Installs the parsers (not owned); null removes them. Without them a reply's
// sections are only marked as changed.
inline void setReplySections(IReplySections* sections) { CInstallSlot<IReplySections>::install(sections); }
inline IReplySections* getReplySections() { return CInstallSlot<IReplySections>::installed(); }

} // namespace GEngine
