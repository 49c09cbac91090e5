// The end of every ranch load: the welcome step of the first pull after login and
// the main-screen step of the others.
#include <string>
#include <vector>

#include "FzClient/CCamera.h"
#include "FzClient/CGetRanchInfoDelegate.h"
#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/CLoginGiftFrame.h"
#include "FzClient/guide/CGuideDialog.h"
#include "FzClient/guide/CNewGuideFrame.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/IRandomSource.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CBlinkView.h"
#include "FzCore/ui/CFrame.h"
#include "tests/support/TestRandom.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/WidgetEnv.h"
#include "tests/support/RecordingFrame.h"

#include <gtest/gtest.h>

using namespace GEngine;
using namespace tillora::test;

namespace {

class RanchLoadEnd : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        installClientScreens();
        pool = CDataPool::getInsance();
        waiting = new CFrame();
        waiting->addChild(new CBlinkView(), 0, 0, true);
        ui->addWaitingView(waiting);
        ui->showWaitingView(true);
        scene = new CSceneManager(nullptr);
        camera = CCamera::getInstance(scene);
        scene->addCameraNode(camera);
    }
    void TearDown() override {
        NavigateAction::clearFrameQueue();
        scene->release();
        WidgetTest::TearDown();
        CDataPool::destroy();
    }
    // The delegate's end of a load, with what the log said.
    std::string finish(CGetRanchInfoDelegate& d, RanchUpdateMode mode, e_whose_ranch whose) {
        testing::internal::CaptureStderr();
        d.didRecevieFinish(mode, whose);
        return testing::internal::GetCapturedStderr();
    }

    // The payment switch (view id 44) when it was made.
    CView* paymentSwitch() { return ui->getContentView()->getChildViewById(NavigateAction::VIEW_ID_MM_PAYMENT); }

    DataPoolEnv folders{false};
    CAutoLock lock{&CDataPool::s_critSec};
    CDataPool* pool = nullptr;
    CFrame* waiting = nullptr;
    CSceneManager* scene = nullptr;
    CCamera* camera = nullptr;
    std::vector<std::string> log;
};

} // namespace

// The first reply never replaces the welcome screen: it only offers the login
// gift (once) and, on the payment channel, the payment settings.
TEST_F(RanchLoadEnd, TheWelcomeStepOffersTheLoginExtrasOnly) {
    auto* welcome = new RecordingFullFrame(&log, "welcome", -1, -1, false);
    NavigateAction::pushQvFrame(welcome, true);
    camera->InitCameral(0);
    log.clear();

    CGetRanchInfoDelegate first(false);
    first.toWelcomeFrame();
    EXPECT_TRUE(first.isToWelcomeFrame());
    ASSERT_TRUE(pool->m_bLoginGift);
    std::string said = finish(first, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH);
    CLoginGiftFrame* gift = NavigateAction::createLoginGiftFrame();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->isVisible()) << "the login gift is shown";
    gift->hideLoginGiftFrame();
    EXPECT_EQ(paymentSwitch(), nullptr) << "not the payment channel";
    EXPECT_EQ(said.find("main screen"), std::string::npos);
    EXPECT_FALSE(pool->m_bLoginGift);
    EXPECT_EQ(NavigateAction::topQvFrame(), welcome);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(camera->getFlyInState(), 0) << "the camera stays where it is";

    pool->m_nChannel = CGetRanchInfoDelegate::kPaymentChannel;
    pool->m_nPayChannelOpen = 0;
    said = finish(first, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH);
    EXPECT_EQ(said, "") << "the gift was offered already; the pay channel is closed";
    EXPECT_EQ(paymentSwitch(), nullptr);
    EXPECT_FALSE(gift->isVisible());
    pool->m_nPayChannelOpen = CGetRanchInfoDelegate::kPayChannelOpen;
    finish(first, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH);
    ASSERT_NE(paymentSwitch(), nullptr);
    EXPECT_TRUE(paymentSwitch()->isVisible()) << "the payment switch shows";
}

// A partial load with the plain delegate only hides the waiting view.
TEST_F(RanchLoadEnd, APartialLoadOnlyHidesTheWaitingView) {
    auto* welcome = new RecordingFullFrame(&log, "welcome", -1, -1, false);
    NavigateAction::pushQvFrame(welcome, true);
    camera->InitCameral(0);
    log.clear();
    CGetRanchInfoDelegate plain(false);
    EXPECT_EQ(finish(plain, RANCH_UPDATE_CHANGES, WHOSE_FRIEND_RANCH), "");
    EXPECT_FALSE(waiting->isVisible());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(camera->getFlyInState(), 0);
    EXPECT_TRUE(pool->m_bLoginGift) << "not the welcome step";
}

// A full load places the camera for the ranch (a visited one from one of its two
// sides), starts the guide in the own ranch while it runs, and brings the main
// screen, switched to that ranch, in place of the welcome screen; the waiting
// view goes.
TEST_F(RanchLoadEnd, AFullLoadPlacesTheCameraAndAsksForTheMainScreen) {
    auto* welcome = new RecordingFullFrame(&log, "welcome", -1, -1, false);
    NavigateAction::pushQvFrame(welcome, true);
    log.clear();
    CGetRanchInfoDelegate load(false);

    std::string said = finish(load, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH);
    EXPECT_EQ(camera->getFlyInState(), CGetRanchInfoDelegate::kCameraOwnRanch);
    EXPECT_EQ(said.find("main screen"), std::string::npos) << said;
    EXPECT_EQ(said.find("newcomer-guide"), std::string::npos) << "no guide running";
    EXPECT_FALSE(waiting->isVisible());
    CMainFrame* main = NavigateAction::createMainFrame();
    EXPECT_EQ(NavigateAction::topQvFrame(), main);
    EXPECT_EQ(NavigateAction::frameCount(), 1);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(welcome->isVisible());
    EXPECT_TRUE(main->getOwnCommandBar()->isVisible());

    SequenceRandom sides({0, 1});
    setRandomSource(&sides);
    finish(load, RANCH_UPDATE_FULL, WHOSE_FRIEND_RANCH);
    EXPECT_EQ(camera->getFlyInState(), 2);
    ASSERT_NE(main->getFridCommandBar(), nullptr);
    EXPECT_FALSE(main->getOwnCommandBar()->isVisible());
    EXPECT_EQ(NavigateAction::topQvFrame(), main);
    finish(load, RANCH_UPDATE_FULL, WHOSE_FRIEND_RANCH);
    EXPECT_EQ(camera->getFlyInState(), 3);
    setRandomSource(nullptr);

    pool->m_guideData.setRunning(true);
    said = finish(load, RANCH_UPDATE_FULL, WHOSE_FRIEND_RANCH);
    EXPECT_EQ(said.find("newcomer-guide"), std::string::npos) << "only in the own ranch";
    said = finish(load, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH);
    CNewGuideFrame* guide = NavigateAction::createNewGuideFrame();
    EXPECT_TRUE(guide->isVisible());
    EXPECT_TRUE(guide->isStarted());
    EXPECT_EQ(NavigateAction::createGuideDialog()->getTitleText(), 56066) << "the first phase's box is on its way";
}
