#pragma once

namespace GEngine {

// The store's screens by view id (the store).
void registerStoreFrameScreens();

} // namespace GEngine
