/*
 * Ties the two screen classes to their view ids and defines the navigation functions that need the
 * complete CMainFrame type. The registration has to run before a screen is looked up by its id.
 */
#include "FzClient/mainFrame/MainFrameScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/MainUpdateControl.h"

namespace GEngine {

void registerMainFrameScreens() {
    ScreenRegistry::add<CMainFrame>(NavigateAction::VIEW_ID_MAIN, ScreenRegistry::Kind::Main);
    ScreenRegistry::add<CSingleMainFrame>(NavigateAction::VIEW_ID_SINGLE_MAIN, ScreenRegistry::Kind::PushedMain);
}

// ---- NavigateAction's openers that need the main screen's class ------------------

QvFrame* NavigateAction::switchMainFrame(e_whose_ranch whose) {
    CMainFrame* frame = createMainFrame();
    // Without a frame nothing is switched and the caller gets null.
    if (frame) frame->mainFrameSwitch(whose);
    return frame;
}

MainUpdateControl* NavigateAction::getMainUpdateControl() { return MainUpdateControl::getInsance(); }

} // namespace GEngine
