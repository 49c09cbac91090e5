#pragma once

namespace GEngine {

// Registers the screens of guide/ by view id (ScreenRegistry): the newcomer
// guide overlay (48, added) and its phase dialog (49, hidden). The client runs it
// when it starts (installClientScreens).
void registerGuideScreens();

} // namespace GEngine
