#pragma once

namespace GEngine {

// Registers the screens of messFrame/ by view id (ScreenRegistry): the info
// centre (6, pushed). The client runs it when it starts (installClientScreens).
void registerMessFrameScreens();

} // namespace GEngine
