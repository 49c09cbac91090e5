#pragma once
#include "FzCore/base/CInstallSlot.h"

namespace GEngine {

// What the native screens ask of the newcomer guide's screens: a guest who
// registers from the trial ranch leaves the guide, so its overlay and phase
// dialog go away before the ranch becomes his own. The client installs its
// implementation for its lifetime; without one nothing is hidden. Called under
// the game lock.
class IGuideScreens {
public:
    virtual ~IGuideScreens() = default;
    // Hides the guide overlay and its phase dialog (which stay made, hidden).
    virtual void hideGuide() = 0;
};

// Installs the screens (not owned); null removes them.
inline void setGuideScreens(IGuideScreens* screens) { CInstallSlot<IGuideScreens>::install(screens); }
inline IGuideScreens* getGuideScreens() { return CInstallSlot<IGuideScreens>::installed(); }

} // namespace GEngine
