// The whole client as the shell runs it, on headless Mesa against the local game
// server: log in, start, the welcome pull, frames, entering the ranch, leaving.
#include <GLES/gl.h>

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "FzClient/AnimalObj3D.h"
#include "FzClient/CCamera.h"
#include "FzClient/CFrameWelcome.h"
#include "FzClient/CGetRanchInfoDelegate.h"
#include "FzClient/CScreenShot.h"
#include "FzClient/ExitCode.h"
#include "FzClient/FzClient.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CMsgBarFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/protocol/IMainScreenLink.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzCore/ui/CStatic.h"
#include "FzClient/messFrame/CNewsListFrame.h"
#include "FzClient/protocol/CRanchStateMgr.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/scene/ISceneNode.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CToastView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/ClientRun.h"
#include "tests/support/RanchAssets.h"
#include "tools/devserver/lib/Envelope.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

Rgba rgbOf(uint32_t rgb) {
    return Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

// Open descriptors of this process that name the file.
int openDescriptorsOf(const std::string& path) {
    char real[PATH_MAX];
    if (!realpath(path.c_str(), real)) return 0;
    int n = 0;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return 0;
    while (dirent* e = readdir(dir)) {
        const std::string link = std::string("/proc/self/fd/") + e->d_name;
        char target[PATH_MAX];
        const ssize_t len = readlink(link.c_str(), target, sizeof target - 1);
        if (len <= 0) continue;
        target[len] = '\0';
        if (std::string(target) == real) ++n;
    }
    closedir(dir);
    return n;
}

std::vector<std::string> keysOf(const devserver::RecordedRequest& r) {
    std::vector<std::string> keys = r.keys();
    return keys;
}

bool has(const std::vector<std::string>& keys, const std::string& key) {
    for (const auto& k : keys)
        if (k == key) return true;
    return false;
}

} // namespace

// Start-up, the welcome pull and its sections, the frames it draws, entering the
// ranch through the news screen, and the reply counter and change bits on the
// way to the top frame.
TEST_F(ClientRun, FromLoginThroughTheWelcomeScreenIntoTheRanch) {
    ASSERT_TRUE(login());
    bool ok = false;
    CFrameWelcome* welcome = nullptr;
    // Held from the start, so the local server's quick answer cannot be applied
    // (and the waiting view hidden) before it is looked at.
    locked([&] {
        startClient(&ok);
        ASSERT_TRUE(ok) << client->lastError();
        welcome = dynamic_cast<CFrameWelcome*>(NavigateAction::topQvFrame());
        ASSERT_NE(welcome, nullptr);
        EXPECT_EQ(welcome->getId(), NavigateAction::VIEW_ID_WELCOME);
        EXPECT_EQ(NavigateAction::frameCount(), 1);
        EXPECT_TRUE(CUIManager::getInstance()->getWaitingView()->isVisible()) << "the first pull waits";
    });
    ASSERT_NE(welcome, nullptr);

    ASSERT_TRUE(framesUntil([&] { return welcomeArrived(); }));
    const devserver::RecordedRequest first = server->requestsFor(1089).at(0);
    const std::vector<std::string> keys = keysOf(first);
    for (const char* key : {"SttLScene", "SttVScene", "SttAnml", "SttBrd", "SttSysMsg", "SttPrvMsg", "SttDynMsg",
                            "SttNewsMsg", "SttPack", "SttFri", "SttSysMsgCheck", "SttBrdCheck", "SttNewsMsgCheck"})
        EXPECT_TRUE(has(keys, key)) << key;
    for (const char* key : {"SttMkt", "SttTask", "MsgID", "FarmID"}) EXPECT_FALSE(has(keys, key)) << key;
    EXPECT_EQ(first.value("UID"), std::to_string(kDemoPlayer));
    EXPECT_TRUE(first.keysInOrder);

    locked([&] {
        CDataPool* pool = CDataPool::getInsance();
        // The reply was counted, its sections marked, and the top frame told of
        // those it registered: the news list now pages the system messages.
        EXPECT_GE(NavigateAction::s_nFrameStt, 1);
        EXPECT_NE(NavigateAction::s_nMyRetFlag & CFrameWelcome::kOwnMask, 0);
        EXPECT_EQ(welcome->getFrameStt(), NavigateAction::s_nFrameStt);
        EXPECT_EQ(pool->m_messData.getUnreadMessNum(MESS_SYS), 0) << "shown as it came";
        const int unreadEvents = pool->m_messData.getUnreadMessNum(MESS_DYN);
        CTextView* badge = welcome->getNewsFrame()->getDynBadge();
        EXPECT_EQ(badge->isVisible(), unreadEvents != 0);
        if (unreadEvents) { EXPECT_EQ(badge->getText(), std::to_string(unreadEvents)); }
        EXPECT_FALSE(pool->m_bLoginGift) << "the login gift was offered once";
    });

    // What the frames show: the news screen over the welcome picture, its list
    // paging the system messages the reply brought.
    frames(2);
    locked([&] {
        CNewsListFrame* sys = welcome->getNewsFrame()->getList(MESS_SYS);
        ASSERT_NE(sys, nullptr);
        const int systemMessages = CDataPool::getInsance()->m_messData.getMessVecSize(MESS_SYS, true);
        EXPECT_GT(systemMessages, 0);
        EXPECT_EQ(sys->getPageCount(), systemMessages) << "one system message a page";
    });
    EXPECT_TRUE(pixelIs(320, 320 - 200, rgbOf(ClientBundle::pictureColour(CNewsFrame::kBackgroundTexture)), 6));
    EXPECT_TRUE(pixelIs(300, 320 - 20, rgbOf(ClientBundle::pictureColour(CNewsFrame::kTitleTexture)), 6));

    // The login gift the welcome pull brought slides in over the news; the
    // player closes it first.
    EXPECT_TRUE(loginGiftUp());
    ASSERT_TRUE(closeLoginGift());

    // The news screen's enter button: the task page, then the full load.
    CButton* enter = welcome->getNewsFrame()->getKindButton(3);
    // The tap, the look and the reply stamp in one hold of the game lock: the
    // quick answers must not hide the waiting view, nor a poll's reply move the
    // stamp (a worker writes it under the lock), in between.
    int stampBefore = 0;
    locked([&] {
        ASSERT_TRUE(tapView(enter));
        EXPECT_TRUE(CUIManager::getInstance()->getWaitingView()->isVisible());
        stampBefore = NavigateAction::s_nFrameStt;
    });
    // Polls answered meanwhile also count replies and hide the waiting view, so
    // the full load is known by its own answer and by what its delegate does.
    std::string lastSeen;
    // The own ranch's flight is state 1 until the camera's next step starts it
    // (state 4), and 0 once it has landed: seen in either, it was the own ranch's.
    bool ownFlight = false;
    ASSERT_TRUE(framesUntil([&] {
        CUIManager* ui = CUIManager::peekInstance();
        const std::vector<devserver::RecordedRequest> loads = server->requestsFor(1088);
        CCamera* camera = CCamera::peekInstance();
        if (camera && (camera->getFlyInState() == CGetRanchInfoDelegate::kCameraOwnRanch ||
                       camera->getFlyInState() == CGetRanchInfoDelegate::kCameraOwnRanch + 3))
            ownFlight = true;
        lastSeen = "loads " + std::to_string(loads.size()) + ", status " +
                   std::to_string(loads.empty() ? -1 : loads[0].status) + ", stamp " +
                   std::to_string(NavigateAction::s_nFrameStt - stampBefore) + " on, waiting view " +
                   (ui->getWaitingView()->isVisible() ? "shown" : "hidden") + ", camera " +
                   (camera ? std::to_string(camera->getFlyInState()) : std::string("none"));
        return !loads.empty() && loads[0].status != 0 && NavigateAction::s_nFrameStt > stampBefore &&
               !ui->getWaitingView()->isVisible() && ownFlight;
    })) << lastSeen;
    bool taskPage = false;
    for (const auto& r : server->requests())
        if (r.path.find("task") != std::string::npos) taskPage = true;
    EXPECT_TRUE(taskPage) << "the task tables come first";

    const devserver::RecordedRequest load = server->requestsFor(1088).at(0);
    const std::vector<std::string> loadKeys = keysOf(load);
    for (const char* key : {"SttLScene", "SttVScene", "SttAnml", "SttTask"}) EXPECT_TRUE(has(loadKeys, key)) << key;
    for (const char* key : {"SttBrd", "SttPack", "SttMkt", "FarmID"}) EXPECT_FALSE(has(loadKeys, key)) << key;

    locked([&] {
        CDataPool* pool = CDataPool::getInsance();
        EXPECT_EQ(pool->getCurRanch(), WHOSE_OWN_RANCH);
        EXPECT_EQ(pool->getCurRanchId(), kDemoPlayer);
        AnimalData& animals = pool->m_myAnimalData;
        ASSERT_GT(animals.getActiveAniamlSize(), 0);
        ISceneNode* root = client->getSceneManager()->getRootSceneNode();
        int inScene = 0;
        for (int i = 0; i < animals.getActiveAniamlSize(); ++i) {
            AnimalObj3D* actor = AnimalObj3D::of(animals.valueActiveAnimalByIndex(i));
            if (actor && actor->getParent() == root) ++inScene;
        }
        EXPECT_EQ(inScene, animals.getActiveAniamlSize()) << "every animal walks in the scene";
        // The own ranch's start was seen in the wait above.
        ASSERT_NE(CCamera::peekInstance(), nullptr);
        // The main screen took the welcome screen's place, on the own ranch, its
        // status bar filled from the load.
        CMainFrame* main = NavigateAction::createMainFrame();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(NavigateAction::topQvFrame(), main);
        EXPECT_EQ(NavigateAction::frameCount(), 1);
        EXPECT_FALSE(welcome->isVisible());
        EXPECT_TRUE(main->isVisible());
        EXPECT_TRUE(main->getOwnCommandBar()->isVisible());
        EXPECT_EQ(main->getMsgBar()->getLevel()->getCaption(), std::to_string(pool->m_myUserInfo.uLevel));
        EXPECT_EQ(main->getMsgBar()->getGold()->getText(), std::to_string(pool->m_myUserInfo.uGold));
        EXPECT_EQ(main->getMsgBar()->getName()->getText(), pool->m_myUserInfo.strNick);
        EXPECT_FALSE(pool->m_myUserInfo.strNick.empty());
        // Replies reach the main screen through the client's link.
        ASSERT_NE(getMainScreenLink(), nullptr);
        getMainScreenLink()->startUpdate(MainUpdateControl::STEP_STATUS_BAR);
        EXPECT_TRUE(main->getMsgBar()->isVisible());
    });
    frames(3);
    // Drawn: the status bar at the top left (its background right of the gold
    // line), the command bar's background at the bottom left, home at the bottom
    // right.
    EXPECT_TRUE(pixelIs(145, 320 - 78, rgbOf(ClientBundle::pictureColour(CMsgBarFrame::kBackground)), 6));
    EXPECT_TRUE(pixelIs(255, 2, rgbOf(ClientBundle::pictureColour(CUserCommandFrame::kBackground)), 6));
    EXPECT_TRUE(pixelIs(456, 24, rgbOf(ClientBundle::pictureColour(CMainFrame::TEX_HOME_OWN)), 6));
    EXPECT_EQ(lastCode, 0);
    leave();
    EXPECT_EQ(CDataPool::peekInstance(), nullptr);
    EXPECT_EQ(getMainScreenLink(), nullptr);
}

// Leaving and logging in again, three times in one process: every round starts
// clean (fonts, their file, the text table, the pollers, the HTTP client, the
// data pool, the UI) and the sanitizers see no leak and no use after free.
TEST_F(ClientRun, LogInPlayLeaveThreeTimes) {
    int firstFonts = -1;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        server->clearRequests();
        ASSERT_TRUE(login());
        bool ok = false;
        startClient(&ok);
        ASSERT_TRUE(ok) << client->lastError();
        if (firstFonts < 0) firstFonts = client->fontSetCount();
        EXPECT_GT(client->fontSetCount(), 0);
        EXPECT_EQ(client->fontSetCount(), firstFonts) << "no sets left over from the last login";
        EXPECT_EQ(static_cast<int>(CImageFont::asciiFonts().size() + CImageFont::chineseFonts().size()), firstFonts);
        EXPECT_GT(openDescriptorsOf(bundle.fontPath()), 0) << "glyphs are read from the open file";

        ASSERT_TRUE(framesUntil([&] { return welcomeArrived(); }));
        ASSERT_TRUE(closeLoginGift());
        CFrameWelcome* welcome = dynamic_cast<CFrameWelcome*>(NavigateAction::topQvFrame());
        ASSERT_NE(welcome, nullptr);
        // Play: look at the events, then enter the ranch.
        ASSERT_TRUE(tapView(welcome->getNewsFrame()->getKindButton(1)));
        locked([&] { EXPECT_EQ(welcome->getNewsFrame()->getCurKind(), MESS_DYN); });
        ASSERT_TRUE(tapView(welcome->getNewsFrame()->getKindButton(3)));
        ASSERT_TRUE(framesUntil([&] {
            return server->requestsFor(1088).size() == 1 && !CUIManager::peekInstance()->getWaitingView()->isVisible() &&
                   CDataPool::getInsance()->m_myAnimalData.getActiveAniamlSize() > 0;
        }));
        EXPECT_NE(CRanchStateMgr::peekInstance(), nullptr) << "the replies started the pollers";
        frames(5);

        leave();
        EXPECT_EQ(CRanchStateMgr::peekInstance(), nullptr);
        EXPECT_FALSE(ConnectionMgr::hasInstance());
        EXPECT_EQ(CDataPool::peekInstance(), nullptr);
        EXPECT_EQ(CUIManager::peekInstance(), nullptr);
        EXPECT_EQ(CCamera::peekInstance(), nullptr);
        EXPECT_TRUE(CImageFont::asciiFonts().empty());
        EXPECT_TRUE(CImageFont::chineseFonts().empty());
        EXPECT_EQ(openDescriptorsOf(bundle.fontPath()), 0) << "the font file goes with its sets";
        EXPECT_EQ(ExitCode::s_RetCode, 0);
        EXPECT_EQ(NavigateAction::frameCount(), 0);
    }
}

// The lost-connection box's button is the way back to the login screen: its code
// comes back from the very next frame.
TEST_F(ClientRun, TheLostSessionButtonEndsTheGameThroughTheFrame) {
    ASSERT_TRUE(login());
    server->script(1089, devserver::Envelope(1089, 10003).reply());
    bool ok = false;
    startClient(&ok);
    ASSERT_TRUE(ok);
    CView* box = nullptr;
    ASSERT_TRUE(framesUntil([&] {
        box = CUIManager::getInstance()->getMessageBox();
        return box && box->isVisible();
    }));
    EXPECT_EQ(lastCode, 0) << "the box alone asks for nothing";
    CButton* button = static_cast<CMessageBox*>(box)->getPositiveButton();
    ASSERT_NE(button, nullptr);
    frames(1);
    ASSERT_TRUE(tapView(button));
    EXPECT_EQ(lastCode, ExitCode::RET_TO_LOGIN);
    EXPECT_EQ(client->RenderScene(), ExitCode::RET_TO_LOGIN) << "every frame returns it until the shell acts";
    EXPECT_TRUE(ExitCode::leavesGame(lastCode));
    leave();
    EXPECT_EQ(ExitCode::s_RetCode, 0) << "the client's end resets it";
}

// The frame before and just after sizing, the size rules and the touch import.
TEST_F(ClientRun, FramesBeforeAndAfterSizingAndTheTouchImport) {
    ASSERT_TRUE(login());
    client = new FzClient();
    ASSERT_TRUE(client->initClient());
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ExitCode::s_RetCode = 5;
    EXPECT_EQ(client->RenderScene(), 5) << "the code, and nothing drawn";
    EXPECT_TRUE(pixelIs(240, 160, {255, 0, 0, 255}));
    ExitCode::s_RetCode = 0;

    client->SizeChange(480, 320);
    EXPECT_EQ(client->RenderScene(), 0);
    EXPECT_TRUE(pixelIs(240, 160, {0, 0, 0, 255})) << "the first frame only clears";
    client->RenderScene();
    EXPECT_TRUE(pixelIs(320, 120, rgbOf(ClientBundle::pictureColour(CNewsFrame::kBackgroundTexture)), 6))
        << "the second draws";

    // The shell's origin is the top left. Replies still arriving may queue view
    // events of their own, so the touch is counted against the queue before it.
    locked([&] {
        const size_t before = CUIEventManager::getInstance()->getQueueSize();
        client->ProcessMouseUpDown(0, 0, 100, 0);
        EXPECT_EQ(CUIEventManager::getInstance()->getQueueSize(), before + 1) << "queued, not dispatched";
    });
    client->RenderScene();
    EXPECT_EQ(CUIEventManager::getDownX(), 100);
    EXPECT_EQ(CUIEventManager::getDownY(), 320);
    client->ProcessMouseUpDown(0, 1, 100, 0);
    client->ProcessMouseUpDown(0, 0, 50, 320);
    client->RenderScene();
    EXPECT_EQ(CUIEventManager::getDownY(), 0);
    client->ProcessMouseMove(60, 300);
    client->ProcessMouseUpDown(0, 1, 60, 300);
    client->RenderScene();

    client->resetRetCode(7);
    EXPECT_EQ(client->RenderScene(), 7);
    client->resetRetCode(0);
    EXPECT_EQ(client->RenderScene(), 0);

    client->SizeChange(480, 0);
    EXPECT_EQ(client->getHeight(), 1) << "a height of 0 counts as 1";
    EXPECT_EQ(client->getWidth(), 480);
    EXPECT_EQ(CUIManager::getInstance()->getHeight(), 1);
    client->RenderScene();
    client->SizeChange(480, 320);
    client->RenderScene();
}

// One frame's order of work: touches, the 3D scene, the capture without the UI,
// the UI, the capture with it. And the data layer's notices reach the toast.
TEST_F(ClientRun, TheSceneIsDrawnBeforeTheUiAndEachCaptureTakesItsLayer) {
    ASSERT_TRUE(login());
    startClient();
    ASSERT_TRUE(framesUntil([&] { return welcomeArrived(); }));
    // The login gift slides over the news screen the captures read.
    ASSERT_TRUE(closeLoginGift());
    frames(2);
    // The ranch has not been entered: the scene is empty there, the news screen
    // covers it.
    const auto captured = [](int x, int yTop) {
        const uint8_t* p = CScreenShot::pPixels.get() + yTop * CScreenShot::rowBytes(CScreenShot::mWidth) + x * 3;
        return Rgba{p[0], p[1], p[2], 255};
    };
    const Rgba news = rgbOf(ClientBundle::pictureColour(CNewsFrame::kBackgroundTexture));
    CScreenShot::mbSaveScreenShot = true;
    CScreenShot::mBWithUI = false;
    frames(1);
    ASSERT_EQ(CScreenShot::m_nScreenShotState, CScreenShot::STATE_DONE);
    EXPECT_FALSE(CScreenShot::mbSaveScreenShot);
    EXPECT_EQ(captured(320, 200), (Rgba{0, 0, 0, 255})) << "taken before the UI was drawn";
    CScreenShot::mbSaveScreenShot = true;
    CScreenShot::mBWithUI = true;
    frames(1);
    ASSERT_EQ(CScreenShot::m_nScreenShotState, CScreenShot::STATE_DONE);
    EXPECT_TRUE(near(captured(320, 200), news, 6)) << captured(320, 200);

    locked([] { showErrCode(53373); });
    locked([] {
        auto* toast = dynamic_cast<CToastView*>(CUIManager::getInstance()->getToastView());
        ASSERT_NE(toast, nullptr);
        EXPECT_TRUE(toast->isShowing());
        EXPECT_EQ(toast->getTextView()->getText(), "[53373]");
    });
    leave();
    // With the client gone a notice shows nowhere and touches nothing.
    locked([] { showErrCode(53373); });
    EXPECT_EQ(CUIManager::peekInstance(), nullptr);
}
