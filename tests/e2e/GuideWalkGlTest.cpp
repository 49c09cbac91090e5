// The newcomer guide end to end on the demo bundle and the ranch the run command
// plays: a guest and the newcomer "newbie" log in, enter the trial ranch and walk
// the guide with real touches at the copies' rects (tap an animal, back from
// its close-up, harvest; the phase box; feed), the finish, the end box, and then
// the guest's trial-over menu or the newcomer's own ranch with its pollers.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "FzClient/FzClient.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/guide/CGuideDialog.h"
#include "FzClient/guide/CNewGuideFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/IGuideScreens.h"
#include "FzClient/protocol/LoginWaiter.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/base/CMissingAssets.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CToastView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/ClientRun.h"
#include "tests/support/HttpRecorder.h"
#include "tests/support/InputRecorder.h"
#include "tests/support/DemoBundleEnv.h"
#include "tests/support/TempDir.h"
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/respack/lib/BundleWriter.h"
#include "tools/devserver/lib/Scenario.h"

using namespace GEngine;

namespace tillora::test {
namespace {

constexpr int kTapAnimalTip = 56081;
constexpr int kHarvestToast = 56084;

class GuideWalk : public ClientRun {
protected:
    void SetUp() override {
        ClientRun::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        ASSERT_TRUE(DemoBundleEnv::bundle().write(bundle.path(), &error)) << error;
        // The shipped ranch with polls every two seconds, so the newcomer's
        // pollers are seen at work once the guide is over.
        std::string xml = readFile(TILLORA_RANCH_SCENARIO);
        const std::string slow = "<State EventTime=\"10\" uFrdTime=\"15\"/>";
        const size_t at = xml.find(slow);
        ASSERT_NE(at, std::string::npos);
        xml.replace(at, slow.size(), "<State EventTime=\"2\" uFrdTime=\"2\"/>");
        devserver::Scenario scenario;
        ASSERT_TRUE(scenario.parse(xml)) << scenario.error();
        devserver::installActHandlers(server.server(), scenario);
        CMissingAssets::clear();
    }

    bool enter(bool asGuest) {
        std::string error;
        std::string password = "newbie1234";
        const bool in = asGuest ? LoginWaiter::guestLogin(std::chrono::seconds(20), &error)
                                : LoginWaiter::login("newbie", password, std::chrono::seconds(20), &error);
        EXPECT_TRUE(in) << error;
        return in && enterRanchLoggedIn();
    }
    CNewGuideFrame* guide() { return dynamic_cast<CNewGuideFrame*>(find(NavigateAction::VIEW_ID_NEW_GUIDE)); }
    CGuideDialog* dialog() { return dynamic_cast<CGuideDialog*>(find(NavigateAction::VIEW_ID_GUIDE_DIALOG)); }

    // Frames until the phase box shows with that title.
    bool boxShows(int title) {
        return framesUntil([&] {
            CUIManager* ui = CUIManager::peekInstance();
            CView* v = ui ? ui->getRootView()->findViewById(NavigateAction::VIEW_ID_GUIDE_DIALOG) : nullptr;
            auto* d = dynamic_cast<CGuideDialog*>(v);
            return d && d->isVisible() && d->getTitleText() == title;
        });
    }
    // Frames until the guide shows the step, every path of it found and copied.
    bool stepShows(int stepId) {
        return framesUntil([&] {
            CNewGuideFrame* g = guideLocked();
            if (!g || !g->getOverlay()->isVisible() || !g->getStep() || g->getStep()->StepID != stepId) return false;
            if (g->getStep()->StepType == 1) return g->getTip() != nullptr;
            return g->isTapsAccepted() && g->getArrow() && g->getCopies().size() == g->getStep()->views.size();
        });
    }
    CNewGuideFrame* guideLocked() {
        CUIManager* ui = CUIManager::peekInstance();
        return ui ? dynamic_cast<CNewGuideFrame*>(ui->getRootView()->findViewById(NavigateAction::VIEW_ID_NEW_GUIDE))
                  : nullptr;
    }
    CView* copy() {
        CView* c = nullptr;
        locked([&] {
            const auto copies = guide()->getCopies();
            c = copies.empty() ? nullptr : copies.front();
        });
        return c;
    }
    CView* harvestButton() { return button(CUserCommandFrame::ID_HARVEST); }
    // A button of the main screen's own command bar.
    CView* button(int id) {
        CView* b = nullptr;
        locked([&] {
            CView* main = CUIManager::getInstance()->getContentView()->getChildViewById(NavigateAction::VIEW_ID_MAIN);
            CView* bar = main ? main->getChildViewById(CMainFrame::ID_OWN_BAR) : nullptr;
            b = bar ? bar->getChildViewById(id) : nullptr;
        });
        return b;
    }
    static int brightness(const Rgba& c) { return c.r + c.g + c.b; }

    // From the login to the end box: every step shown, tapped where the player
    // taps, and what the server was sent on the way. A guest who registers does
    // so from the trial once phase 1's box is answered, as the guide's register
    // button lets him; the rest of the walk goes on as the new player.
    void walkToTheEndBox(bool asGuest, bool registers = false) {
        ASSERT_TRUE(enter(asGuest));
        // The script the bundle ships: types 0 and 1 only, pointing steps into
        // the main screen and the close-up.
        locked([&] {
            const CGuideData& data = CDataPool::getInsance()->m_guideData;
            int steps = 0;
            for (int i = 0; const tag_guide_step_info* s = data.valueGuideStepInfoByIndex(i); ++i, ++steps) {
                EXPECT_TRUE(s->StepType == 0 || s->StepType == 1) << "step " << s->StepID;
                if (s->StepType == 0) { EXPECT_FALSE(s->views.empty()) << "step " << s->StepID; }
            }
            EXPECT_GE(steps, 4);
            EXPECT_EQ(data.getRegistered(), asGuest ? 0 : 1);
        });

        // Phase 1's box first; the guide waits for its OK.
        ASSERT_TRUE(boxShows(56066));
        locked([&] {
            EXPECT_EQ(dialog()->getContentText(), 56067);
            EXPECT_FALSE(guide()->isClockRunning()) << "the guide's clock starts on the box's OK";
            EXPECT_FALSE(guide()->getOverlay()->isVisible());
        });
        ASSERT_TRUE(tapView(locked_ok()));
        if (registers) {
            ASSERT_NO_FATAL_FAILURE(registerFromTheTrial());
            locked([&] { EXPECT_TRUE(CDataPool::getInsance()->m_guideData.isRunning()); });
        }

        // Step 1, a full-screen tip: tap an animal. The next step is loaded at
        // once and waits for the close-up.
        ASSERT_TRUE(framesUntil([&] {
            CNewGuideFrame* g = guideLocked();
            return g && g->getOverlay()->isVisible() && g->getTip() &&
                   CDataPool::getInsance()->m_guideData.getStepMode() == 1;
        }));
        locked([&] {
            EXPECT_EQ(guide()->getTip()->getText(), getErrStr(kTapAnimalTip));
            EXPECT_FLOAT_EQ(guide()->getAlpha(), 0.0f) << "the player acts in the scene";
        });
        CPoint2di at;
        ASSERT_TRUE(animalOnScreen(at));
        tapShell(at.x, at.y);

        // Step 2: the close-up's back button, over the dimmed ranch.
        ASSERT_TRUE(stepShows(2));
        locked([&] { EXPECT_FLOAT_EQ(guide()->getAlpha(), CNewGuideFrame::kDimAlpha); });
        ASSERT_TRUE(tapView(copy()));

        // Step 3: harvest; the copy sits on the button's own rect, bright over
        // the dimmed screen.
        ASSERT_TRUE(stepShows(3));
        CView* realHarvest = harvestButton();
        ASSERT_NE(realHarvest, nullptr);
        CView* harvestCopy = copy();
        const CPoint2di c = shellCentre(harvestCopy);
        EXPECT_EQ(c.x, shellCentre(realHarvest).x);
        EXPECT_EQ(c.y, shellCentre(realHarvest).y);
        const CPoint2di f = shellCentre(button(CUserCommandFrame::ID_FEED));
        frames(1);
        const Rgba harvestLit = readPixel(c.x, 320 - c.y);
        const Rgba feedDimmed = readPixel(f.x, 320 - f.y);
        saveFrame(asGuest ? "harvest-guest" : "harvest-newbie");
        const size_t harvestsBefore = server->requestsFor(3503).size();
        ASSERT_TRUE(tapView(harvestCopy));
        // The step's toast, shown on the tap.
        locked([&] {
            auto* toast = dynamic_cast<CToastView*>(CUIManager::getInstance()->getToastView());
            ASSERT_NE(toast, nullptr);
            EXPECT_TRUE(toast->isShowing());
            EXPECT_EQ(toast->getTextView()->getText(), getErrStr(kHarvestToast));
        });

        // The harvest's reply raises the phase: phase 2's box.
        ASSERT_TRUE(boxShows(56068));
        EXPECT_EQ(server->requestsFor(3503).size(), harvestsBefore + 1);
        locked([&] { EXPECT_EQ(dialog()->getContentText(), 56069); });
        // The toast takes the taps in the middle of the screen until it fades,
        // as the player sees.
        ASSERT_TRUE(framesUntil([] {
            auto* toast = dynamic_cast<CToastView*>(CUIManager::getInstance()->getToastView());
            return !toast || !toast->isShowing();
        }));
        ASSERT_TRUE(tapView(locked_ok()));

        // Step 4: feed, which opens the trough dialog; step 5 its pour button,
        // the last step; then the finish and the end box.
        ASSERT_TRUE(stepShows(4));
        // The same two buttons the other way round: each is bright as the copy
        // and dark under the dimming.
        frames(1);
        const Rgba feedLit = readPixel(f.x, 320 - f.y);
        const Rgba harvestDimmed = readPixel(c.x, 320 - c.y);
        EXPECT_GT(brightness(harvestLit), 2 * brightness(harvestDimmed)) << harvestLit << " against " << harvestDimmed;
        EXPECT_GT(brightness(feedLit), 2 * brightness(feedDimmed)) << feedLit << " against " << feedDimmed;
        ASSERT_TRUE(tapView(copy()));
        ASSERT_TRUE(stepShows(5));
        const size_t poursBefore = server->requestsFor(3402).size();
        ASSERT_TRUE(tapView(copy()));
        ASSERT_TRUE(boxShows(56076));
        EXPECT_EQ(server->requestsFor(3402).size(), poursBefore + 1) << "the pour reached the trough";
        locked([&] { EXPECT_EQ(dialog()->getContentText(), 56077); });
        ASSERT_EQ(server->requestsFor(1086).size(), 1u);
        // What the client sent while the guide ran: the visit id and the step.
        for (int act : {1088, 3503, 1086}) {
            const auto sent = server->requestsFor(act);
            ASSERT_FALSE(sent.empty()) << act;
            EXPECT_NE(sent.back().value("UVID"), "") << act;
            EXPECT_NE(sent.back().value("UVID"), "0") << act;
        }
        EXPECT_TRUE(server->requestsFor(1081).empty()) << "the pollers skip while the guide runs";
        EXPECT_TRUE(CMissingAssets::pictures().empty());
        EXPECT_TRUE(CMissingAssets::texts().empty());
    }
    // The new account "tester02" for the guest.
    void registerFromTheTrial() {
        httptest::Recorder registered;
        ASSERT_TRUE((new OSInputRequest)->setDelegate(new RecordingInput(registered))
                        ->userRegister("tester02", "pass1234", "", nullptr, nullptr));
        ASSERT_TRUE(registered.waitGone());
        ASSERT_FALSE(registered.events().empty());
        EXPECT_EQ(registered.events()[0].rfind("didSuccessRegister", 0), 0u) << registered.events()[0];
    }
    // The end box's OK for a registered player: 1087, the own ranch made from
    // the trial (two animals, the waiting one harvested), the pollers running.
    void endsOnTheOwnRanch() {
        ASSERT_TRUE(tapView(locked_ok()));
        ASSERT_TRUE(framesUntil([&] {
            CUIManager* ui = CUIManager::getInstance();
            return server->requestsFor(1087).size() == 1 && !ui->getWaitingView()->isVisible() &&
                   dynamic_cast<CMainFrame*>(NavigateAction::topQvFrame()) && !guideLocked()->isVisible();
        }));
        const auto farm = server->requestsFor(1087);
        EXPECT_NE(farm[0].value("UVID"), "0");
        EXPECT_EQ(farm[0].resultCode, 10000);
        locked([&] {
            CDataPool* pool = CDataPool::getInsance();
            EXPECT_FALSE(pool->m_guideData.isRunning());
            // The trial's two animals, the waiting one harvested.
            EXPECT_EQ(pool->m_myAnimalData.getActiveAniamlSize(), 2);
            EXPECT_EQ(guideLocked()->getOverlay()->findViewById(CNewGuideFrame::ID_BACK_TO_LOGIN), nullptr);
        });
        EXPECT_TRUE(framesUntil([&] { return !server->requestsFor(1081).empty(); }, std::chrono::seconds(8)))
            << "the pollers run once the guide is over";
        EXPECT_EQ(lastCode, 0);
    }
    CView* locked_ok() {
        CView* ok = nullptr;
        locked([&] { ok = dialog()->getOkBtn(); });
        return ok;
    }
};

TEST_F(GuideWalk, AGuestWalksTheGuideAndLeavesFromTheTrialOverMenu) {
    walkToTheEndBox(true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(tapView(locked_ok()));
    CView* back = nullptr;
    ASSERT_TRUE(framesUntil([&] {
        back = guideLocked()->getOverlay()->findViewById(CNewGuideFrame::ID_BACK_TO_LOGIN);
        return back && back->isAbsoluteVisible();
    }));
    EXPECT_TRUE(server->requestsFor(1087).empty());
    // Registering asks the shell for its registration screen; the shell hands
    // the code back, as for every screen this build has not.
    CView* reg = nullptr;
    locked([&] { reg = guide()->getOverlay()->findViewById(CNewGuideFrame::ID_TRIAL_REGISTER); });
    // The pour's toast takes the taps in the middle until it fades.
    ASSERT_TRUE(framesUntil([] {
        auto* toast = dynamic_cast<CToastView*>(CUIManager::getInstance()->getToastView());
        return !toast || !toast->isShowing();
    }));
    ASSERT_TRUE(tapView(reg));
    EXPECT_EQ(lastCode, 27);
    client->resetRetCode(0);
    ASSERT_TRUE(tapView(back));
    EXPECT_EQ(lastCode, 1) << "back to the login screen";
}

TEST_F(GuideWalk, TheNewcomerEndsOnHisOwnRanchMadeFromTheTrialWithThePollersRunning) {
    walkToTheEndBox(false);
    if (HasFatalFailure()) return;
    endsOnTheOwnRanch();
}

// The guide goes on after the registration: its acts come as the new player,
// the server answers them in the trial (the harvest raises phase 2, the finish
// is confirmed), and the end box's OK hands the trial ranch over (1087).
TEST_F(GuideWalk, AGuestWhoRegistersWhileTheGuideRunsWalksItOnAndEndsOnHisOwnRanch) {
    walkToTheEndBox(true, true);
    if (HasFatalFailure()) return;
    unsigned player = 0;
    locked([&] { player = CDataPool::getInsance()->getLoginUserId(); });
    EXPECT_GE(player, devserver::AccountActs::kFirstPlayerId);
    for (int act : {3503, 3402, 1086})
        EXPECT_EQ(server->requestsFor(act).back().value("UID"), std::to_string(player)) << act;
    ASSERT_EQ(server->requestsFor(1000).size(), 1u);
    EXPECT_EQ(server->requestsFor(1000)[0].value("VisitId"), server->requestsFor(3503).back().value("UVID"));
    endsOnTheOwnRanch();
    if (HasFatalFailure()) return;
    EXPECT_EQ(server->requestsFor(1087)[0].value("UID"), std::to_string(player));
    // The account's own acts (the settings screen's profile) take the session
    // the client played the trial with.
    httptest::Recorder profile;
    ASSERT_TRUE((new OSInputRequest)->setDelegate(new RecordingInput(profile))->startFetchUserInfo());
    ASSERT_TRUE(profile.waitGone());
    EXPECT_EQ(profile.events(), std::vector<std::string>{"didFetchUserInfo"});
    EXPECT_EQ(server->requestsFor(3002).back().resultCode, 10000);
}

// The registration screen opened from the trial-over menu: the new account,
// then, under the game lock, the guide's screens hidden through the seam the
// client installs and the trial ranch made the player's own.
TEST_F(GuideWalk, AGuestWhoRegistersAtTheEndGetsTheGuideHiddenAndTheTrialRanchAsHisOwn) {
    walkToTheEndBox(true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(tapView(locked_ok()));
    ASSERT_TRUE(framesUntil([&] {
        CView* back = guideLocked()->getOverlay()->findViewById(CNewGuideFrame::ID_BACK_TO_LOGIN);
        return back && back->isAbsoluteVisible();
    }));
    ASSERT_NO_FATAL_FAILURE(registerFromTheTrial());

    unsigned player = 0;
    locked([&] {
        IGuideScreens* screens = getGuideScreens();
        ASSERT_NE(screens, nullptr) << "the client installs the guide's screens";
        CDataPool* pool = CDataPool::getInsance();
        ASSERT_TRUE(pool->m_guideData.isEnded());
        screens->hideGuide();
        EXPECT_FALSE(guide()->isVisible());
        EXPECT_FALSE(guide()->getOverlay()->isVisible());
        EXPECT_FALSE(dialog()->isVisible());
        player = pool->getLoginUserId();
        (new RanchActRequest(WHOSE_OWN_RANCH, player))->InitMyFarm();
    });
    EXPECT_GE(player, devserver::AccountActs::kFirstPlayerId);
    client->resetRetCode(0);
    ASSERT_TRUE(framesUntil([&] {
        return server->requestsFor(1087).size() == 1 && dynamic_cast<CMainFrame*>(NavigateAction::topQvFrame());
    }));
    const auto farm = server->requestsFor(1087);
    EXPECT_EQ(farm[0].value("UID"), std::to_string(player));
    EXPECT_NE(farm[0].value("UVID"), "0");
    EXPECT_EQ(farm[0].resultCode, 10000);
    frames(10);
    locked([&] {
        EXPECT_FALSE(guideLocked()->isVisible());
        EXPECT_EQ(CDataPool::getInsance()->m_myAnimalData.getActiveAniamlSize(), 2) << "the trial's animals";
    });
    EXPECT_EQ(lastCode, 0);
    leave();
    EXPECT_EQ(getGuideScreens(), nullptr) << "nothing to hide once the client is gone";
}

} // namespace
} // namespace tillora::test
