/*
 * Ties the lottery view id to CLotteryFrame in ScreenRegistry, as a pushed screen.
 */
#include "FzClient/lottery/LotteryScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/lottery/CLotteryFrame.h"

namespace GEngine {

void registerLotteryScreens() {
    ScreenRegistry::add<CLotteryFrame>(NavigateAction::VIEW_ID_LOTTERY, ScreenRegistry::Kind::Pushed);
}

} // namespace GEngine
