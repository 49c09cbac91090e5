#pragma once
#include "FzClient/IGuideScreens.h"

namespace GEngine {

// The guide's screens as the client has them: the overlay (48) and the phase
// dialog (49) of the screen registry.
class GuideOverlayScreens : public IGuideScreens {
public:
    void hideGuide() override;
};

} // namespace GEngine
