#include "FzClient/FridListDelegate.h"

#include "FzClient/NavigateAction.h"

namespace GEngine {

void FridListDelegate::didReceiveFinish() { NavigateAction::openFridFrame(); }

} // namespace GEngine
