/*
 * Runs a client against a dev server: SetUp serves a demo scenario with one demo account, and
 * TearDown takes it all down again. A test may log in through a request of its own or start the
 * client, which from then on moves only when a frame is rendered. Taps and waits therefore draw
 * frames themselves and leave the last frame's result in lastCode. Conditions and view lookups run
 * under the data pool's lock, which is released before the next frame is drawn.
 */
#include "tests/e2e/support/ClientRun.h"

#include <thread>

#include "FzClient/ExitCode.h"
#include "FzClient/FzClient.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/OSInputDelegate.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzClient/update/ResUpdate.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"
#include "tests/support/HttpClientReset.h"
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/Scenario.h"

using namespace GEngine;

namespace tillora::test {

namespace {

// Hears how the login ended; the request deletes it after its last callback.
class LoginWaiter : public OSInputDelegate {
public:
    struct State {
        std::mutex mutex;
        std::condition_variable cv;
        bool gone = false;
        bool success = false;
        std::string failure;
    };
    explicit LoginWaiter(State& s) : m_s(s) {}
    // The end is signalled here and not in the callbacks, so login() reads the result once no
    // callback can follow. Notifying under the lock matters: the State is on login()'s stack, and
    // login() can't return and destroy it before the lock is released.
    ~LoginWaiter() override {
        std::lock_guard<std::mutex> lock(m_s.mutex);
        m_s.gone = true;
        m_s.cv.notify_all();
    }
    void didSuccessLogin() override { set(true, ""); }
    void didFailWithError(eHttpError error, const char*) override { set(false, "http " + std::to_string(error)); }
    void xmlBaseFormatError(const char* text) override { set(false, text ? text : "format"); }
    void didRequestError(e_error_code code, const char*) override { set(false, "code " + std::to_string(code)); }
    void didSetting() override {}
    void didSendMsgGM() override {}
    void didLeaveMess() override {}
    void didUseBar() override {}
    void didZADererResult(int) override {}
    void didBindAccount(int, int) override {}
    void didCreateNewQvAccount(int) override {}
    void didMyPassword() override {}
    void didAddFriend() override {}
    void didFetchUserInfo() override {}
    void didSuccessRegister(tag_login_info&, unsigned int) override {}
    void didApplyMatch() override {}
    void didSupportFriend() override {}
    void didModifySign() override {}

private:
    // Records the outcome without waking the waiting thread; a later callback overwrites an
    // earlier one.
    void set(bool ok, const std::string& why) {
        std::lock_guard<std::mutex> lock(m_s.mutex);
        m_s.success = ok;
        m_s.failure = why;
    }
    State& m_s;
};

} // namespace

void ClientRun::SetUp() {
    GlTest::SetUp();
    // An ASSERT in the base SetUp returns only from that function, so its failure has to be
    // checked here.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(server.ok());
    devserver::Scenario demo;
    ASSERT_TRUE(demo.load(TILLORA_DEMO_SCENARIO)) << demo.error();
    devserver::installActHandlers(server.server(), demo);
    accounts.addUser(kDemoName, kDemoPassword, kDemoPlayer);
    accounts.install(server.server());
    g_urlID = 1;
    g_gzip = 1;
    g_encrypt = 0;
    setCredentialStore(&store);
    ExitCode::s_RetCode = 0;
}

// The order matters: the client goes first, then the update and the HTTP client stop, and the data
// pool is destroyed last, when no more replies come in for it.
void ClientRun::TearDown() {
    leave();
    ResUpdate::stopUpdate();
    shutDownHttpClient();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool::destroy();
    }
    setCredentialStore(nullptr);
    ExitCode::s_RetCode = 0;
    GlTest::TearDown();
}

bool ClientRun::login() {
    LoginWaiter::State state;
    auto* request = new OSInputRequest();
    request->setDelegate(new LoginWaiter(state));
    if (!request->userLogin(kDemoName, kDemoPassword, "", nullptr, false, false)) return false;
    std::unique_lock<std::mutex> lock(state.mutex);
    // The predicate also covers a login that ended before the wait began. A failed login ends the
    // wait too, so success is read separately.
    if (!state.cv.wait_for(lock, std::chrono::seconds(20), [&] { return state.gone; })) {
        ADD_FAILURE() << "the login did not end";
        return false;
    }
    EXPECT_TRUE(state.success) << state.failure;
    return state.success;
}

// The client is kept and sized even when initClient fails; the caller learns of that only through
// initOk, which may be null. The fixture owns the returned pointer, and leave() deletes it.
FzClient* ClientRun::startClient(bool* initOk) {
    client = new FzClient();
    const bool ok = client->initClient();
    if (initOk) *initOk = ok;
    client->SizeChange(480, 320);
    return client;
}

void ClientRun::leave() {
    delete client;
    client = nullptr;
}

void ClientRun::locked(const std::function<void()>& f) {
    CAutoLock lock(&CDataPool::s_critSec);
    f();
}

// The condition is tested before the first frame and again after the last one, so one that already
// holds draws nothing and a zero limit still tests it once. Without a client it only waits, with
// lastCode at 0.
bool ClientRun::framesUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        bool held = false;
        locked([&] { held = pred(); });
        if (held) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        lastCode = client ? client->RenderScene() : 0;
        // Replies arrive on the HTTP workers; a frame is a short wait for them.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void ClientRun::frames(int n) {
    for (int i = 0; i < n; ++i) lastCode = client->RenderScene();
}

// Press and release get a frame each, so the client draws once with the button held. lastCode
// keeps the result of the release's frame.
void ClientRun::tapShell(int x, int yTop) {
    client->ProcessMouseUpDown(0, 0, x, yTop);
    lastCode = client->RenderScene();
    client->ProcessMouseUpDown(0, 1, x, yTop);
    lastCode = client->RenderScene();
}

// Touch rects count y from the bottom, taps from the top. In a client 320 high, a rect with y from
// 10 to 50 has its centre at 30 and is tapped at 320 - 30 = 290.
CPoint2di ClientRun::shellCentre(CView* view) {
    CPoint2di p(-1, -1);
    locked([&] {
        const Rect& r = view->getTouchRect();
        p = CPoint2di((r.x1 + r.x2) / 2, client->getHeight() - (r.y1 + r.y2) / 2);
    });
    return p;
}

// Takes the result of find() directly: a view that wasn't found gives false. True means the tap
// was sent, not that the view reacted to it.
bool ClientRun::tapView(CView* view) {
    if (!view) return false;
    const CPoint2di p = shellCentre(view);
    tapShell(p.x, p.y);
    return true;
}

CView* ClientRun::find(int id) {
    CView* found = nullptr;
    locked([&] {
        if (CUIManager* ui = CUIManager::peekInstance())
            if (CView* root = ui->getRootView()) found = root->findViewById(id);
    });
    return found;
}

// Holds only while exactly one 1089 request was made, so a repeated one turns it false for good.
// The zero timeout makes the check of the answers a poll, which lets this serve as a condition
// between frames.
bool ClientRun::welcomeArrived() {
    CUIManager* ui = CUIManager::peekInstance();
    return server->requestsFor(1089).size() == 1 && server->waitForAnswers(server->requestCount(), std::chrono::milliseconds(0)) &&
           ui && ui->getWaitingView() && !ui->getWaitingView()->isVisible() && NavigateAction::s_nFrameStt > 0;
}

} // namespace tillora::test
