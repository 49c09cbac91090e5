#pragma once
#include "FzCore/base/CInstallSlot.h"
#include <cstdint>

namespace GEngine {

// What the replies to the player's input acts ask of the game screens: the
// message centre's info form and the main screen are refreshed, a found player's
// ranch is loaded. The screen layer installs itself here. Called under the game
// lock (reply handling on an HTTP worker, a visit on the caller's thread).
class IInputScreens {
public:
    virtual ~IInputScreens() = default;
    // The profile was saved: the info form (of a message centre already made;
    // one made later fills its form when it shows) and the main screen's
    // profile step.
    virtual void settingsSaved() = 0;
    // A feed gift arrived: the info form and the whole main screen.
    virtual void feedGiftReceived() = 0;
    // A match sign-up or a friend's support was answered: the info form (of a
    // message centre already made).
    virtual void infoFormChanged() = 0;
    // Loads the ranch of that player as the visited one (scenes and animals); its
    // reply brings the ranch on screen.
    virtual void visitRanch(uint32_t uid) = 0;
};

// Installs the screens (not owned); null removes them.
inline void setInputScreens(IInputScreens* screens) { CInstallSlot<IInputScreens>::install(screens); }
inline IInputScreens* getInputScreens() { return CInstallSlot<IInputScreens>::installed(); }

} // namespace GEngine
