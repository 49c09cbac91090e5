#include "FzClient/mainFrame/MainScreenLink.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/MainUpdateControl.h"

namespace GEngine {

void MainScreenLink::showOwnRanch() {
    GENGINE_ASSERT_GAME_LOCK();
    CMainFrame* frame = NavigateAction::createMainFrame();
    if (!frame)
        return;
    frame->mainFrameSwitch(WHOSE_OWN_RANCH);
    // Whatever was opened over it goes (or, from the welcome screen, the whole stack).
    NavigateAction::popToFrame(frame);
}

void MainScreenLink::startUpdate(unsigned int mask) {
    MainUpdateControl::getInsance()->startUpdate(mask);
}

} // namespace GEngine
