// The game view with the real client, three rounds in one process: in through
// the view's creation order, frames on the loop, out through code 1 and the
// view's teardown. The client is deleted with the GL context current (the
// renderer makes it so even when it was not) and without the game lock, and
// fonts and descriptors are back where they were after each round.
#include <GLES/gl.h>
#include <dirent.h>

#include <memory>
#include <string>
#include <vector>

#include "FzClient/ExitCode.h"
#include "FzClient/FzClient.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CImageFont.h"
#include "IPhoneView/CFzGameClient.h"
#include "IPhoneView/EAGLView.h"
#include "IPhoneView/ES1Renderer.h"
#include "Platform/shellkit/SKNotificationCenter.h"
#include "tests/support/ClientRun.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

int openDescriptors() {
    int n = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(dir))
            if (e->d_name[0] != '.') ++n;
        closedir(dir);
    }
    return n - 1;  // the listing's own
}

// What the client's deletion saw.
struct Deletion {
    int count = 0;
    bool contextCurrent = false;
    bool lockHeld = true;
};

class ProbeClient : public CFzGameClient {
public:
    explicit ProbeClient(Deletion& d) : m_d(d) {}
    ~ProbeClient() override {
        ++m_d.count;
        // Without a current context GL answers nothing.
        m_d.contextCurrent = glGetString(GL_VERSION) != nullptr;
        m_d.lockHeld = CDataPool::s_critSec.isHeldByCurrentThread();
    }

private:
    Deletion& m_d;
};

class GameViewRounds : public ClientRun {
protected:
    void TearDown() override {
        client = nullptr;  // the view's, not the fixture's
        view.reset();
        ClientRun::TearDown();
    }

    SKNotificationCenter notifications;
    std::unique_ptr<EAGLView> view;
};

TEST_F(GameViewRounds, EnterAndLeaveThreeTimes) {
    std::vector<int> exits;
    notifications.addObserver(EAGLView::kGameWillExitNotification, [&](const SKNotification& n) {
        exits.push_back(std::stoi(n.userInfo.at(EAGLView::kExitCodeKey)));
        EXPECT_TRUE(CDataPool::s_critSec.isHeldByCurrentThread()) << "the frame that leaves holds the lock";
    });
    int firstFonts = -1, descriptorsAfter = -1;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        server->clearRequests();
        ASSERT_TRUE(login());
        Deletion deleted;
        ProbeClient* probe = nullptr;
        EAGLView::Services s;
        s.notifications = &notifications;
        s.platType = [] { return 10001; };
        s.makeRenderer = [&]() -> std::unique_ptr<ESRenderer> {
            return ES1Renderer::create([] { return glContext().makeCurrent(); },
                                       [&]() -> std::unique_ptr<IGameClient> {
                                           auto c = std::make_unique<ProbeClient>(deleted);
                                           probe = c.get();
                                           return c;
                                       });
        };
        view = std::make_unique<EAGLView>(s);
        ASSERT_TRUE(view->initData());
        view->initLayer();
        view->startAnimation();
        ASSERT_NE(probe, nullptr);
        client = &probe->client();
        if (firstFonts < 0) firstFonts = client->fontSetCount();
        EXPECT_GT(client->fontSetCount(), 0);
        EXPECT_EQ(client->fontSetCount(), firstFonts);
        EXPECT_EQ(static_cast<int>(CImageFont::asciiFonts().size() + CImageFont::chineseFonts().size()), firstFonts);
        EXPECT_EQ(client->getWidth(), ES1Renderer::kLogicalWidth);
        EXPECT_EQ(client->getHeight(), ES1Renderer::kLogicalHeight);

        ASSERT_TRUE(framesUntil([&] { return welcomeArrived(); }));
        for (int i = 0; i < 10; ++i) view->displayFrame();
        EXPECT_EQ(view->state(), EAGLView::STATE_RUNNING);

        // The leave-game dialog's code.
        ExitCode::s_RetCode = 1;
        view->displayFrame();
        EXPECT_EQ(view->state(), EAGLView::STATE_LEAVING);
        EXPECT_EQ(exits.size(), static_cast<size_t>(round));
        EXPECT_EQ(deleted.count, 0) << "the client lives until the controller is freed";

        // Another context may be current by the time the controller goes.
        glContext().releaseCurrent();
        client = nullptr;
        view.reset();
        ASSERT_TRUE(glContext().makeCurrent());
        EXPECT_EQ(deleted.count, 1);
        EXPECT_TRUE(deleted.contextCurrent) << "the client's textures go with a current context";
        EXPECT_FALSE(deleted.lockHeld) << "deleting the client joins workers that take the lock";
        EXPECT_TRUE(CImageFont::asciiFonts().empty());
        EXPECT_TRUE(CImageFont::chineseFonts().empty());
        EXPECT_EQ(CDataPool::peekInstance(), nullptr);
        EXPECT_EQ(ExitCode::s_RetCode, 0);
        const int descriptors = openDescriptors();
        if (descriptorsAfter < 0) descriptorsAfter = descriptors;
        EXPECT_EQ(descriptors, descriptorsAfter) << "no descriptor left over from the round";
    }
}

} // namespace
