// The screen registry and the one creation rule: screens are found by view id
// under their parent or made once, prepared as their kind says; an id nobody
// registered is refused and said so; dialogs that a screen makes itself land
// under the parent it names.
#include <string>
#include <vector>

#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CFrame.h"
#include "tests/support/RecordingFrame.h"
#include "tests/support/WidgetEnv.h"

#include <gtest/gtest.h>

using namespace GEngine;
using namespace tillora::test;

namespace {

using Kind = ScreenRegistry::Kind;

// Ids no screen of the game uses.
constexpr int kScreenId = 9101;
constexpr int kDialogId = 9103;

std::vector<std::string>* g_log = nullptr;
int g_made = 0;

// A screen of the frame stack that logs its calls and counts how often it is made.
class TestScreen : public RecordingFullFrame {
public:
    TestScreen() : RecordingFullFrame(g_log, "screen", -1, -1, false) { ++g_made; }
};
class OtherScreen : public TestScreen {};

// A dialog: a plain frame.
class TestDialog : public CFrame {
public:
    TestDialog() { ++g_made; }
};

CView* g_panel = nullptr;
CView* panel() { return g_panel; }

class Registry : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        g_log = &log;
        g_made = 0;
    }
    void TearDown() override {
        for (int id : {kScreenId, kDialogId}) ScreenRegistry::remove(id);
        g_panel = nullptr;
        WidgetTest::TearDown();
        g_log = nullptr;
    }
    int children(CView* parent, int id = -1) {
        int n = 0;
        for (CView* v = parent->firstChildView(); v; v = v->nextSiblingView())
            if (id == -1 || v->getId() == id) ++n;
        return n;
    }

    std::vector<std::string> log;
    CAutoLock lock{&CDataPool::s_critSec};
};

} // namespace

TEST_F(Registry, AnIdNobodyRegisteredIsRefusedAndSaysWhich) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(ScreenRegistry::obtain(kScreenId, "test screen"), nullptr);
    EXPECT_EQ(ScreenRegistry::obtain<TestScreen>(kScreenId), nullptr);
    EXPECT_EQ(ScreenRegistry::obtainAs<TestScreen>(kScreenId, "test screen"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the test screen (view id 9101) is not part of this build"), std::string::npos) << said;
    EXPECT_NE(said.find("the screen (view id 9101)"), std::string::npos) << "unnamed: " << said;
    EXPECT_EQ(g_made, 0);
    EXPECT_EQ(children(content()), 0);
    EXPECT_FALSE(ScreenRegistry::has(kScreenId));
}

TEST_F(Registry, ARegisteredScreenIsMadeOnceAndFoundAgain) {
    ScreenRegistry::add<TestScreen>(kScreenId, Kind::Added);
    EXPECT_TRUE(ScreenRegistry::has(kScreenId));
    TestScreen* first = ScreenRegistry::obtain<TestScreen>(kScreenId);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getId(), kScreenId);
    EXPECT_EQ(ScreenRegistry::obtain<TestScreen>(kScreenId), first);
    EXPECT_EQ(ScreenRegistry::obtainAs<TestScreen>(kScreenId, "test screen"), first);
    EXPECT_EQ(NavigateAction::obtain<TestScreen>(kScreenId), first) << "navigation's entry is the registry's";
    EXPECT_EQ(g_made, 1);
    EXPECT_EQ(children(content(), kScreenId), 1);

    // Gone from the tree, it is made again.
    delete first;
    TestScreen* second = ScreenRegistry::obtain<TestScreen>(kScreenId);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(g_made, 2);
}

namespace {

struct KindCase {
    const char* name;
    Kind kind;
    bool attached;
    bool visible;
    bool passThrough;
    bool addedToRoot;
    bool initialised;
};

} // namespace

// What each kind does to what the rule made.
TEST_F(Registry, EachKindPreparesWhatItMade) {
    const KindCase cases[] = {
        {"root", Kind::Root, true, true, false, true, true},
        {"main", Kind::Main, true, true, true, true, false},
        {"pushed", Kind::Pushed, false, true, false, false, false},
        {"main and pushed", Kind::PushedMain, false, true, true, false, false},
        {"hidden", Kind::Hidden, true, false, false, false, false},
        {"added", Kind::Added, true, true, false, false, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ScreenRegistry::add<TestScreen>(kScreenId, c.kind);
        TestScreen* screen = ScreenRegistry::obtain<TestScreen>(kScreenId);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getParent() == content(), c.attached);
        EXPECT_EQ(screen->isVisible(), c.visible);
        EXPECT_EQ(screen->isPassThrough(), c.passThrough);
        EXPECT_EQ(screen->isAddToRoot(), c.addedToRoot);
        EXPECT_EQ(log, c.initialised ? std::vector<std::string>{"screen:init"} : std::vector<std::string>{});
        EXPECT_FALSE(NavigateAction::isInQueue(screen)) << "making is not pushing";
        delete screen;
    }
}

// A pushed screen is attached by its first push; from then on it is found.
TEST_F(Registry, APushedScreenIsFoundOnceItsFirstPushAttachedIt) {
    ScreenRegistry::add<TestScreen>(kScreenId, Kind::Pushed);
    TestScreen* screen = ScreenRegistry::obtain<TestScreen>(kScreenId);
    ASSERT_NE(screen, nullptr);
    NavigateAction::pushQvFrame(screen, true);
    EXPECT_EQ(screen->getParent(), content());
    EXPECT_EQ(ScreenRegistry::obtain<TestScreen>(kScreenId), screen);
    EXPECT_EQ(g_made, 1);
}

TEST_F(Registry, AViewOfAnotherKindUnderTheIdIsNotTaken) {
    ScreenRegistry::add<OtherScreen>(kScreenId, Kind::Added);
    auto* squatter = new TestDialog();
    squatter->setId(kScreenId);
    ui->addContentView(squatter);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ScreenRegistry::obtain(kScreenId), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("view id 9101 is taken by another kind of view"),
              std::string::npos);
    EXPECT_EQ(children(content(), kScreenId), 1);
}

// The factories of navigation name the class they return: a registration of
// another class is refused, not handed out as that class.
TEST_F(Registry, ATypedLookUpWantsTheClassThatWasRegistered) {
    ScreenRegistry::add<OtherScreen>(kScreenId, Kind::Added);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ScreenRegistry::obtainAs<TestScreen>(kScreenId, "test screen"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("view id 9101 is registered for another kind of screen"),
              std::string::npos);
    EXPECT_EQ(g_made, 0);
    // The generic entry takes it as what it is.
    EXPECT_NE(ScreenRegistry::obtain<TestScreen>(kScreenId), nullptr);
    EXPECT_NE(ScreenRegistry::obtainAs<OtherScreen>(kScreenId, "other screen"), nullptr);
}

TEST_F(Registry, ALaterRegistrationReplacesTheEarlier) {
    ScreenRegistry::add<TestDialog>(kScreenId, Kind::Hidden);
    ScreenRegistry::add<TestScreen>(kScreenId, Kind::Added);
    EXPECT_NE(ScreenRegistry::obtain<TestScreen>(kScreenId), nullptr);
    ScreenRegistry::remove(kScreenId);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ScreenRegistry::obtain(kScreenId), nullptr) << "removed: refused again";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("view id 9101"), std::string::npos);
}

// A dialog that a screen makes itself: the same rule under the screen's own
// parent, found there again, never under the content view.
TEST_F(Registry, ADialogWithItsOwnParentLandsUnderIt) {
    auto* owner = new CFrame();
    ui->addContentView(owner);
    TestDialog* dialog = ScreenRegistry::findOrMake<TestDialog>(kDialogId, Kind::Hidden, owner);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), owner);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getId(), kDialogId);
    EXPECT_EQ(ScreenRegistry::findOrMake<TestDialog>(kDialogId, Kind::Hidden, owner), dialog);
    EXPECT_EQ(g_made, 1);
    EXPECT_EQ(children(content(), kDialogId), 0);
    // Without a parent named, the content view is the parent.
    TestDialog* top = ScreenRegistry::findOrMake<TestDialog>(kDialogId, Kind::Added);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getParent(), content());
    EXPECT_NE(top, dialog);
}

// A registered screen whose place is another screen's panel goes there, and is
// not made while that panel is not there.
TEST_F(Registry, ARegisteredScreenWithItsOwnParentWaitsForIt) {
    ScreenRegistry::add<TestDialog>(kDialogId, Kind::Hidden, &panel);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ScreenRegistry::obtain(kDialogId), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the parent of view id 9103 is not there"),
              std::string::npos);
    EXPECT_EQ(g_made, 0);

    auto* friends = new CFrame();
    ui->addContentView(friends);
    g_panel = friends;
    CView* dialog = ScreenRegistry::obtain(kDialogId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), friends);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(ScreenRegistry::obtain(kDialogId), dialog);
}

// What the client registers when it starts: the welcome screen, the main screen,
// the single-animal screen, the lottery screen, the shop and the preview, and the
// screen folders' dialogs, each under its fixed id; the store is not built.
TEST_F(Registry, TheClientRegistersTheScreensItHas) {
    installClientScreens();
    for (int id : {NavigateAction::VIEW_ID_WELCOME, NavigateAction::VIEW_ID_MAIN, NavigateAction::VIEW_ID_SINGLE_MAIN,
                   NavigateAction::VIEW_ID_LOTTERY, NavigateAction::VIEW_ID_SHOP, NavigateAction::VIEW_ID_PREVIEW})
        EXPECT_TRUE(ScreenRegistry::has(id)) << id;
    // The atlas, its tasks and variation list, compound and its detail box.
    for (int id : {NavigateAction::VIEW_ID_GENIUS_GRAPH, NavigateAction::VIEW_ID_GRAPH_TASK,
                   NavigateAction::VIEW_ID_GRAPH_VARIATION, NavigateAction::VIEW_ID_COMPOUND,
                   NavigateAction::VIEW_ID_COMPOUND_DETAIL})
        EXPECT_TRUE(ScreenRegistry::has(id)) << id;
    // The ranch dialogs: trough feeding, expansion and clear tracks.
    for (int id : {NavigateAction::VIEW_ID_FEED_DIALOG, NavigateAction::VIEW_ID_EXPEND_DIALOG,
                   NavigateAction::VIEW_ID_CLEAR_TRACK_TOOL})
        EXPECT_TRUE(ScreenRegistry::has(id)) << id;
    EXPECT_FALSE(ScreenRegistry::has(NavigateAction::VIEW_ID_STORE)) << "the store is not part of this build";
}
