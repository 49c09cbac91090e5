#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/ToastPresenter.h"
#include "FzClient/mainFrame/MainScreenActions.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"
#include "tests/support/ClientWorld.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/TestRandom.h"
#include "tests/support/UiDriver.h"
#include "tools/devserver/lib/RecordedRequest.h"

namespace tillora::test {

// The base of screen suites, on headless Mesa: a client world with the
// generated tables, the suite's texts in the test table, its solid pictures, a
// scene, the common views, the toast presenter and the main screen's actions
// (as the client builds its common views); the local game server
// in-process playing a scenario and recording every query; the player logged
// in at home; the manual clock and a seeded random source installed. Frames
// are of a fixed length, drawn with the scene, under the game lock, the clock
// moving along. A suite sets `setup` in its constructor, opens a screen, taps
// and asserts on the queries, the view dump and the pixels:
//
//     class MainScreen : public ScreenTestEnv {
//     protected:
//         MainScreen() { setup.texts = mainScreenTexts(); setup.pictures = MainScreenEnv::pictures(); }
//     };
//     TEST_F(MainScreen, HomeFromAVisitLoadsTheOwnRanch) {
//         ... the visited ranch shown, then:
//         ASSERT_NE(open<CMainFrame>(NavigateAction::VIEW_ID_MAIN), nullptr);
//         ASSERT_TRUE(tap(CMainFrame::ID_HOME));
//         ASSERT_TRUE(answered(1));
//         EXPECT_EQ(queries(1088).size(), 1u);
//     }
// (tests/harness has it whole.)
class ScreenTestEnv : public GlTest {
protected:
    static constexpr uint32_t kPlayer = 20001;
    static constexpr float kFrameMs = 16.0f;

    struct Setup {
        // The texts of the table beyond the built-in ones.
        TestLanguage::Texts texts;
        // 8 x 8 pictures of one colour each (0xRRGGBBAA by id).
        std::map<int, uint32_t> pictures;
        // The scenario the server plays (XML text); empty: the demo scenario.
        std::string scenario;
        // The player logged in, at home.
        uint32_t player = kPlayer;
        uint32_t seed = 20240601;
    };
    Setup setup;

    void SetUp() override;
    void TearDown() override;

    // The screen of that view id made as the client makes it, a frame of the
    // frame stack pushed and shown; then the view of that id under the content
    // view, null when the screen is not built (the refusal is logged) or is of
    // another class.
    template <class T>
    T* open(int viewId) {
        return locked([&] {
            show(makeScreen(viewId));
            GEngine::CView* content = uiManager()->getContentView();
            return dynamic_cast<T*>(content ? content->getChildViewById(viewId) : nullptr);
        });
    }

    // n frames of kFrameMs, the clock moving along.
    void frames(int n = 1);
    // A tap through the touch path at the centre of the first view with that id
    // under the UI root (or of the view): down, a frame, up, a frame. False when
    // there is no such view.
    bool tap(int viewId);
    bool tapView(GEngine::CView* view);
    // The view tree as text (class, id, flags, state, rect, texture, text), one
    // line a view: all of it, or the subtree of the first view with that id.
    std::string dump(int viewId = 0);
    // The first view with that id under the UI root, or null.
    GEngine::CView* find(int viewId);

    // The queries the server recorded, oldest first: all, or those of an act.
    std::vector<devserver::RecordedRequest> queries(int act = 0);
    // Until the server has answered n requests in all and the client has handled
    // them (its waiting view gone and no request left in its HTTP client, or,
    // while the server holds a reply back, the waiting view gone), frames
    // running meanwhile.
    bool answered(size_t n);
    // Frames until pred holds under the game lock (see runFramesUntil: the
    // limit is its time and its frames of kFrameMs); whether it held.
    bool framesUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Until every request sent so far has been answered and handled: the count
    // of queries stays put over some frames with no waiting view and no request
    // in the HTTP client.
    bool settle();

    // fn's result, read under the game lock.
    template <class Fn>
    auto locked(Fn fn) -> decltype(fn()) {
        GEngine::CAutoLock lock(&GEngine::CDataPool::s_critSec);
        return fn();
    }

    ClientWorld& world() { return *m_world; }
    FixtureServer& server() { return *m_server; }
    GEngine::CDataPool* dataPool() { return m_world->pool(); }
    GEngine::CUIManager* uiManager() { return m_world->ui(); }
    GEngine::CManualTimeSource& clock() { return m_world->clock; }

    UiDriver ui{kFrameMs, true};

private:
    // The screen made by view id, or null (logged) for one not built.
    GEngine::CView* makeScreen(int viewId);
    // A frame of the frame stack pushed and shown, unless it is on top already.
    static void show(GEngine::CView* screen);

    std::unique_ptr<SeededRandom> m_random;
    std::unique_ptr<ScopedRandom> m_useRandom;
    std::unique_ptr<FixtureServer> m_server;
    std::unique_ptr<ClientWorld> m_world;
    GEngine::ToastPresenter m_presenter;
    GEngine::MainScreenActions m_actions;
};

} // namespace tillora::test
