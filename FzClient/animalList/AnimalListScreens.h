#pragma once

namespace GEngine {

// Registers the dialogs of animalList/ by view id (ScreenRegistry), each hidden
// until its own show: the collection atlas (26), the atlas tasks (38) and the
// variation list (42). The client runs it when it starts (installClientScreens).
void registerAnimalListScreens();

} // namespace GEngine
