/*
 * Runs a complete client against a local server and steers it by frames and touches. A test logs
 * in, starts the client and draws frames until a condition holds; enterRanch chains these steps
 * from the login to a settled ranch. Conditions and lookups read the game's state under the data
 * pool's lock, while frames and taps run outside it. The data pool, UI manager and camera are
 * shared by the whole process, so TearDown must clear what a case leaves behind.
 */
#include "tests/support/ClientRun.h"

#include "FzClient/AnimalObj3D.h"
#include "FzClient/CCamera.h"
#include "FzClient/CFrameWelcome.h"
#include "FzClient/ExitCode.h"
#include "FzClient/FzClient.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/CLoginGiftFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzClient/protocol/LoginWaiter.h"
#include "FzClient/update/ResUpdate.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"
#include "tests/support/FrameWait.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/RanchAssets.h"

using namespace GEngine;

namespace tillora::test {

void ClientRun::SetUp() {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(server.ok());
    std::string error;
    ASSERT_TRUE(server.play(std::string(), &error)) << error;
    // The account is entered before the book is installed on the server, so the server knows the
    // player from the first login request on.
    accounts.addUser(kDemoName, kDemoPassword, kDemoPlayer);
    accounts.install(server.server());
    resetServerSelection();
    // The client keeps a plain pointer to this member; TearDown sets it back to null before the
    // fixture is destroyed.
    setCredentialStore(&store);
}

// The order matters: the client goes first, then the update and the HTTP client are stopped, and
// the data pool they may work with is destroyed after them.
void ClientRun::TearDown() {
    leave();
    ResUpdate::stopUpdate();
    shutDownHttpClient();
    {
        // The lock is a static member of the pool's class, not part of the instance, so it can
        // still be released after destroy.
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool::destroy();
    }
    setCredentialStore(nullptr);
    // The exit code is static and would otherwise carry over into the next case.
    ExitCode::s_RetCode = 0;
    GlTest::TearDown();
}

// Waits up to 20 seconds for the server's answer. A refusal is recorded as a non-fatal failure
// with its reason, and the case goes on, so callers must look at the result.
bool ClientRun::login() {
    std::string password = kDemoPassword;
    std::string failure;
    const bool ok = LoginWaiter::login(kDemoName, password, std::chrono::seconds(20), &failure);
    EXPECT_TRUE(ok) << failure;
    return ok;
}

// Overwrites the client pointer, so leave must have been called if a client is still there.
// SizeChange follows even when initClient failed; initOk is the only sign of that.
FzClient* ClientRun::startClient(bool* initOk) {
    client = new FzClient();
    const bool ok = client->initClient();
    if (initOk) *initOk = ok;
    client->SizeChange(480, 320);
    return client;
}

void ClientRun::leave() {
    delete client;
    // Nulling the pointer makes a second call harmless and lets framesUntil see that there is
    // nothing to draw.
    client = nullptr;
}

// Results come back through the captures. Blocks may nest on one thread, as when closeLoginGift
// calls find inside one, so the lock has to be re-entrant.
void ClientRun::locked(const std::function<void()>& f) {
    CAutoLock lock(&CDataPool::s_critSec);
    f();
}

bool ClientRun::framesUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
    return runFramesUntil(
        [&] {
            // Only the condition runs under the lock; it is released before the next frame is
            // drawn. The last argument is the time of one display frame, 1000 / 60 or about 16.7
            // ms, so the default 20 seconds stand for 1200 frames.
            bool held = false;
            locked([&] { held = pred(); });
            return held;
        },
        [&] { lastCode = client ? client->RenderScene() : 0; }, limit, 1000.0 / kDisplayFramesPerSecond);
}

// Needs a client, unlike framesUntil, which reports 0 as the code when there is none.
void ClientRun::frames(int n) {
    for (int i = 0; i < n; ++i) lastCode = client->RenderScene();
}

void ClientRun::tapShell(int x, int yTop) {
    // The second argument is 0 for down and 1 for up. The frame between them lets the client
    // handle the press before the release arrives.
    client->ProcessMouseUpDown(0, 0, x, yTop);
    lastCode = client->RenderScene();
    client->ProcessMouseUpDown(0, 1, x, yTop);
    lastCode = client->RenderScene();
}

CPoint2di ClientRun::shellCentre(CView* view) {
    CPoint2di p(-1, -1);
    locked([&] {
        const Rect& r = view->getTouchRect();
        // Touch rectangles count y from the bottom, the shell from the top. At a height of 320, a
        // rectangle from y 40 to 80 has its middle at 60, which becomes 260.
        p = CPoint2di((r.x1 + r.x2) / 2, client->getHeight() - (r.y1 + r.y2) / 2);
    });
    return p;
}

// True says that the tap was delivered, not that the view reacted to it. The lock is free again
// once the centre is known, as the tap draws frames.
bool ClientRun::tapView(CView* view) {
    if (!view) return false;
    const CPoint2di p = shellCentre(view);
    tapShell(p.x, p.y);
    return true;
}

CView* ClientRun::find(int id) {
    CView* found = nullptr;
    locked([&] {
        // Peeks so that a lookup does not create a UI manager; without one, or without a root
        // view, the result is null.
        if (CUIManager* ui = CUIManager::peekInstance())
            if (CView* root = ui->getRootView()) found = root->findViewById(id);
    });
    return found;
}

// Meant as a condition for framesUntil and takes no lock itself. The zero timeout turns the wait
// for answers into a mere query, since blocking here would hold up the frames. Exactly one 1089
// request is expected; a second one would keep this false.
bool ClientRun::welcomeArrived() {
    CUIManager* ui = CUIManager::peekInstance();
    return server->requestsFor(1089).size() == 1 && server->waitForAnswers(server->requestCount(), std::chrono::milliseconds(0)) &&
           ui && ui->getWaitingView() && !ui->getWaitingView()->isVisible() && NavigateAction::s_nFrameStt > 0;
}

// Frames go on only while the gift is visible but its close button is not yet. They end early when
// there is no visible gift, so a false result covers that case as well as a button that did not
// show within 5 seconds.
bool ClientRun::loginGiftUp() {
    CView* close = nullptr;
    framesUntil(
        [&] {
            auto* gift = dynamic_cast<CLoginGiftFrame*>(
                CUIManager::getInstance()->getContentView()->getChildViewById(NavigateAction::VIEW_ID_LOGIN_GIFT));
            close = gift && gift->isVisible() && gift->getCloseBtn()->isVisible() ? gift->getCloseBtn() : nullptr;
            return close || !gift || !gift->isVisible();
        },
        std::chrono::seconds(5));
    return close != nullptr;
}

// No gift counts as success. The button is looked up again because loginGiftUp hands back only a
// yes or no, and the gift must be hidden by the end of the tap's two frames.
bool ClientRun::closeLoginGift() {
    if (!loginGiftUp()) return true;
    CView* close = nullptr;
    locked([&] {
        if (auto* gift = dynamic_cast<CLoginGiftFrame*>(find(NavigateAction::VIEW_ID_LOGIN_GIFT))) close = gift->getCloseBtn();
    });
    if (!close || !tapView(close)) return false;
    bool gone = false;
    locked([&] { gone = !find(NavigateAction::VIEW_ID_LOGIN_GIFT)->isVisible(); });
    return gone;
}

bool ClientRun::enterRanch() {
    if (!login()) {
        ADD_FAILURE() << "the login was not accepted";
        return false;
    }
    return enterRanchLoggedIn();
}

// Each step reports its own failure, so the test log names the place where the way into the ranch
// broke off.
bool ClientRun::enterRanchLoggedIn() {
    bool ok = false;
    locked([&] { startClient(&ok); });
    if (!ok || !framesUntil([&] { return welcomeArrived(); })) {
        ADD_FAILURE() << "no welcome screen";
        return false;
    }
    if (!closeLoginGift()) {
        ADD_FAILURE() << "the login gift would not close";
        return false;
    }
    CFrameWelcome* welcome = nullptr;
    // Asked for only after the gift is closed. If another frame is on top, the cast gives null and
    // the step fails instead of tapping the wrong screen.
    locked([&] { welcome = dynamic_cast<CFrameWelcome*>(NavigateAction::topQvFrame()); });
    if (!welcome || !tapView(welcome->getNewsFrame()->getKindButton(3))) {
        ADD_FAILURE() << "no way from the welcome screen into the ranch";
        return false;
    }
    const bool in = framesUntil([&] {
        CCamera* camera = CCamera::peekInstance();
        CUIManager* ui = CUIManager::getInstance();
        // All conditions must hold at the same moment, since a tap sent during the fly-in or under
        // the waiting view would not count as the player's. A top frame of another type fails the
        // cast.
        return dynamic_cast<CMainFrame*>(NavigateAction::topQvFrame()) && camera && camera->getFlyInState() == 0 &&
               camera->isUserInputEnable() && !ui->getWaitingView()->isVisible() && ui->isUIInputEnabled();
    });
    if (!in) ADD_FAILURE() << "the ranch did not settle";
    return in;
}

namespace {

// Where the camera draws a world point, in shell coordinates (top-left origin).
CPoint2di onScreen(CCamera* camera, const Vector3df& w) {
    // The matrix is stored by columns, so elements 0, 4, 8 and 12 form the row for x. The depth
    // row is left out because only the place on the screen is wanted.
    const Matrix4f vp = camera->getProjectionMatrix() * camera->getViewMatrix();
    const float* M = vp.pointer();
    const float x = M[0] * w.x + M[4] * w.y + M[8] * w.z + M[12];
    const float y = M[1] * w.x + M[5] * w.y + M[9] * w.z + M[13];
    const float h = M[3] * w.x + M[7] * w.y + M[11] * w.z + M[15];
    // At or behind the camera the division would give a mirrored or infinite point; -1, -1 lies
    // outside the range animalOnScreen accepts.
    if (h <= 0.0f) return CPoint2di(-1, -1);
    // 240 and 160 are half of the 480 by 320 set in startClient and have to change with it. For x
    // / h = 0 and y / h = 0.5 the result is 240, 80.
    return CPoint2di(static_cast<int>((x / h + 1.0f) * 240.0f + 0.5f), static_cast<int>((1.0f - y / h) * 160.0f + 0.5f));
}

} // namespace

// Looks through the animals afresh on each try and takes the first that fits; at and id are
// written only on success. Without a camera the loop does not run and the search goes on with the
// next frame.
bool ClientRun::animalOnScreen(CPoint2di& at, uint32_t* id) {
    return framesUntil([&] {
        CCamera* camera = CCamera::peekInstance();
        AnimalData& animals = CDataPool::getInsance()->m_myAnimalData;
        for (int i = 0; camera && i < animals.getActiveAniamlSize(); ++i) {
            Animal* a = animals.valueActiveAnimalByIndex(i);
            AnimalObj3D* actor = AnimalObj3D::of(a);
            if (!actor || !actor->getParent() || !actor->getVisible() || a->isPet()) continue;
            // Raised by half the cube's height so that the point falls on the body rather than at
            // its base.
            const CPoint2di p = onScreen(camera, actor->getAbsolutePosition() + Vector3df(0, ranch::kHalfHeight, 0));
            // The margins keep the point away from the edges of the screen: 240, 160 passes, while
            // 100, 160 is refused.
            if (p.x < 160 || p.x > 400 || p.y < 90 || p.y > 250) continue;
            at = p;
            if (id) *id = a->uID;
            return true;
        }
        return false;
    });
}

} // namespace tillora::test
