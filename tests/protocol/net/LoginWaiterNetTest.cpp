// The login that waits for its end on the calling thread (the demo start's and
// the whole-client suites'), against the local game server's account book: an
// accepted account, a refused one, a server that answers too late, the
// password wiped once the request holds its copy, and when the request ended.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/LoginWaiter.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/InputNetFixture.h"
#include "tools/devserver/lib/AccountActs.h"
#include "tools/devserver/lib/Envelope.h"

using namespace GEngine;

namespace tillora::test {
namespace {

constexpr int kLogin = 1001;

class LoginWaiterNet : public InputNetFixture {
protected:
    LoginWaiterNet() { acts.addUser("alice", "pa ss&1", 20005); }
};

TEST_F(LoginWaiterNet, AnAcceptedAccountIsLoggedInAndItsPasswordWiped) {
    std::string password = "pa ss&1";
    std::string error = "untouched";
    ASSERT_TRUE(LoginWaiter::login("alice", password, std::chrono::seconds(20), &error)) << error;
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(password.empty());
    EXPECT_EQ(lastOf(kLogin).value("Pwd"), "pa ss&1") << "the request sent its own copy";
    pool([](CDataPool& p) { EXPECT_EQ(p.getLoginUserId(), 20005u); });
}

TEST_F(LoginWaiterNet, ARefusedAccountGivesTheServersCode) {
    std::string password = "wrong";
    std::string error;
    EXPECT_FALSE(LoginWaiter::login("alice", password, std::chrono::seconds(20), &error));
    EXPECT_EQ(error, "the game server refused the login (code " +
                         std::to_string(devserver::AccountActs::kCodeWrongPassword) + ")");
    EXPECT_TRUE(password.empty());
    pool([](CDataPool& p) { EXPECT_EQ(p.getLoginUserId(), 0u); });
}

// Asked for, the moment the request let go of its delegate (its reply handled
// on the worker) is told, accepted or refused, and lies within the call.
TEST_F(LoginWaiterNet, TellsWhenTheRequestEndedWithinTheCall) {
    const struct {
        const char* password;
        bool accepted;
    } cases[] = {{"pa ss&1", true}, {"wrong", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        std::string password = c.password;
        std::string error;
        std::chrono::steady_clock::time_point ended{};
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(LoginWaiter::login("alice", password, std::chrono::seconds(20), &error, &ended), c.accepted)
            << error;
        const auto back = std::chrono::steady_clock::now();
        EXPECT_GE(ended, start);
        EXPECT_LE(ended, back);
    }
}

// The reply that comes after the wait gave up meets the outcome still there.
TEST_F(LoginWaiterNet, AnAnswerAfterTheWaitGaveUpIsAFailureInTimeAndHarmless) {
    env.server()->script(kLogin, devserver::Envelope(kLogin).reply().delay(800));
    std::string password = "pa ss&1";
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(LoginWaiter::login("alice", password, std::chrono::milliseconds(100), &error));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(700));
    EXPECT_EQ(error, "the game server did not answer the login in time");
    // The late answer is handled after the waiter returned.
    ASSERT_TRUE(env.server()->waitForAnswers(1));
    ASSERT_TRUE(stopReplies());
}

} // namespace
} // namespace tillora::test
