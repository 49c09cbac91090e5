#pragma once

namespace GEngine {

// Registers the info centre's dialogs of dialog/ by view id (ScreenRegistry):
// the avatar picker (13) and the weather panel (14) inside the info centre, the
// match sign-up (33), the medals (35) and the message box (36), all hidden until
// shown. The client runs it when it starts (installClientScreens).
void registerDialogsIIIScreens();

} // namespace GEngine
