/*
 * Builds and drives a whole client for screen tests: SetUp stacks random source, server, world and
 * global hooks, and TearDown takes them down again. Time moves only through frames, which advances
 * the manual clock and draws under the game lock. Taps and waits are built on it, taking the lock
 * for short stretches so that reply workers get their turn between frames.
 */
#include "tests/support/ScreenTestEnv.h"

#include <chrono>

#include "FzClient/NavigateAction.h"
#include "FzClient/CFrameWelcome.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CFrame.h"
#include "tests/support/FrameWait.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/RepliesHandled.h"

using namespace GEngine;

namespace tillora::test {

void ScreenTestEnv::SetUp() {
    GlTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // rest would run without a context.
    if (HasFatalFailure()) return;
    m_random = std::make_unique<SeededRandom>(setup.seed);
    m_useRandom = std::make_unique<ScopedRandom>(m_random.get());
    resetServerSelection();
    // Before the world: the pool is made with the server's settings in place.
    m_server = std::make_unique<FixtureServer>();
    ASSERT_TRUE(m_server->ok());
    std::string error;
    ASSERT_TRUE(m_server->play(setup.scenario, &error)) << error;
    ClientWorld::Options options;
    options.texts = setup.texts;
    options.gl = true;
    options.pictures = setup.pictures;
    options.commonViews = true;
    m_world = std::make_unique<ClientWorld>(options);
    ui.setScene(m_world->scene());
    // Held to the end of SetUp, so the login and both hooks are in place before another thread can
    // take the game lock.
    CAutoLock lock(&CDataPool::s_critSec);
    m_world->logIn(setup.player, "screen-session", "screen-key");
    setErrorPresenter(&m_presenter);
    setMainScreenActions(&m_actions);
}

void ScreenTestEnv::TearDown() {
    // Nothing may handle a reply while the screens go.
    stopReplies();
    setErrorPresenter(nullptr);
    setMainScreenActions(nullptr);
    // The driver lets go of the scene before the world that owns it is destroyed.
    ui.setScene(nullptr);
    m_world.reset();
    m_server.reset();
    resetServerSelection();
    // Goes before m_random, whose raw pointer it was given.
    m_useRandom.reset();
    m_random.reset();
    GlTest::TearDown();
}

CView* ScreenTestEnv::makeScreen(int viewId) { return NavigateAction::obtain<CView>(viewId); }

void ScreenTestEnv::show(CView* screen) {
    auto* frame = dynamic_cast<QvFrame*>(screen);
    // Skips views that aren't frames, null among them, and a frame already on top, which would
    // otherwise be pushed twice.
    if (frame && NavigateAction::topQvFrame() != frame) NavigateAction::pushQvFrame(frame, true);
}

void ScreenTestEnv::frames(int n) {
    for (int i = 0; i < n; ++i) {
        CAutoLock lock(&CDataPool::s_critSec);
        // The clock moves before the frame is drawn, so the frame sees its own time: frames(3)
        // adds 48 in steps of 16.
        m_world->clock.advance(static_cast<uint64_t>(kFrameMs));
        ui.frame(kFrameMs);
    }
}

CView* ScreenTestEnv::find(int viewId) {
    return locked([&] { return ui.find(viewId); });
}

bool ScreenTestEnv::tap(int viewId) { return tapView(find(viewId)); }

bool ScreenTestEnv::tapView(CView* view) {
    if (!view) return false;
    CPoint2di at;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The point is worked out once and used again for the release, so the view isn't touched
        // after the press, when the frame between may have moved or removed it.
        at = ui.centreOf(view);
        ui.down(at.x, at.y);
    }
    frames(1);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        ui.up(at.x, at.y);
    }
    frames(1);
    return true;
}

std::string ScreenTestEnv::dump(int viewId) {
    return locked([&] {
        if (viewId == 0) return ui.dump();
        CView* view = ui.find(viewId);
        return view ? UiDriver::dump(view) : std::string();
    });
}

std::vector<devserver::RecordedRequest> ScreenTestEnv::queries(int act) {
    return act == 0 ? m_server->server().requests() : m_server->server().requestsFor(act);
}

bool ScreenTestEnv::framesUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
    // Only the predicate runs under the lock; the frames between checks take it for themselves.
    return runFramesUntil([&] { return locked(pred); }, [&] { frames(1); }, limit, kFrameMs);
}

bool ScreenTestEnv::answered(size_t n) {
    // n counts from the server's start, not from the last call: after one answered query, the next
    // needs answered(2).
    if (!m_server->server().waitForAnswers(n)) return false;
    // The reply is handled on a worker after the server answered, and not every
    // request shows the waiting view.
    return runFramesUntil([&] { return !m_world->waitingShown() && repliesHandled(m_server->server()); },
                          [&] { frames(1); }, std::chrono::seconds(20), kFrameMs);
}

bool ScreenTestEnv::settle() {
    size_t seen = queries().size();
    int stable = 0;
    // Some frames in a row with no new query, no waiting view and no request in
    // the client; a screen that never goes quiet gets its 20 s and its frames.
    runFramesUntil(
        [&] {
            const size_t now = queries().size();
            // Any sign of activity sets the count back to 0, so it takes nine quiet checks in a
            // row to pass 8. A query sent between two checks changes the total and restarts the
            // run.
            stable = now == seen && !m_world->waitingShown() && httpClientIdle() ? stable + 1 : 0;
            seen = now;
            return stable > 8;
        },
        [&] { frames(1); }, std::chrono::seconds(20), kFrameMs);
    // The outcome of the loop above is not used; the result rests on whether the last count of
    // queries was answered and handled.
    return answered(seen);
}

} // namespace tillora::test
