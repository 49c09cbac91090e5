#include "FzClient/mainFrame/MainScreenLink.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/MainUpdateControl.h"

namespace GEngine {

void MainScreenLink::showOwnRanch() {
    CMainFrame* frame = NavigateAction::createMainFrame();
    if (!frame)
        return;
    frame->mainFrameSwitch(WHOSE_OWN_RANCH);
    NavigateAction::pushQvFrame(frame, true);
}

void MainScreenLink::startUpdate(unsigned int mask) {
    MainUpdateControl::getInsance()->startUpdate(mask);
}

} // namespace GEngine
