// The whole client on headless Mesa against the local game server: on the good
// friend's ranch of the demo scenario, the breed button of a cow that may breed
// opens the breeding screen, which the client installed.
#include "FzClient/CCamera.h"
#include "FzClient/CFrameWelcome.h"
#include "FzClient/CGetRanchInfoDelegate.h"
#include "FzClient/FzClient.h"
#include "FzClient/ICameraScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/breedFrame/CBreedFrame.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/CUnitAnimal.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/ClientRun.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// Sent as the ranch id of the visit request below, so the scenario must hold a ranch under this
// number.
constexpr uint32_t kGoodFriend = 20004;
// Serves as the key into the friend's animal data and as the id expected on the left of the
// breeding screen.
constexpr uint32_t kCow = 403;

// True once a screen change is over: the camera exists and has landed (fly-in state 0), it takes
// input again, and no waiting view covers the screen. A tap before that could be lost.
bool settled() {
    // Peeked, because the waits may poll before a camera has been made; a null one counts as not
    // settled.
    CCamera* camera = CCamera::peekInstance();
    return camera && camera->getFlyInState() == 0 && camera->isUserInputEnable() &&
           !CUIManager::getInstance()->getWaitingView()->isVisible();
}

} // namespace

TEST_F(ClientRun, OnTheGoodFriendsRanchACowsBreedButtonOpensTheBreedingScreen) {
    ASSERT_TRUE(login());
    bool ok = false;
    locked([&] { startClient(&ok); });
    ASSERT_TRUE(ok) << client->lastError();
    ASSERT_TRUE(framesUntil([&] { return welcomeArrived(); }));
    ASSERT_TRUE(closeLoginGift());
    CFrameWelcome* welcome = nullptr;
    locked([&] { welcome = dynamic_cast<CFrameWelcome*>(NavigateAction::topQvFrame()); });
    // Checked out here because a fatal assertion inside the lambda would only leave the lambda.
    ASSERT_NE(welcome, nullptr);
    // Button 3 is the news screen's enter button, which leads to the player's own ranch.
    ASSERT_TRUE(tapView(welcome->getNewsFrame()->getKindButton(3)));
    ASSERT_TRUE(framesUntil([&] { return dynamic_cast<CMainFrame*>(NavigateAction::topQvFrame()) && settled(); }));

    // The visit, as the friends list starts it.
    locked([&] {
        auto* request = new RanchInfoRequest(kGoodFriend, RANCH_UPDATE_FULL, WHOSE_FRIEND_RANCH);
        request->setDelegate(new CGetRanchInfoDelegate(false));
        request->startRequest(STT_BIT_LSCENE | STT_BIT_VSCENE | STT_BIT_ANML);
    });
    // The main frame is on top and settled from the own ranch already, so those two alone could
    // pass at once. Leaving the own ranch and finding cow 403 in the friend's data show that the
    // visit's reply was applied.
    ASSERT_TRUE(framesUntil([&] {
        return !CDataPool::getInsance()->isInSelfRanch() && dynamic_cast<CMainFrame*>(NavigateAction::topQvFrame()) &&
               CDataPool::getInsance()->m_fridAnimalData.valueActiveAnimalById(kCow) && settled();
    }));
    CSingleMainFrame* screen = nullptr;
    locked([&] {
        Animal* cow = CDataPool::getInsance()->m_fridAnimalData.valueActiveAnimalById(kCow);
        // The cow is picked by id and its screen opened directly, so the test does not depend on
        // where the animal stands in the scene.
        CDataPool::getInsance()->m_fridAnimalData.setPickAnimal(static_cast<int>(kCow));
        CCamera::peekInstance()->getScreens()->showAnimalScreen(cow);
        screen = dynamic_cast<CSingleMainFrame*>(NavigateAction::topQvFrame());
    });
    ASSERT_NE(screen, nullptr);
    frames(2);
    CButton* breed = nullptr;
    // Without a unit bar the button stays null, and the assertion below fails instead of a null
    // pointer being followed.
    locked([&] { breed = screen->getFridUnitBar() ? screen->getFridUnitBar()->getBreedButton() : nullptr; });
    ASSERT_NE(breed, nullptr);
    ASSERT_TRUE(tapView(breed));
    ASSERT_TRUE(framesUntil([&] { return dynamic_cast<CBreedFrame*>(NavigateAction::topQvFrame()) && settled(); }));
    locked([&] {
        auto* breeding = dynamic_cast<CBreedFrame*>(NavigateAction::topQvFrame());
        ASSERT_NE(breeding, nullptr);
        EXPECT_TRUE(breeding->isVisible());
        EXPECT_EQ(breeding->getLeftId(), kCow);
        EXPECT_EQ(breeding->getLeftWhose(), WHOSE_FRIEND_RANCH);
        // Id 0 stands for no partner chosen.
        EXPECT_EQ(breeding->getPartnerId(), 0u) << "the player's own males are sick or a pet";
    });
    EXPECT_EQ(server->requestsFor(3608).size(), 1u) << "the collection list first";
    leave();
}
