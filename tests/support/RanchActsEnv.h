#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FzClient/Animate/SAnmateInfo.h"
#include "FzClient/data/ToastPresenter.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/mainFrame/MainScreenActions.h"
#include "tests/support/ClientWorld.h"
#include "tests/support/MainScreenEnv.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/GbkText.h"
#include "tests/support/UiDriver.h"
#include "tools/devserver/lib/RecordedRequest.h"

namespace GEngine {
class Animal;
class CDataPool;
class CMainFrame;
class CUserCommandFrame;
class CView;
} // namespace GEngine

namespace tillora::test {

// The texts of the main screen's actions and the ranch acts, in the test
// table's patterns ("[53209:%d|%s]" and the like).
TestLanguage::Texts ranchActTexts();

// The main screen against the local game server playing the demo ranch, on
// headless Mesa, in the world of a screen fixture (RanchActsTest): a
// MainScreenEnv in that world with the real main-screen actions installed, the
// reward animations and the toast presenter. Taps and frames run under the game lock, as
// the client's frame runs them; replies come on the HTTP workers. The clock
// moves only when a test moves it (pace()).
class RanchActsEnv {
public:
    // world: made with the resources, worldTexts() and the main screen's
    // pictures, its server playing the demo scenario; ui draws its scene.
    RanchActsEnv(ClientWorld& world, FixtureServer& server, UiDriver& ui);
    ~RanchActsEnv();
    RanchActsEnv(const RanchActsEnv&) = delete;
    RanchActsEnv& operator=(const RanchActsEnv&) = delete;

    // The texts such a world needs: the main screen's and the acts'.
    static TestLanguage::Texts worldTexts();

    bool ok() const { return m_server.ok(); }
    MainScreenEnv& screen() { return *m_screen; }
    GEngine::CDataPool* pool() { return m_screen->pool(); }
    devserver::DevServer& server() { return m_server.server(); }
    UiDriver& ui() { return m_ui; }
    GEngine::MainScreenActions& actions() { return m_actions; }

    // Full loads of the own ranch (every section) and of a neighbour's (the
    // visit's sections), through the main screen's own ranch delegate; true
    // when the reply was handled. The main screen then shows that ranch.
    bool loadHome();
    bool visit(uint32_t uid);
    GEngine::CMainFrame* mainFrame();

    // A tap on the view through the real touch path, then a frame, under the
    // game lock.
    bool tap(GEngine::CView* view, bool* waitingAfter = nullptr);
    void frames(int n);
    // Until every request started so far has been answered and its reply
    // handled (one more request on the same connection comes back after them).
    bool settle();
    // Frames until the reward animations have played out (touches reach the
    // views again); false when they still play after a minute of frames.
    bool drain();
    // A paced act (harvest, steal, friend switch) needs the click interval to
    // have passed: the clock moves on by seconds.
    void pace();

    // The command bars of the main screen, and a button of one of their pop-ups,
    // opened by a tap on the bar's item of that id (null when it did not open).
    GEngine::CUserCommandFrame* ownBar();
    GEngine::CUserCommandFrame* visitBar();
    GEngine::CView* popupButton(GEngine::CUserCommandFrame* bar, int itemId, int buttonId);

    // Read under the game lock.
    std::vector<std::string> toasts() { return m_world.toasts(); }
    std::vector<GEngine::SAnmateInfo> animations();
    // The queued animations as "<anim> <gold> <exp> <exp1> <text>".
    std::vector<std::string> queued();
    bool waitingShown() { return m_world.waitingShown(); }
    bool boxShown() { return m_world.boxShown(); }
    std::string boxTitle() { return m_world.boxTitle(); }
    std::string boxText() { return m_world.boxText(); }
    // Taps the message box's button.
    bool tapBoxButton(bool* waitingAfter = nullptr);

    // The acts the server received (the settle requests left out), in order.
    std::vector<devserver::RecordedRequest> acts();
    std::vector<devserver::RecordedRequest> acts(int act);
    // A query value of the request, "" when absent; has: whether the key is there.
    static std::string value(const devserver::RecordedRequest& r, const std::string& key) { return r.value(key); }
    static bool has(const devserver::RecordedRequest& r, const std::string& key) { return r.has(key); }

    // An animal of a ranch, or null.
    GEngine::Animal* animal(GEngine::e_whose_ranch whose, uint32_t id);

private:
    bool load(uint32_t uid, GEngine::e_whose_ranch whose, unsigned int sections);

    ClientWorld& m_world;
    FixtureServer& m_server;
    UiDriver& m_ui;
    std::unique_ptr<MainScreenEnv> m_screen;
    GEngine::MainScreenActions m_actions;
    GEngine::ToastPresenter m_presenter;
};

} // namespace tillora::test
