/*
 * Drives the single-animal screen through taps and frame steps, then compares its panel texts,
 * button bars, the camera and the screen stack with the animal that was tapped. Every test enters
 * the player's own ranch first and works from there, one of them by visiting two other ranches.
 * Results are read under the data pool's lock, held in short scopes or through locked(), and the
 * lock is let go before frames are stepped. Expected texts are bracketed string ids with their
 * arguments after a colon, and one text can be nested in another as an argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "FzClient/AnimalObj3D.h"
#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/CCamera.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CAnimalInfoBar.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/CUnitAnimal.h"
#include "FzClient/mainFrame/CUnitPet.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/AnimalScreenTest.h"

using namespace GEngine;
using namespace tillora::test::screen;

namespace tillora::test {
namespace {

using SingleMainFrameGlTest = AnimalScreenTest;

// Returns the text a panel line holds without looking at its visibility, so a test that cares
// whether the player sees it asks lineShown too. It takes no lock itself.
std::string line(CSingleMainFrame* s, CAnimalInfoBar::e_line l) { return s->getInfoBar()->getLine(l)->getText(); }

bool lineShown(CSingleMainFrame* s, CAnimalInfoBar::e_line l) { return s->getInfoBar()->getLine(l)->isVisible(); }

TEST_F(SingleMainFrameGlTest, TappingAnAnimalOnTheRanchOpensItsScreenWithItsPanel) {
    enterOwnRanch();
    tapAnimal(kCow);
    CAutoLock lock(&CDataPool::s_critSec);
    CSingleMainFrame* s = animalScreen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(NavigateAction::topQvFrame(), s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(mainScreen()->isVisible()) << "the main screen is hidden under it";
    EXPECT_TRUE(s->isPassThrough()) << "taps on its empty parts reach the ranch";
    EXPECT_EQ(data->animals().getPickAnimalId(), static_cast<int>(kCow));
    EXPECT_TRUE(camera->isAnimalView());

    EXPECT_EQ(line(s, CAnimalInfoBar::LINE_NAME), "cow");
    EXPECT_EQ(line(s, CAnimalInfoBar::LINE_SIZE), "[53140:1]");
    EXPECT_EQ(line(s, CAnimalInfoBar::LINE_STAGE), "[53064][53066][53068:2,2]");
    EXPECT_EQ(line(s, CAnimalInfoBar::LINE_HEALTH), "[53054]");
    EXPECT_EQ(line(s, CAnimalInfoBar::LINE_HEAT), "");
    EXPECT_EQ(line(s, CAnimalInfoBar::LINE_WAITING), "");
    EXPECT_EQ(line(s, CAnimalInfoBar::LINE_FEED_ITEM), "[53070]");
    EXPECT_EQ(s->getInfoBar()->getSexIcon()->getTextureIdOrNone(), CAnimalInfoBar::TEX_FEMALE);
    EXPECT_TRUE(lineShown(s, CAnimalInfoBar::LINE_FEED_TIME));
    EXPECT_FALSE(lineShown(s, CAnimalInfoBar::LINE_PET_ATK));
    EXPECT_FALSE(s->getInfoBar()->isClockStopped()) << "the panel's clock runs while it shows";

    EXPECT_TRUE(s->getOwnUnitBar()->isVisible());
    EXPECT_EQ(s->getOwnUnitBar()->getId(), CSingleMainFrame::ID_OWN_UNIT_BAR);
    // The visited bar does not exist yet on the player's own ranch, so null is expected here
    // rather than a hidden bar.
    EXPECT_EQ(s->getFridUnitBar(), nullptr);
    EXPECT_FALSE(s->getLigationButton()->isVisible());
    // A grown animal that is not past its last stage: release asks, evolve evolves.
    EXPECT_EQ(s->getOwnUnitBar()->getDropButton()->getTextureIdOrNone(), CUnitAnimal::TEX_DROP_GROWN);
    EXPECT_EQ(s->getOwnUnitBar()->getEvolveButton()->getTextureIdOrNone(), CUnitAnimal::TEX_EVOLVE);
}

TEST_F(SingleMainFrameGlTest, ThePanelCountsDownOnceASecondAndStopsAtOneSecond) {
    enterOwnRanch();
    tapAnimal(kCow);
    // The countdown as the data pool has it at the panel's last refresh.
    auto expected = [&](int64_t wallMs) {
        const Animal* a = animal(kCow);
        // Integer division drops the unfinished second: 2999 ms after the base counts as 2
        // seconds, so the value is kCowNextFeed - 2 until the third second is complete.
        const int64_t left = kCowNextFeed - (wallMs - a->nTimeBase) / 1000;
        // The countdown is clamped at 1, so a feed time that is reached or long past reads 1 and
        // not 0 or a negative number.
        return "[53061:[53342:" + std::to_string(left < 1 ? 1 : left) + "]]";
    };
    std::string before = locked([&] { return line(animalScreen(), CAnimalInfoBar::LINE_FEED_TIME); });
    std::vector<std::string> seen;
    for (int second = 0; second < 3; ++second) {
        // Waits for the text to differ from the last one seen instead of stepping a fixed number
        // of frames, with 70 steps as the limit for each refresh.
        ASSERT_TRUE(stepUntil([&] { return line(animalScreen(), CAnimalInfoBar::LINE_FEED_TIME) != before; }, 70))
            << "no refresh within a second of frames";
        CAutoLock lock(&CDataPool::s_critSec);
        before = line(animalScreen(), CAnimalInfoBar::LINE_FEED_TIME);
        // The expected text is worked out from the clock as it stands right after the change, so a
        // refresh that shows a stale second fails here.
        EXPECT_EQ(before, expected(static_cast<int64_t>(clock.wallMs())));
        seen.push_back(before);
    }
    ASSERT_EQ(seen.size(), 3u);
    // Takes what follows the last colon, and stoi stops at the first bracket: "[53061:[53342:57]]"
    // gives "57]]" and then 57.
    const auto seconds = [](const std::string& t) { return std::stoi(t.substr(t.rfind(':') + 1)); };
    // Each refresh must lower the value by exactly one, so a skipped second fails as well as a
    // repeated one.
    EXPECT_EQ(seconds(seen[0]) - 1, seconds(seen[1]));
    EXPECT_EQ(seconds(seen[1]) - 1, seconds(seen[2]));

    // Long past the end the countdown stays at one second: the next reply brings
    // the new value, nothing wraps around.
    clock.advance(300 * 1000);
    // Moving the clock does not rewrite the text by itself; the panel needs frames to reach its
    // next refresh.
    step(70);
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(line(animalScreen(), CAnimalInfoBar::LINE_FEED_TIME), "[53061:[53342:1]]");
    const Animal* a = animal(kCow);
    const int64_t left = kCowLeftTime - (static_cast<int64_t>(clock.wallMs()) - a->nTimeBase) / 1000;
    // With more than 300 seconds left the growth line is still far from its end: 301 seconds
    // already round to 5 minutes.
    ASSERT_GT(left, 300);
    // Adding 30 before dividing rounds to the nearest minute: 3629 seconds give 60 and 3630 give
    // 61.
    EXPECT_EQ(line(animalScreen(), CAnimalInfoBar::LINE_GROWTH), "[53062:[53343:" + std::to_string((left + 30) / 60) + "]]");
}

TEST_F(SingleMainFrameGlTest, TheArrowsSwitchToTheNextAnimalAndBackWithTheCamera) {
    enterOwnRanch();
    tapAnimal(kCow);
    CSingleMainFrame* s = locked([&] { return animalScreen(); });
    tapView(s->getNextButton());
    {
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(data->animals().getPickAnimalId(), static_cast<int>(kSickBull));
        EXPECT_EQ(camera->getPickId(), static_cast<int>(kSickBull));
        EXPECT_TRUE(camera->isSwitching());
        // Input stays off until the switch is over, which is why the test waits for the camera
        // before each following arrow tap.
        EXPECT_FALSE(uiManager->isUIInputEnabled()) << "no touches while the camera switches";
        EXPECT_EQ(line(s, CAnimalInfoBar::LINE_HEALTH), "[53052][53053]") << "sick and hungry";
        EXPECT_EQ(s->getInfoBar()->getSexIcon()->getTextureIdOrNone(), CAnimalInfoBar::TEX_MALE);
    }
    ASSERT_TRUE(stepUntil([&] { return cameraSettled(); }));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        const Vector3df look = camera->getTarget();
        const Vector3df actor = AnimalObj3D::of(animal(kSickBull))->getAbsolutePosition();
        // Both heights are set to 0, so only the distance along the ground counts and a camera
        // aimed above the animal's feet still passes.
        EXPECT_LT((Vector3df(look.x, 0, look.z) - Vector3df(actor.x, 0, actor.z)).getLength(), 80.0f)
            << "the camera looks at the new animal";
    }
    tapView(s->getPrevButton());
    ASSERT_TRUE(stepUntil([&] { return cameraSettled(); }));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(data->animals().getPickAnimalId(), static_cast<int>(kCow));
        EXPECT_EQ(line(s, CAnimalInfoBar::LINE_HEALTH), "[53054]");
    }
    // Stepping back from the first animal wraps to the last.
    tapView(s->getPrevButton());
    ASSERT_TRUE(stepUntil([&] { return cameraSettled(); }));
    // The wrap shows the order the arrows follow: kCow is first, kSickBull comes after it and
    // kBarrenCow is last.
    EXPECT_EQ(locked([&] { return data->animals().getPickAnimalId(); }), static_cast<int>(kBarrenCow));
}

TEST_F(SingleMainFrameGlTest, TheBackButtonClosesTheScreenAndFliesTheCameraBack) {
    enterOwnRanch();
    // Taken before the tap, because opening the animal view moves the camera and the ranch
    // position could not be read afterwards.
    const Vector3df home = locked([&] { return camera->getPosition(); });
    tapAnimal(kCow);
    CSingleMainFrame* s = locked([&] { return animalScreen(); });
    tapView(s->getBackButton());
    {
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(NavigateAction::topQvFrame(), mainScreen());
        EXPECT_TRUE(mainScreen()->isVisible());
        EXPECT_FALSE(s->isVisible());
        EXPECT_TRUE(s->getInfoBar()->isClockStopped());
        // The screen is closed at once while the camera is still on its way, so the two are
        // checked separately.
        EXPECT_TRUE(camera->isReturning());
    }
    // The position, the pick id and the input state are final only when the flight has ended.
    ASSERT_TRUE(stepUntil([&] { return !camera->isReturning(); }));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_LT((camera->getPosition() - home).getLength(), 0.5f) << "back at the ranch view";
    EXPECT_EQ(camera->getPickId(), -1);
    EXPECT_FALSE(camera->isAnimalView());
    EXPECT_TRUE(uiManager->isUIInputEnabled());
}

TEST_F(SingleMainFrameGlTest, ADoubleTapOnTheRanchInTheAnimalViewClosesTheScreen) {
    enterOwnRanch();
    tapAnimal(kCow);
    // Twice on the sky between the status bar and the arrows.
    for (int i = 0; i < 2; ++i) {
        {
            CAutoLock lock(&CDataPool::s_critSec);
            ui.shellDown(240, 10);
        }
        // A frame runs between press and release, and again before the next press, so the touches
        // are spread over time. The lock is released for each of these steps.
        step();
        {
            CAutoLock lock(&CDataPool::s_critSec);
            ui.shellUp(240, 10);
        }
        step();
    }
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(NavigateAction::topQvFrame(), mainScreen());
    EXPECT_FALSE(animalScreen()->isVisible());
    EXPECT_TRUE(camera->isReturning());
}

TEST_F(SingleMainFrameGlTest, APetShowsItsValuesAndOnlyThePetBar) {
    enterOwnRanch();
    tapAnimal(kPet);
    CAutoLock lock(&CDataPool::s_critSec);
    CSingleMainFrame* s = animalScreen();
    ASSERT_NE(s->getPetBar(), nullptr);
    EXPECT_TRUE(s->getPetBar()->isVisible());
    EXPECT_FALSE(s->getOwnUnitBar()->isVisible());
    EXPECT_EQ(line(s, CAnimalInfoBar::LINE_PET_NAME), "cow");
    EXPECT_EQ(line(s, CAnimalInfoBar::LINE_PET_ATK), "[53046:12]");
    EXPECT_EQ(line(s, CAnimalInfoBar::LINE_PET_DEF), "[53047:9]");
    EXPECT_EQ(line(s, CAnimalInfoBar::LINE_PET_STA), "[53048:7]");
    EXPECT_EQ(line(s, CAnimalInfoBar::LINE_PET_HP), "[53049:40/50]");
    EXPECT_EQ(line(s, CAnimalInfoBar::LINE_PET_FEED), "[53050:3]");
    // A pet uses its own name line, so the common name line must be hidden or the name would show
    // twice.
    EXPECT_FALSE(lineShown(s, CAnimalInfoBar::LINE_NAME));
    EXPECT_FALSE(lineShown(s, CAnimalInfoBar::LINE_FEED_TIME));
    EXPECT_FALSE(s->getInfoBar()->getSexIcon()->isVisible());
}

TEST_F(SingleMainFrameGlTest, AFriendsAnimalShowsTheVisitedBarAndAStrangersTheLigation) {
    // Home first, as the game starts: the player's own items come with it.
    enterOwnRanch();
    enterRanch(kFriend);
    tapAnimal(kFriendCow);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CSingleMainFrame* s = animalScreen();
        // Unlike on the player's own ranch, the visited bar must exist now. The assertion stops
        // the test before a null bar is used.
        ASSERT_NE(s->getFridUnitBar(), nullptr);
        EXPECT_TRUE(s->getFridUnitBar()->isVisible());
        EXPECT_EQ(s->getFridUnitBar()->getWhose(), WHOSE_FRIEND_RANCH);
        EXPECT_FALSE(s->getOwnUnitBar()->isVisible());
        EXPECT_FALSE(s->getLigationButton()->isVisible());
        EXPECT_EQ(line(s, CAnimalInfoBar::LINE_NAME), "cow");
    }
    tapView(locked([&] { return animalScreen()->getBackButton(); }));
    // The flight back from the friend's animal has to end before the next ranch is entered.
    ASSERT_TRUE(stepUntil([&] { return !camera->isReturning(); }));

    enterRanch(kStranger);
    tapAnimal(kStrangerCow);
    CSingleMainFrame* s = locked([&] { return animalScreen(); });
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The friend visit had this bar created, so at the stranger's ranch it is expected to be
        // present but hidden.
        EXPECT_FALSE(s->getFridUnitBar()->isVisible());
        EXPECT_FALSE(s->getOwnUnitBar()->isVisible());
        EXPECT_TRUE(s->getLigationButton()->isVisible());
        EXPECT_TRUE(s->getLigationPanel()->isVisible());
        EXPECT_EQ(s->getLigationCount()->getText(), "1") << "the ligation tools the player holds";
        EXPECT_EQ(s->getLigationButton()->getTextureIdOrNone(), 13401 + kToolPicture);
    }
    // Empties the toasts collected so far, so that the next comparison sees just those caused by
    // the tap.
    takeToasts();
    tapView(s->getLigationButton());
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[53388]"}) << "without a cloak";
    // Levels 30 and 28: a gap of 2 is too far apart when parameter 75 allows 1.
    locked([&] {
        // With a cloak the first refusal no longer applies and the tap gets as far as the level
        // check.
        CDataPool::getInsance()->m_myUserInfo.uCloakID = 5001;
        CDataPool::getInsance()->setParam(75, 1);
        return true;
    });
    tapView(s->getLigationButton());
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[53399:1]"});
    // Neither of the two refused taps sent anything; both were turned down before a request was
    // made.
    EXPECT_TRUE(requestsOf(3414).empty());
    locked([&] {
        CDataPool::getInsance()->setParam(75, 10);
        return true;
    });

    // Within the gap the friend ranch's ligation goes out and its reply rewards.
    const size_t before = server->server().requests().size();
    tapView(s->getLigationButton());
    ASSERT_TRUE(waitAnswers(before + 1));
    const auto sent = requestsOf(3414);
    // Exactly one request must exist, which also shows that the refused taps were not queued and
    // sent later.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("ObjID"), "13401");
    EXPECT_EQ(sent[0].value("AnmlID"), std::to_string(kStrangerCow));
    CAutoLock lock(&CDataPool::s_critSec);
    const CAnimatePool* animations = CAnimatePool::peekInstance();
    // Stops the test if no reward was queued, since the next line reads through the head of the
    // queue.
    ASSERT_NE(animations->getQueueHead(), nullptr);
    EXPECT_EQ(animations->getQueueHead()->text, "[53180][53303:0.1]");
    EXPECT_EQ(animal(kStrangerCow, true)->uLigation, 1);
}

TEST_F(SingleMainFrameGlTest, WhenThePickedAnimalGoesTheNextTickClosesTheScreen) {
    enterOwnRanch();
    tapAnimal(kCow);
    // A reply removed it (released elsewhere).
    locked([&] { return data->animals().eraseActiveAnimalById(kCow, true) == nullptr; });
    // No tap happens here. The screen has to notice the missing animal while frames run, and 70
    // steps is the limit for it.
    ASSERT_TRUE(stepUntil([&] { return NavigateAction::topQvFrame() == mainScreen(); }, 70));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_FALSE(animalScreen()->isVisible());
    EXPECT_TRUE(animalScreen()->getInfoBar()->isClockStopped());
    EXPECT_TRUE(camera->isReturning());
}

} // namespace
} // namespace tillora::test
