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
#include "tests/support/RanchAssets.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// Where the camera draws a world point, in shell coordinates (top-left origin).
CPoint2di onScreen(CCamera* camera, const Vector3df& w) {
    const Matrix4f vp = camera->getProjectionMatrix() * camera->getViewMatrix();
    const float* M = vp.pointer();
    const float x = M[0] * w.x + M[4] * w.y + M[8] * w.z + M[12];
    const float y = M[1] * w.x + M[5] * w.y + M[9] * w.z + M[13];
    const float h = M[3] * w.x + M[7] * w.y + M[11] * w.z + M[15];
    if (h <= 0.0f) return CPoint2di(-1, -1);
    return CPoint2di(static_cast<int>((x / h + 1.0f) * 240.0f + 0.5f), static_cast<int>((1.0f - y / h) * 160.0f + 0.5f));
}

} // namespace

TEST_F(ClientRun, ATappedAnimalOnTheRanchOpensItsScreenAndItsBackButtonReturns) {
    // In the ranch, the camera's fly-in over.
    ASSERT_TRUE(enterRanch());

    // The first animal drawn in the ranch, on the screen where nothing covers it.
    uint32_t picked = 0;
    CPoint2di at(-1, -1);
    ASSERT_TRUE(framesUntil([&] {
        CCamera* camera = CCamera::peekInstance();
        AnimalData& animals = CDataPool::getInsance()->m_myAnimalData;
        for (int i = 0; i < animals.getActiveAniamlSize(); ++i) {
            Animal* a = animals.valueActiveAnimalByIndex(i);
            AnimalObj3D* actor = AnimalObj3D::of(a);
            if (!actor || !actor->getParent() || !actor->getVisible() || a->isPet()) continue;
            const CPoint2di p = onScreen(camera, actor->getAbsolutePosition() + Vector3df(0, ranch::kHalfHeight, 0));
            if (p.x < 160 || p.x > 400 || p.y < 90 || p.y > 250) continue;
            picked = a->uID;
            at = p;
            return true;
        }
        return false;
    }));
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
