#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "FzCore/math/CPoint2d.h"
#include "Platform/services/CMemoryCredentialStore.h"
#include "tests/support/ClientBundle.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/GlTestContext.h"
#include "tools/devserver/lib/AccountActs.h"

namespace GEngine {
class CView;
class FzClient;
} // namespace GEngine

namespace tillora::test {

// The player of the demo ranch, as the login screen knows him.
constexpr unsigned kDemoPlayer = 20001;
constexpr const char* kDemoName = "farmer";
constexpr const char* kDemoPassword = "hay and straw";

// A whole client as the shell runs it, on the headless context: the client bundle
// as its folders, the local game server playing the demo scenario with the demo
// player in its account book, the login through the real login request, and
// frames driven as the display loop drives them. Each case starts with no
// client; TearDown deletes the one left and shuts the HTTP client down.
class ClientRun : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The login screen's part: logs the demo player in (the data pool then holds
    // his session). False when the server did not accept him in time.
    bool login();
    // The renderer's part: a new client, initClient (its result in *initOk when
    // given), SizeChange(480, 320).
    GEngine::FzClient* startClient(bool* initOk = nullptr);
    // Deletes the client, as leaving the game does.
    void leave();

    // Frames (RenderScene) until pred holds under the game lock, or both the time
    // is up and the frames the display loop would draw in it (60 a second) are
    // drawn; whether it held. The last frame's result in lastCode.
    bool framesUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(20));
    static constexpr long kDisplayFramesPerSecond = 60;
    void frames(int n);
    // A tap through the client's touch import at a point of the shell (top left
    // origin): down, a frame, up, a frame.
    void tapShell(int x, int yTop);
    // A tap on the centre of a view's touch rectangle (laid out by the frames).
    bool tapView(GEngine::CView* view);
    // The centre of a view's touch rectangle in shell coordinates.
    GEngine::CPoint2di shellCentre(GEngine::CView* view);
    // The first view with the id under the UI root, or null.
    GEngine::CView* find(int id);
    // Runs f under the game lock.
    void locked(const std::function<void()>& f);

    // The welcome pull has been answered and applied, its waiting view gone.
    bool welcomeArrived();
    // Frames until the login gift the welcome pull brought has slid in (its close
    // button shows); false when there is none.
    bool loginGiftUp();
    // The login gift's close button tapped when the gift shows, as the player
    // closes it before entering the ranch; false when it would not go.
    bool closeLoginGift();
    // Logs in, starts the client and goes from the welcome screen into the own
    // ranch: the main screen on top, the camera's fly-in over, the waiting view
    // gone and touches reaching the UI. False (with the failure reported) when
    // a step did not happen.
    bool enterRanch();
    // The same for a player already logged in (another account, a guest).
    bool enterRanchLoggedIn();
    // Frames until an animal of the own ranch (no pet) is drawn well inside the
    // screen: its point in shell coordinates and its id.
    bool animalOnScreen(GEngine::CPoint2di& at, uint32_t* id = nullptr);

    ClientBundle bundle;
    FixtureServer server;
    devserver::AccountActs accounts;
    GEngine::CMemoryCredentialStore store;
    GEngine::FzClient* client = nullptr;
    int lastCode = 0;
};

} // namespace tillora::test
