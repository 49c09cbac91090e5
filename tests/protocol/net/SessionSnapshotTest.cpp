// Requests on two workers while replies and another thread replace the session:
// each query carries one whole session and key, read under the game lock (the
// thread sanitizer run checks that no read goes without it).
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/ProtocolTestEnv.h"
#include "tools/devserver/lib/Envelope.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

using namespace GEngine;
using devserver::Envelope;
using devserver::Reply;
using tillora::test::ProbeRequest;
using tillora::test::ProtocolTestEnv;
using tillora::test::RequestProbe;

namespace {

const e_act_code kAct = static_cast<e_act_code>(3503);

TEST(SessionSnapshot, EveryQueryCarriesOneWholeSession) {
    ProtocolTestEnv env;
    ASSERT_TRUE(env.server().ok());
    // Index 3 names the same server by another host, so a second connection and
    // worker serve it.
    env.server().settings().set("server_url_3", "http://localhost:" + std::to_string(env.server().port()) + "/index.php");
    g_encrypt = 1;
    env.server().setGameParam(30);
    const int kRequests = 16;
    std::set<std::string> sessions = {std::string(40, 'A'), std::string(40, 'B')};
    for (int i = 0; i < kRequests; ++i) {
        const std::string s = "R" + std::to_string(i) + std::string(38, 'r');
        sessions.insert(s);
        env.server()->scriptNext(Envelope(kAct).session(s, "K" + s).reply());
    }
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool::getInsance()->setLoginSession(20001, std::string(40, 'A'), "K" + std::string(40, 'A'));
    }

    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; !stop.load(); ++i) {
            const std::string s(40, i % 2 ? 'A' : 'B');
            CAutoLock lock(&CDataPool::s_critSec);
            CDataPool* pool = CDataPool::getInsance();
            pool->m_loginInfo.strSession = s;
            pool->m_loginInfo.strSessionKey = "K" + s;
        }
    });
    std::vector<std::shared_ptr<RequestProbe>> probes;
    for (int i = 0; i < kRequests; ++i) {
        g_urlID = i % 2 ? 3 : 1;
        auto probe = std::make_shared<RequestProbe>();
        probes.push_back(probe);
        (new ProbeRequest(kAct, probe))->startRequest();
    }
    for (auto& probe : probes) EXPECT_TRUE(probe->waitDone());
    stop = true;
    writer.join();

    const auto requests = env.server().server().requests();
    ASSERT_EQ(requests.size(), static_cast<size_t>(kRequests));
    std::set<std::string> paths;
    for (const auto& r : requests) {
        const std::string session = r.value("Session");
        EXPECT_TRUE(sessions.count(session)) << session;
        EXPECT_EQ(r.value("SKey"), "K" + session);
        EXPECT_TRUE(r.signatureOk);
        paths.insert(r.header("host"));
    }
    EXPECT_EQ(paths.size(), 2u);  // both connections carried requests
    EXPECT_TRUE(env.toasts().empty());
}

} // namespace
