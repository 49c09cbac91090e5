#pragma once

namespace GEngine {

// Registers the screens of shopFrame/ by view id (ScreenRegistry): the shop (3,
// root) and the decoration and track preview (21, added). The client runs it
// when it starts (installClientScreens).
void registerShopFrameScreens();

} // namespace GEngine
