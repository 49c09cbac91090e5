// Registration against the local game server: the form's rules hold on both
// sides, a refusal's code empties the fields the form names, and a new account
// logs in with its name.
#include "Classes/RegisterRules.h"

#include "tests/support/InputNetFixture.h"
#include "tools/devserver/lib/AccountActs.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace GEngine;
using devserver::AccountActs;

namespace {

// A callback reaches the test as one recorded line of text, a callback's name and then its
// arguments, so registerAs works out its result by matching how that line starts.
class RegisterNet : public tillora::test::InputNetFixture {
protected:
    // The result code of one registration, 10000 for success.
    int registerAs(const std::string& name, const std::string& password) {
        httptest::Recorder r;
        EXPECT_TRUE(requestInto(r)->userRegister(name.c_str(), password.c_str(), "", nullptr, nullptr));
        EXPECT_TRUE(r.waitGone());
        // -1 means no callback came at all and -2 that the first one was neither a success nor an
        // error, so a silent request can be told from an odd one in the failure output.
        const auto events = r.events();
        if (events.empty()) return -1;
        if (events[0].rfind("didSuccessRegister ", 0) == 0) return 10000;
        const std::string prefix = "didRequestError ";
        if (events[0].rfind(prefix, 0) != 0) return -2;
        // atoi stops at the first character that is no digit, so message text after the code does
        // not matter.
        return std::atoi(events[0].c_str() + prefix.size());
    }
};

} // namespace

TEST_F(RegisterNet, TheServerKeepsTheFormsNameRule) {
    // The name must be taken before the loop, or the second row would register it and get 10000.
    acts.addUser("tester02", "pw02", 20020);
    struct Case {
        const char* name;
        int code;
        unsigned cleared;
    };
    const unsigned all = REGISTER_FIELD_NAME | REGISTER_FIELD_PASSWORD | REGISTER_FIELD_AGAIN | REGISTER_FIELD_INVITE;
    const Case cases[] = {
        {"tester01", 10000, 0},
        {"tester02", AccountActs::kCodeNameTaken, REGISTER_FIELD_NAME | REGISTER_FIELD_PASSWORD | REGISTER_FIELD_AGAIN},
        {"abc", AccountActs::kCodeNameNotAllowed, all},
        {"a12345678901234567890", AccountActs::kCodeNameNotAllowed, all},
        {"tester_03", AccountActs::kCodeNameNotAllowed, all},
        {"tester王", AccountActs::kCodeNameNotAllowed, all},
        {"qVtester", AccountActs::kCodeNameNotAllowed, all},
        {"vqtester", 10000, 0},
    };
    // The passwords match and are long enough, so the name alone decides what the form says. A
    // taken name passes the form, as just the server can know about it. The rows "qVtester" and
    // "vqtester" show that the order of the two letters counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The form turns these names away itself; the server does the same.
        EXPECT_EQ(RegisterRules::check(c.name, "pass", "pass").empty(), c.code != AccountActs::kCodeNameNotAllowed);
        const int code = registerAs(c.name, "pass");
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(RegisterRules::clearedFields(code), c.cleared);
    }
    devserver::DevUser u;
    EXPECT_TRUE(acts.user("tester01", u));
    EXPECT_FALSE(acts.user("abc", u));
}

TEST_F(RegisterNet, ANewAccountLogsInWithItsName) {
    ASSERT_EQ(registerAs("tester01", "pass01"), 10000);
    httptest::Recorder login;
    ASSERT_TRUE(requestInto(login)->userLogin("tester01", "pass01", "", nullptr, true, false));
    ASSERT_TRUE(login.waitGone());
    // back() on an empty vector is undefined, hence the fatal check first.
    ASSERT_FALSE(login.events().empty());
    EXPECT_EQ(login.events().back(), "didSuccessLogin");
    EXPECT_EQ(lastOf(1000).value("Usr"), "tester01");
    EXPECT_EQ(lastOf(1001).value("Usr"), "tester01");
}
