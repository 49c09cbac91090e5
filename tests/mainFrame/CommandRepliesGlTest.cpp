// The replies of the ranch acts as CommandActDelegate turns them into rewards and
// refreshes, from replies of the local game server (scripted where a reply
// shape is wanted that the demo ranch does not give): the steal reply's table,
// the upkeep of the single-animal screen, the expansion, the birth.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzClient/mainFrame/IAnimalScreen.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/RanchActsTest.h"
#include "tests/support/GlTestContext.h"
#include "tools/devserver/lib/Envelope.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using Strings = std::vector<std::string>;
using Steps = std::vector<unsigned>;
using devserver::Envelope;

constexpr uint32_t kGoodFriend = 20004;
constexpr unsigned kActState = MainUpdateControl::STEP_ACT_STATE;
constexpr unsigned kPolice = MainUpdateControl::STEP_POLICE;

// The single-animal screen as the replies see it: what they asked of it.
class AnimalScreen : public QvFrame, public IAnimalScreen {
public:
    AnimalScreen() : QvFrame(-1, -1, false) { setId(NavigateAction::VIEW_ID_SINGLE_MAIN); }
    void showAnimal(unsigned int id) override { calls.push_back("show " + std::to_string(id)); }
    void updataAnimalInfo() override { calls.push_back("info"); }
    void updataUnitBar() override { calls.push_back("bar"); }
    Strings calls;
};

class CommandRepliesGl : public RanchActsTest {
protected:
    // The refresh steps the main screen runs from here on.
    void recordSteps() {
        CAutoLock lock(&CDataPool::s_critSec);
        steps.clear();
        MainUpdateControl::getInsance()->setStepListener([this](unsigned step) { steps.push_back(step); });
    }
    Steps recorded() {
        CAutoLock lock(&CDataPool::s_critSec);
        return steps;
    }
    // A verb called as a unit bar or a dialog calls it, then its reply handled.
    bool act(const std::function<void()> verb) {
        {
            CAutoLock lock(&CDataPool::s_critSec);
            verb();
        }
        return env->settle();
    }

    Steps steps;
};

// ---- the steal reply -----------------------------------------------------------------

struct StealCase {
    const char* name;
    std::string result;   // of the scripted reply; LScene carries the new steal count
    uint32_t countAtSend;  // the player's steal count when the theft goes out
    Strings animations;
    Strings toasts;
    uint32_t countAfter;
    bool policeRefresh;  // the act state and police steps ran after the reply
};

std::ostream& operator<<(std::ostream& out, const StealCase& c) { return out << c.name; }

std::string stolen(const std::string& more, uint32_t count) {
    return "<Exp>15</Exp><Gold>30</Gold><Dscp>eggs</Dscp>" + more + "<LScene><uStealAnimal>" +
           std::to_string(count) + "</uStealAnimal></LScene>";
}

// The steal count's box after a theft that raised it to 1.
const std::string kCountBox = "5821 -1 -1 -1 [53209:1|[53342:113]]";

class StealReply : public CommandRepliesGl, public ::testing::WithParamInterface<StealCase> {};

TEST_P(StealReply, BecomesItsRewardAndTheStealCountsUpkeep) {
    const StealCase& c = GetParam();
    ASSERT_TRUE(env->visit(kGoodFriend));
    env->server().script(3514, Envelope(3514).result(c.result).reply());
    {
        CAutoLock lock(&CDataPool::s_critSec);
        pool->m_myUserInfo.uStealAnimal = c.countAtSend;
        ASSERT_EQ(1u, pool->m_fridUserInfo.IsSteal);
    }
    recordSteps();
    env->pace();
    ASSERT_TRUE(env->tap(env->visitBar()->getStealBtn()));
    ASSERT_TRUE(env->settle());
    ASSERT_EQ(1u, env->acts(3514).size());
    EXPECT_EQ(c.animations, env->queued());
    EXPECT_EQ(c.toasts, env->toasts());
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(0u, pool->m_fridUserInfo.IsSteal) << "the theft icon goes";
    EXPECT_EQ(c.countAfter, pool->m_myUserInfo.uStealAnimal);
    // The two steps run on their own (in a full refresh, which the reply's
    // sections bring too, other steps come between them).
    const Steps ran = recorded();
    bool police = false;
    for (size_t i = 0; i + 1 < ran.size(); ++i) police = police || (ran[i] == kActState && ran[i + 1] == kPolice);
    EXPECT_EQ(c.policeRefresh, police);
}

const StealCase kSteals[] = {
    {"TakenTheDescriptionLeads", stolen("<P>1</P><HasObj>1</HasObj>", 1), 0,
     {"5804 30 15 0 eggs[53303:1.5]", kCountBox}, {}, 1, true},
    {"NothingTakenTheDescriptionFollows", stolen("<P>1</P><HasObj>2</HasObj>", 1), 0,
     {"5804 30 15 0 [51030][53303:1.5]eggs", kCountBox}, {}, 1, true},
    {"NoObjectNoText", stolen("<P>1</P><HasObj>0</HasObj>", 1), 0, {"5804 30 15 0 ", kCountBox}, {}, 1, true},
    {"TheResultDefaultsToTaken", stolen("<HasObj>1</HasObj>", 1), 0,
     {"5804 30 15 0 eggs[53303:1.5]", kCountBox}, {}, 1, true},
    {"Caught", stolen("<P>2</P>", 1), 0, {"5804 30 15 0 [53015][53303:1.5]eggs", kCountBox}, {}, 1, true},
    {"TheDog", stolen("<P>3</P>", 1), 0, {"5804 30 15 0 [53016:1.5|30]", kCountBox}, {}, 1, true},
    {"ThePet", stolen("<P>4</P>", 1), 0, {"5804 30 15 0 [53017:1.5|30]", kCountBox}, {}, 1, true},
    // Prison: the count starts again; no count box.
    {"Prison", stolen("<P>5</P>", 1), 0, {"5823 -1 -1 -1 [53212:[53342:113]|115]"}, {}, 0, true},
    {"HelpedInstead", stolen("<P>10</P>", 1), 0, {"5804 30 15 0 [53233][53303:1.5]eggs", kCountBox}, {}, 1, true},
    {"TheLimit", stolen("<P>11</P>", 1), 0, {kCountBox}, {"[53234]"}, 1, true},
    {"NothingThere", stolen("<P>12</P>", 1), 0, {kCountBox}, {"[53235]"}, 1, true},
    {"AnUnknownResult", stolen("<P>7</P>", 1), 0, {kCountBox}, {"[35142]"}, 1, true},
    {"AResultOfSixToNine", stolen("<P>9</P>", 1), 0, {kCountBox}, {"[35142]"}, 1, true},
    // A new-born: its text replaces the description, or follows it after a comma.
    {"ANewbornWithNothingTaken", stolen("<P>1</P><Baby>101</Baby><STime>60</STime><HasObj>2</HasObj>", 1), 0,
     {"5804 30 15 0 [51030][53303:1.5]eggs,[53241:60]", kCountBox}, {}, 1, true},
    {"ANewbornLost", stolen("<P>1</P><Baby>102</Baby><STime>60</STime><HasObj>1</HasObj>", 1), 0,
     {"5804 30 15 0 [53247:60][53303:1.5]", kCountBox}, {}, 1, true},
    {"ABabyValueOfNoMeaning", stolen("<P>1</P><Baby>100</Baby><STime>60</STime><HasObj>1</HasObj>", 1), 0,
     {"5804 30 15 0 eggs[53303:1.5]", kCountBox}, {}, 1, true},
    // The count: unchanged since the theft went out, no count upkeep at all.
    {"TheCountUnchanged", stolen("<P>1</P><HasObj>1</HasObj>", 2), 2, {"5804 30 15 0 eggs[53303:1.5]"}, {}, 2,
     false},
    {"TheCountAtThePoliceThreshold", stolen("<P>1</P><HasObj>1</HasObj>", 112), 0,
     {"5804 30 15 0 eggs[53303:1.5]", "5822 -1 -1 -1 [53210:112]"}, {}, 112, true},
    {"TheCountBackToNought", stolen("<P>1</P><HasObj>1</HasObj>", 0), 3, {"5804 30 15 0 eggs[53303:1.5]"}, {}, 0,
     true},
};

INSTANTIATE_TEST_SUITE_P(Steal, StealReply, ::testing::ValuesIn(kSteals),
                         [](const ::testing::TestParamInfo<StealCase>& i) { return std::string(i.param.name); });

// ---- other replies -----------------------------------------------------------------------

// A drop seen from the single-animal screen: the next animal is shown, the one
// the screen meant to pick when it is still there, else the first.
TEST_F(CommandRepliesGl, ADropShownOnTheAnimalScreenMovesToTheNextAnimal) {
    auto* screen = new AnimalScreen();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        NavigateAction::pushQvFrame(screen, true);
        ASSERT_FALSE(env->mainFrame()->isVisible());
        pool->m_myAnimalData.setWillPickAnimal(104);
    }
    ASSERT_TRUE(act([] { CommandAction(players::kMe, WHOSE_OWN_RANCH).dropAnimal(101, nullptr); }));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(Strings{"show 104"}, screen->calls);
        EXPECT_EQ(104, pool->m_myAnimalData.getPickAnimalId());
        EXPECT_EQ(AnimalData::kNoPick, pool->m_myAnimalData.getWillPickAnimalId());
        screen->calls.clear();
    }
    ASSERT_TRUE(env->drain());
    // No animal meant: the first active one.
    ASSERT_TRUE(act([] { CommandAction(players::kMe, WHOSE_OWN_RANCH).dropAnimal(102, nullptr); }));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(Strings{"show 103"}, screen->calls);
    EXPECT_EQ(NavigateAction::topQvFrame(), screen);
}

TEST_F(CommandRepliesGl, ADropThatLeavesNoAnimalClosesTheAnimalScreen) {
    auto* screen = new AnimalScreen();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        NavigateAction::pushQvFrame(screen, true);
    }
    // The reply takes every animal away.
    env->server().script(3512, Envelope(3512)
                                   .result("<Exp>1</Exp><Gold>5</Gold><Anml><Stt>9</Stt><Mode>2</Mode>"
                                           "<Item><uID>101</uID></Item><Item><uID>102</uID></Item>"
                                           "<Item><uID>103</uID></Item><Item><uID>104</uID></Item></Anml>")
                                   .reply());
    ASSERT_TRUE(act([] { CommandAction(players::kMe, WHOSE_OWN_RANCH).dropAnimal(101, nullptr); }));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(0, pool->m_myAnimalData.getActiveAniamlSize());
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_EQ(NavigateAction::topQvFrame(), env->mainFrame()) << "the animal screen went";
    EXPECT_EQ(Strings{"5805 5 1 0 [53138][53303:0.1][53320:5]"}, env->queued());
}

// While the main screen shows, a drop leaves the screens as they are.
TEST_F(CommandRepliesGl, ADropFromTheMainScreenTouchesNoOtherScreen) {
    auto* screen = new AnimalScreen();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        NavigateAction::pushQvFrame(screen, true);
        NavigateAction::popQvFrame();
        ASSERT_TRUE(env->mainFrame()->isVisible());
    }
    ASSERT_TRUE(act([] { CommandAction(players::kMe, WHOSE_OWN_RANCH).dropAnimal(101, nullptr); }));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_EQ(NavigateAction::topQvFrame(), env->mainFrame());
}

TEST_F(CommandRepliesGl, ABirthRefreshesTheAnimalScreenOrToastsAnUnknownKind) {
    ASSERT_TRUE(env->visit(kGoodFriend));
    auto* screen = new AnimalScreen();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        NavigateAction::pushQvFrame(screen, true);
    }
    ASSERT_TRUE(act([] { CommandAction(kGoodFriend, WHOSE_FRIEND_RANCH).bearAnimal(404, nullptr); }));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ((Strings{"info", "bar"}), screen->calls);
        EXPECT_EQ(Strings{"5805 -1 -1 -1 [51031:A]"}, env->queued());
        screen->calls.clear();
    }
    ASSERT_TRUE(env->drain());
    const size_t toasts = env->toasts().size();  // the reward text closed the animation
    env->server().script(3606, Envelope(3606).result("<ObjID>9999</ObjID>").reply());
    ASSERT_TRUE(act([] { CommandAction(kGoodFriend, WHOSE_FRIEND_RANCH).bearAnimal(402, nullptr); }));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_TRUE(env->queued().empty());
    const Strings all = env->toasts();
    EXPECT_EQ(Strings{"[51010]"}, Strings(all.begin() + static_cast<long>(toasts), all.end()));
}

// The last expansion greys the expand button of the player's bar.
TEST_F(CommandRepliesGl, TheLastExpansionGreysTheExpandButton) {
    CButton* expand = env->ownBar()->getExpendBtn();
    ASSERT_FALSE(expand->isGray());
    env->server().script(3513, Envelope(3513)
                                   .result("<Exp>10</Exp><Gold>0</Gold><QvB>20</QvB><Dscp>big</Dscp>"
                                           "<LScene><uFeedLevel>30</uFeedLevel></LScene>")
                                   .reply());
    ASSERT_TRUE(act([] { CommandAction(players::kMe, WHOSE_OWN_RANCH).ExpendMyFarm(true, nullptr); }));
    EXPECT_EQ("1", RanchActsEnv::value(env->acts(3513).at(0), "Type"));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_TRUE(expand->isGray());
    EXPECT_EQ(Strings{"5801 -1 10 0 [51032:20|0][53303:1.0]big"}, env->queued());
}

TEST_F(CommandRepliesGl, AnExpansionBelowTheMaximumLeavesTheButton) {
    CButton* expand = env->ownBar()->getExpendBtn();
    ASSERT_TRUE(act([] { CommandAction(players::kMe, WHOSE_OWN_RANCH).ExpendMyFarm(false, nullptr); }));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(21u, pool->m_myUserInfo.uFeedLevel);
    EXPECT_FALSE(expand->isGray());
}

TEST_F(CommandRepliesGl, AnEvolutionClosesTheMessageBox) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        env->screen().ui()->showMessageBox("title", "text", std::string(), nullptr);
    }
    ASSERT_TRUE(env->boxShown());
    ASSERT_TRUE(act([] { CommandAction(players::kMe, WHOSE_OWN_RANCH).evolveAnimal(103, nullptr); }));
    EXPECT_EQ("103", RanchActsEnv::value(env->acts(3501).at(0), "AnmlID"));
    EXPECT_FALSE(env->boxShown());
}

// A cleared track: the status bar and the track steps, the waiting view gone.
TEST_F(CommandRepliesGl, AClearedTrackRefreshesTheStatusBarAndTheTrack) {
    recordSteps();
    ASSERT_TRUE(act([] { CommandAction(players::kMe, WHOSE_OWN_RANCH).clearTrack(nullptr); }));
    // The reply's own refresh first; the sections it changed refresh the screen
    // in full after it.
    const Steps ran = recorded();
    ASSERT_GE(ran.size(), 2u);
    EXPECT_EQ((Steps{MainUpdateControl::STEP_STATUS_BAR, MainUpdateControl::STEP_TRACK}), Steps(ran.begin(), ran.begin() + 2));
    EXPECT_FALSE(env->waitingShown());
}

// A delegate of the caller's own takes the reply instead of the default one.
TEST_F(CommandRepliesGl, ACallersDelegateTakesTheReply) {
    struct Mine : RanchActDelegate {
        explicit Mine(int* exp) : m_exp(exp) {}
        void didHarvestMyAniml(unsigned int exp, std::string&) override { *m_exp = static_cast<int>(exp); }
        int* m_exp;
    };
    int exp = -1;
    ASSERT_TRUE(act([&] { CommandAction(players::kMe, WHOSE_OWN_RANCH).harvestMyAnimal(new Mine(&exp)); }));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(1, exp);
    EXPECT_TRUE(env->queued().empty()) << "no reward of the default reply";
}

} // namespace
} // namespace tillora::test
