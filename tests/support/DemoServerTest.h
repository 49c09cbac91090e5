#pragma once
// The demo ranch's local game server and a data pool logged in as its player,
// with the UI singletons and a scene for the actors: the base of the client's
// loopback suites.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "FzClient/LoadTaskDelegate.h"
#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CBlinkView.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/UiTestEnv.h"

#include <gtest/gtest.h>


namespace tillora::test {

using namespace GEngine;

class DemoServerTest : public ::testing::Test {
protected:
    static constexpr unsigned kPlayer = 20001;

    void SetUp() override {
        ASSERT_TRUE(server.ok());
        std::string error;
        ASSERT_TRUE(server.play(std::string(), &error)) << error;
        resetServerSelection();
        CAutoLock lock(&CDataPool::s_critSec);
        installClientScreens();
        ui = makeUiSingletons();
        waiting = new CFrame();
        waiting->addChild(new CBlinkView(), 0, 0, true);
        waiting->setVisible(false);
        ui->addWaitingView(waiting);
        CDataPool* pool = CDataPool::getInsance();
        // Animal records want the scene their actors would live in.
        scene = new CSceneManager(nullptr);
        pool->setSceneMgr(scene);
        ASSERT_TRUE(pool->loadBaseData());
        pool->setLoginSession(kPlayer, "session", "key");
        pool->m_myUserInfo.uUserID = kPlayer;
        pool->setCurRanchId(kPlayer);
    }
    void TearDown() override {
        stopReplies();
        CAutoLock lock(&CDataPool::s_critSec);
        NavigateAction::clearFrameQueue();
        dropUiSingletons();
        CDataPool::destroy();
        if (scene) scene->release();
    }
    // Runs f under the game lock: a tap does so within its frame.
    void tap(const std::function<void()>& f) {
        CAutoLock lock(&CDataPool::s_critSec);
        f();
    }
    // Until pred holds under the game lock (a reply's handling, delegate included,
    // is one hold of that lock), or the time is up.
    bool until(const std::function<bool()>& pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            {
                CAutoLock lock(&CDataPool::s_critSec);
                if (pred()) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    devserver::RecordedRequest last(int act) {
        const auto all = server->requestsFor(act);
        return all.empty() ? devserver::RecordedRequest() : all.back();
    }

    DataPoolEnv folders;
    FixtureServer server;
    CUIManager* ui = nullptr;
    CFrame* waiting = nullptr;
    CSceneManager* scene = nullptr;
};

} // namespace tillora::test
