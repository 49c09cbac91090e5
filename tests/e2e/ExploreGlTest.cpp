/*
 * Plays the real client through a fixed tour on a freshly built demo bundle and prints what it
 * finds to stderr. The tour goes from login past the welcome screen to the ranch, through two
 * button paths, then to the close-up of an animal picked by projecting it onto the screen. The
 * assertions check that the bundle is written and that each main stage is reached; the view dumps
 * and missing picture and text ids are printed without being compared to anything. Views and
 * client state are looked up under the game lock through locked, while taps and frames run outside
 * it.
 */
#include <cstdio>
#include "FzClient/CCamera.h"
#include "FzClient/CFrameWelcome.h"
#include "FzClient/FzClient.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzCore/base/CMissingAssets.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"
#include "FzClient/AnimalObj3D.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "tests/support/RanchAssets.h"
#include "FzCore/ui/CToastViewBase.h"
#include "FzCore/ui/CMessageBoxBase.h"
#include "FzCore/ui/CButton.h"
#include "tests/e2e/support/ClientRun.h"
#include "tests/support/UiDriver.h"
#include "tools/demobundle/lib/DemoBundle.h"
#include "tools/respack/lib/BundleWriter.h"

using namespace GEngine;
using namespace tillora::test;

TEST_F(ClientRun, Explore) {
    respack::BundleWriter out;
    demobundle::DemoBundleOptions o; o.withFonts = false;
    std::string err;
    ASSERT_TRUE(demobundle::buildDemoBundle(o, out, &err)) << err;
    ASSERT_TRUE(out.write(bundle.path(), &err)) << err;
    // Emptied before login so that ids left by an earlier test in the same process are not printed
    // as this run's.
    CMissingAssets::clear();
    ASSERT_TRUE(login());
    bool ok = false;
    locked([&] { startClient(&ok); });
    ASSERT_TRUE(ok) << client->lastError();
    ASSERT_TRUE(framesUntil([&] { return welcomeArrived(); }));
    CFrameWelcome* welcome = nullptr;
    locked([&] { welcome = dynamic_cast<CFrameWelcome*>(NavigateAction::topQvFrame()); });
    ASSERT_TRUE(tapView(welcome->getNewsFrame()->getKindButton(3)));
    // The main frame being on top is not enough: the fly-in must also be over, camera input
    // enabled and the waiting view hidden before the tour goes on.
    ASSERT_TRUE(framesUntil([&] {
        CCamera* camera = CCamera::peekInstance();
        return dynamic_cast<CMainFrame*>(NavigateAction::topQvFrame()) && camera && camera->getFlyInState() == 0 &&
               camera->isUserInputEnable() && !CUIManager::getInstance()->getWaitingView()->isVisible();
    }));
    frames(60);
    // Zero milliseconds makes the answer check a poll, so frames keep running while replies are
    // due. The result is dropped: after five seconds without settling the tour simply continues.
    auto settle = [&] {
        framesUntil([&] {
            CUIManager* ui = CUIManager::getInstance();
            return server->waitForAnswers(server->requestCount(), std::chrono::milliseconds(0)) &&
                   !ui->getWaitingView()->isVisible() && ui->isUIInputEnabled();
        }, std::chrono::seconds(5));
        frames(30);
    };
    // The dumps are copied into strings under the lock and printed after it is released.
    auto show = [&](const char* what) {
        std::string toast, box;
        locked([&] {
            CUIManager* ui = CUIManager::getInstance();
            toast = UiDriver::dump(reinterpret_cast<CView*>(ui->getToastView()));
            box = UiDriver::dump(reinterpret_cast<CView*>(ui->getMessageBox()));
        });
        std::fprintf(stderr, "=== %s\n%s%s", what, toast.c_str(), box.c_str());
        for (int id : CMissingAssets::pictures()) std::fprintf(stderr, "PIC %d\n", id);
        for (int id : CMissingAssets::texts()) std::fprintf(stderr, "TXT %d\n", id);
    };
    // Each id is searched below the view found before it, so {205, 302} means the 302 under 205,
    // not the first 302 under the root. The path must not be empty. A missing view is reported and
    // skipped, without failing the test.
    auto tapPath = [&](std::vector<int> path) {
        CView* v = nullptr;
        locked([&] {
            v = CUIManager::getInstance()->getRootView()->findViewById(path[0]);
            for (size_t i = 1; v && i < path.size(); ++i) v = v->findViewById(path[i]);
        });
        if (!v) { std::fprintf(stderr, "no view\n"); return; }
        tapView(v);
        settle();
    };
    tapPath({205, 302}); show("care");
    locked([&] { std::fprintf(stderr, "%s\n", UiDriver::dump(CUIManager::getInstance()->getRootView()->findViewById(2)).c_str()); });
    tapPath({230, 302}); show("clear");
    frames(300);
    uint32_t picked = 0;
    // Stays off screen until an animal qualifies; the assertion below stops the test before this
    // value could be tapped.
    CPoint2di at(-1, -1);
    ASSERT_TRUE(framesUntil([&] {
        CCamera* camera = CCamera::peekInstance();
        AnimalData& animals = CDataPool::getInsance()->m_myAnimalData;
        for (int i = 0; i < animals.getActiveAniamlSize(); ++i) {
            Animal* a = animals.valueActiveAnimalByIndex(i);
            AnimalObj3D* actor = AnimalObj3D::of(a);
            // Passes over animals with no actor in the scene, hidden ones and pets.
            if (!actor || !actor->getParent() || !actor->getVisible() || a->isPet()) continue;
            // Aims above the actor's position by half a height rather than at the position itself.
            const Vector3df w = actor->getAbsolutePosition() + Vector3df(0, ranch::kHalfHeight, 0);
            const Matrix4f vp = camera->getProjectionMatrix() * camera->getViewMatrix();
            const float* M = vp.pointer();
            // The matrix is stored by columns, so a row's elements lie four apart.
            const float x = M[0] * w.x + M[4] * w.y + M[8] * w.z + M[12];
            const float y = M[1] * w.x + M[5] * w.y + M[9] * w.z + M[13];
            const float h = M[3] * w.x + M[7] * w.y + M[11] * w.z + M[15];
            // A point with h at or below zero is not in front of the camera, and dividing by it
            // would give a false or infinite position.
            if (h <= 0) continue;
            // Maps -1..1 to a 480 by 320 screen with y pointing down: x / h = 0.5 and y / h = 0.25
            // give (360, 120), which passes the range check below.
            CPoint2di p(static_cast<int>((x / h + 1.0f) * 240.0f + 0.5f), static_cast<int>((1.0f - y / h) * 160.0f + 0.5f));
            if (p.x < 160 || p.x > 400 || p.y < 90 || p.y > 250) continue;
            picked = a->uID;
            at = p;
            return true;
        }
        return false;
    }));
    tapShell(at.x, at.y);
    ASSERT_TRUE(framesUntil([&] { return dynamic_cast<CSingleMainFrame*>(NavigateAction::topQvFrame()) != nullptr; }));
    ASSERT_TRUE(framesUntil([&] {
        CCamera* camera = CCamera::peekInstance();
        return camera->isFollowing() && !camera->isSwitching() && CUIManager::getInstance()->isUIInputEnabled();
    }));
    frames(30);
    show("closeup");
    locked([&] { std::fprintf(stderr, "%s\n", UiDriver::dump(CUIManager::getInstance()->getRootView()->findViewById(9)).c_str()); });
    locked([&] { std::fprintf(stderr, "%s\n", UiDriver::dump(CUIManager::getInstance()->getRootView()).c_str()); });
    for (int id : CMissingAssets::pictures()) std::fprintf(stderr, "PIC %d\n", id);
    for (int id : CMissingAssets::texts()) std::fprintf(stderr, "TXT %d\n", id);
    leave();
}
