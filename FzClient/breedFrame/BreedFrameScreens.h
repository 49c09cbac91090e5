#pragma once

namespace GEngine {

// Registers the screens of breedFrame/ by view id (ScreenRegistry): the breeding
// screen (10, pushed) and its system-partner dialog (19, hidden). The client runs
// it when it starts (installClientScreens).
void registerBreedFrameScreens();

} // namespace GEngine
