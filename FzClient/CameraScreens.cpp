/*
 * Carries out what a tap in the ranch asks for, by driving the frame stack and the camera.
 * showAnimalScreen hides the main screen, brings the single-animal screen to the top and fills it;
 * closeAnimalScreen pops it and sends the camera back.
 */
#include "FzClient/CameraScreens.h"

#include "FzClient/CCamera.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

// Null when there is no UI manager, no content view or no such child, so callers need one test.
CView* contentChild(int id) {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    return content ? content->getChildViewById(id) : nullptr;
}

} // namespace

void CameraScreens::openFeedDialog() {
    GENGINE_ASSERT_GAME_LOCK();
    CommandAction::useNormalFeed();
}

void CameraScreens::showAnimalScreen(Animal* animal) {
    GENGINE_ASSERT_GAME_LOCK();
    if (CView* main = contentChild(NavigateAction::VIEW_ID_MAIN)) main->setVisible(false);
    CSingleMainFrame* screen = NavigateAction::createSingleMainFrame();
    if (!screen) return;
    // The calls below can destroy the screen, so the raw pointer is used only after asking the
    // guard.
    CViewGuard alive(screen);
    // A screen that is already on top is reused, not pushed a second time.
    if (NavigateAction::topQvFrame() != screen) NavigateAction::pushQvFrame(screen, true);
    // Showing may already have closed it again (the animal went meanwhile).
    if (!alive || NavigateAction::topQvFrame() != screen) return;
    screen->updataAnimalInfo(animal);
    // Filling in the animal can close the screen as well, so both conditions are tested again.
    if (alive && NavigateAction::topQvFrame() == screen) screen->setVisible(true);
}

void CameraScreens::closeAnimalScreen() {
    GENGINE_ASSERT_GAME_LOCK();
    CView* found = contentChild(NavigateAction::VIEW_ID_SINGLE_MAIN);
    auto* screen = dynamic_cast<CSingleMainFrame*>(found);
    // popQvFrame takes whatever is on top, so it runs only when that is this screen. The camera
    // moves back in either case.
    if (screen && NavigateAction::topQvFrame() == screen) NavigateAction::popQvFrame();
    if (CCamera* camera = CCamera::peekInstance()) camera->cameraMoveBack();
}

} // namespace GEngine
