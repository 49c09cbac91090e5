#pragma once
#include "FzClient/protocol/IRanchInfoService.h"
#include "FzClient/protocol/IReplySections.h"

namespace GEngine {

// The ranch-information family as the other request families reach it: the
// pollers' change pulls (ending in the loading flow's delegate), the avatar
// reply's user record, and the sections a login or input reply carries. The
// client installs it for its lifetime; it holds no state.
class CRanchInfoService : public IRanchInfoService, public IReplySections {
public:
    // Installs the one service as both seams; uninstall() removes it.
    static void install();
    static void uninstall();

    void pullChangedSections(uint32_t farmId, e_whose_ranch whose, unsigned int sections) override;
    void parseUserInfo(const TiXmlElement* lscene, uint32_t uid) override;

    void parseLScene(const TiXmlElement* lscene, e_whose_ranch whose, uint32_t uid) override;
    void parsePack(const TiXmlElement* pack) override;
    void parseBrd(const TiXmlElement* brd) override;
};

} // namespace GEngine
