#pragma once

namespace GEngine {

// Registers the dialogs of compound/ by view id (ScreenRegistry), each hidden
// until its own show: compound (40) and its detail box (41). The client runs it
// when it starts (installClientScreens).
void registerCompoundScreens();

} // namespace GEngine
