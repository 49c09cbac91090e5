#pragma once

namespace GEngine {

// Registers the screens of mainFrame/ by view id (ScreenRegistry): the main
// screen (2, main) and the single-animal screen (9, main and pushed). The client
// runs it when it starts (installClientScreens).
void registerMainFrameScreens();

} // namespace GEngine
