// The stand-ins the app delegate makes at launch when none are given: the
// device from the settings, the system proxy of the environment and the URL
// loader on the game's HTTP client, used together by the login's probe of the
// local game server, with a scripted peer as the proxy.
#include "Classes/TilloraAppDelegate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "AccessPlat/PlatCenter.h"
#include "Classes/StubLoginView.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "Platform/services/CFakeAppLifecycle.h"
#include "Platform/services/IDeviceInfo.h"
#include "Platform/services/ISystemProxy.h"
#include "Platform/services/IUrlLoader.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/TempDir.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

struct ProxyCase {
    const char* name;
    bool throughProxy;  // no_proxy unset: the proxy; no_proxy naming the host: straight
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const ProxyCase& c, std::ostream* os) { *os << c.name; }

class DelegateStandInsNet : public ::testing::Test {
protected:
    void SetUp() override {
        resetServerSelection();
        ASSERT_TRUE(server.ok());
        // The settings are filled before the launch below, as the delegate makes its device from
        // them.
        server.settings().set("device_idiom", "tablet");
        app = std::make_unique<SKApplication>(clock);
        driver = std::make_unique<SKDriver>(*app, clock);
        center = std::make_unique<PlatCenter>(PlatCenter::Folders{dir.file("bundle"), dir.file("caches")});
        TilloraAppDelegate::Services s;
        s.app = app.get();
        s.platCenter = center.get();
        s.lifecycle = &lifecycle;
        s.makeLoginView = [this] {
            return std::make_shared<StubLoginView>(app->notifications(), [](StubLoginView::Done) {}, false);
        };
        s.quit = [] {};
        delegate = std::make_unique<TilloraAppDelegate>(s);
        // The device, proxy and loader are not set in the services, so the launch makes its own;
        // the tests reach them afterwards through the delegate.
        ASSERT_TRUE(delegate->didFinishLaunching());
    }
    void TearDown() override {
        // The delegate goes first because it was given plain pointers to the application and the
        // platform center. The HTTP client is shut down last, when nothing is left to start a
        // request.
        delegate.reset();
        app.reset();
        center.reset();
        EXPECT_TRUE(shutDownHttpClient());
    }

    // The probe's answer, the main queue turned until it comes.
    std::optional<bool> probe() {
        // Three outcomes: true and false are the probe's answers, while an empty value means that
        // none came in time. The callers assert on the optional before they read it.
        std::optional<bool> reached;
        delegate->netReachableTest([&](bool ok) { reached = ok; });
        // The limit is real time, since the network does not follow the fake clock. Turning the
        // queue is needed as well: the answer is delivered there, and a plain wait would never see
        // it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!reached && std::chrono::steady_clock::now() < end) {
            driver->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return reached;
    }

    // Declared first and so destroyed last, after the members that may still use the pool.
    DataPoolEnv pool{false};
    FixtureServer server;
    TempDir dir;
    SKFakeClock clock;
    std::unique_ptr<SKApplication> app;
    std::unique_ptr<SKDriver> driver;
    std::unique_ptr<PlatCenter> center;
    CFakeAppLifecycle lifecycle;
    std::unique_ptr<TilloraAppDelegate> delegate;
};

// The parameter sits in a derived class so that the device test can use the plain fixture and run
// once.
class DelegateProxyNet : public DelegateStandInsNet, public ::testing::WithParamInterface<ProxyCase> {};

} // namespace

TEST_P(DelegateProxyNet, TheProbeGoesThroughTheEnvironmentsProxyUnlessTheHostIsExempted) {
    const ProxyCase& c = GetParam();
    ASSERT_NE(delegate->systemProxy(), nullptr);
    ASSERT_NE(delegate->urlLoader(), nullptr);
    ScriptedPeer proxy;
    proxy.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply("", "", 502)).close());
    // Set after SetUp has launched the delegate, so the probe has to pick up the environment as it
    // is when it starts.
    ScopedEnv httpProxy("http_proxy", "http://127.0.0.1:" + std::to_string(proxy.port()) + "/");
    ScopedEnv noProxy("no_proxy", c.throughProxy ? nullptr : "localhost, 127.0.0.1");
    // The upper-case name is cleared too, or a value from the machine running the tests could
    // exempt the host in the proxy case.
    ScopedEnv noProxyUpper("NO_PROXY", nullptr);

    const std::optional<bool> reached = probe();
    ASSERT_TRUE(reached) << "the result came through the main queue";
    // The proxy answers 502 and still counts as reached: the probe asks whether something replies,
    // not whether the page is good.
    EXPECT_TRUE(*reached) << "any whole reply counts";
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* p = CDataPool::getInsance();
        EXPECT_EQ(p->m_bUseProxy, c.throughProxy);
        EXPECT_EQ(p->m_strProxyHost, c.throughProxy ? "127.0.0.1" : "");
        // The exempted case must leave an empty host and port 0, not the address of a proxy that
        // was passed over.
        EXPECT_EQ(p->m_nProxyPort, c.throughProxy ? proxy.port() : 0u);
    }
    if (c.throughProxy) {
        ASSERT_EQ(proxy.requests().size(), 1u);
        // A request to a proxy names the full URL in its first line, while the direct one below
        // carries just the path "/". This tells the two routes apart.
        EXPECT_EQ(proxy.requests()[0].rfind("GET " + server.url("/") + " HTTP/1.1\r\n", 0), 0u) << proxy.requests()[0];
    } else {
        ASSERT_TRUE(server->waitForAnswers(1));
        EXPECT_EQ(server->requests().back().path, "/");
        EXPECT_TRUE(proxy.requests().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Proxy, DelegateProxyNet,
                         ::testing::Values(ProxyCase{"ThroughTheProxy", true}, ProxyCase{"Exempted", false}),
                         [](const ::testing::TestParamInfo<ProxyCase>& info) { return std::string(info.param.name); });

TEST_F(DelegateStandInsNet, TheDeviceComesFromTheSettingsAndTheServerGoneIsNotReached) {
    IDeviceInfo* device = delegate->deviceInfo();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->idiom(), DEVICE_IDIOM_TABLET);
    EXPECT_EQ(device->deviceType(), 1);
    EXPECT_FALSE(device->deviceId().empty());
    EXPECT_EQ(device->deviceId(), delegate->deviceInfo()->deviceId()) << "one id, kept";

    ScopedEnv httpProxy("http_proxy", nullptr);
    // With the proxy variable unset the probe goes straight to the port that has just been closed.
    server.stop();
    const std::optional<bool> reached = probe();
    // An unreachable server must still give an answer, false, and not leave the caller waiting.
    ASSERT_TRUE(reached);
    EXPECT_FALSE(*reached);
}
