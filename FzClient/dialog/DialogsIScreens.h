#pragma once

namespace GEngine {

// Registers the ranch dialogs of dialog/ by view id (ScreenRegistry), each
// hidden until its own show: trough feeding (11), expansion (15) and clear
// tracks (29). The client runs it when it starts (installClientScreens).
void registerDialogsIScreens();

} // namespace GEngine
