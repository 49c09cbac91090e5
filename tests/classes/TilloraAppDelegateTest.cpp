/*
 * Runs the app delegate from launch through login into the game and back out, on a shell stepped
 * by hand, with a fake clock, fake platform services and a fake renderer. A test calls launch(),
 * then enter(), and moves time on with frames(), which steps the shell first and the game second.
 * It steers the game through GameLog: render() returns the code found there, and the delegate
 * reacts by leaving the game or opening a native screen. The same log records when clients are
 * made and deleted, so it can be read after the renderer is gone.
 */
#include "Classes/TilloraAppDelegate.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AccessPlat/NDDataCenter.h"
#include "AccessPlat/PlatCenter.h"
#include "Classes/LoginFlow.h"
#include "Classes/StubLoginView.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/CommonReply.h"
#include "FzCore/base/CAutoLock.h"
#include "IPhoneView/EAGLViewController.h"
#include "IPhoneView/ESRenderer.h"
#include "IPhoneView/FarmView.h"
#include "IPhoneView/FarmViewController.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "Platform/services/CFakeAppLifecycle.h"
#include "Platform/services/CFakeDeviceInfo.h"
#include "Platform/services/FakePlatformKit.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKNavigationItem.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/TempDir.h"

using namespace GEngine;
using tillora::test::TempDir;
using tillora::test::readFile;

namespace {

// What the game did, as the renderer saw it.
struct GameLog {
    // What render() returns. A test sets it to make the next frame leave the game or open a
    // screen; 0 means play on.
    int code = 0;
    int frames = 0;
    int made = 0;
    int deleted = 0;
    // Lock and frame can be judged just at the moment of deletion, so the destructor notes both
    // here for the test to read later.
    bool deletedUnderLock = false;
    bool deletedInFrame = false;
    bool inFrame = false;
};

// Stands in for the game client. The delegate's side owns it and decides when it dies, so it keeps
// its results in a log that belongs to the fixture.
class FakeRenderer : public ESRenderer {
public:
    explicit FakeRenderer(GameLog& log) : m_log(log) { ++m_log.made; }
    ~FakeRenderer() override {
        ++m_log.deleted;
        // Asks about the current thread, so a lock held elsewhere at that moment does not count.
        m_log.deletedUnderLock = CDataPool::s_critSec.isHeldByCurrentThread();
        m_log.deletedInFrame = m_log.inFrame;
        // As the client's destructor does.
        m_log.code = 0;
    }
    int render() override {
        ++m_log.frames;
        return m_log.code;
    }
    bool initGame() override { return true; }
    void resetRetCode() override { m_log.code = 0; }
    void changeSize(int, int) override {}
    void processMouseUpDown(int, int, int, int) override {}
    void processMouseMove(int, int) override {}

private:
    GameLog& m_log;
};

// The stub login screen, hearing the store platform's finished logins.
class RecordingLoginView : public StubLoginView {
public:
    // The first argument is the list to write to; the rest go unchanged to the stub's constructor.
    template <typename... Args>
    RecordingLoginView(std::vector<std::string>& heard, Args&&... args)
        : StubLoginView(std::forward<Args>(args)...), m_heard(heard) {}
    // Writes down the answer, for example "failed -12", and does not call the base method, so a
    // finished store login is recorded without entering the game.
    void NDSNSLoginOk(bool success, int error) override {
        m_heard.push_back(std::string(success ? "ok " : "failed ") + std::to_string(error));
    }

private:
    std::vector<std::string>& m_heard;
};

class TilloraAppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<SKApplication>(clock);
        driver = std::make_unique<SKDriver>(*app, clock);
        center = std::make_unique<PlatCenter>(PlatCenter::Folders{dir.file("bundle"), dir.file("caches")});
        kit = std::make_shared<FakePlatformKit>();
        center->setStorePlatformKit(kit);
    }
    // The delegate goes first because it was given plain pointers to the application and the
    // centre. The data pool is shared by the whole process, so it is destroyed last to keep one
    // test's data out of the next.
    void TearDown() override {
        delegate.reset();
        app.reset();
        center.reset();
        CDataPool::destroy();
    }

    void launch(bool tryPlay = false, int platType = 10001) {
        // The type is set before the delegate exists, so the delegate finds it from its first step
        // on.
        center->setPlatType(platType);
        TilloraAppDelegate::Services s;
        s.app = app.get();
        s.platCenter = center.get();
        s.lifecycle = &lifecycle;
        s.device = &device;
        s.makeLoginView = [this, tryPlay] {
            auto login = std::make_shared<RecordingLoginView>(storeLoginsHeard,
                app->notifications(),
                [this](StubLoginView::Done done) {
                    ++logins;
                    // The login's answer is posted to the main queue instead of given inside the
                    // tap, so it arrives on a later turn, after the tap handler has returned.
                    app->mainQueue().post([done] { done(true, ""); });
                },
                tryPlay);
            return login;
        };
        s.makeRenderer = [this] { return std::make_unique<FakeRenderer>(game); };
        // With ownStoreHooks the hook stays empty and the delegate's own one works on the fake
        // kit. A test must therefore set the flag before it calls launch().
        if (!ownStoreHooks) s.storeLogin = [this] { ++storeLogins; };
        s.quit = [this] { ++quits; };
        delegate = std::make_unique<TilloraAppDelegate>(s);
        ASSERT_TRUE(delegate->didFinishLaunching());
        driver->frames(1);
    }

    // The display refresh as the host runs it: the shell's step, then the game's frame when it shows.
    void frames(int n) {
        // The game's frame is drawn just while the game shows, checked anew after each shell step.
        // inFrame is true during displayFrame() alone, which is how a client deleted inside its
        // own frame is noticed.
        for (int i = 0; i < n; ++i) {
            driver->frames(1);
            if (delegate->gameShown()) {
                game.inFrame = true;
                delegate->gameController()->glView().displayFrame();
                game.inFrame = false;
            }
        }
    }

    void enter() {
        ASSERT_TRUE(driver->tapText(StubLoginView::kEnterTitle)) << driver->error();
        // The 40 turns leave room for the posted login, the wait view and the change of screen.
        // The assertion after them stops this helper, not the calling test.
        frames(40);
        ASSERT_TRUE(delegate->gameShown()) << (delegate->gameController() ? "game made" : "no game") << " logins " << logins << "\n" << driver->dump();
    }

    TempDir dir;
    SKFakeClock clock;
    std::unique_ptr<SKApplication> app;
    std::unique_ptr<SKDriver> driver;
    std::unique_ptr<PlatCenter> center;
    CFakeAppLifecycle lifecycle;
    CFakeDeviceInfo device;
    std::unique_ptr<TilloraAppDelegate> delegate;
    GameLog game;
    int logins = 0, storeLogins = 0, quits = 0;
    // The delegate's own store-platform hooks, on the fake kit.
    bool ownStoreHooks = false;
    std::shared_ptr<FakePlatformKit> kit;
    std::vector<std::string> storeLoginsHeard;
};

TEST_F(TilloraAppDelegateTest, LaunchPutsTheLoginScreenAtTheRootOfAStackWithoutABar) {
    launch();
    ASSERT_NE(delegate->navigation(), nullptr);
    EXPECT_EQ(app->window().rootViewController().get(), delegate->navigation());
    EXPECT_TRUE(delegate->navigation()->navigationBarHidden());
    EXPECT_EQ(delegate->navigation()->topViewController(), delegate->loginView());
    EXPECT_EQ(app->notifications().observerCount(TilloraAppDelegate::kLoginToGameNotify), 1u);
    EXPECT_EQ(app->notifications().observerCount(EAGLView::kGameWillExitNotification), 1u);
    EXPECT_NE(driver->findText(StubLoginView::kEnterTitle), nullptr);
    EXPECT_EQ(game.made, 0);
}

TEST_F(TilloraAppDelegateTest, TheWaitViewIsDrawnBeforeTheGameViewIsMade) {
    launch();
    // Posts the notification directly, without a login, so the turns from here on belong to the
    // change into the game alone.
    app->notifications().post(TilloraAppDelegate::kLoginToGameNotify);
    std::vector<std::string> seen;
    // Keeps a dump of each turn that ended without a game view. Three turns is the limit, so a
    // game view that comes later fails the test, as does one that comes in the first turn, which
    // leaves the list empty.
    for (int i = 0; i < 3 && !delegate->gameController(); ++i) {
        driver->frames(1);
        // The canvas of this turn has been drawn: what it showed.
        if (!delegate->gameController()) seen.push_back(driver->dump());
    }
    ASSERT_NE(delegate->gameController(), nullptr);
    ASSERT_FALSE(seen.empty()) << "a turn with the wait view drawn and no game view yet";
    EXPECT_NE(seen.back().find(StubLoginView::kEntering), std::string::npos) << seen.back();
    EXPECT_EQ(game.made, 1);
    EXPECT_TRUE(delegate->glViewAdded());
    EXPECT_EQ(driver->findText(StubLoginView::kEntering), nullptr) << "the wait view stopped";
}

TEST_F(TilloraAppDelegateTest, AGuestEnteringWritesTheVisitIdAndAPlayerDoesNotTouchTheFile) {
    for (bool guest : {true, false}) {
        SCOPED_TRACE(guest ? "guest" : "player");
        // Each round needs its own delegate and data pool, but the temporary folder belongs to the
        // fixture and stays. That is why the visit file is removed below: the guest's file would
        // otherwise still be there in the player's round.
        TearDown();
        SetUp();
        ASSERT_EQ(std::system(("mkdir -p '" + dir.file("caches") + "'").c_str()), 0);
        const std::string file = LoginFlow::guestFilePath(center->documentPath());
        std::remove(file.c_str());
        TiXmlDocument doc;
        doc.Parse("<Visit><VisitID>4242</VisitID></Visit>");
        {
            // Fills the pool the way a server reply does, under the pool's lock, and lets go of
            // the lock before the launch. It has to come after TearDown(), which destroys the
            // pool.
            CAutoLock lock(&CDataPool::s_critSec);
            CommonReply::parseGuideInfo(doc.RootElement(), *CDataPool::getInsance());
        }
        launch(guest);
        enter();
        if (!guest) {
            // The pool holds 4242 in this round too, so an empty read shows that being a player,
            // not a lack of an id, kept the file from being written.
            EXPECT_EQ(readFile(file), "");
            continue;
        }
        EXPECT_EQ(LoginFlow::guestVisitId(center->documentPath()), 4242);
        // The platform's own tool reads it back.
        const std::string xml = dir.file("oracle.xml");
        // Needs plistutil on the machine that runs the test; without it the command fails and so
        // does the test.
        const std::string cmd = "plistutil -i '" + file + "' -o '" + xml + "' -f xml";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        const std::string text = readFile(xml);
        EXPECT_NE(text.find("<key>sq_ch_tryPlayId</key>"), std::string::npos) << text;
        EXPECT_NE(text.find("<string>4242</string>"), std::string::npos) << text;
    }
}

TEST_F(TilloraAppDelegateTest, LeavingReturnsToLoginAndFreesTheClientOutsideTheFrameAndTheLock) {
    launch();
    enter();
    frames(3);
    game.code = 1;
    // This one frame sees code 1 and takes the game off the stack. The client is still alive
    // afterwards, because it was in the middle of its own frame when the leaving began.
    frames(1);
    EXPECT_FALSE(delegate->glViewAdded());
    EXPECT_EQ(delegate->gameController(), nullptr);
    EXPECT_EQ(delegate->navigation()->topViewController(), delegate->loginView());
    EXPECT_EQ(game.deleted, 0) << "the client lives through the pop";
    frames(40);
    EXPECT_EQ(game.deleted, 1);
    EXPECT_FALSE(game.deletedUnderLock);
    EXPECT_FALSE(game.deletedInFrame);
    EXPECT_NE(driver->findText(StubLoginView::kEnterTitle), nullptr);
    // And in again.
    enter();
    // The first client's destructor put the code back to 0, so the second game is not left again
    // on its first frame.
    EXPECT_EQ(game.made, 2);
    EXPECT_EQ(logins, 2);
}

// The login screen takes a login as soon as it shows. The left client, and the
// game's data pool with it, goes on the next turn, while the pop's transition
// still runs: freed when it ended, it took along what a login started at once
// had put into the pool (a microblog login's name and password).
TEST_F(TilloraAppDelegateTest, TheLeftClientGoesOnTheNextTurnNotWhenThePopEnds) {
    launch();
    enter();
    frames(3);
    game.code = 1;
    frames(1);
    EXPECT_EQ(game.deleted, 0);
    // Exactly one more turn: the client must be gone by then, while the transition check below
    // shows that the pop has not ended.
    frames(1);
    EXPECT_EQ(game.deleted, 1);
    EXPECT_TRUE(delegate->navigation()->view()->inTransition()) << "the pop still runs";
    EXPECT_FALSE(game.deletedUnderLock);
    EXPECT_FALSE(game.deletedInFrame);
}

TEST_F(TilloraAppDelegateTest, OnlyCodeTwentyOnTheStorePlatformStartsItsLoginAgain) {
    const struct {
        int platType, code, storeLogins;
    } cases[] = {{10002, 20, 1}, {10002, 1, 0}, {10001, 20, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.platType) + " " + std::to_string(c.code));
        TearDown();
        SetUp();
        // The counters belong to the fixture, which the loop reuses, so they start over for each
        // case.
        game = GameLog();
        storeLogins = 0;
        launch(false, c.platType);
        // The tap works on 10002 as well, since the stub login screen is the same for all types.
        enter();
        game.code = c.code;
        frames(40);
        EXPECT_EQ(storeLogins, c.storeLogins);
        EXPECT_EQ(delegate->navigation()->topViewController(), delegate->loginView());
        EXPECT_EQ(game.deleted, 1);
    }
}

// On 10002 leaving always logs out, with 1 for code 20 and 0 for code 1, and just code 20 goes on
// to open the login. The other types never reach the kit, whatever the code.
TEST_F(TilloraAppDelegateTest, LeavingLogsOutOfTheStorePlatformAndCodeTwentyOpensItsLoginForTheLoginScreen) {
    using Calls = std::vector<std::string>;
    // "id": the centre is made at the first logout and hands id and key over then.
    const struct {
        int platType, code;
        Calls calls;
        size_t observers;
    } cases[] = {
        {10002, 20, {"id", "setAppKey", "logout 1", "id", "setAppKey", "login 0"}, 1},
        {10002, 1, {"id", "setAppKey", "logout 0"}, 0},
        {10001, 20, {}, 0},
        {10001, 1, {}, 0},
        {10005, 20, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.platType) + " " + std::to_string(c.code));
        TearDown();
        SetUp();
        game = GameLog();
        storeLoginsHeard.clear();
        ownStoreHooks = true;
        launch(false, c.platType);
        enter();
        EXPECT_EQ(kit->calls(), Calls()) << "nothing asked of the kit while playing";
        game.code = c.code;
        frames(40);
        Calls calls = c.calls;
        // The app id is known to the centre, not to the table, so the short entry is replaced by
        // the full call text before the comparison.
        for (std::string& call : calls)
            if (call == "id") call = "setAppId " + std::to_string(center->getNDDataCenter().ndAppId());
        EXPECT_EQ(kit->calls(), calls);
        EXPECT_EQ(kit->observerCount(), c.observers);
        EXPECT_EQ(delegate->navigation()->topViewController(), delegate->loginView());
        EXPECT_EQ(game.deleted, 1);
        // Sends a failed and a successful answer after the game was left. They reach the login
        // screen just where code 20 registered it as an observer; in the other cases both go
        // unheard.
        kit->finishLogin(false, -12);
        kit->finishLogin(true, 0);
        const Calls heard = c.observers ? Calls{"failed -12", "ok 0"} : Calls{};
        EXPECT_EQ(storeLoginsHeard, heard) << "the login screen hears the platform's logins";
        if (c.observers == 0) continue;
        // In and out again with code 20: the same screen registers nothing more.
        enter();
        game.code = 20;
        frames(40);
        // A second registration would show twice: as a count of 2 here, and as "ok 0" heard two
        // times for one finished login below.
        EXPECT_EQ(kit->observerCount(), 1u);
        storeLoginsHeard.clear();
        kit->finishLogin(true, 0);
        EXPECT_EQ(storeLoginsHeard, Calls{"ok 0"});
    }
}

TEST_F(TilloraAppDelegateTest, ANativeScreenOverTheGameAndBackToIt) {
    launch();
    enter();
    game.code = 3;
    frames(1);
    // The leave-message screen in its native frame, with the reply's title.
    auto* screen = dynamic_cast<FarmViewController*>(delegate->navigation()->topViewController());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->farmView(), nullptr);
    // The expected title comes from the same choice of code, platform type and reply that the
    // delegate has to make, so the test does not repeat the text.
    const std::string title = NativeScreenFrame::title(ExitCodeSwitch::choose(3, 10001, 1));
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(screen->farmView()->m_navigateItem()->title(), title);
    frames(40);
    // Taken after the push has ended, so any frame counted from here on was drawn while the native
    // screen covered the game.
    const int drawn = game.frames;
    // Activation while the screen is open starts nothing.
    lifecycle.resignActive();
    lifecycle.becomeActive();
    frames(5);
    EXPECT_EQ(game.frames, drawn);
    ASSERT_TRUE(driver->tapText("返回")) << driver->error();
    frames(40);
    // Were it still 3, the next frame would ask for the same screen again and the player could not
    // get back to the game.
    EXPECT_EQ(game.code, 0) << "the code was reset";
    EXPECT_TRUE(delegate->gameShown());
    EXPECT_GT(game.frames, drawn);
    EXPECT_EQ(delegate->gameController()->glView().state(), EAGLView::STATE_RUNNING);
}

TEST_F(TilloraAppDelegateTest, ResigningPausesActivationResumesAndTerminatingQuitsWithoutDeletingTheClient) {
    launch();
    lifecycle.becomeActive();  // on the login screen: nothing
    EXPECT_EQ(game.made, 0);
    enter();
    lifecycle.resignActive();
    EXPECT_EQ(delegate->gameController()->glView().state(), EAGLView::STATE_PAUSED);
    // While paused the game still counts as shown and frames() still calls displayFrame(), so an
    // unchanged count means the view itself holds back the rendering.
    const int drawn = game.frames;
    frames(3);
    EXPECT_EQ(game.frames, drawn);
    lifecycle.becomeActive();
    frames(3);
    // Exactly one render for each turn: resuming neither loses a frame nor makes up for the paused
    // ones.
    EXPECT_EQ(game.frames, drawn + 3);
    lifecycle.terminate();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(delegate->gameController()->glView().isAnimating());
    // Terminating stops the animation and asks to quit once, but the client lives on until the
    // fixture is torn down.
    EXPECT_EQ(game.deleted, 0);
}

} // namespace
