#pragma once

namespace GEngine {

// Registers the screens of lottery/ by view id (ScreenRegistry): the lottery
// screen (47, pushed). The client runs it when it starts (installClientScreens).
void registerLotteryScreens();

} // namespace GEngine
