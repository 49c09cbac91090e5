// The whole client on headless Mesa against the local game server: on the demo
// ranch a tap on an animal opens its screen, and its back button returns.
#include <string>

#include "FzClient/AnimalObj3D.h"
#include "FzClient/CCamera.h"
#include "FzClient/CFrameWelcome.h"
#include "FzClient/CGetRanchInfoDelegate.h"
#include "FzClient/FzClient.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CAnimalInfoBar.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/CUnitAnimal.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/ClientRun.h"
#include "tests/support/RanchPick.h"
#include "tests/support/RanchAssets.h"

using namespace GEngine;
using namespace tillora::test;

TEST_F(ClientRun, ATappedAnimalOnTheRanchOpensItsScreenAndItsBackButtonReturns) {
    // In the ranch, the camera's fly-in over.
    ASSERT_TRUE(enterRanch());

    // The nearest animal drawn in the ranch, on the screen where nothing covers it.
    uint32_t picked = 0;
    CPoint2di at(-1, -1);
    ASSERT_TRUE(framesUntil([&] { return animalInView(false, ranch::kHalfHeight, 0, picked, at); }));
    tapShell(at.x, at.y);
    ASSERT_TRUE(framesUntil([&] {
        return dynamic_cast<CSingleMainFrame*>(NavigateAction::topQvFrame()) != nullptr;
    })) << "no screen for animal " << picked;
    CSingleMainFrame* screen = nullptr;
    locked([&] {
        screen = dynamic_cast<CSingleMainFrame*>(NavigateAction::topQvFrame());
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_FALSE(NavigateAction::createMainFrame()->isVisible());
        const int pick = CDataPool::getInsance()->m_myAnimalData.getPickAnimalId();
        EXPECT_EQ(pick, CCamera::peekInstance()->getPickId());
        const Animal* a = CDataPool::getInsance()->m_myAnimalData.valueActiveAnimalById(static_cast<uint32_t>(pick));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->pKind, nullptr);
        EXPECT_EQ(screen->getInfoBar()->getLine(CAnimalInfoBar::LINE_NAME)->getText(), a->pKind->Name);
        EXPECT_TRUE(screen->getOwnUnitBar()->isVisible());
    });
    ASSERT_NE(screen, nullptr);
    // Once the camera has arrived, the back button takes the screen off and the
    // camera home.
    ASSERT_TRUE(framesUntil([&] {
        CCamera* camera = CCamera::peekInstance();
        return camera->isFollowing() && !camera->isSwitching() && CUIManager::getInstance()->isUIInputEnabled();
    }));
    ASSERT_TRUE(tapView(screen->getBackButton()));
    locked([&] {
        EXPECT_EQ(NavigateAction::topQvFrame(), NavigateAction::createMainFrame());
        EXPECT_TRUE(NavigateAction::createMainFrame()->isVisible());
        EXPECT_TRUE(CCamera::peekInstance()->isReturning());
    });
    ASSERT_TRUE(framesUntil([&] { return !CCamera::peekInstance()->isReturning(); }));
    locked([&] { EXPECT_EQ(CCamera::peekInstance()->getPickId(), -1); });
    leave();
}
