// The ranch acts through real touches on the main screen, against the local game
// server playing the demo ranch on headless Mesa: each verb's query, the reply
// applied to the data pool, the reward animation queued; the checks that refuse
// an act in their order, with their toasts, sending nothing.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CActStateBar.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/RanchActsTest.h"
#include "tests/support/GlTestContext.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/ServerTexts.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using Strings = std::vector<std::string>;
using Keys = std::map<std::string, std::string>;
using devserver::RecordedRequest;
using U = CUserCommandFrame;
using S = devserver::ServerTexts;

constexpr uint32_t kGoodFriend = 20004;  // the demo's friend with something for every act
constexpr int kProduct = 2001;           // the demo's product in both packs, what its animals yield

// The act state bar's icons.
CView* stateIcon(RanchActsEnv& env, int id) { return env.mainFrame()->getActStateBar()->findViewById(id); }

// An absent product counts as 0, so callers need not tell a missing entry from an empty one. It
// takes no lock; the checks that call it run under the game lock.
uint32_t productCount(CDataPool* pool, uint32_t id) {
    const tag_base_pack_data* item = pool->m_packageInfo.valuePackElementById(PACK_ACT_PRODUCT, id);
    return item ? item->uNum : 0;
}

// Whether the animal has the state bit, -1 when it is gone.
int flag(RanchActsEnv& env, e_whose_ranch whose, uint32_t id, uint32_t bit) {
    // The applied checks call this while they already hold the lock, so the same thread must be
    // able to enter the section a second time.
    CAutoLock lock(&CDataPool::s_critSec);
    const Animal* a = env.pool()->getAnimalData(whose).valueActiveAnimalById(id);
    // Gone is kept apart from bit not set. With a bit of 0 the call asks just for presence: 0 for
    // an animal still there, -1 for one that is gone.
    return a ? ((a->uFlag & bit) != 0) : -1;
}

// Adds two things to the shared fixture: the visit to the good friend's ranch, and the server's
// request log without the load requests, so that a test can count acts exactly.
class RanchActsGl : public RanchActsTest {
protected:
    // Returns nothing because the ASSERT macros leave a function with a plain return. Both the
    // visit and its command bar are checked, as later steps look for their buttons on that bar.
    void visitGoodFriend() {
        ASSERT_TRUE(env->visit(kGoodFriend));
        ASSERT_TRUE(env->visitBar() && env->visitBar()->isVisible());
    }
    // The ranch acts the server received, with the load requests left out.
    std::vector<RecordedRequest> ranchActs() {
        std::vector<RecordedRequest> out;
        for (const RecordedRequest& r : env->acts())
            if (r.act != 1088) out.push_back(r);
        return out;
    }

};

// ---- every verb, from its button to its reward ------------------------------------

struct ActCase {
    // Also becomes the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    bool visit;                                    // on the good friend's ranch
    std::function<CView*(RanchActsEnv&)> button;  // null: the verb is called (no button here)
    std::function<void(RanchActsEnv&)> call;
    int act;
    // Query keys with the exact text they must carry. Keys that are in neither this list nor the
    // absent one are not checked.
    Keys keys;
    Strings absent;  // keys the query must not carry
    // Checks the data pool once the reply has been worked in; it runs under the game lock.
    std::function<void(RanchActsEnv&)> applied;
    // The whole queue in order, each entry as text. An extra or a missing animation fails the
    // case.
    Strings animations;
    bool waiting = false;  // the waiting view shows from the tap on
};

// Lets the test framework print a case by its name; without it the parameter would be dumped as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const ActCase& c) { return out << c.name; }

class EveryVerb : public RanchActsGl, public ::testing::WithParamInterface<ActCase> {};

// One path for all the verbs: tap the button or call the verb, wait for the reply, then compare
// the request the server recorded, the pool, and the animations queued.
TEST_P(EveryVerb, SendsItsQueryAppliesTheReplyAndQueuesTheReward) {
    const ActCase& c = GetParam();
    if (c.visit) visitGoodFriend();
    env->pace();
    bool waiting = false;
    if (c.button) {
        // Finding the button may itself open a popup, as the care and mischief rows do, so the
        // lookup runs at this point and not when the table is built.
        CView* button = c.button(*env);
        ASSERT_TRUE(button) << "no button";
        ASSERT_TRUE(env->tap(button, &waiting));
    } else {
        // A direct call is made under the game lock, while the tap above goes through the driver
        // without this function holding it.
        CAutoLock lock(&CDataPool::s_critSec);
        c.call(*env);
        // Read before settle(), because the waiting view is gone once the reply has been handled;
        // the last check of the test relies on that.
        waiting = env->waitingShown();
    }
    if (c.waiting) { EXPECT_TRUE(waiting); }
    ASSERT_TRUE(env->settle());

    const auto sent = ranchActs();
    // An ASSERT and not an EXPECT, since the lines below read the first entry.
    ASSERT_EQ(1u, sent.size()) << "one act, the one of the verb";
    EXPECT_EQ(c.act, sent[0].act);
    // The query is compared as the server received it, so this covers the sending as well as the
    // building of the request.
    for (const auto& [key, value] : c.keys) EXPECT_EQ(value, RanchActsEnv::value(sent[0], key)) << key;
    for (const std::string& key : c.absent) EXPECT_FALSE(RanchActsEnv::has(sent[0], key)) << key;
    EXPECT_EQ(10000, sent[0].resultCode) << "the server took the act";
    {
        // The braces end the lock as soon as the pool has been checked, before the queue is read.
        CAutoLock lock(&CDataPool::s_critSec);
        c.applied(*env);
    }
    EXPECT_EQ(c.animations, env->queued());
    EXPECT_FALSE(env->waitingShown());
}

// The care popup exists on both command bars, so the bar is passed in: the own one for acts at
// home, the visited one for acts on the friend's ranch.
CView* care(RanchActsEnv& env, CUserCommandFrame* bar, int button) { return env.popupButton(bar, U::ID_CARE, button); }

// Rows on the friend's ranch send its number as FarmID, while own rows, where they test it,
// require the key to be absent. In the animation texts the third number and the 53303 text give
// the same amount, the text in tenths: 1 reads as 0.1 and 10 as 1.0.
const ActCase kVerbs[] = {
    {"HarvestFromTheOwnBar", false, [](RanchActsEnv& e) { return e.ownBar()->getHarvestBtn(); }, nullptr, 3503,
     {{"SttPack", "6"}, {"SttLScene", "5"}, {"SttVScene", "4"}}, {"AnmlID", "FarmID"},
     [](RanchActsEnv& e) { EXPECT_EQ(6u, productCount(e.pool(), kProduct)); },
     {"5805 -1 1 0 [53135][53303:0.1]" + gbk(S::say(S::Harvested, 1).utf8())}},
    {"EvolveEveryWaitingAnimalFromTheOwnBar", false,
     [](RanchActsEnv& e) { return e.ownBar()->findViewById(U::ID_EVOLVE); }, nullptr, 3501,
     {{"SttAnml", "7"}, {"SttLScene", "5"}}, {"AnmlID", "FarmID"},
     [](RanchActsEnv& e) {
         // Two effects of the one reply: the waiting bit is cleared and the animal stands at
         // season 3.
         EXPECT_EQ(0, flag(e, WHOSE_OWN_RANCH, 103, Animal::FLAG_WAIT));
         EXPECT_EQ(3u, e.animal(WHOSE_OWN_RANCH, 103)->uCurSeason);
     },
     {"5805 0 2 -1 [53137][53303:0.2]"}},
    {"EvolveFromTheActStateIcon", false, [](RanchActsEnv& e) { return stateIcon(e, CActStateBar::ID_EVOLVE); },
     nullptr, 3501, {{"SttAnml", "7"}}, {"AnmlID"},
     [](RanchActsEnv& e) { EXPECT_EQ(0, flag(e, WHOSE_OWN_RANCH, 103, Animal::FLAG_WAIT)); },
     {"5805 0 2 -1 [53137][53303:0.2]"}},
    {"CureEverySickAnimalFromTheCarePopup", false,
     [](RanchActsEnv& e) { return care(e, e.ownBar(), 301); }, nullptr, 3505,
     {{"SttAnml", "7"}, {"SttLScene", "5"}}, {"AnmlID", "FarmID"},
     [](RanchActsEnv& e) { EXPECT_EQ(0, flag(e, WHOSE_OWN_RANCH, 102, Animal::FLAG_SICK)); },
     {"5805 -1 1 0 [53136][53303:0.1]"}},
    {"CureFromTheActStateIcon", false, [](RanchActsEnv& e) { return stateIcon(e, CActStateBar::ID_CURE); }, nullptr,
     3505, {{"SttAnml", "7"}}, {"AnmlID"},
     [](RanchActsEnv& e) { EXPECT_EQ(0, flag(e, WHOSE_OWN_RANCH, 102, Animal::FLAG_SICK)); },
     {"5805 -1 1 0 [53136][53303:0.1]"}},
    {"DropEveryAnimalPastItsLastStageFromTheCarePopup", false,
     [](RanchActsEnv& e) { return care(e, e.ownBar(), 304); }, nullptr, 3512,
     {{"SttAnml", "7"}, {"SttLScene", "5"}}, {"AnmlID"},
     [](RanchActsEnv& e) {
         // Both animals must be gone and not merely changed, hence the -1, and two active animals
         // remain. The single act thus covered more than one animal.
         EXPECT_EQ(-1, flag(e, WHOSE_OWN_RANCH, 101, 0));
         EXPECT_EQ(-1, flag(e, WHOSE_OWN_RANCH, 102, 0));
         EXPECT_EQ(2, e.pool()->m_myAnimalData.getActiveAniamlSize());
     },
     {"5805 20 1 0 [53138][53303:0.1][53320:20]"}},
    {"DropFromTheActStateIcon", false, [](RanchActsEnv& e) { return stateIcon(e, CActStateBar::ID_DROP); }, nullptr,
     3512, {{"SttAnml", "7"}}, {"AnmlID"},
     [](RanchActsEnv& e) { EXPECT_EQ(-1, flag(e, WHOSE_OWN_RANCH, 101, 0)); },
     {"5805 20 1 0 [53138][53303:0.1][53320:20]"}},
    {"ClearTheOwnTrackFromTheCarePopup", false, [](RanchActsEnv& e) { return care(e, e.ownBar(), 302); }, nullptr,
     3509, {{"SttAnml", "7"}, {"SttVScene", "4"}, {"SttLScene", "5"}}, {"FarmID"},
     [](RanchActsEnv& e) {
         // The track is kept in two places: the scene data uses 0 for none and the frame uses -1.
         // Checking both shows that the screen followed the data.
         EXPECT_EQ(0u, e.pool()->m_mySceneInfo.uCurTrackID);
         EXPECT_EQ(-1, e.mainFrame()->getTrackId());
     },
     {"5805 -1 1 0 [51005][53303:0.1]"}, true},
    {"StealFromTheFriendsBar", true, [](RanchActsEnv& e) { return e.visitBar()->getStealBtn(); }, nullptr, 3514,
     {{"FarmID", "20004"}, {"SttPack", "6"}, {"SttLScene", "5"}, {"fSttVScene", "2"}}, {"AnmlID"},
     [](RanchActsEnv& e) {
         // The theft touches both sides: the player's steal count and pack go up, and the friend's
         // ranch is marked as having nothing more to steal.
         EXPECT_EQ(1u, e.pool()->m_myUserInfo.uStealAnimal);
         EXPECT_EQ(6u, productCount(e.pool(), kProduct));
         EXPECT_EQ(0u, e.pool()->m_fridUserInfo.IsSteal);
     },
     // The theft, then the new steal count below the police threshold.
     {gbk("5804 0 1 0 " + S::say(S::StoleProduct).utf8() + "[53303:0.1]"), "5821 -1 -1 -1 [53209:1|[53342:113]]"}},
    {"MakeEveryAnimalIllFromTheMischiefPopup", true,
     [](RanchActsEnv& e) { return e.popupButton(e.visitBar(), U::ID_MISCHIEF, 307); }, nullptr, 3504,
     {{"FarmID", "20004"}, {"SttLScene", "5"}, {"fSttAnml", "3"}}, {"AnmlID"},
     [](RanchActsEnv& e) {
         // Animal 402 is left out because it is sick already, as the cure row below relies on. The
         // four others match the 4 in the animation.
         for (uint32_t id : {401u, 403u, 404u, 405u}) EXPECT_EQ(1, flag(e, WHOSE_FRIEND_RANCH, id, Animal::FLAG_SICK));
     },
     {"5804 -1 4 4 [51029]"}},
    {"CureTheFriendsAnimalsFromTheCarePopup", true, [](RanchActsEnv& e) { return care(e, e.visitBar(), 301); },
     nullptr, 3506, {{"FarmID", "20004"}, {"SttLScene", "5"}, {"fSttAnml", "3"}}, {"AnmlID"},
     [](RanchActsEnv& e) { EXPECT_EQ(0, flag(e, WHOSE_FRIEND_RANCH, 402, Animal::FLAG_SICK)); },
     {"5805 -1 1 0 [53136][53303:0.1]"}},
    {"EvolveTheFriendsAnimalsFromTheCarePopup", true, [](RanchActsEnv& e) { return care(e, e.visitBar(), 303); },
     nullptr, 3502, {{"FarmID", "20004"}, {"SttLScene", "5"}, {"fSttAnml", "3"}}, {"AnmlID"},
     [](RanchActsEnv& e) {
         EXPECT_EQ(0, flag(e, WHOSE_FRIEND_RANCH, 405, Animal::FLAG_WAIT));
         EXPECT_EQ(3u, e.animal(WHOSE_FRIEND_RANCH, 405)->uCurSeason);
     },
     {"5805 0 2 -1 [53137][53303:0.2]"}},
    {"ClearTheFriendsTrackFromTheCarePopup", true, [](RanchActsEnv& e) { return care(e, e.visitBar(), 302); },
     nullptr, 3510,
     {{"FarmID", "20004"}, {"SttLScene", "5"}, {"fSttAnml", "3"}, {"fSttVScene", "2"}, {"fSttLScene", "3"}}, {},
     [](RanchActsEnv& e) { EXPECT_EQ(0u, e.pool()->m_fridSceneInfo.uCurTrackID); },
     {"5805 -1 1 0 [51005][53303:0.1]"}, true},
    // The unit bars of the single-animal screen and the expansion dialog call
    // these; the verbs are called as those do.
    {"HelpTheFriendsAnimalGiveBirth", true, nullptr,
     [](RanchActsEnv&) { CommandAction(kGoodFriend, WHOSE_FRIEND_RANCH).bearAnimal(404, nullptr); }, 3606,
     {{"AnmlID", "404"}, {"FarmID", "20004"}, {"SttPack", "6"}, {"fSttAnml", "3"}, {"fSttVScene", "2"}}, {},
     [](RanchActsEnv& e) {
         // The mother stays on the ranch with her bearing bit cleared, and six animals are active
         // after the birth.
         EXPECT_EQ(0, flag(e, WHOSE_FRIEND_RANCH, 404, Animal::FLAG_BEAR));
         EXPECT_EQ(6, e.pool()->m_fridAnimalData.getActiveAniamlSize());
     },
     {"5805 -1 -1 -1 [51031:A]"}},
    // 401, not 403: that one is in heat already, which the server refuses.
    {"BringTheFriendsAnimalIntoHeat", true, nullptr,
     [](RanchActsEnv&) { CommandAction(kGoodFriend, WHOSE_FRIEND_RANCH).fridOestrus(401, nullptr); }, 3607,
     {{"AnmlID", "401"}, {"FarmID", "20004"}, {"SttPack", "6"}, {"fSttAnml", "3"}}, {},
     [](RanchActsEnv& e) { EXPECT_EQ(1, flag(e, WHOSE_FRIEND_RANCH, 401, Animal::FLAG_NEED_SEX)); },
     {"5805 -1 1 0 [51005][53303:0.1]"}},
    {"ExpandTheRanchWithGold", false, nullptr,
     [](RanchActsEnv&) { CommandAction(players::kMe, WHOSE_OWN_RANCH).ExpendMyFarm(false, nullptr); }, 3513,
     {{"Type", "0"}, {"SttLScene", "5"}}, {"FarmID"},
     [](RanchActsEnv& e) {
         // False as the first argument goes out as Type 0, the payment in gold. The reply sets
         // both the new ranch level and the gold that is left.
         EXPECT_EQ(21u, e.pool()->m_myUserInfo.uFeedLevel);
         EXPECT_EQ(10800u, e.pool()->m_myUserInfo.uGold);
     },
     {"5801 -1 10 0 [51032:0|5000][53303:1.0]" + gbk(S::say(S::RanchExpanded).utf8())}},
};

// Names each test after its row, so a failure or a filter shows the verb and not an index.
INSTANTIATE_TEST_SUITE_P(RanchActs, EveryVerb, ::testing::ValuesIn(kVerbs),
                         [](const ::testing::TestParamInfo<ActCase>& i) { return std::string(i.param.name); });

// ---- the checks, in their order --------------------------------------------------

struct RefusalCase {
    const char* name;
    bool visit;
    std::function<void(RanchActsEnv&)> setup;  // under the game lock
    std::function<CView*(RanchActsEnv&)> button;
    std::function<void(RanchActsEnv&)> call;
    // The toasts from the act onwards, in order. An empty list means that the act has to stay
    // silent.
    Strings toasts;
    Strings animations;
    int opensDialog = 0;  // the view id of the dialog it opens instead
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

// Sets the animal's fields and derives its state bits again.
void reshape(RanchActsEnv& e, e_whose_ranch whose, uint32_t id, const std::function<void(Animal&)>& change) {
    // Works on the pool's own animal, so the change stays for the act that follows. Callers run it
    // from a setup, which holds the game lock.
    Animal* a = e.pool()->getAnimalData(whose).valueActiveAnimalById(id);
    ASSERT_TRUE(a) << id;
    change(*a);
    // The checks read the state bits and not the single fields. Without this call they would still
    // see the bits from before the change.
    a->setAnimalFlag();
}

// The same for every active animal of one ranch. The change edits an animal in place and must not
// add or remove any, since the loop goes by index.
void everyAnimal(RanchActsEnv& e, e_whose_ranch whose, const std::function<void(Animal&)>& change) {
    AnimalData& animals = e.pool()->getAnimalData(whose);
    for (int i = 0; i < animals.getActiveAniamlSize(); ++i) {
        change(*animals.valueActiveAnimalByIndex(i));
        animals.valueActiveAnimalByIndex(i)->setAnimalFlag();
    }
}

// A new object for each call, bound to the player's own number and ranch; the next line does the
// same for the good friend.
CommandAction own() { return CommandAction(players::kMe, WHOSE_OWN_RANCH); }
CommandAction friendRanch() { return CommandAction(kGoodFriend, WHOSE_FRIEND_RANCH); }
// Setup is called for every row, and an empty std::function would throw, so rows without a setup
// pass this instead.
const auto kNothing = [](RanchActsEnv&) {};

class Refusals : public RanchActsGl, public ::testing::WithParamInterface<RefusalCase> {};

// The visit comes before the setup because many rows change the friend's data, which is there once
// the visit has loaded it.
TEST_P(Refusals, ShowTheFirstFailingChecksTextAndSendNothing) {
    const RefusalCase& c = GetParam();
    if (c.visit) visitGoodFriend();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        c.setup(*env);
    }
    // The environment keeps toasts from the start of the test, so the count taken here separates
    // those of the act from earlier ones.
    const size_t toastsBefore = env->toasts().size();
    env->pace();
    // Captured so that the log can be printed when an expected dialog did not open; otherwise it
    // is dropped.
    testing::internal::CaptureStderr();
    if (c.button) {
        CView* button = c.button(*env);
        ASSERT_TRUE(button) << "no button";
        ASSERT_TRUE(env->tap(button));
    } else {
        CAutoLock lock(&CDataPool::s_critSec);
        c.call(*env);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // Waiting here matters for a refusal too: a request sent by mistake gets the time to reach the
    // server before the log is found empty.
    ASSERT_TRUE(env->settle());
    const Strings all = env->toasts();
    EXPECT_EQ(c.toasts, Strings(all.begin() + static_cast<long>(toastsBefore), all.end()));
    EXPECT_EQ(c.animations, env->queued());
    // The text after the check is built only on failure, when the list has an entry, so front() is
    // not called on an empty list.
    EXPECT_TRUE(ranchActs().empty()) << "sent " << ranchActs().front().act;
    EXPECT_FALSE(env->waitingShown());
    if (c.opensDialog) {
        CAutoLock lock(&CDataPool::s_critSec);
        // Looked up under the content view by id, since the act returns no handle to the dialog it
        // opens. It must be both visible and modal.
        CView* dialog = CUIManager::getInstance()->getContentView()->getChildViewById(c.opensDialog);
        ASSERT_NE(dialog, nullptr) << log;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->isModal());
    }
}

// Each row expects the text of the first check that fails, so the order of the checks is part of
// what is tested. Animal 999 shows it: the act reports 10018, for not being on the ranch, before
// it looks at health or age.
const RefusalCase kRefusals[] = {
    {"CureWithNothingSick", false,
     [](RanchActsEnv& e) { everyAnimal(e, WHOSE_OWN_RANCH, [](Animal& a) { a.uSick = 0; }); },
     [](RanchActsEnv& e) { return care(e, e.ownBar(), 301); }, nullptr, {"[35051]"}, {}},
    {"CureOfAnAnimalNotOnTheRanchBeforeItsHealth", false, kNothing, nullptr,
     [](RanchActsEnv&) { own().cureAniml(999, nullptr); }, {"[10018]"}, {}},
    {"CureOfAHealthyAnimal", false, kNothing, nullptr, [](RanchActsEnv&) { own().cureAniml(101, nullptr); },
     {"[35051]"}, {}},
    {"DropOnAFriendsRanchDoesNothingAtAll", true, kNothing, nullptr,
     [](RanchActsEnv&) { friendRanch().dropAnimal(CommandAction::kAllAnimals, nullptr); }, {}, {}},
    {"DropWithNothingPastItsLastStage", false,
     [](RanchActsEnv& e) { everyAnimal(e, WHOSE_OWN_RANCH, [](Animal& a) { a.uCurSeason = 2; }); },
     [](RanchActsEnv& e) { return care(e, e.ownBar(), 304); }, nullptr, {"[55001]"}, {}},
    {"DropOfAnAnimalNotOnTheRanch", false, kNothing, nullptr, [](RanchActsEnv&) { own().dropAnimal(999, nullptr); },
     {"[10018]"}, {}},
    {"DropOfAYoungAnimal", false, kNothing, nullptr, [](RanchActsEnv&) { own().dropAnimal(103, nullptr); },
     {"[51013]"}, {}},
    {"EvolveWithOnlyPetsWaiting", false,
     [](RanchActsEnv& e) {
         // Pets wait and all other animals do not, so the act is refused only if it leaves pets
         // out when it looks for waiting animals.
         everyAnimal(e, WHOSE_OWN_RANCH, [](Animal& a) { a.uWait = a.isPet() ? 1 : 0; });
     },
     [](RanchActsEnv& e) { return e.ownBar()->findViewById(U::ID_EVOLVE); }, nullptr, {"[35011]"}, {}},
    {"EvolveOfAnAnimalNotOnTheRanch", false, kNothing, nullptr,
     [](RanchActsEnv&) { own().evolveAnimal(999, nullptr); }, {"[10018]"}, {}},
    {"EvolveOfAnAnimalNeitherWaitingNorPastItsLastStage", false,
     [](RanchActsEnv& e) { reshape(e, WHOSE_OWN_RANCH, 103, [](Animal& a) { a.uWait = 0; }); }, nullptr,
     [](RanchActsEnv&) { own().evolveAnimal(103, nullptr); }, {"[35011]"}, {}},
    // Past its last stage on a friend's ranch, by a player below the level too:
    // the ranch check comes first.
    {"EvolveOfAFriendsAnimalPastItsLastStage", true,
     [](RanchActsEnv& e) {
         // Season 4 puts the animal past its last stage, and the level of 50 would by itself give
         // the text 53201, as the next row shows. Getting 35012 proves that the ranch is checked
         // before the level.
         reshape(e, WHOSE_FRIEND_RANCH, 401, [](Animal& a) { a.uCurSeason = 4; });
         e.pool()->setParam(CDataPool::PARAM_EVOLVE_LEVEL, 50);
     },
     nullptr, [](RanchActsEnv&) { friendRanch().evolveAnimal(401, nullptr); }, {"[35012]"}, {}},
    {"EvolveOfAnOwnAnimalPastItsLastStageBelowTheLevel", false,
     [](RanchActsEnv& e) { e.pool()->setParam(CDataPool::PARAM_EVOLVE_LEVEL, 50); }, nullptr,
     [](RanchActsEnv&) { own().evolveAnimal(101, nullptr); }, {"[53201]"}, {}},
    {"MakeIllWithNoAnimalThatCanFallIll", true,
     [](RanchActsEnv& e) { everyAnimal(e, WHOSE_FRIEND_RANCH, [](Animal& a) { a.uSick = 1; }); },
     [](RanchActsEnv& e) { return e.popupButton(e.visitBar(), U::ID_MISCHIEF, 307); }, nullptr, {"[53014]"}, {}},
    {"BirthOfAnAnimalNotOnTheRanchShown", true, kNothing, nullptr,
     [](RanchActsEnv&) { friendRanch().bearAnimal(999, nullptr); }, {"[51015]"}, {}},
    {"ClearTrackWithoutATrack", false, [](RanchActsEnv& e) { e.pool()->m_mySceneInfo.uCurTrackID = 0; },
     [](RanchActsEnv& e) { return care(e, e.ownBar(), 302); }, nullptr, {"[35091]"}, {}},
    // A track whose time has not run out takes the cleaning tool: the dialog
    // for it opens instead.
    {"ClearTrackBeforeItsTimeRanOut", false,
     [](RanchActsEnv& e) {
         // Ten minutes ahead of the screen's own clock, converted from milliseconds to the seconds
         // the field holds. The track therefore cannot have run out during the test.
         e.pool()->m_myUserInfo.nTrackEndTime = static_cast<int64_t>(e.screen().clock.wallMs() / 1000) + 600;
     },
     [](RanchActsEnv& e) { return care(e, e.ownBar(), 302); }, nullptr, {}, {}, NavigateAction::VIEW_ID_CLEAR_TRACK_TOOL},
    // A player at or above the theft level on a friend below it.
    {"StealByAStrongPlayerOnAWeakFriend", true,
     [](RanchActsEnv& e) {
         // The limit is 14: the friend at 13 is below it and the player at 14 has just reached it.
         // The refusal comes as an animation text and not as a toast.
         e.pool()->setParam(CDataPool::PARAM_THEFT_LEVEL, 14);
         e.pool()->m_fridUserInfo.uLevel = 13;
         e.pool()->m_myUserInfo.uLevel = 14;
     },
     [](RanchActsEnv& e) { return e.visitBar()->getStealBtn(); }, nullptr, {}, {"5821 -1 -1 0 [53232:14]"}},
    {"ExpandAtTheMaximumLevel", false, [](RanchActsEnv& e) { e.pool()->m_myUserInfo.uFeedLevel = 30; }, nullptr,
     [](RanchActsEnv&) { own().ExpendMyFarm(true, nullptr); }, {"[51014]"}, {}},
};

INSTANTIATE_TEST_SUITE_P(RanchActs, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

// The counterpart of the refused theft by a strong player: the limit of 14 and the friend's level
// of 13 are the same, but the player is at 13 too. One level less lets the theft through, which
// fixes the limit as reached at 14.
TEST_F(RanchActsGl, AWeakPlayerStealsAnywhere) {
    visitGoodFriend();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        pool->setParam(CDataPool::PARAM_THEFT_LEVEL, 14);
        pool->m_fridUserInfo.uLevel = 13;
        pool->m_myUserInfo.uLevel = 13;
    }
    env->pace();
    ASSERT_TRUE(env->tap(env->visitBar()->getStealBtn()));
    ASSERT_TRUE(env->settle());
    // Looks for the theft's own act number, so the load requests of the visit do not count.
    EXPECT_EQ(1u, env->acts(3514).size());
}

// ---- faults mended ------------------------------------------------------------------

// A reply (a poll, another act) removed the animal between the tap and the act:
// the act looks it up again, toasts, and sends nothing.
TEST_F(RanchActsGl, AnActOnAnAnimalAReplyRemovedSendsNothing) {
    visitGoodFriend();
    // Each verb is paired with a different animal, so removing one does not disturb the rows after
    // it.
    const struct {
        uint32_t id;
        std::function<bool(uint32_t)> act;
    } acts[] = {
        {403, [](uint32_t id) { return friendRanch().fridOestrus(id, nullptr); }},
        {401, [](uint32_t id) { return friendRanch().fridAnimalIll(id, nullptr); }},
        {402, [](uint32_t id) { return friendRanch().cureAniml(id, nullptr); }},
        {405, [](uint32_t id) { return friendRanch().evolveAnimal(id, nullptr); }},
        {404, [](uint32_t id) { return friendRanch().bearAnimal(id, nullptr); }},
    };
    for (const auto& a : acts) {
        SCOPED_TRACE(a.id);
        CAutoLock lock(&CDataPool::s_critSec);
        // The removal and the act happen under one hold of the lock, so no reply can come in
        // between and the act is sure to meet the missing animal.
        pool->m_fridAnimalData.eraseActiveAnimalById(a.id, true);
        // False tells the caller that nothing was sent.
        EXPECT_FALSE(a.act(a.id));
    }
    ASSERT_TRUE(env->settle());
    // In the order of the table. The birth verb has a text of its own for a missing animal; the
    // other four share 10018.
    EXPECT_EQ((Strings{"[10018]", "[10018]", "[10018]", "[10018]", "[51015]"}), env->toasts());
    EXPECT_TRUE(ranchActs().empty());
}

// Server descriptions go into reward texts whole (as long as a reply text may
// be) and are never formats.
TEST_F(RanchActsGl, ServerDescriptionsAreTextNeverFormats) {
    // A formatting function would look for arguments for these percent signs and would write
    // through the %n. The 1500 letters after them show that a long description is not cut off.
    const std::string dscp = "50%s off %n%d " + std::string(1500, 'x');
    // The scripted reply answers the harvest with an amount of 3, which comes out as the number 3
    // and as 0.3 in the text.
    env->server().script(3503, devserver::Envelope(3503).result("<Exp>3</Exp><Dscp>" + dscp + "</Dscp>").reply());
    env->pace();
    ASSERT_TRUE(env->tap(env->ownBar()->getHarvestBtn()));
    ASSERT_TRUE(env->settle());
    EXPECT_EQ(Strings{"5805 -1 3 0 [53135][53303:0.3]" + dscp}, env->queued());
}

// The police light and the steal reply give the steal count the same text.
TEST_F(RanchActsGl, ThePoliceLightAndTheStealReplyReadAlike) {
    visitGoodFriend();
    env->pace();
    ASSERT_TRUE(env->tap(env->visitBar()->getStealBtn()));
    ASSERT_TRUE(env->settle());
    const Strings boxes = env->queued();
    // The theft's reward comes first and the steal count second; the assertion makes the index
    // below valid.
    ASSERT_EQ(2u, boxes.size());
    // Cuts off the numbers in front, so that the text alone is left to compare with the toast.
    const std::string stealText = boxes[1].substr(std::string("5821 -1 -1 -1 ").size());
    ASSERT_TRUE(env->drain());
    CView* police = env->mainFrame()->getPoliceLightBtn();
    ASSERT_TRUE(police->isVisible()) << "a visited ranch and a steal count";
    // Counted right before the tap, so that exactly one new toast can be put down to the police
    // light.
    const size_t before = env->toasts().size();
    ASSERT_TRUE(env->tap(police));
    const Strings after = env->toasts();
    ASSERT_EQ(before + 1, after.size());
    // The literal fixes the wording, and the comparison after it ties the steal reply to the same
    // text, so neither can change alone.
    EXPECT_EQ("[53209:1|[53342:113]]", after.back());
    EXPECT_EQ(stealText, after.back());
}

} // namespace
} // namespace tillora::test
