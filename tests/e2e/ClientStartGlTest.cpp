// Start-up and teardown of the whole client: the font file, the configuration
// pack's failures, and what goes first when the player leaves.
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/CCamera.h"
#include "FzClient/CFrameWelcome.h"
#include "FzClient/FzClient.h"
#include "FzClient/LoadTaskDelegate.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzClient/protocol/CRanchStateMgr.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CModelCache.h"
#include "FzCore/scene/CMeshCache.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/CTextureCache.h"
#include "tests/support/ClientRun.h"
#include "tests/support/FontFixture.h"
#include "tools/devserver/lib/Envelope.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// Writes down, as it goes, whether the data pool and the scene were still there.
struct Witness {
    bool destroyed = false;
    bool poolAlive = false;
    bool sceneAlive = false;
};

class WitnessView : public CFrame {
public:
    explicit WitnessView(Witness* w) : m_w(w) {}
    ~WitnessView() override {
        m_w->destroyed = true;
        m_w->poolAlive = CDataPool::peekInstance() != nullptr;
        m_w->sceneAlive = CDataPool::getSceneMgr() != nullptr;
    }

private:
    Witness* m_w;
};

} // namespace

// A record of kind 3 is not a glyph set: only the single-byte and GBK sets are
// registered, and the file stays open for their glyphs.
TEST_F(ClientRun, OnlyTheFontFilesSingleByteAndGbkSetsAreRegistered) {
    respack::GlyphSet other = makeAsciiSet(8, 12, 14, 1);
    other.kind = 3;
    bundle.writeFontFile({makeAsciiSet(6, 12), other, makeGbkSet(12, 12)});
    ASSERT_TRUE(login());
    startClient();
    EXPECT_EQ(client->fontSetCount(), 2);
    ASSERT_EQ(CImageFont::asciiFonts().size(), 1u);
    ASSERT_EQ(CImageFont::chineseFonts().size(), 1u);
    leave();
}

// Without a font file the game runs without bitmap fonts.
TEST_F(ClientRun, WithoutAFontFileTheClientStillStarts) {
    bundle.removeFontFile();
    ASSERT_TRUE(login());
    bool ok = false;
    startClient(&ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(client->fontSetCount(), 0);
    EXPECT_TRUE(CImageFont::asciiFonts().empty());
    ASSERT_TRUE(framesUntil([&] { return welcomeArrived(); }));
    leave();
}

namespace {

struct PackCase {
    const char* name;
    const char* entry;        // the entry dropped or broken
    bool broken;              // broken XML instead of no entry
    bool texturesLoaded;      // the steps before it ran
    bool meshesLoaded;
    bool modelsLoaded;
};

class PackFailure : public ClientRun, public ::testing::WithParamInterface<PackCase> {};

} // namespace

// A configuration entry that is missing or not XML stops the start at its step:
// the steps before it have run, those behind it have not (no animation table, no
// scene parameters, no camera, no welcome screen, no request). Sizing and frames
// afterwards touch nothing that was never made.
TEST_P(PackFailure, StopsAtItsStep) {
    const PackCase& c = GetParam();
    ClientBundle::Entries entries = bundle.configEntries();
    if (c.broken)
        entries[c.entry] = "<packages><package name=\"x\"";
    else
        entries.erase(c.entry);
    bundle.writeConfigPack(entries);
    ASSERT_TRUE(login());
    bool ok = true;
    startClient(&ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(client->lastError().find(c.entry), std::string::npos) << client->lastError();

    auto* scene = dynamic_cast<CSceneManager*>(client->getSceneManager());
    auto* driver = dynamic_cast<COpenglDriver*>(scene->getVedioDriver());
    EXPECT_EQ(!driver->getCTextureCache()->getPackageNames().empty(), c.texturesLoaded);
    EXPECT_EQ(!scene->getCMeshCache()->getPackageNames().empty(), c.meshesLoaded);
    auto* models = dynamic_cast<CModelCache*>(scene->getModelCache());
    EXPECT_EQ(models->getModelIdByName("animal501") != -1, c.modelsLoaded);
    EXPECT_EQ(CAnimatePool::peekInstance(), nullptr);
    locked([&] {
        EXPECT_EQ(CDataPool::getInsance()->getParam(16), 30) << "the scene parameters were not read";
        EXPECT_EQ(NavigateAction::topQvFrame(), nullptr);
        EXPECT_EQ(CCamera::peekInstance(), nullptr);
        EXPECT_EQ(scene->getActivateCamera(), nullptr);
    });
    frames(3);
    client->SizeChange(320, 240);
    frames(2);
    EXPECT_TRUE(server->requestsFor(1089).empty()) << "nothing was asked of the server";
    leave();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PackFailure,
    ::testing::Values(PackCase{"NoTextureIndex", "texture.xml", false, false, false, false},
                      PackCase{"BrokenTextureIndex", "texture.xml", true, false, false, false},
                      PackCase{"NoMeshIndex", "mesh.xml", false, true, false, false},
                      PackCase{"NoModelIndex", "model.xml", false, true, true, false},
                      PackCase{"BrokenModelExtras", "modelconfig.xml", true, true, true, true}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

// Leaving while a ranch load is on its way: the pollers and the HTTP workers are
// stopped and joined first (the load fails on a worker and shows its box while
// the views are all there), then the views go while the data pool is still
// there, and the pool and the animals' actors while the scene is.
TEST_F(ClientRun, LeavingStopsTheWorkersFirstThenTheViewsThenThePool) {
    ASSERT_TRUE(login());
    startClient();
    ASSERT_TRUE(framesUntil([&] { return welcomeArrived(); }));
    ASSERT_TRUE(closeLoginGift());
    EXPECT_NE(CRanchStateMgr::peekInstance(), nullptr);

    // The ranch first, so there are actors to free.
    CFrameWelcome* welcome = dynamic_cast<CFrameWelcome*>(NavigateAction::topQvFrame());
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(tapView(welcome->getNewsFrame()->getKindButton(3)));
    ASSERT_TRUE(framesUntil([&] {
        return server->requestsFor(1088).size() == 1 && CDataPool::getInsance()->m_myAnimalData.getActiveAniamlSize() > 0 &&
               !CUIManager::peekInstance()->getWaitingView()->isVisible();
    }));

    // A second load the server holds back until long after the client is gone.
    devserver::Reply slow = devserver::Envelope(1088).reply();
    slow.delayMs = 60000;
    server->script(1088, slow);
    // The main screen is on top now; the load the enter button starts after the
    // task tables is started as it does.
    locked([&] { LoadTaskDelegate().didSynFinish(); });
    ASSERT_TRUE(framesUntil([&] { return server->requestsFor(1088).size() == 2; }));

    Witness witness;
    locked([&] { CUIManager::getInstance()->addContentView(new WitnessView(&witness)); });

    leave();
    EXPECT_TRUE(witness.destroyed);
    EXPECT_TRUE(witness.poolAlive) << "the views go before the data pool";
    EXPECT_TRUE(witness.sceneAlive);
    EXPECT_EQ(CRanchStateMgr::peekInstance(), nullptr);
    EXPECT_FALSE(ConnectionMgr::hasInstance());
    EXPECT_EQ(ConnectionMgr::liveManagers(), 0);
    EXPECT_EQ(CDataPool::peekInstance(), nullptr);
}

// A resize lays the screens out again, and their rows read the data pool: it
// waits for a reply that is being applied on a worker (which holds the game
// lock) instead of reading beside it.
TEST_F(ClientRun, AResizeWaitsForAReplyBeingApplied) {
    ASSERT_TRUE(login());
    startClient();
    ASSERT_TRUE(framesUntil([&] { return welcomeArrived(); }));
    std::promise<void> held;
    std::atomic<int64_t> releasedAt{0};
    std::thread reply([&] {
        CAutoLock lock(&CDataPool::s_critSec);
        held.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        releasedAt = std::chrono::steady_clock::now().time_since_epoch().count();
    });
    held.get_future().wait();
    client->SizeChange(480, 320);
    const int64_t resizedAt = std::chrono::steady_clock::now().time_since_epoch().count();
    reply.join();
    ASSERT_NE(releasedAt.load(), 0) << "the layout ran while the reply held the game lock";
    EXPECT_GE(resizedAt, releasedAt.load());
    frames(2);
    leave();
}
