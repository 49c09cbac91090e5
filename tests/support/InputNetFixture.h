#pragma once
// The fixture of the login, account and input suites: a credential store in
// place, the protocol environment with the local game server answering the
// acts from a player book, and helpers to start requests and read back what
// the server and the data pool got.
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzClient/update/ResUpdate.h"
#include "FzCore/base/CAutoLock.h"
#include "Platform/services/CMemoryCredentialStore.h"
#include "tests/support/InputRecorder.h"
#include "tests/support/ProtocolTestEnv.h"
#include "tools/devserver/lib/AccountActs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tillora::test {

class InputNetFixture : public ::testing::Test {
protected:
    using Events = std::vector<std::string>;

    InputNetFixture() : env({{20001, ""}, {20002, ""}, {20003, ""}, {20004, ""}}) {
        GEngine::setCredentialStore(&store);
        acts.install(env.server().server());
    }
    ~InputNetFixture() override {
        GEngine::ResUpdate::stopUpdate();
        GEngine::setCredentialStore(nullptr);
    }
    void SetUp() override { ASSERT_TRUE(env.server().ok()); }

    // A request that reports into rec.
    GEngine::OSInputRequest* request() { return (new GEngine::OSInputRequest)->setDelegate(new RecordingInput(rec)); }
    // A request that reports into r.
    static GEngine::OSInputRequest* requestInto(httptest::Recorder& r) {
        return (new GEngine::OSInputRequest)->setDelegate(new RecordingInput(r));
    }
    // Logs in with a game account and waits for the reply; its events.
    Events logIn(const char* name, const char* password) {
        httptest::Recorder login;
        EXPECT_TRUE(requestInto(login)->userLogin(name, password, "", nullptr, 0, 0));
        EXPECT_TRUE(login.waitGone());
        return login.events();
    }
    // Until the request of rec is gone; its events then.
    Events finished() {
        EXPECT_TRUE(rec.waitGone());
        return rec.events();
    }
    // The last request of the act the server received.
    devserver::RecordedRequest lastOf(int act) {
        auto all = env.server()->requestsFor(act);
        EXPECT_FALSE(all.empty()) << act;
        return all.empty() ? devserver::RecordedRequest() : all.back();
    }
    // Runs f on the data pool under the game lock.
    template <class F>
    void pool(F f) {
        GEngine::CAutoLock lock(&GEngine::CDataPool::s_critSec);
        f(*GEngine::CDataPool::getInsance());
    }

    GEngine::CMemoryCredentialStore store;
    ProtocolTestEnv env;
    devserver::AccountActs acts;
    httptest::Recorder rec;
};

} // namespace tillora::test
