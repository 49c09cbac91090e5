/*
 * Enters the two task screens in the screen registry under their view ids, the text window as
 * Hidden and the task screen as Added.
 */
#include "FzClient/taskFrame/TaskFrameScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/taskFrame/CTaskFrame.h"
#include "FzClient/taskFrame/CTaskSubFrame.h"

namespace GEngine {

void registerTaskFrameScreens() {
    ScreenRegistry::add<CTaskSubFrame>(NavigateAction::VIEW_ID_TASK_SUB, ScreenRegistry::Kind::Hidden);
    ScreenRegistry::add<CTaskFrame>(NavigateAction::VIEW_ID_TASK, ScreenRegistry::Kind::Added);
}

} // namespace GEngine
